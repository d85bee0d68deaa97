#!/usr/bin/env bash
# The main job, without an analyser at hand: builds the program, starts the
# analyser simulator with a store of six customers on a pseudo-terminal, and
# runs the office software's call "tranzor /E3 VOM.DAT" against it in a demo
# program folder (build/demo; $TRANZOR_BUILD_DIR/demo when that is set). The
# program downloads the store, writes the ZIV 2000 file and the transfer log,
# and closes by itself. With a display the window shows the run; without one
# it runs on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# Warnings as errors, like every build of ours (scripts/build.sh).
bash scripts/build.sh
build=$(cd "${TRANZOR_BUILD_DIR:-build}" && pwd)

demo=$build/demo
mkdir -p "$demo"
rm -f "$demo/VOM.DAT" "$demo/TDAQUORIX.LOG" "$demo/sim.out"

sim_pid=
stop_simulator() {
  if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
}
trap stop_simulator EXIT

# The simulator prints its terminal's device path as its first line and logs
# every command and reply to standard error.
"$build/tools/sim/tranzor-sim" --store "$root/tools/sim/stores/demo.store" \
  >"$demo/sim.out" 2>"$demo/sim.log" &
sim_pid=$!
for _ in $(seq 100); do
  [ -s "$demo/sim.out" ] && break
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo "The analyser simulator did not start:" >&2
    cat "$demo/sim.log" >&2
    exit 1
  fi
  sleep 0.1
done
pty=$(head -n 1 "$demo/sim.out")
if [ -z "$pty" ]; then
  echo "The analyser simulator gave no terminal." >&2
  exit 1
fi
echo "Analyser simulator on $pty (command log: $demo/sim.log)"

# The demo folder is the program folder: COM1 is the simulator's terminal,
# output ZIV 2000, terms of use accepted, close after the transfer.
printf '[Main]\r\nComport=1\r\nProtokoll=0\r\nDisclaim=1\r\nAutoEnde=1\r\n[Ports]\r\nCOM1=%s\r\n' \
  "$pty" >"$demo/TRANZOR.INI"
export TRANZOR_HOME=$demo

headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless=1
  export QT_QPA_PLATFORM=offscreen
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$demo/run
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
fi

echo "Running: tranzor /E3 $demo/VOM.DAT"
if [ "$headless" = 1 ]; then
  echo "No display found: the program runs headless (offscreen) and closes by itself."
  # A run that goes wrong may stay open; nobody could close it here.
  status=0
  # The offscreen platform's notes about window features it lacks are noise
  # here; message boxes still show on standard error.
  timeout --foreground 120 "$build/app/tranzor" /E3 "$demo/VOM.DAT" \
    2> >(grep -v "This plugin does not support" >&2) || status=$?
  if [ "$status" = 124 ]; then
    echo "The program did not close by itself within 120 s; stopped." >&2
  fi
else
  echo "The window shows the run and closes about a second after it."
  "$build/app/tranzor" /E3 "$demo/VOM.DAT" || true
fi
stop_simulator

# The files are CP1252 text with CR LF line ends.
show() {
  if command -v iconv >/dev/null 2>&1; then
    iconv -f CP1252 -t UTF-8 | tr -d '\r'
  else
    tr -d '\r'
  fi
}

if [ -f "$demo/TDAQUORIX.LOG" ]; then
  echo
  echo "Transfer log $demo/TDAQUORIX.LOG:"
  show <"$demo/TDAQUORIX.LOG" | sed 's/^/  /'
fi
if [ ! -f "$demo/VOM.DAT" ]; then
  echo "No output file was written." >&2
  exit 1
fi
echo
echo "Output file: $demo/VOM.DAT ($(wc -l <"$demo/VOM.DAT") lines, ZIV 2000)"
if [ "$headless" = 1 ]; then
  echo "First lines:"
  head -n 12 "$demo/VOM.DAT" | show | sed 's/^/  /'
fi
