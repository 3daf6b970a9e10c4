#!/bin/bash -p
# Installs what is missing, builds, and starts Dulvemo.
# As root it is run from a login shell, which starts from root's own environment and not the
# caller's: su - -c 'cd DIR && ./run.sh', or su - and then the command (or through sudo).
set -euo pipefail
# Root runs no program before its PATH is the system's folders alone (su -c keeps the caller's,
# with folders of the user's), nor cd a folder that the caller's CDPATH names.
[ "$EUID" -ne 0 ] || { export PATH=/usr/sbin:/usr/bin:/sbin:/bin && unset CDPATH; }
[[ $BASH_SOURCE != */* ]] || cd -- "${BASH_SOURCE%/*}"
# What the account's program needs of root's environment to show its windows: the display and the
# desktop's session; and the caller's locale, which goes on to it alone (scripts/clean-environment.sh).
desktop='DISPLAY|XAUTHORITY|WAYLAND_DISPLAY|XDG_RUNTIME_DIR|DBUS_SESSION_BUS_ADDRESS'
# SUDO_USER names the account that root starts the program as, and puts in the group "dulvemo"
# (install-values.sh), only when sudo set it, as this script's parent (scripts/program-account.sh).
# Any other SUDO_USER is left out of the clean environment. Run without root, this starts the
# program as the account running it, the one that is put in the group.
. scripts/program-account.sh
if [ "$EUID" -eq 0 ]; then
  keep="$desktop|LANG|LANGUAGE|LC_[A-Z_]+|TERM"
  startedBySudo 1 && keep+='|SUDO_USER'
  . scripts/clean-environment.sh
  restartClean "$keep" "$PWD/${BASH_SOURCE##*/}" "$@"
  # Root's own steps run in C.UTF-8; the caller's locale waits for the account's program.
  accountLocale=(LANG=C.UTF-8)
  for name in "${!ACCOUNT_@}"; do
    if [ "$name" = ACCOUNT_LANG ]; then
      accountLocale[0]=LANG=$ACCOUNT_LANG
    else
      accountLocale+=("${name#ACCOUNT_}=${!name}")
    fi
    unset "$name"
  done
else
  unset SUDO_USER
fi
# The installation values first: an account that may not use the program is told so before
# anything else.
scripts/install-values.sh
scripts/prepare.sh
program=(build/dulvemo "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting on a virtual X display."
  program=(xvfb-run -a "${program[@]}")
fi
if [ "$EUID" -ne 0 ]; then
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
# What root says of the account, whose name came from outside (SUDO_USER), reaches its terminal
# under the rule by which root's terminal shows what another account wrote (build/dulvemo-kiszolgalo
# szures): no control character but newline and tab, no bidirectional control, valid UTF-8.
say() { printf '%s\n' "$*" | build/dulvemo-kiszolgalo szures; }
account=${SUDO_USER:-}
started="an account of the group \"dulvemo\" starts the program with ./run.sh, without root."
if [ -z "$account" ]; then
  say "The set-up is done: $started"
  exit 0
fi
if refused=$(notProgramAccount "$account"); then
  say "The set-up is done. The program does not run as $refused: $started"
  exit 0
fi
# A build folder made under a strict umask (077) by an earlier build may keep the account out: it
# is named, with the command that lets the account through: where a link stops it, the folder the
# link leads to that does. What the account asks runs in a session of its own, with none of root's
# terminal: no process of the account's holds it.
mayPass() { setsid -w runuser -u "$account" -- test -x "$1" </dev/null >/dev/null 2>&1; }
# The first level of the path given that the account cannot pass, in level.
firstClosed() {
  local names name
  IFS=/ read -ra names <<<"${1#/}"
  level=/
  for name in "${names[@]}"; do
    mayPass "$level" || break
    level=${level%/}/$name
  done
}
if ! mayPass build/dulvemo; then
  firstClosed "$PWD/build/dulvemo"
  [ ! -L "$level" ] || firstClosed "$(realpath -m "$level")"
  say "The account $account may not run the program: it cannot pass $level (owner $(stat -c '%U, mode %a' "$level")). An administrator lets it through with: chmod go+rx $(printf %q "$level")" >&2
  exit 1
fi

# The account's program gets nothing of root's but what it needs to show its windows: a session of
# its own without a terminal (it cannot push keys into root's), no descriptor of root's, and of
# root's environment only the display of the account's desktop, and the caller's locale; its home
# is its own, so that its settings are. What it prints reaches root's terminal line by line, each
# line bounded, under the rule by which root's terminal shows what another account wrote (build/dulvemo-kiszolgalo
# szures): no control or invisible format character but newline and tab, valid UTF-8, and set apart
# from root's own words, indented under a line naming the account and the program.
home=$(getent passwd "$account" | cut -d: -f6)
environment=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" USER="$account" LOGNAME="$account" "${accountLocale[@]}")
while IFS= read -r name; do
  [[ ! $name =~ ^($desktop)$ ]] || environment+=("$name=${!name}")
done < <(compgen -e)
{
  for fd in /proc/"$BASHPID"/fd/*; do
    fd=${fd##*/}
    [ "$fd" -le 2 ] || eval "exec $fd>&-"
  done
  exec setsid -w runuser -u "$account" -- env -i "${environment[@]}" "${program[@]}" </dev/null 2>&1
} | build/dulvemo-kiszolgalo szures "$account" build/dulvemo
