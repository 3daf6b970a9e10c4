#!/bin/bash -p
# The installation values of this computer: the default password of the local database server's
# administrator login is generated here once, so that no password is built into the program.
# The file holds that password: it belongs to root and the group "dulvemo" (mode 0640), whose
# members are the accounts that run the program; the installing user is put in it.
# Root is asked for only when something must be made or changed: on a computer where all is in
# place a member of the group passes without it.
# Usage: install-values.sh [store file] (default: the system store)
set -euo pipefail
# Root runs no program before its PATH is the system's folders alone (su -c keeps the caller's,
# without /usr/sbin), and then starts again keeping of the caller's environment only the terminal
# and SUDO_USER (below); an account reaches groupadd and usermod through sudo, which sets its own.
[ "$EUID" -ne 0 ] || { export PATH=/usr/sbin:/usr/bin:/sbin:/bin && unset CDPATH; }
here=.
[[ $BASH_SOURCE != */* ]] || here=${BASH_SOURCE%/*}
. "$here/clean-environment.sh"
restartClean 'TERM|SUDO_USER' "$here/${BASH_SOURCE##*/}" "$@"
CONF=${1:-/etc/xdg/KALVORENTA/Dulvemo.conf}
GROUP=dulvemo
. "$here/program-account.sh"
# The account to put in the group: the one that called sudo, where sudo started this script or the
# script of root's that runs it (run.sh, join-server.sh), else the one that runs this.
[ "$EUID" -ne 0 ] || startedBySudo 2 || unset SUDO_USER
user=${SUDO_USER:-$(id -un)}

# Runs a command as root; the first call finds out how (scripts/sudo.sh), or ends the script.
asRoot() {
  if [ -z "${rootPrefixKnown:-}" ]; then
    . "$here/sudo.sh"
    rootPrefixKnown=1
  fi
  $SUDO "$@"
}

inGroup() { id -nG "$user" | tr ' ' '\n' | grep -qx "$GROUP"; }

# Only root puts an account in the group: an account that cannot become root is told, once, why
# it cannot go on.
joinGroup() {
  { [ "$EUID" -eq 0 ] || command -v sudo >/dev/null; } && asRoot usermod -aG "$GROUP" "$user" && return
  echo "The account $user is not in the group \"$GROUP\" of the accounts that use Dulvemo on this computer: an administrator puts it in (usermod -aG $GROUP $user)." >&2
  exit 1
}

getent group "$GROUP" >/dev/null || asRoot groupadd --system "$GROUP"
# Root puts in the group only an account the program may run as (run.sh says how the program is
# started otherwise); an account that runs this itself is put in as it is.
if [ "$EUID" -ne 0 ] || ! notProgramAccount "$user" >/dev/null; then
  inGroup || joinGroup
fi

# The folders it makes can be searched by every account, as /etc/xdg is, whatever the umask: the
# group's members must reach the file. Folders that are there already are left as they are.
[ -d "$(dirname "$CONF")" ] || asRoot install -d -m 0755 "$(dirname "$CONF")"
# Closed before the password goes in; a file of an earlier installation is closed as well. A new
# file gets its group and mode under a name of its own and is linked in place whole, so that the
# group never meets it closed; one made meanwhile by another run is kept.
if ! [ -e "$CONF" ]; then
  new=$(asRoot mktemp "$CONF.XXXXXX")
  trap 'asRoot rm -f "$new"' EXIT
  asRoot chgrp "$GROUP" "$new"
  asRoot chmod 0640 "$new"
  asRoot ln "$new" "$CONF" 2>/dev/null || [ -e "$CONF" ]
fi
[ "$(stat -c %G "$CONF")" = "$GROUP" ] || asRoot chgrp "$GROUP" "$CONF"
[ "$(stat -c %a "$CONF")" = 640 ] || asRoot chmod 0640 "$CONF"

# A member put in the group just now has it only from the next login: until then sg lends it.
hasPassword() {
  local find="grep -q '^SQLPASS_ALAP=' $(printf %q "$CONF")"
  if [ -r "$CONF" ]; then
    sh -c "$find"
  elif [ "$user" = "$(id -un)" ] && inGroup; then
    sg "$GROUP" -c "$find"
  else
    asRoot sh -c "$find"
  fi
}
hasPassword && exit 0
password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
printf '[General]\nSQLPASS_ALAP=%s\n' "$password" | asRoot tee -a "$CONF" >/dev/null
