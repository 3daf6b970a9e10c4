#!/bin/bash
# The installation values of this computer, written once: the default password of the local
# database server's administrator login is generated here, so that no password is built into the program.
set -euo pipefail
CONF=/etc/xdg/KALVORENTA/Dulvemo.conf
if [ -f "$CONF" ] && grep -q '^SQLPASS_ALAP=' "$CONF" 2>/dev/null; then
  exit 0
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
$SUDO mkdir -p "$(dirname "$CONF")"
printf '[General]\nSQLPASS_ALAP=%s\n' "$password" | $SUDO tee -a "$CONF" >/dev/null
$SUDO chmod 0644 "$CONF"
