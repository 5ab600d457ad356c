#!/bin/sh
# Under a window manager (openbox) the window opens where it was closed, start after
# start: moved to 310,220 and closed by File > Exit, it opens there again three times (no
# creeping down by the title bar), at the zoom it had.
# Usage: window_place_under_wm.sh PATH/TO/velkaro-demo
set -u

demo=${1:?usage: window_place_under_wm.sh PATH/TO/velkaro-demo}
. "$(dirname "$0")/virtual_screen.sh"
require_tools Xvfb xdotool openbox
start_virtual_screen 1920 1080
openbox --config-file /dev/null >/dev/null 2>&1 &
wm_pid=$!
sleep 1

# start: the window's frame position and client size after the program has opened it.
start() {
  "$demo" >>"$work/demo.log" 2>&1 &
  demo_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^VELKARO  Demo$' | head -n 1)
  [ -n "$window" ] || fail "the front panel did not appear"
  sleep 1
}
place() { xdotool getwindowgeometry "$window" | awk '/Position/ { print $2 } /Geometry/ { print $2 }' | tr '\n' ' '; }
leave() {
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key --window "$window" alt+f
  sleep 0.4
  xdotool key x
  for _ in $(seq 50); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$demo_pid" 2>/dev/null && fail "File > Exit did not end the program"
  demo_pid=""
}

start
xdotool key --window "$window" ctrl+2
sleep 0.5
xdotool windowmove "$window" 310 220
sleep 0.8
first=$(place)
leave
for run in 1 2 3; do
  start
  now=$(place)
  [ "$now" = "$first" ] || fail "start $run opened at $now, closed at $first"
  leave
done
echo "window place under openbox: kept over three starts ($first)"
