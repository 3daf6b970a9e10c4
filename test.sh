#!/bin/bash
# Installs what is missing, builds, checks that the package list covers what the build used, runs
# every test against throwaway database servers, and checks the list against what the tests loaded.
set -euo pipefail
cd "$(dirname "$0")"
scripts/packages.sh
scripts/build.sh
scripts/check-packages.sh
export QT_QPA_PLATFORM=offscreen
# Each test binary has a server of its own on a port of its own, so they run side by side.
ctest --test-dir build --output-on-failure --parallel 3
scripts/check-packages.sh --tests
