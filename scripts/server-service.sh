#!/bin/bash -p
# Makes this computer's database server a system service; run.sh runs it when it runs as root.
# A system account of its own, "dulvemo-server", owns the data folder ("Szerver adatkönyvtár"), and
# everything in it is made and started as that account by the program's own tool
# (build/dulvemo-kiszolgalo): root makes the account and the unit, the tool as root makes the folder
# (walking from / without following a link, in folders of root's alone), and root neither changes
# nor follows anything inside the folder. Every account of the group "dulvemo" reaches the server
# over the loopback with the installation's password. The account is not "postgres": the Debian
# clusters' administrator, and whatever runs as it, gets no hold on the firm's data, nor the
# firm's server on theirs.
# Where systemd runs the computer, the service "dulvemo-server@KALVORENTA" starts the cluster, now
# and at boot; elsewhere the tool starts it now.
# Usage: server-service.sh [data folder] [unit folder]
# The data folder is the installation value "Szerver adatkönyvtár" when the installation values
# hold one; otherwise it is written there. Only a unit in the system's unit folder is enabled.
# The tool is the one built beside this script (build/dulvemo-kiszolgalo of its tree), whatever the
# environment says.
set -euo pipefail
# The system's programs from the system's folders, not from the caller's PATH (su -c keeps the user's);
# then, run by root, it starts again keeping of the caller's environment only the terminal (a
# SYSTEMD_UNIT_PATH of the caller's would have systemd read its units, say).
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
unset CDPATH
here=.
[[ $BASH_SOURCE != */* ]] || here=${BASH_SOURCE%/*}
. "$here/clean-environment.sh"
restartClean TERM "$here/${BASH_SOURCE##*/}" "$@"
DATA=${1:-/var/lib/dulvemo}
UNITS=${2:-/etc/systemd/system}
TOOL=$here/../build/dulvemo-kiszolgalo
ACCOUNT=dulvemo-server
INSTANCE=KALVORENTA
UNIT=dulvemo-server@$INSTANCE

if [ "$EUID" -ne 0 ]; then
  echo "server-service.sh must run as root." >&2
  exit 1
fi

getent passwd "$ACCOUNT" >/dev/null ||
  useradd --system --user-group --home-dir /nonexistent --no-create-home --shell /usr/sbin/nologin \
    --comment "Dulvemo database server" "$ACCOUNT"

# The unit names the data folder, which systemd takes only as an absolute path of plain names: it
# would refuse any other at the service's start. The service sees no home folder and has temporary
# folders of its own: it could not start in a data folder there. The folder given is checked before
# it is stored, the one in effect (stored earlier, maybe by hand) before it is used.
refuseFolder() {
  if [[ $1 != /* ]] || [[ $1/ == *//* ]] || [[ $1/ == */./* ]] || [[ $1/ == */../* ]]; then
    echo "The data folder must be an absolute path without \".\", \"..\" or \"//\" in it: $1" >&2
    exit 1
  fi
  case $1/ in
    /home/* | /root/* | /run/user/* | /tmp/* | /var/tmp/*)
      echo "The data folder cannot be under /home, /root, /run/user, /tmp or /var/tmp: the database server's service does not see them (ProtectHome, PrivateTmp) and would not start: $1" >&2
      exit 1
      ;;
  esac
}
refuseFolder "$DATA"
# The folders as the program computes them, from the installation values.
DATA=$("$TOOL" adatkonyvtar "$DATA")
refuseFolder "$DATA"
folder=$("$TOOL" mappa "$INSTANCE")

# The tool walks the data folder's path from "/" through the folders it opens, following no link,
# and refuses it where a level above it is not root's alone (another account could put a link or
# a folder of its own in its path), where a level is a link, and a data folder that is there
# unless it is a real folder of the account's that neither its group nor others may write: the
# cluster in it is made and run by that account alone, so a folder of another (root's, an earlier
# installation's) is handed over by the administrator, who knows what it holds. It makes a
# missing one for the account. Nothing here looks at the path itself, which could change between
# a look and the walk.
"$TOOL" adatkonyvtar-letrehozas "$DATA"

# The cluster is made first, as the account, with the settings the program gives it: a folder the
# program cannot use gets no unit.
"$TOOL" letrehozas "$INSTANCE"

# The unit names the instance's folder in directives that take a path whole, where systemd reads
# "%" as its specifier sign alone. A line of the unit cannot hold a control character.
if [[ $folder != /*/"$INSTANCE" ]] || [[ $folder == *[[:cntrl:]]* ]]; then
  echo "The unit cannot name the instance folder: $folder" >&2
  exit 1
fi
base=${folder%/"$INSTANCE"}
base=${base//%/%%}/%i
# The start and stop script, run in the instance folder as the account, names no folder: it starts
# the cluster with the programs of the version that made it. In the unit "$" is doubled, as systemd
# expands it in a command line.
script='v=$(cat data/PG_VERSION 2>/dev/null) || v=
case $v in ""|*[!0-9]*) echo "data/PG_VERSION holds no PostgreSQL version: the cluster cannot be started." >&2; exit 1;; esac
pg_ctl=/usr/lib/postgresql/$v/bin/pg_ctl
if ! [ -x "$pg_ctl" ]; then echo "The cluster is of PostgreSQL $v, which is not installed: install the package postgresql-$v (the data is intact)." >&2; exit 1; fi
exec "$pg_ctl" "$@"'
script=${script//$'\n'/; }
command="/bin/sh -c '${script//\$/\$\$}' dulvemo-server"
# The server writes only in the data folder, named whole in single quotes, in which a backslash
# still escapes; a quote of the name stands in double quotes.
writable=${base%/%i}
writable=${writable//\\/\\\\}
writable="'${writable//\'/\'\"\'\"\'}'"
# The unit is written and checked beside, and takes the place of the one in use only when it
# passes systemd's check and differs from it.
draft=$(mktemp -d)
trap 'rm -rf "$draft"' EXIT
cat >"$draft/dulvemo-server@.service" <<EOF
[Unit]
Description=Dulvemo database server (%i)
After=network.target
ConditionPathExists=$base/data/PG_VERSION

[Service]
Type=forking
User=$ACCOUNT
WorkingDirectory=$base
ExecStart=$command start -D data -l server.log -w -t 300
ExecStop=$command stop -D data -m fast -w
PIDFile=$base/data/postmaster.pid
Restart=on-failure
TimeoutSec=300
NoNewPrivileges=yes
PrivateTmp=yes
PrivateDevices=yes
ProtectSystem=strict
ReadWritePaths=$writable
ProtectHome=yes
ProtectKernelTunables=yes
ProtectKernelModules=yes
RestrictSUIDSGID=yes
UMask=0077

[Install]
WantedBy=multi-user.target
EOF
if command -v systemd-analyze >/dev/null; then
  cp "$draft/dulvemo-server@.service" "$draft/$UNIT.service"
  if ! verdict=$(systemd-analyze verify "$draft/$UNIT.service" 2>&1); then
    printf 'systemd refuses the unit of the database server:\n%s\n' "$verdict" >&2
    exit 1
  fi
fi
unitFile=$UNITS/dulvemo-server@.service
changed=
if ! cmp -s "$draft/dulvemo-server@.service" "$unitFile"; then
  install -m 0644 "$draft/dulvemo-server@.service" "$unitFile"
  changed=1
fi

if [ -d /run/systemd/system ] && [ "$UNITS" = /etc/systemd/system ]; then
  systemctl daemon-reload
  systemctl enable --quiet "$UNIT.service"
  # A running server keeps the folder and the port it started with: a new unit, or installation
  # values changed since its start, take effect only by a restart.
  action=start
  if systemctl is-active --quiet "$UNIT.service"; then
    since=$(systemctl show -p ActiveEnterTimestamp --value "$UNIT.service")
    if [ -n "$changed" ] || [ "$(stat -c %Y /etc/xdg/KALVORENTA/Dulvemo.conf)" -ge "$(date -d "$since" +%s)" ]; then
      action=restart
    fi
  fi
  systemctl "$action" "$UNIT.service" || echo "The database server did not start: see $folder/server.log and journalctl -u $UNIT" >&2
  echo "The database server ($UNIT) starts with the computer; systemctl start $UNIT starts it."
else
  "$TOOL" inditas "$INSTANCE"
  echo "No systemd runs this computer: the database server does not start with it; ./run.sh run as root starts it."
fi
