#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) into build-fuzz/ and
# runs each for a while: bash scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/setup.sh
command -v clang++ >/dev/null || { echo "clang++ is needed: apt-get install clang libclang-rt-14-dev" >&2; exit 1; }
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTRANZOR_WARNINGS_AS_ERRORS=ON -DTRANZOR_BENCH=OFF >/dev/null
targets=(ini_file_fuzz analyser_reply_fuzz record_lines_fuzz customer_file_fuzz language_file_fuzz command_switches_fuzz
         report_transaction_fuzz report_layout_fuzz)
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"
for t in "${targets[@]}"; do
  exe=$(find build-fuzz/fuzz -type f -name "$t" | head -n 1)
  corpus="build-fuzz/corpus/$t"
  mkdir -p "$corpus"
  echo "== $t (${seconds}s)"
  "$exe" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
done
