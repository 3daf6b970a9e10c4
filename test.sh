#!/bin/bash
# Installs what is missing, builds, and runs every test against throwaway database servers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/packages.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure
