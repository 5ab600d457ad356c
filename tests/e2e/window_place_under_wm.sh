#!/bin/sh
# Under a window manager (openbox) the window opens where it was closed, start after
# start: moved to 310,220 and closed by File > Exit, it opens there again three times (no
# creeping down by the title bar), at the zoom it had.
# Usage: window_place_under_wm.sh PATH/TO/velkaro-demo
set -u

demo=${1:?usage: window_place_under_wm.sh PATH/TO/velkaro-demo}
for tool in Xvfb xdotool openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid="" wm_pid="" demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY
XDG_CONFIG_HOME=$work/config
export XDG_CONFIG_HOME
openbox --config-file /dev/null >/dev/null 2>&1 &
wm_pid=$!
sleep 1
cd "$work" || exit 1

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
