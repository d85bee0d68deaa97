#!/usr/bin/env bash
# Takes the screenshots of the manuals (resources/help/images/) from the real
# program: the built tranzor runs on a virtual screen (Xvfb) against the
# analyser simulator, once in German (de_*.png) and once in English (en_*.png),
# driven by xdotool; ImageMagick takes each picture and optipng makes it small.
# Run it again whenever the windows change.
#
#   bash scripts/screenshots.sh [build folder]   (default $TRANZOR_BUILD_DIR, else build/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_arg=${1:-${TRANZOR_BUILD_DIR:-build}}
if [ ! -d "$build_arg" ]; then
  echo "No build folder $build_arg: build first (bash scripts/build.sh)." >&2
  exit 1
fi
build=$(cd "$build_arg" && pwd)
tranzor=$build/app/tranzor
sim=$build/tools/sim/tranzor-sim
for program in "$tranzor" "$sim"; do
  if [ ! -x "$program" ]; then
    echo "$program is missing: build first (bash scripts/build.sh)." >&2
    exit 1
  fi
done
ui=$root/resources/form_main.ui
images=$root/resources/help/images

# The tools, installed only when missing.
needed=()
command -v Xvfb >/dev/null 2>&1 || needed+=(xvfb)
command -v xdotool >/dev/null 2>&1 || needed+=(xdotool)
command -v import >/dev/null 2>&1 || needed+=(imagemagick)
command -v optipng >/dev/null 2>&1 || needed+=(optipng)
if [ ${#needed[@]} -gt 0 ]; then
  echo "Installing: ${needed[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q || true
  "${sudo_cmd[@]}" apt-get install -y -q "${needed[@]}"
fi

work=$(mktemp -d)
# The program folder shows in the file fields of the pictures: a short name
# reads better there than a temporary folder's, when it is free.
home_base=${TMPDIR:-/tmp}/Tranzor
if ! mkdir "$home_base" 2>/dev/null; then
  home_base=$work
fi
xvfb_pid=
sim_pid=
tranzor_pid=
# Ends one of our processes: SIGTERM, once more after a while (the terms
# window with "OK" typed gives way to the main window first), then SIGKILL.
stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  for signal in TERM TERM KILL; do
    kill -0 "$pid" 2>/dev/null || break
    kill -"$signal" "$pid" 2>/dev/null || true
    for _ in $(seq 25); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
  done
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  stop "$tranzor_pid"
  stop "$sim_pid"
  stop "$xvfb_pid"
  [ "$home_base" = "$work" ] || rm -rf "$home_base"
  rm -rf "$work"
}
trap cleanup EXIT

# A virtual screen of our own on the first free display number.
display=
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=:$n
    break
  fi
done
if [ -z "$display" ]; then
  echo "No free X display number." >&2
  exit 1
fi
Xvfb "$display" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || {
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}

# The analyser: six customers with their measurements, on a pseudo-terminal.
"$sim" --store "$root/tools/sim/stores/demo.store" >"$work/sim.out" 2>"$work/sim.log" &
sim_pid=$!
for _ in $(seq 100); do
  [ -s "$work/sim.out" ] && break
  sleep 0.1
done
pty=$(head -n 1 "$work/sim.out")
if [ -z "$pty" ]; then
  echo "The analyser simulator did not start:" >&2
  cat "$work/sim.log" >&2
  exit 1
fi

# Where a component of the main window lies: its rectangle in the window's
# design (x y width height), relative to its parent.
ui_rect() {
  awk -v name="$1" '
    index($0, "name=\"" name "\"") && /<widget/ { found = 1; next }
    found && /<x>/ { gsub(/[^0-9]/, ""); x = $0 }
    found && /<y>/ { gsub(/[^0-9]/, ""); y = $0 }
    found && /<width>/ { gsub(/[^0-9]/, ""); w = $0 }
    found && /<height>/ { gsub(/[^0-9]/, ""); print x, y, w, $0; exit }' "$ui"
}
read -r _ _ _ menu_h < <(ui_rect RxMainMenu1)
read -r pages_x _ _ _ < <(ui_rect PageControl)

# Clicks the middle of a component of the main window. Speed-bar buttons sit
# below the menu bar; the pages' components also right of the speed bar.
click() {
  local window=$1 name=$2 offset_x=$3
  local x y w h
  read -r x y w h < <(ui_rect "$name")
  xdotool mousemove --window "$window" $((offset_x + x + w / 2)) $((menu_h + y + h / 2)) click 1
  sleep 0.6
}

wait_for_window() {
  local title=$1 id=
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  if [ -z "$id" ]; then
    echo "No window \"$title\" appeared." >&2
    return 1
  fi
  sleep 1 # its first paint
  echo "$id"
}

# The window's rectangle of the screen (a drop-down list open over it
# included), as a palette PNG as small as optipng gets it.
shoot() {
  local window=$1 file=$2
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/shot.png"
  convert "$work/shot.png" -dither None -colors 256 "PNG8:$images/$file"
  optipng -quiet -o5 -strip all "$images/$file"
  echo "  $file ($(($(stat -c %s "$images/$file") / 1024)) KB)"
}

# A program folder of its own for each run: COM1 is the simulator, CSV
# output (so the file formats are not greyed), the language of the pictures.
make_home() {
  local home=$1 language_file=$2 accepted=$3
  rm -rf "$home"
  mkdir -p "$home/run"
  chmod 700 "$home/run"
  {
    printf '[Main]\r\nComport=1\r\nProtokoll=1\r\n'
    [ "$accepted" = 1 ] && printf 'Disclaim=1\r\n'
    printf 'Languagefile=%s\r\n[Ports]\r\nCOM1=%s\r\n' "$language_file" "$pty"
  } >"$home/TRANZOR.INI"
}

run_tranzor() {
  local home=$1
  shift
  TRANZOR_HOME=$home XDG_RUNTIME_DIR=$home/run "$tranzor" "$@" >"$home/tranzor.log" 2>&1 &
  tranzor_pid=$!
}

shots() {
  local lang=$1 language_file=$2 main_title=$3 terms_title=$4
  echo "Screenshots $lang:"
  local home=$home_base

  # The terms of use, as at the first start, with "OK" typed.
  make_home "$home" "$language_file" 0
  run_tranzor "$home"
  local terms
  terms=$(wait_for_window "$terms_title")
  xdotool type --window "$terms" --delay 50 OK
  sleep 0.5
  shoot "$terms" "${lang}_terms.png"
  stop "$tranzor_pid"
  tranzor_pid=

  # The main window and its pages.
  make_home "$home" "$language_file" 1
  run_tranzor "$home"
  local main
  main=$(wait_for_window "$main_title")
  shoot "$main" "${lang}_start.png"
  click "$main" BtKonfig 0
  shoot "$main" "${lang}_settings.png"
  click "$main" EditComport "$pages_x"
  shoot "$main" "${lang}_port.png"
  xdotool key --window "$main" Escape
  sleep 0.3
  click "$main" btSelectZum 0
  shoot "$main" "${lang}_send.png"

  # A download from the simulator, pictured when its log is written.
  click "$main" BtSelectvom 0
  click "$main" BtnVom "$pages_x"
  for _ in $(seq 300); do
    [ -s "$home/TDAQUORIX.LOG" ] && break
    sleep 0.2
  done
  if [ ! -s "$home/TDAQUORIX.LOG" ]; then
    echo "The download did not finish; the simulator's log:" >&2
    tail -n 20 "$work/sim.log" >&2
    exit 1
  fi
  sleep 1.5
  shoot "$main" "${lang}_receive.png"
  click "$main" BtEnde 0
  for _ in $(seq 50); do
    kill -0 "$tranzor_pid" 2>/dev/null || break
    sleep 0.2
  done
  stop "$tranzor_pid"
  tranzor_pid=
}

mkdir -p "$images"
shots de TRANZORDEU_.LNG "Quorix Tranzor" "Nutzungsbestimmungen Quorix-Elektronik"
shots en ENG_TRANZOR.LNG "Quorix Tranzor" "Quorix-Elektronik terms of use"
echo "Pictures in $images"
