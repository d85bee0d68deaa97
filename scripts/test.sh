#!/usr/bin/env bash
# Installs what is missing, builds (scripts/build.sh: warnings as errors), and
# runs every test. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd "${TRANZOR_BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
