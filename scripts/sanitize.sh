#!/usr/bin/env bash
# The whole test suite under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, built into build-sanitize/ (or $TRANZOR_SANITIZE_DIR).
# Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
build_dir="${TRANZOR_SANITIZE_DIR:-build-sanitize}"
bash scripts/setup.sh
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
      -DTRANZOR_WARNINGS_AS_ERRORS=ON -DTRANZOR_SANITIZE=ON -DTRANZOR_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
cd "$build_dir"
# Leaks count; a finding stops the process with an error; the suppressions
# name leaks of the system's own libraries that are no fault of ours.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$repo/scripts/lsan.supp:print_suppressions=0"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
