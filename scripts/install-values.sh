#!/bin/bash
# The installation values of this computer: the default password of the local database server's
# administrator login is generated here once, so that no password is built into the program.
# The file holds that password: it belongs to root and the group "dulvemo" (mode 0640), whose
# members are the accounts that run the program; the installing user is put in it.
# Usage: install-values.sh [store file] (default: the system store)
set -euo pipefail
CONF=${1:-/etc/xdg/KALVORENTA/Dulvemo.conf}
GROUP=dulvemo
. "$(dirname "$0")/sudo.sh"
user=${SUDO_USER:-$(id -un)}

getent group "$GROUP" >/dev/null || $SUDO groupadd --system "$GROUP"
if [ "$user" != root ] && ! id -nG "$user" | tr ' ' '\n' | grep -qx "$GROUP"; then
  $SUDO usermod -aG "$GROUP" "$user"
fi

# The folders it makes can be searched by every account, as /etc/xdg is, whatever the umask: the
# group's members must reach the file. Folders that are there already are left as they are.
[ -d "$(dirname "$CONF")" ] || $SUDO install -d -m 0755 "$(dirname "$CONF")"
# Closed before the password goes in; a file of an earlier installation is closed as well.
[ -e "$CONF" ] || $SUDO install -m 0640 /dev/null "$CONF"
$SUDO chgrp "$GROUP" "$CONF"
$SUDO chmod 0640 "$CONF"
if ! $SUDO grep -q '^SQLPASS_ALAP=' "$CONF"; then
  password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  printf '[General]\nSQLPASS_ALAP=%s\n' "$password" | $SUDO tee -a "$CONF" >/dev/null
fi
