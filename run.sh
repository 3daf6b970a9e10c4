#!/bin/bash
# Installs what is missing, builds, and starts Dulvemo.
set -euo pipefail
cd "$(dirname "$0")"
# The installation values first: an account that may not use the program is told so before
# anything else.
scripts/install-values.sh
scripts/prepare.sh
program=(build/dulvemo "$@")
as=()
if [ "$(id -u)" -eq 0 ]; then
  # Root sets the computer up (its database server a system service for every account) and runs
  # no program: the program runs as the account that called sudo, in the group from now on.
  scripts/server-service.sh
  account=${SUDO_USER:-}
  if [ -z "$account" ] || [ "$account" = root ] || ! getent passwd "$account" >/dev/null; then
    echo "The set-up is done: an account of the group \"dulvemo\" starts the program with ./run.sh, without root."
    exit 0
  fi
  # sudo leaves root's home in the environment: the program's settings go to the account's own.
  as=(runuser -u "$account" -- env HOME="$(getent passwd "$account" | cut -d: -f6)" USER="$account" LOGNAME="$account")
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting on a virtual X display."
  program=(xvfb-run -a "${program[@]}")
fi
# The installation values can be read in the group "dulvemo"; a user put in it just now has the
# group only from the next login, until then the program gets it through sg.
if [ "$(id -u)" -ne 0 ] && ! id -nG | tr ' ' '\n' | grep -qx dulvemo; then
  program=(sg dulvemo -c "$(printf '%q ' "${program[@]}")")
fi
exec "${as[@]}" "${program[@]}"
