#!/bin/bash
# Installs what is missing, builds, and starts Dulvemo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/packages.sh
scripts/build.sh
scripts/install-values.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting on a virtual X display."
  exec xvfb-run -a build/dulvemo "$@"
fi
exec build/dulvemo "$@"
