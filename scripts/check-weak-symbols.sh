#!/bin/bash
# Fails when a built program of the suite holds an unresolved weak symbol
# of the project's own code: a weak reference (nm "w" / "v") in the program
# that one of the project's own objects makes. The toolchain's weak
# references (start files, the C and C++ libraries) are not the project's.
# Also fails on any weak declaration in the sources.
#   scripts/check-weak-symbols.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
# The main menu, calendar and tickler file names follow the build's edition.
cached() {
  sed -n "s/^$1:INTERNAL=//p" "$BUILD_DIR/CMakeCache.txt" 2>/dev/null
}
MENU=$(cached TAVRO_MENU_NAME)
CALENDAR=$(cached TAVRO_CALENDAR_NAME)
TICKLER=$(cached TAVRO_TICKLER_NAME)
PROGRAMS="${MENU:-TAVRO.EXE} TAVRO5.EXE TAVRO6.EXE TAVRO7.EXE TAVRO8.EXE ${CALENDAR:-TAVRO9.EXE} ${TICKLER:-TAVRO10.EXE}"
status=0

# Weak references the project's own objects make (libraries and program
# objects under src/ and programs/ of the build).
project_objects=$(find "$BUILD_DIR/src" "$BUILD_DIR/programs" -name '*.a' -o -name '*.o' | sort)
project_weak=$(for f in $project_objects; do nm "$f" 2>/dev/null; done |
  awk '($1 == "w" || $1 == "v") && NF == 2 { print $2 }' | sort -u)

for program in $PROGRAMS; do
  path="$BUILD_DIR/bin/$program"
  if [ ! -x "$path" ]; then
    echo "weak symbol check: $program is not built"
    status=1
    continue
  fi
  found=$(comm -12 <(nm "$path" | awk '($1 == "w" || $1 == "v") && NF == 2 { print $2 }' | sort -u) \
                   <(printf '%s\n' "$project_weak"))
  if [ -n "$found" ]; then
    echo "weak symbol check: $program holds unresolved weak symbols of the project:"
    printf '%s\n' "$found" | c++filt | sed 's/^/  /'
    status=1
  fi
done

if grep -rnE '__attribute__\s*\(\(\s*weak|#pragma\s+weak|\[\[\s*gnu::weak' src programs tools; then
  echo "weak symbol check: weak declarations in the sources (above)"
  status=1
fi

[ $status -eq 0 ] && echo "weak symbol check: no weak symbols of the project in the programs"
exit $status
