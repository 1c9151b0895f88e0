#!/bin/bash
# CI only: a print server whose default queue writes PDF files, for the
# tests that print through the real print system. Installs Debian's CUPS
# and its PDF printer when missing, starts the scheduler when it is not
# running, makes the queue TavroPDF (PDF files into /var/spool/cups-pdf/out)
# and sets it as the default. Prints the folder of the PDF files.
# Not for a person's machine: it changes the print server's settings.
set -euo pipefail
PDF_DIR=/var/spool/cups-pdf/out
QUEUE=TavroPDF
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

missing=()
for p in cups printer-driver-cups-pdf; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# The PDF printer writes every job's file into one folder.
$SUDO sed -i "s|^#\{0,1\}Out .*|Out $PDF_DIR|" /etc/cups/cups-pdf.conf

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  $SUDO cupsd
  for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.1
  done
fi
lpstat -r | grep -q "is running" || { echo "the print scheduler did not start" >&2; exit 1; }

if ! lpstat -v "$QUEUE" >/dev/null 2>&1; then
  $SUDO lpadmin -p "$QUEUE" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
fi
$SUDO cupsenable "$QUEUE"
$SUDO cupsaccept "$QUEUE"
$SUDO lpadmin -d "$QUEUE"
echo "$PDF_DIR"
