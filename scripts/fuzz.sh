#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) into build-fuzz/ and
# runs them, seeded from the test fixtures. Two ways:
#
#   bash scripts/fuzz.sh [seconds per target, default 60] [target...]
#       each target for a fixed time, one after the other;
#   bash scripts/fuzz.sh --campaign [target...]
#       two targets at a time, each until it has passed 1 million executions
#       and found no new coverage for ten minutes (at most an hour each);
#       the figures of every target are printed at the end.
#
# A crash stops its target and leaves the input in build-fuzz/findings/; make
# it a regression test before anything else.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

campaign=false
seconds=60
if [ "${1:-}" = "--campaign" ]; then
  campaign=true
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

all_targets=(ini_file_fuzz analyser_reply_fuzz record_lines_fuzz customer_file_fuzz
             language_file_fuzz command_switches_fuzz report_transaction_fuzz report_layout_fuzz)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

bash scripts/setup.sh
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "Installing clang and its fuzzer runtime"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -q clang libclang-rt-14-dev
fi
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTRANZOR_WARNINGS_AS_ERRORS=ON -DTRANZOR_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

# The fixtures each target starts from.
seeds_of() {
  case "$1" in
    ini_file_fuzz) echo tests/config/fixtures ;;
    analyser_reply_fuzz) echo tools/sim/stores tests/device/fixtures ;;
    record_lines_fuzz) echo tests/interchange/fixtures ;;
    customer_file_fuzz) echo tests/interchange/fixtures/customer_files tests/e2e/fixtures ;;
    language_file_fuzz) echo resources/lang tests/lang/fixtures tests/lang_qt/fixtures ;;
    report_layout_fuzz) echo resources/report tests/report/fixtures ;;
    *) ;;
  esac
}

seed_corpus() {
  local t=$1 corpus=build-fuzz/corpus/$1
  mkdir -p "$corpus"
  for folder in $(seeds_of "$t"); do
    [ -d "$folder" ] && find "$folder" -maxdepth 1 -type f -size -64k -exec cp -n {} "$corpus/" \;
  done
  case "$t" in
    command_switches_fuzz) printf '/E3\0VOM.DAT' >"$corpus/e3"; printf '/S\0/s1\0kunden.dat' >"$corpus/s" ;;
    report_transaction_fuzz) printf '\003PAR x\r\nCOPIES 2\r\nPRINT\r\nExecute C:\\r\\a.PFM\r\n\0' >"$corpus/print" ;;
  esac
}

executable_of() { find build-fuzz/fuzz -type f -name "$1" | head -n 1; }

mkdir -p build-fuzz/findings build-fuzz/logs
if ! $campaign; then
  for t in "${targets[@]}"; do
    seed_corpus "$t"
    echo "== $t (${seconds}s)"
    "$(executable_of "$t")" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="build-fuzz/findings/$t-" "build-fuzz/corpus/$t"
  done
  exit 0
fi

# Campaign: runs one target and stops it once it has done its share.
run_campaign_target() {
  local t=$1 log=build-fuzz/logs/$1.log
  seed_corpus "$t"
  "$(executable_of "$t")" -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t-" \
    "build-fuzz/corpus/$t" >"$log" 2>&1 &
  local pid=$! start=$SECONDS last_new=$SECONDS last_lines=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 20
    local lines news execs
    lines=$(wc -l <"$log")
    news=$(tail -n +"$((last_lines + 1))" "$log" | grep -c -E 'NEW ' || true)
    last_lines=$lines
    [ "$news" -gt 0 ] && last_new=$SECONDS
    execs=$(grep -o -E '^#[0-9]+' "$log" | tail -1 | tr -d '#')
    execs=${execs:-0}
    if { [ "$execs" -ge 1000000 ] && [ $((SECONDS - last_new)) -ge 600 ]; } ||
       [ $((SECONDS - start)) -ge 3600 ]; then
      kill -INT "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      break
    fi
  done
  wait "$pid" 2>/dev/null || true
  local execs cov
  execs=$(grep -o -E '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  cov=$(grep -o -E 'cov: [0-9]+' "$log" | tail -1)
  local found=none
  compgen -G "build-fuzz/findings/$t-*" >/dev/null && found="FINDINGS in build-fuzz/findings"
  echo "$t: ${execs:-0} executions in $((SECONDS - start)) s, $cov, last new coverage after $((last_new - start)) s, $found" \
    >>build-fuzz/logs/summary.txt
}

: >build-fuzz/logs/summary.txt
pending=("${targets[@]}")
while [ ${#pending[@]} -gt 0 ]; do
  run_campaign_target "${pending[0]}" &
  first=$!
  second=""
  if [ ${#pending[@]} -gt 1 ]; then
    run_campaign_target "${pending[1]}" &
    second=$!
  fi
  wait "$first"
  [ -n "$second" ] && wait "$second"
  pending=("${pending[@]:2}")
done
cat build-fuzz/logs/summary.txt
! grep -q FINDINGS build-fuzz/logs/summary.txt
