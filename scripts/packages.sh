#!/bin/bash -p
# Installs the Debian 12 packages the program needs to configure, build, test and run, when any is
# missing; `--list` prints the list instead, `--missing` the missing ones. A package needed that a
# listed one only recommends is listed itself, as recommendations are not installed.
# scripts/check-packages.sh tells when one is missing.
set -euo pipefail
# Root runs no program before its PATH is the system's folders alone (su -c keeps the caller's).
[ "$EUID" -ne 0 ] || { export PATH=/usr/sbin:/usr/bin:/sbin:/bin && unset CDPATH; }
here=.
[[ $BASH_SOURCE != */* ]] || here=${BASH_SOURCE%/*}

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev libqt6sql6-psql qt6-translations-l10n
  postgresql postgresql-client libpq-dev
  libfreexl-dev libfreexl1 libzint-dev libsodium-dev libfontconfig-dev
  # The window manager is asked for the frame of a window before it is shown, over Qt's X connection.
  libxcb1-dev
  libgtest-dev libgmock-dev poppler-utils zbar-tools cups-client
  # The runtimes of the sanitizer run of the tests (test.sh --sanitize).
  libasan8 libubsan1
  # The tests read the written workbooks back through LibreOffice.
  libreoffice-calc-nogui
  fontconfig fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35 fonts-crosextra-carlito
  # The screen tests run the windows in Noto Sans too, the face of KDE Plasma and of every desktop
  # that installs it, which writes wider than DejaVu Sans (tests/fixture/fontconfig/noto.conf).
  fonts-noto-core
  xvfb xauth
  # The screen tests show the windows on Xvfb under window managers of four families that frame and
  # place them: openbox, Xfce's, KDE's (KWin with the Breeze frames of a Plasma desktop) and IceWM,
  # Xfce's and KDE's over a session bus (dbus-run-session); xprop tells when the window manager
  # manages the screen.
  openbox xfwm4 kwin-x11 kwin-style-breeze icewm dbus-daemon x11-utils
  # KWin's desktop with panels: lemonbar, a small bar that docks at a screen edge and takes its strip.
  lemonbar
  # The picker test types through the X server as a scanner does.
  xdotool
  # systemctl, with which scripts/server-service.sh makes the database server a service at boot, and
  # systemd-analyze, with which the tests verify its unit.
  systemd
)

if [ "${1:-}" = --list ]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${1:-}" = --missing ]; then
  [ ${#missing[@]} -eq 0 ] || printf '%s\n' "${missing[@]}"
  exit 0
fi
if [ ${#missing[@]} -gt 0 ]; then
  . "$here/sudo.sh"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  # sudo clears the environment, so the variable goes through env.
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
