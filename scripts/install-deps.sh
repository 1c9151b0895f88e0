#!/bin/bash
# Installs the Debian packages the suite needs to build, run and test,
# when any of them is missing. Safe to run again: it does nothing when
# everything is there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev googletest
  libsdl2-dev
  libfreetype-dev
  libpng-dev
  libsqlite3-dev liblmdb-dev  # the engine benchmark only (bench/, TAVRO_BENCH)
  xfonts-base xfonts-75dpi
  clang libclang-rt-dev
  libx11-dev xvfb xdotool evilwm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
