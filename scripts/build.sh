#!/usr/bin/env bash
# Installs what is missing, configures and builds the developer build: tests
# on, warnings as errors. Into build/, or into $TRANZOR_BUILD_DIR when set.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${TRANZOR_BUILD_DIR:-build}"
bash scripts/setup.sh
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBUILD_TESTING=ON -DTRANZOR_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
