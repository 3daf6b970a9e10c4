#!/bin/bash
# Installs what is missing, builds, and starts Dulvemo.
set -euo pipefail
cd "$(dirname "$0")"
# Root runs the system's programs from the system's folders, not from the caller's PATH, which su -c
# keeps (without /usr/sbin, and with folders of the user's).
[ "$(id -u)" -ne 0 ] || export PATH=/usr/sbin:/usr/bin:/sbin:/bin
# The installation values first: an account that may not use the program is told so before
# anything else.
scripts/install-values.sh
scripts/prepare.sh
program=(build/dulvemo "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting on a virtual X display."
  program=(xvfb-run -a "${program[@]}")
fi
if [ "$(id -u)" -ne 0 ]; then
  # The installation values can be read in the group "dulvemo"; a user put in it just now has the
  # group only from the next login, until then the program gets it through sg.
  if ! id -nG | tr ' ' '\n' | grep -qx dulvemo; then
    program=(sg dulvemo -c "$(printf '%q ' "${program[@]}")")
  fi
  exec "${program[@]}"
fi

# Root sets the computer up (its database server a system service for every account) and runs
# no program: the program runs as the account that called sudo, in the group from now on.
scripts/server-service.sh
account=${SUDO_USER:-}
started="an account of the group \"dulvemo\" starts the program with ./run.sh, without root."
if [ -z "$account" ]; then
  echo "The set-up is done: $started"
  exit 0
fi
. scripts/program-account.sh
if refused=$(notProgramAccount "$account"); then
  echo "The set-up is done. The program does not run as $refused: $started"
  exit 0
fi

# The account's program gets nothing of root's but what it needs to show its windows: a session of
# its own without a terminal (it cannot push keys into root's), no descriptor of root's, and of
# root's environment only the display and locale of the account's desktop; its home is its own, so
# that its settings are. What it prints reaches root's terminal line by line, each line bounded,
# under the rule by which root's terminal shows what another account wrote (build/dulvemo-kiszolgalo
# szures): no control or invisible format character but newline and tab, valid UTF-8, and set apart
# from root's own words, indented under a line naming the account and the program.
home=$(getent passwd "$account" | cut -d: -f6)
environment=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" USER="$account" LOGNAME="$account" LANG="${LANG:-C.UTF-8}")
while IFS= read -r name; do
  case $name in
    DISPLAY | XAUTHORITY | WAYLAND_DISPLAY | XDG_RUNTIME_DIR | DBUS_SESSION_BUS_ADDRESS | LC_[A-Z]*) environment+=("$name=${!name}") ;;
  esac
done < <(compgen -e)
{
  for fd in /proc/"$BASHPID"/fd/*; do
    fd=${fd##*/}
    [ "$fd" -le 2 ] || eval "exec $fd>&-"
  done
  exec setsid -w runuser -u "$account" -- env -i "${environment[@]}" "${program[@]}" </dev/null 2>&1
} | build/dulvemo-kiszolgalo szures "$account" build/dulvemo
