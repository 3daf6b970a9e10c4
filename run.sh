#!/bin/bash
# Installs what is missing, builds, and starts Dulvemo.
set -euo pipefail
cd "$(dirname "$0")"
# The installation values first: an account that may not use the program is told so before
# anything else.
scripts/install-values.sh
scripts/prepare.sh
# Run as root, it makes the computer's database server a system service for every account.
[ "$(id -u)" -ne 0 ] || scripts/server-service.sh
program=(build/dulvemo "$@")
# The installation values can be read in the group "dulvemo"; a user put in it just now has the
# group only from the next login, until then the program gets it through sg.
if [ "$(id -u)" -ne 0 ] && ! id -nG | tr ' ' '\n' | grep -qx dulvemo; then
  program=(sg dulvemo -c "$(printf '%q ' "${program[@]}")")
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting on a virtual X display."
  exec xvfb-run -a "${program[@]}"
fi
exec "${program[@]}"
