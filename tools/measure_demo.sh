#!/bin/sh
# Measures velkaro-demo against a bare Qt 6 window with the same window size, menu bar,
# display view and timers (velkaro-bare-window), on one virtual X server, the two programs
# taking turns in every run: the time from start to the first painted frame, the CPU load
# idle (the instrument on in its main menu), the CPU load while the display changes about
# 20 times a second (menu steps typed on the keyboard), and the resident memory. Screen
# updates are counted by the X server (DAMAGE extension, velkaro-damage-count), so the
# first paint is the server's own report and the typing rate is what reached the screen.
# Prints the medians of the runs, their ratio demo / bare window, and the median of each
# run's own ratio.
# With --presenting both windows fill the screen (as maximised; there is no window manager)
# and the demo shows its key captions (View > Show Keys), as a presenter runs it.
# Usage: tools/measure_demo.sh [--presenting] BUILD_DIR [SECONDS] [RUNS]
#        (default 20 s per load, 3 runs)
set -u

presenting=no
if [ "${1:-}" = --presenting ]; then
  presenting=yes
  shift
fi

build=${1:?usage: measure_demo.sh BUILD_DIR [SECONDS] [RUNS]}
build=$(cd "$build" && pwd)  # the runs change folder
seconds=${2:-20}
runs=${3:-3}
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
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The run time of each thread of process $1 in nanoseconds, a line "thread time" each (the
# scheduler's own count; /proc/PID/stat counts in clock ticks of 10 ms, a few percent of a
# 30 s figure).
thread_times() {
  for task in "/proc/$1/task/"*; do
    read -r time _ <"$task/schedstat" 2>/dev/null && echo "${task##*/} $time"
  done
}
# CPU load of process $1 in percent of one core over $2 seconds; the screen updates of
# window $3 in the same time go to the file $4.
load_and_updates() {
  "$damage" count "$3" "$2" >"$4" &
  counter=$!
  thread_times "$1" >"$work/before"
  sleep "$2"
  thread_times "$1" >"$work/after"
  wait "$counter"
  # What each thread ran in the time: a thread that ended in it (Qt's pool thread after 30 s
  # without work) leaves its time out, rather than taking its whole life's time off the sum.
  awk -v s="$2" 'FNR == NR { before[$1] = $2; next }
                 { sum += $2 - ($1 in before ? before[$1] : 0) }
                 END { printf "%.3f", 100 * sum / 1e9 / s }' "$work/before" "$work/after"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

screen_width=1280
screen_height=1024
Xvfb -displayfd 3 -screen 0 ${screen_width}x${screen_height}x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
cd "$work" || exit 1
# The demo's settings of its own, so that a run does not depend on the user's.
XDG_CONFIG_HOME=$work/config
export XDG_CONFIG_HOME
if [ "$presenting" = yes ]; then
  mkdir -p "$XDG_CONFIG_HOME/velkaro"
  printf '[view]\nshowKeys=true\nzoom=0\n' >"$XDG_CONFIG_HOME/velkaro/velkaro-demo.conf"
fi

# One program's turn: $1 name (demo or bare), $2 title, $3 program.
measure() {
  line=$("$damage" start "$2" "$3") || exit 1
  set -- "$1" $line
  name=$1 pid=$3 mapped=$5 painted=$7 window=$9
  echo "$mapped" >>"$work/$name.mapped"
  echo "$painted" >>"$work/$name.painted"
  echo $((painted - mapped)) >>"$work/$name.first_paint"
  if [ "$presenting" = yes ]; then
    xdotool windowmove "$window" 0 0 windowsize "$window" "$screen_width" "$screen_height"
    sleep 1
  fi
  if [ "$name" = demo ]; then
    xdotool key --window "$window" F12 2>/dev/null  # power on: splash screen, self-test, main menu
  fi
  sleep 5
  load_and_updates "$pid" "$seconds" "$window" "$work/updates" >>"$work/$name.idle"
  echo >>"$work/$name.idle"
  awk -v s="$seconds" '{ printf "%.2f\n", $1 / s }' "$work/updates" >>"$work/$name.idle_rate"

  # About 20 display changes a second: down, up, down, ... typed by the keyboard.
  keys=$((seconds * 12))
  # (xdotool warns on every key that Xvfb has no focused window; the keys go to the window.)
  xdotool key --window "$window" --delay 40 --repeat "$keys" --repeat-delay 40 Down Up 2>/dev/null &
  typist=$!
  sleep 1
  busy_seconds=$((seconds - 4))
  load_and_updates "$pid" "$busy_seconds" "$window" "$work/updates" >>"$work/$name.busy"
  echo >>"$work/$name.busy"
  awk -v s="$busy_seconds" '{ printf "%.2f\n", $1 / s }' "$work/updates" >>"$work/$name.busy_rate"
  kill "$typist" 2>/dev/null
  wait "$typist" 2>/dev/null

  awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" >>"$work/$name.rss"
  threads=$(awk '/^Threads/ { print $2 }' "/proc/$pid/status")
  echo "$threads" >>"$work/$name.threads"
  kill "$pid"
  wait "$pid" 2>/dev/null
  pid=""
  echo "  $name: mapped $mapped ms, painted $painted ms, idle $(tail -n 1 "$work/$name.idle") %" \
       "($(tail -n 1 "$work/$name.idle_rate") updates/s), typing $(tail -n 1 "$work/$name.busy") %" \
       "($(tail -n 1 "$work/$name.busy_rate") updates/s), RSS $(tail -n 1 "$work/$name.rss") kB," \
       "$threads threads"
}

for run in $(seq "$runs"); do
  echo "run $run:"
  measure demo 'VELKARO  Demo' "$demo"
  measure bare 'Bare Qt window' "$bare"
done

# The runs' own ratios, demo over the bare window of the same run: the two programs' turns
# are a minute apart, so a machine that is slower for a while slows both.
pair_ratios() {
  paste -d ' ' "$work/demo.$1" "$work/bare.$1" | awk '$2 > 0 { printf "%.2f\n", $1 / $2 }'
}
row() {  # label, file, unit
  d=$(median <"$work/demo.$2")
  b=$(median <"$work/bare.$2")
  pairs=$(pair_ratios "$2" | median)
  printf '  %-34s %10s %10s %8s %8s\n' "$1" "$d $3" "$b $3" "$(ratio "$d" "$b")x" "${pairs:--}x"
}
echo "median of $runs runs (demo, bare window, ratio of the medians, median of the runs' ratios):"
row "start to window mapped" mapped ms
row "start to first paint" painted ms
row "window mapped to first paint" first_paint ms
row "idle CPU, % of one core" idle ""
row "idle screen updates a second" idle_rate ""
row "typing CPU, % of one core" busy ""
row "typing screen updates a second" busy_rate ""
row "resident memory" rss kB
row "threads" threads ""
