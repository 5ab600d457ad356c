#!/bin/sh
# Measures velkaro-demo on a virtual X server: the time from start to the window's first
# painted frame, the CPU load with the instrument on and idle in its main menu, the CPU load
# while the display changes 20 times a second (menu steps typed by the keyboard), and the
# resident memory. Three runs; the medians are printed.
# Usage: tools/measure_demo.sh PATH/TO/velkaro-demo [SECONDS]   (default 30 s per load)
set -u

demo=${1:?usage: measure_demo.sh PATH/TO/velkaro-demo [SECONDS]}
demo=$(cd "$(dirname "$demo")" && pwd)/$(basename "$demo")  # the run changes folder
seconds=${2:-30}
runs=3
for tool in Xvfb xdotool import convert awk; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is needed" >&2; exit 1; }
done
clock_ticks=$(getconf CLK_TCK)

work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# CPU load in percent of one core over the given number of seconds.
cpu_load() {
  before=$(cpu_ticks "$1")
  sleep "$2"
  after=$(cpu_ticks "$1")
  awk -v t=$((after - before)) -v hz="$clock_ticks" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
cd "$work" || exit 1

for run in $(seq $runs); do
  start=$(now_ms)
  "$demo" >/dev/null 2>&1 &
  demo_pid=$!
  window=""
  while [ -z "$window" ]; do
    window=$(xdotool search --onlyvisible --name '^VELKARO  Demo$' 2>/dev/null | head -n 1)
    [ $(($(now_ms) - start)) -lt 20000 ] || { echo "the window did not appear" >&2; exit 1; }
  done
  mapped=$(now_ms)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  menu_bar=$((HEIGHT - 370))
  # The first frame is painted when the panel's light grey shows under the menu bar.
  while [ $(($(now_ms) - start)) -lt 20000 ]; do
    shade=$(import -window root -crop "1x1+$((X + 300))+$((Y + menu_bar + 10))" -depth 8 txt:- \
            2>/dev/null | awk 'NR == 2 { print $NF }')
    case $shade in srgb\(2[0-9][0-9],*) break ;; esac
  done
  painted=$(now_ms)
  echo $((mapped - start)) >>"$work/mapped"
  echo $((painted - start)) >>"$work/painted"

  xdotool mousemove --window "$window" 38 $((menu_bar + 308)) click 1
  sleep 5  # splash screen, self-test, main menu
  cpu_load "$demo_pid" "$seconds" >>"$work/idle"
  echo >>"$work/idle"

  # 20 display changes a second: down, up, down, ... one key every 50 ms.
  keys=$((seconds * 10))
  xdotool key --window "$window" --delay 50 --repeat "$keys" --repeat-delay 50 Down Up &
  typist=$!
  sleep 1
  cpu_load "$demo_pid" "$((seconds - 2))" >>"$work/busy"
  echo >>"$work/busy"
  wait "$typist"

  awk '/^VmRSS/ { print $2 }' "/proc/$demo_pid/status" >>"$work/rss"
  awk '/^VmHWM/ { print $2 }' "/proc/$demo_pid/status" >>"$work/peak"
  kill "$demo_pid"
  wait "$demo_pid" 2>/dev/null
  demo_pid=""
  echo "run $run: mapped $(tail -n 1 "$work/mapped") ms, painted $(tail -n 1 "$work/painted") ms," \
       "idle $(tail -n 1 "$work/idle") %, 20 changes/s $(tail -n 1 "$work/busy") %," \
       "RSS $(tail -n 1 "$work/rss") kB (peak $(tail -n 1 "$work/peak") kB)"
done

echo "median of $runs runs:"
echo "  start to window shown:        $(median <"$work/mapped") ms"
echo "  start to first painted frame: $(median <"$work/painted") ms (upper bound: screenshot polling)"
echo "  idle, instrument on:          $(median <"$work/idle") % of one core over $seconds s"
echo "  20 display changes a second:  $(median <"$work/busy") % of one core"
echo "  resident memory:              $(median <"$work/rss") kB (peak $(median <"$work/peak") kB)"
