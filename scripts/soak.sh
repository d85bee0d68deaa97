#!/usr/bin/env bash
# Soak: 200 send and receive runs in a row against tranzor-sim in one process
# (bench/soak), with memory, open files and protocol ticks measured; exits
# non-zero when a run failed, its files differed, or anything grew.
#   bash scripts/soak.sh [runs, default 200]   (build folder: $TRANZOR_BUILD_DIR, else build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${TRANZOR_BUILD_DIR:-build}"
bash scripts/setup.sh
cmake -S . -B "$build_dir" -DBUILD_TESTING=ON -DTRANZOR_BENCH=ON -DTRANZOR_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target transfer_soak
"$build_dir/bench/soak/transfer_soak" "${1:-200}"
