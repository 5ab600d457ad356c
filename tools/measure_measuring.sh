#!/bin/sh
# Compares the CPU load of velkaro-demo while it measures continuously (L1 CONTINUOUS,
# started with the START key) with the cursor moving (Right and Left typed 40 ms apart)
# against the bare window (velkaro-bare-window --present) presenting the same work: as many
# screen updates a second, each over as many pixels, as the X server saw from the demo in the
# same run. Both get the same keys typed; the two programs take turns on one virtual X
# server, the demo first in each run. Prints each run, the medians, their ratio and the
# median and range of the runs' own ratios. CPU time is the scheduler's count of all the
# program's threads (/proc/PID/task/*/schedstat); updates and pixels are counted by the X
# server (velkaro-damage-count).
#
# With --cable FILE the demo measures the cable under test that FILE describes (a line file
# or a scenario, as velkaro-demo --cable takes it), whose noise changes every trace, instead
# of the recorded waveform.
# program has one to connect.
# Usage: tools/measure_measuring.sh [--cable FILE] BUILD_DIR [SECONDS] [RUNS]
#        (default 20 s per load, 5 runs; 'wait 3600000' in a headless script measures an hour)
set -u

cable=()
if [ "${1:-}" = --cable ]; then
  [ -n "${2:-}" ] || { echo "--cable wants a line file or a scenario" >&2; exit 2; }
  case "$2" in
    */*|*.txt|*.toml) cable=(--cable "$(cd "$(dirname "$2")" && pwd)/$(basename "$2")") ;;  # the runs change folder
    *) cable=(--cable "$2") ;;
  esac
  shift 2
fi
build=${1:?usage: measure_measuring.sh [--cable FILE] BUILD_DIR [SECONDS] [RUNS]}
build=$(cd "$build" && pwd)
seconds=${2:-20}
runs=${3:-5}
demo=$build/host/qt/velkaro-demo
bare=$build/tools/bare_window/velkaro-bare-window
damage=$build/tools/damage_count/velkaro-damage-count
for program in "$demo" "$bare" "$damage"; do
  [ -x "$program" ] || { echo "$program is not built" >&2; exit 1; }
done
for tool in Xvfb xdotool awk; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is needed" >&2; exit 1; }
done


work=$(mktemp -d)
xvfb_pid=""
pid=""
typist=""
cleanup() {
  [ -n "$typist" ] && kill "$typist" 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

thread_times() {
  for task in "/proc/$1/task/"*; do
    read -r time _ <"$task/schedstat" 2>/dev/null && echo "${task##*/} $time"
  done
}
# CPU load of process $1 in percent of one core over $2 seconds; "updates pixels" of window
# $3 in the same time go to the file $4.
load_and_updates() {
  "$damage" count "$3" "$2" >"$4" &
  counter=$!
  thread_times "$1" >"$work/before"
  sleep "$2"
  thread_times "$1" >"$work/after"
  wait "$counter"
  awk -v s="$2" 'FNR == NR { before[$1] = $2; next }
                 { sum += $2 - ($1 in before ? before[$1] : 0) }
                 END { printf "%.3f", 100 * sum / 1e9 / s }' "$work/before" "$work/after"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
cd "$work" || exit 1
XDG_CONFIG_HOME=$work/config
export XDG_CONFIG_HOME

# Types Right and Left 40 ms apart at window $1 for $2 seconds, in the background.
start_typing() {
  xdotool key --window "$1" --delay 40 --repeat $(($2 * 13)) --repeat-delay 40 Right Left 2>/dev/null &
  typist=$!
}
stop_typing() {
  kill "$typist" 2>/dev/null
  wait "$typist" 2>/dev/null
  typist=""
}
# One program's turn: $1 name, $2 window title, then the program and its arguments. Appends
# "cpu updates_per_second pixels_per_update" to $work/NAME.
measure() {
  name=$1 title=$2
  shift 2
  line=$("$damage" start "$title" "$@") || exit 1
  set -- $line
  pid=$2 window=$8
  if [ "$name" = demo ]; then
    xdotool key --window "$window" F12 2>/dev/null  # power
    sleep 5                                       # splash screen, self-test, main menu
    xdotool key --window "$window" Return 2>/dev/null
    sleep 1
    xdotool key --window "$window" s 2>/dev/null  # START: L1 CONTINUOUS measures
  fi
  sleep 2
  start_typing "$window" $((seconds + 3))
  sleep 1
  cpu=$(load_and_updates "$pid" "$seconds" "$window" "$work/updates")
  stop_typing
  awk -v c="$cpu" -v s="$seconds" '{ printf "%s %.2f %.0f\n", c, $1 / s, ($1 > 0 ? $2 / $1 : 0) }' \
    "$work/updates" >>"$work/$name"
  kill "$pid"
  wait "$pid" 2>/dev/null
  pid=""
}

for run in $(seq "$runs"); do
  measure demo 'VELKARO  Demo' "$demo" "${cable[@]}"
  set -- $(tail -n 1 "$work/demo")
  measure bare 'Bare Qt window' "$bare" --present "$2" "$3"
  echo "run $run: demo $(tail -n 1 "$work/demo"), bare window $(tail -n 1 "$work/bare")" \
       "(% of one core, updates a second, pixels an update)"
done

echo "median of $runs runs of $seconds s (demo, bare window, ratio of the medians, runs' own ratios: median, range):"
column=1
for label in "CPU, % of one core" "updates a second" "pixels an update"; do
  d=$(awk -v c=$column '{ print $c }' "$work/demo" | median)
  b=$(awk -v c=$column '{ print $c }' "$work/bare" | median)
  ratios=$(paste -d ' ' "$work/demo" "$work/bare" |
           awk -v c=$column '$(c + 3) > 0 { printf "%.3f\n", $c / $(c + 3) }' | sort -n)
  printf '  %-20s %9s %9s %6sx %6sx (%s..%s)\n' "$label" "$d" "$b" \
    "$(awk -v a="$d" -v b="$b" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')" \
    "$(echo "$ratios" | median)" "$(echo "$ratios" | head -n 1)" "$(echo "$ratios" | tail -n 1)"
  column=$((column + 1))
done
