#!/bin/bash -p
# Installs the missing packages and builds the program (its tests are left to ./test.sh), unless
# both were done and no file of the tree (the build folders aside) changed since: build/.prepared
# bears the time at which the last good check and build began. A checkout of another commit writes
# the files it changes, so it counts as a change; so does any package installed or removed since.
# An account that cannot bring the tree up to date, as a member of the group "dulvemo" cannot in
# root's build folder, starts the program that is built, if there is one.
set -euo pipefail
# Root runs no program before its PATH is the system's folders alone (su -c keeps the caller's).
[ "$EUID" -ne 0 ] || { export PATH=/usr/sbin:/usr/bin:/sbin:/bin && unset CDPATH; }
if [[ $BASH_SOURCE == */* ]]; then cd -- "${BASH_SOURCE%/*}/.."; else cd ..; fi
stamp=build/.prepared
packages=/var/lib/dpkg/status
if [ -x build/dulvemo ] && [ -f "$stamp" ] && ! [ "$packages" -nt "$stamp" ] &&
  [ -z "$(find . \( -path ./build -o -path ./build-asan -o -path ./.git \) -prune -o -newer "$stamp" -print -quit 2>/dev/null)" ]; then
  exit 0
fi
# Building needs a build folder of its own; installing needs root, or sudo to get it.
if ! { [ -w build ] || { ! [ -e build ] && [ -w . ]; }; } ||
  { [ "$EUID" -ne 0 ] && ! command -v sudo >/dev/null && [ -n "$(scripts/packages.sh --missing)" ]; }; then
  if [ -x build/dulvemo ]; then
    echo "This program may be out of date: an administrator should run ./run.sh to bring it up to date." >&2
    exit 0
  fi
  echo "No program is built here, and this account cannot build it: an administrator should run ./run.sh." >&2
  exit 1
fi
# The build folder and what the build makes are for other accounts too (scripts/build.sh).
umask 022
mkdir -p build
# A file changed while the build runs is newer than the stamp, which takes the time of the start.
started=$(mktemp build/.prepared.XXXXXX)
trap 'rm -f "$started"' EXIT
scripts/packages.sh
# The program's target brings what it reads beside itself at run time (the help pages).
scripts/build.sh dulvemo
mv "$started" "$stamp"
