#!/bin/bash
# Makes this computer's database server a system service; run.sh runs it when it runs as root.
# A system account of its own, "dulvemo-server", owns the data folder (/var/lib/dulvemo): the
# program, started as root, creates an instance's cluster there (<folder>/<INSTANCE>) and hands it
# to that account, and every account of the group "dulvemo" reaches it over the loopback with the
# installation's password. The account is not "postgres": the Debian clusters' administrator, and
# whatever runs as it, gets no hold on the firm's data, nor the firm's server on theirs.
# Where systemd runs the computer, the service "dulvemo-server@KALVORENTA" starts the cluster at
# boot; elsewhere this script starts it when it does not run.
# Usage: server-service.sh [store file] [data folder] [unit folder]
# The data folder is the installation value "Szerver adatkönyvtár" when the store holds one;
# otherwise it is written there. Only a unit in the system's unit folder is enabled.
set -euo pipefail
CONF=${1:-/etc/xdg/KALVORENTA/Dulvemo.conf}
DATA=${2:-/var/lib/dulvemo}
UNITS=${3:-/etc/systemd/system}
ACCOUNT=dulvemo-server
INSTANCE=KALVORENTA
# The key as Qt writes it in the store's [General] section.
KEY='Szerver%20adatk%F6nyvt%E1r'

if [ "$(id -u)" -ne 0 ]; then
  echo "server-service.sh must run as root." >&2
  exit 1
fi

stored=$(sed -n "s/^$KEY=//p" "$CONF" | head -n 1)
if [ -n "$stored" ]; then
  DATA=$stored
else
  # Written in place, so that the file keeps its owner, group and mode.
  content=$(cat "$CONF")
  if grep -qx '\[General\]' <<<"$content"; then
    LINE="$KEY=$DATA" awk '{ print } !done && $0 == "[General]" { print ENVIRON["LINE"]; done = 1 }' <<<"$content" >"$CONF"
  else
    printf '[General]\n%s=%s\n%s\n' "$KEY" "$DATA" "$content" >"$CONF"
  fi
fi

getent passwd "$ACCOUNT" >/dev/null ||
  useradd --system --user-group --home-dir /nonexistent --no-create-home --shell /usr/sbin/nologin \
    --comment "Dulvemo database server" "$ACCOUNT"
[ -d "$DATA" ] || install -d -m 0755 -o "$ACCOUNT" -g "$ACCOUNT" "$DATA"

# The newest installed server, as the program takes it.
BIN=$(dirname "$(ls -d /usr/lib/postgresql/*/bin/pg_ctl | sort -V | tail -n 1)")
cluster="$DATA/%i"
cat >"$UNITS/dulvemo-server@.service" <<EOF
[Unit]
Description=Dulvemo database server (%i)
After=network.target
ConditionPathExists=$cluster/data/PG_VERSION

[Service]
Type=forking
User=$ACCOUNT
ExecStart="$BIN/pg_ctl" start -D "$cluster/data" -l "$cluster/server.log" -w -t 300
ExecStop="$BIN/pg_ctl" stop -D "$cluster/data" -m fast -w
PIDFile=$cluster/data/postmaster.pid
TimeoutSec=300

[Install]
WantedBy=multi-user.target
EOF

if [ -d /run/systemd/system ] && [ "$UNITS" = /etc/systemd/system ]; then
  systemctl daemon-reload
  systemctl enable --quiet "dulvemo-server@$INSTANCE.service"
  echo "The database server (dulvemo-server@$INSTANCE) starts with the computer."
else
  echo "No systemd runs this computer: the database server does not start with it, ./run.sh started as root starts it."
fi

# A cluster that does not run is started as the service would start it; one the program has not
# created yet is created and started by the program.
instance="$DATA/$INSTANCE"
[ -f "$instance/data/PG_VERSION" ] || exit 0
runuser -u "$ACCOUNT" -- "$BIN/pg_ctl" status -D "$instance/data" >/dev/null 2>&1 && exit 0
if [ -d /run/systemd/system ] && [ "$UNITS" = /etc/systemd/system ]; then
  systemctl start "dulvemo-server@$INSTANCE.service" || echo "The database server did not start: see $instance/server.log" >&2
else
  echo "Starting the database server as $ACCOUNT."
  runuser -u "$ACCOUNT" -- "$BIN/pg_ctl" start -D "$instance/data" -l "$instance/server.log" -w -t 300 >/dev/null ||
    echo "The database server did not start: see $instance/server.log" >&2
fi
