#!/usr/bin/env bash
# How much CPU the program burns while it only waits for the user:
#   (a) an idle window: the program started without switches, no run;
#   (b) the window left open after an automatic run ("tranzor /E3 file") that
#       failed at the port (COM1 names a device that does not exist). With a
#       display the failure shows a modal message box that waits for a click,
#       so this is the window with that box open, as a user would find it.
# For each case the utime+stime of the process (all its threads) is read from
# /proc/<pid>/stat before and after an idle interval of N seconds (default 20)
# and printed as a percentage of one core, with the context switches of all
# threads in that interval (each one a wake-up, or a thread put aside for
# another). With strace installed, a short syscall summary follows, taken
# after the measurement so that tracing does not count in it. Each program is
# then sent SIGTERM (killed when still there 5 s later); the summary says which.
#
# Usage: bash scripts/idle_cpu.sh [seconds]
# The build is taken from ${TRANZOR_BUILD_DIR:-build}. Without DISPLAY the
# script runs itself again under xvfb-run (scripts/setup.sh installs xvfb).
# Target: below 0.5 % of one core in every case; the exit status is 1 when a
# case is above it (or the program ended during its settling time).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
settle_idle=${IDLE_SETTLE_IDLE:-4}     # start-up, first paint
settle_failed=${IDLE_SETTLE_FAILED:-8} # the run starts ~3 s after start-up
target_percent=0.5

if [ -z "${DISPLAY:-}" ]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "No DISPLAY and no xvfb-run: run scripts/setup.sh first." >&2
    exit 1
  fi
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

build=$(cd "${TRANZOR_BUILD_DIR:-build}" && pwd)
program=$build/app/tranzor
if [ ! -x "$program" ]; then
  echo "$program is missing: build it first (bash scripts/build.sh)." >&2
  exit 1
fi

ticks_per_second=$(getconf CLK_TCK)
work=$(mktemp -d "${TMPDIR:-/tmp}/tranzor-idle-XXXXXX")
pid=
stop_note=
# SIGTERM first, as a logout sends it; SIGKILL when the program is still
# there 5 s later. stop_note says which ended it.
stop_program() {
  stop_note=
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null || true
    stop_note="ended by SIGTERM"
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      stop_note="still there 5 s after SIGTERM, killed"
      kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  fi
  pid=
}
trap 'stop_program; rm -rf "$work"' EXIT

# utime + stime of the whole process, in clock ticks (fields 14 and 15; the
# command name in field 2 may hold blanks, so count after its closing ")").
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo $((${12} + ${13}))
}

# Voluntary + involuntary context switches of all threads.
context_switches() {
  local total=0 n
  for status in /proc/"$1"/task/*/status; do
    while read -r key n; do
      case $key in
        voluntary_ctxt_switches: | nonvoluntary_ctxt_switches:) total=$((total + n)) ;;
      esac
    done <"$status" 2>/dev/null || true
  done
  echo "$total"
}

results=()
failed=0

# measure NAME SETTLE [program arguments...]
measure() {
  local name=$1 settle=$2
  shift 2
  local home=$work/$name
  mkdir -p "$home/home" "$home/run"
  chmod 700 "$home/run"
  printf '[Main]\r\nComport=1\r\nDisclaim=1\r\n[Ports]\r\nCOM1=/nonexistent/ttyQUORIX\r\n' \
    >"$home/home/TRANZOR.INI"

  TRANZOR_HOME=$home/home XDG_RUNTIME_DIR=$home/run "$program" "$@" \
    >"$home/stdout" 2>"$home/stderr" &
  pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$name: the program ended during the settling time; its standard error:" >&2
    cat "$home/stderr" >&2
    pid=
    failed=1
    return
  fi

  local cpu0 cs0 cpu1 cs1
  cpu0=$(cpu_ticks "$pid")
  cs0=$(context_switches "$pid")
  sleep "$seconds"
  cpu1=$(cpu_ticks "$pid")
  cs1=$(context_switches "$pid")

  local used=$((cpu1 - cpu0)) switches=$((cs1 - cs0))
  local percent
  percent=$(awk -v t="$used" -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%.2f", t / hz / s * 100 }')
  local per_second
  per_second=$(awk -v n="$switches" -v s="$seconds" 'BEGIN { printf "%.1f", n / s }')
  local verdict=ok
  if awk -v p="$percent" -v t="$target_percent" 'BEGIN { exit !(p >= t) }'; then
    verdict="ABOVE TARGET"
    failed=1
  fi
  local line
  line=$(printf '%-24s %6s %% of one core (%d ticks in %d s), %s context switches/s  %s' \
    "$name" "$percent" "$used" "$seconds" "$per_second" "$verdict")

  if command -v strace >/dev/null; then
    local trace_seconds=$((seconds < 5 ? seconds : 5))
    echo "--- $name: system calls in $trace_seconds s (strace -c -f, after the measurement)"
    timeout -s INT "$trace_seconds" strace -c -f -p "$pid" 2>&1 | grep -v '^strace:' | head -12 ||
      true
  fi
  stop_program
  results+=("$line; $stop_note")
}

measure idle-window "$settle_idle"
measure window-after-failed-run "$settle_failed" /E3 "$work/out.dat"

echo
echo "Idle CPU over $seconds s (display $DISPLAY; target below $target_percent % of one core):"
printf '  %s\n' "${results[@]}"
exit "$failed"
