#!/bin/bash
# Installs the missing packages and builds the program (its tests are left to ./test.sh), unless
# both were done and no file of the tree (the build folders aside) changed since: build/.prepared
# bears the time at which the last good check and build began. A checkout of another commit writes
# the files it changes, so it counts as a change; so does any package installed or removed since.
set -euo pipefail
cd "$(dirname "$0")/.."
stamp=build/.prepared
if [ -x build/dulvemo ] && [ -f "$stamp" ] && ! [ /var/lib/dpkg/status -nt "$stamp" ] &&
  [ -z "$(find . \( -path ./build -o -path ./build-asan -o -path ./.git \) -prune -o -newer "$stamp" -print -quit 2>/dev/null)" ]; then
  exit 0
fi
mkdir -p build
# A file changed while the build runs is newer than the stamp, which takes the time of the start.
started=$(mktemp build/.prepared.XXXXXX)
trap 'rm -f "$started"' EXIT
scripts/packages.sh
# The program's target brings what it reads beside itself at run time (the help pages).
scripts/build.sh dulvemo
mv "$started" "$stamp"
