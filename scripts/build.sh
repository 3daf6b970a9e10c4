#!/bin/bash -p
# Configures and builds in build/, or with --sanitize in build-asan/ with AddressSanitizer and
# UndefinedBehaviorSanitizer: the targets named, or else everything, the program and its tests.
# Usage: build.sh [--sanitize] [target...]
set -euo pipefail
# Root runs no program before its PATH is the system's folders alone (su -c keeps the caller's).
[ "$EUID" -ne 0 ] || { export PATH=/usr/sbin:/usr/bin:/sbin:/bin && unset CDPATH; }
if [[ $BASH_SOURCE == */* ]]; then cd -- "${BASH_SOURCE%/*}/.."; else cd ..; fi
# What the build makes is run and read by other accounts (the program's, the database server's),
# whatever umask the builder keeps for its own files.
umask 022
build=build
options=()
if [ "${1:-}" = --sanitize ]; then
  build=build-asan
  options=(-DDULVEMO_SANITIZE=ON)
  shift
fi
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
# Asks CMake to record every CMake file configuring loads: scripts/check-packages.sh reads the list.
mkdir -p "$build/.cmake/api/v1/query"
touch "$build/.cmake/api/v1/query/cmakeFiles-v1"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
