#!/bin/bash -p
# Makes this computer a workstation of the server computer SERVER: writes into its installation
# values the data source SERVER\KALVORENTA, the server computer's "Szerver port" (default 5433) and
# the password of its database server's administrator login (the server computer's SQLPASS_ALAP),
# in the file that install-values.sh makes and closes (root and the group "dulvemo", mode 0640).
# The password is read from the terminal, or from standard input, never from the command line.
# Usage: join-server.sh SERVER [PORT] [store file] (default: the system store)
set -euo pipefail
# Root runs no program before its PATH is the system's folders alone (su -c keeps the caller's);
# then it starts again keeping of the caller's environment only the terminal and the SUDO_USER that
# install-values.sh takes only from sudo.
[ "$EUID" -ne 0 ] || { export PATH=/usr/sbin:/usr/bin:/sbin:/bin && unset CDPATH; }
here=.
[[ $BASH_SOURCE != */* ]] || here=${BASH_SOURCE%/*}
. "$here/clean-environment.sh"
restartClean 'TERM|SUDO_USER' "$here/${BASH_SOURCE##*/}" "$@"
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "Usage: $0 SERVER [PORT] [store file]" >&2
  exit 2
fi
server=$1
port=${2:-5433}
CONF=${3:-/etc/xdg/KALVORENTA/Dulvemo.conf}
if ! [[ $server =~ ^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$ ]]; then
  echo "Not a computer name or address: $server" >&2
  exit 2
fi
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "Not a port: $port" >&2
  exit 2
fi
# Read as bytes: in a UTF-8 locale, bash would take a byte that begins no letter together with the
# bytes after it, the end of the line among them. Blanks at either end belong to the password.
if [ -t 0 ]; then
  LC_ALL=C IFS= read -rs -p "The password of the server computer (its SQLPASS_ALAP): " password
  echo
else
  LC_ALL=C IFS= read -r password || true
fi
# The program reads the file as UTF-8: a password typed in another encoding would be read as other
# letters. Control characters, those beyond ASCII (U+0080 to U+009F, two bytes in UTF-8) as well,
# are refused: the password is one line typed at a terminal, whose line editing takes them, and no
# password the installation makes holds any.
if [ -z "$password" ] || printf '%s' "$password" | LC_ALL=C grep -q $'[[:cntrl:]]\\|\xc2[\x80-\x9f]' ||
  ! printf '%s\n' "$password" | LC_ALL=C.UTF-8 grep -qax '.*'; then
  echo "The password must be printable UTF-8 text." >&2
  exit 2
fi

"$here/install-values.sh" "$CONF"
. "$here/sudo.sh"
# The [General] section gets the three values in place of any of them and of the passwords that
# would stand before SQLPASS_ALAP; the other lines stay. Keys and values are written escaped as the
# program's settings store (QSettings) writes them: a value in quotes, with backslash and quote
# escaped, and a leading "@" doubled, as the store reads "@..." as a value of another type.
quote() {
  local v=${1//\\/\\\\}
  v=${v//\"/\\\"}
  [[ $v == @* ]] && v=@$v
  printf '"%s"' "$v"
}
export SOURCE_LINE="Adatforr%E1s=$(quote "$server\\KALVORENTA")" PORT_LINE="Szerver%20port=$port" \
  PASSWORD_LINE="SQLPASS_ALAP=$(quote "$password")"
# The file is replaced, never emptied: an interrupted run must not lose the only copy of the
# server's password. The new file, beside the old one, is closed as the old one is before anything
# goes in, and then renamed over it.
content=$($SUDO cat "$CONF")
new=$($SUDO mktemp "$CONF.XXXXXX")
trap '$SUDO rm -f "$new"' EXIT
$SUDO chown --reference="$CONF" "$new"
$SUDO chmod --reference="$CONF" "$new"
printf '%s\n' "$content" | awk '
  function values() { print ENVIRON["SOURCE_LINE"]; print ENVIRON["PORT_LINE"]; print ENVIRON["PASSWORD_LINE"]; written = 1 }
  /^\[/ { general = ($0 == "[General]"); print; if (general && !written) values(); next }
  general && /^(Adatforr%E1s|Szerver%20port|SQLPASS|SQLPASS_ALAP|SQLPASS_REGI|OLDSQLPASS)=/ { next }
  { print }
  END { if (!written) { print "[General]"; values() } }
' | $SUDO tee "$new" >/dev/null
$SUDO mv -f "$new" "$CONF"
echo "This computer now works on the database server of $server (port $port)."
