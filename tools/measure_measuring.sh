#!/bin/sh
# Compares the CPU load of velkaro-demo while it measures continuously (L1 CONTINUOUS,
# started with the START key) with that of a bare Qt window repainting 320 x 240 twenty
# times a second (qt_repaint_reference), side by side on one virtual X server. Three runs;
# the medians and their ratio are printed. With LINE_FILE the demo measures the line under
# test it describes (--cable) instead of the recorded waveform.
# Usage: tools/measure_measuring.sh BUILD_DIR [SECONDS] [LINE_FILE]   (default 30 s per load)
set -u

build=${1:?usage: measure_measuring.sh BUILD_DIR [SECONDS]}
build=$(cd "$build" && pwd)
demo=$build/host/qt/velkaro-demo
reference=$build/tools/qt_repaint_reference/qt_repaint_reference
seconds=${2:-30}
line_file=""
if [ -n "${3:-}" ]; then
  line_file=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")  # the runs change folder
fi
runs=3
for tool in Xvfb xdotool import awk; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is needed" >&2; exit 1; }
done
for program in "$demo" "$reference"; do
  [ -x "$program" ] || { echo "$program is missing: build with Qt first" >&2; exit 1; }
done
clock_ticks=$(getconf CLK_TCK)

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
cpu_load() {
  before=$(cpu_ticks "$1")
  sleep "$2"
  after=$(cpu_ticks "$1")
  awk -v t=$((after - before)) -v hz="$clock_ticks" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
wait_window() {
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  echo "the window '$1' did not appear" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
cd "$work" || exit 1

for run in $(seq $runs); do
  if [ -n "$line_file" ]; then
    "$demo" --cable "$line_file" >/dev/null 2>&1 &
  else
    "$demo" >/dev/null 2>&1 &
  fi
  program_pid=$!
  wait_window '^VELKARO  Demo$'
  sleep 1
  xdotool key --window "$window" F12 2>/dev/null  # power
  sleep 5                              # splash screen, self-test, main menu
  xdotool key --window "$window" Return 2>/dev/null
  sleep 1
  xdotool key --window "$window" s 2>/dev/null  # START: L1 CONTINUOUS measures
  sleep 2
  cpu_load "$program_pid" "$seconds" >>"$work/measuring"
  echo >>"$work/measuring"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null

  "$reference" >/dev/null 2>&1 &
  program_pid=$!
  wait_window '^Repaint reference$'
  sleep 2
  cpu_load "$program_pid" "$seconds" >>"$work/reference"
  echo >>"$work/reference"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null
  program_pid=""
  echo "run $run: measuring $(tail -n 1 "$work/measuring") %, bare window $(tail -n 1 "$work/reference") %"
done

measuring=$(median <"$work/measuring")
reference_load=$(median <"$work/reference")
echo "median of $runs runs, $seconds s each, in % of one core:"
echo "  velkaro-demo measuring continuously: $measuring"
echo "  bare Qt window, 320 x 240 at 20 fps: $reference_load"
awk -v m="$measuring" -v r="$reference_load" 'BEGIN { if (r > 0) printf "  ratio: %.2f\n", m / r }'
