#!/bin/sh
# Measures the proportional memory of velkaro-demo against the bare window
# (velkaro-bare-window) with three Qt programs running together on one virtual X server:
# the demo (the instrument on, idle in its main menu), the bare window and a third bare Qt
# program (qt_repaint_reference), so that the pages of the Qt libraries that all three map
# are split three ways for each of them alike. Per run, from /proc/PID/smaps_rollup and
# /proc/PID/smaps: PSS, its anonymous part, the heap (the [heap] mapping's PSS: malloc's
# main arena) and RSS. The order in which the programs start changes from run to run.
# The figures are taken SETTLE seconds after power-on (default 40): once the start is over,
# Qt's pool thread, which draws the panel's pictures, has ended with its caches and stack.
# Prints each run, the medians, their ratio, and the median and range of the runs' own ratios.
# Usage: tools/measure_memory.sh BUILD_DIR [RUNS [SETTLE]]   (default 7 runs, 40 s)
set -u

build=${1:?usage: measure_memory.sh BUILD_DIR [RUNS]}
build=$(cd "$build" && pwd)
runs=${2:-7}
settle=${3:-40}
demo=$build/host/qt/velkaro-demo
bare=$build/tools/bare_window/velkaro-bare-window
probe=$build/tools/qt_repaint_reference/qt_repaint_reference
damage=$build/tools/damage_count/velkaro-damage-count
for program in "$demo" "$bare" "$probe" "$damage"; do
  [ -x "$program" ] || { echo "$program is not built" >&2; exit 1; }
done
for tool in Xvfb xdotool awk; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is needed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
pids=""
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
cd "$work" || exit 1
XDG_CONFIG_HOME=$work/config
export XDG_CONFIG_HOME

# Starts $2 with window title $1 and waits for its first paint; sets started_pid and
# started_window.
start() {
  line=$("$damage" start "$1" "$2") || exit 1
  set -- $line
  started_pid=$2 started_window=$8
  pids="$pids $started_pid"
}
# "pss anon heap rss" of process $1 in kB.
memory_of() {
  rollup=$(awk '/^Pss:/ { p = $2 } /^Pss_Anon:/ { a = $2 } /^Rss:/ { r = $2 } END { print p, a, r }' \
           "/proc/$1/smaps_rollup")
  heap=$(awk '/\[heap\]/ { inside = 1; next } /^[0-9a-f]+-[0-9a-f]+ / { inside = 0 }
              inside && /^Pss:/ { sum += $2 } END { print sum + 0 }' "/proc/$1/smaps")
  set -- $rollup
  echo "$1 $2 $heap $3"
}

for run in $(seq "$runs"); do
  if [ $((run % 2)) -eq 1 ]; then
    start 'VELKARO  Demo' "$demo"; demo_pid=$started_pid; demo_window=$started_window
    start 'Bare Qt window' "$bare"; bare_pid=$started_pid
  else
    start 'Bare Qt window' "$bare"; bare_pid=$started_pid
    start 'VELKARO  Demo' "$demo"; demo_pid=$started_pid; demo_window=$started_window
  fi
  start 'Repaint reference' "$probe"
  xdotool key --window "$demo_window" F12 2>/dev/null  # power on: splash, self-test, main menu
  sleep "$settle"
  memory_of "$demo_pid" >>"$work/demo"
  memory_of "$bare_pid" >>"$work/bare"
  echo "run $run: demo $(tail -n 1 "$work/demo"), bare window $(tail -n 1 "$work/bare") (PSS, anonymous PSS, heap PSS, RSS in kB)"
  for p in $pids; do kill "$p" 2>/dev/null; done
  sleep 1
  pids=""
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "median of $runs runs (demo, bare window, ratio of the medians, runs' own ratios: median, range):"
column=1
for label in "PSS" "anonymous PSS" "heap PSS" "RSS"; do
  d=$(awk -v c=$column '{ print $c }' "$work/demo" | median)
  b=$(awk -v c=$column '{ print $c }' "$work/bare" | median)
  ratios=$(paste -d ' ' "$work/demo" "$work/bare" |
           awk -v c=$column -v n=4 '{ printf "%.3f\n", $c / $(c + n) }' | sort -n)
  printf '  %-14s %9s kB %9s kB %6sx %6sx (%s..%s)\n' "$label" "$d" "$b" \
    "$(awk -v a="$d" -v b="$b" 'BEGIN { printf "%.2f", a / b }')" \
    "$(echo "$ratios" | median)" "$(echo "$ratios" | head -n 1)" "$(echo "$ratios" | tail -n 1)"
  column=$((column + 1))
done
