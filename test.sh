#!/bin/bash -p
# Installs what is missing, builds, checks that the package list covers what the build used, runs
# every test against throwaway database servers, and checks the list against what the tests loaded.
# With --sanitize, does all that on the build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), and fails on any report of theirs.
# As root it is run from a login shell, which starts from root's own environment and not the
# caller's: su - -c 'cd DIR && ./test.sh', or su - and then the command.
set -euo pipefail
# Root runs no program before its PATH is the system's folders alone (su -c keeps the caller's),
# nor cd a folder that the caller's CDPATH names; then it starts again, in root's own locale,
# keeping of the caller's environment only the terminal and CI's mark (the build, the tests and their
# servers take nothing else from it; the sanitizers' options are set below).
[ "$EUID" -ne 0 ] || { export PATH=/usr/sbin:/usr/bin:/sbin:/bin && unset CDPATH; }
[[ $BASH_SOURCE != */* ]] || cd -- "${BASH_SOURCE%/*}"
. scripts/clean-environment.sh
restartClean 'TERM|CI' "$PWD/${BASH_SOURCE##*/}" "$@"
build=build
[ "${1:-}" = --sanitize ] && build=build-asan
scripts/packages.sh
scripts/build.sh "$@"
scripts/check-packages.sh "$build"
export QT_QPA_PLATFORM=offscreen
if [ "$build" = build-asan ]; then
  # Every process of the run writes its reports here, the test binaries and the copies of themselves
  # they start, so a report fails the run wherever it was made. Leak detection stays off: Qt,
  # fontconfig and libpq keep allocations for the life of the process, which would be reported at exit.
  reports=$(mktemp -d)
  trap 'rm -rf "$reports"' EXIT
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=0:log_path=$reports/asan"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
fi
# Each test binary has a server of its own on a port of its own, so they run side by side.
# What the tests use is checked from this run's records alone, not from those an earlier run left.
rm -f "$build"/tests/*.loaded
status=0
ctest --test-dir "$build" --output-on-failure --parallel 3 || status=$?
if [ "$build" = build-asan ] && [ -n "$(ls -A "$reports")" ]; then
  cat "$reports"/* >&2
  echo "The sanitizers reported faults." >&2
  exit 1
fi
[ "$status" -eq 0 ] || exit "$status"
scripts/check-packages.sh --tests "$build"
