#!/bin/sh
# Kiosk mode on a virtual X server as a stand meets it: velkaro-demo --kiosk with two
# demonstrations fills the screen without menus, a click on the panel leaves it playing, a
# short Esc leaves it playing, Esc held for two seconds leaves kiosk mode (the window back
# to its size), and a second kiosk run ends with Ctrl+Alt+Q, the program still running.
# Usage: kiosk_under_xvfb.sh PATH/TO/velkaro-demo
set -u

demo=${1:?usage: kiosk_under_xvfb.sh PATH/TO/velkaro-demo}
demo=$(cd "$(dirname "$demo")" && pwd)/$(basename "$demo")
. "$(dirname "$0")/virtual_screen.sh"
require_tools Xvfb xdotool
screen_width=1600
screen_height=1000
start_virtual_screen "$screen_width" "$screen_height"

geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
wait_for() {  # a shell condition, tried for up to 10 s
  for _ in $(seq 100); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}
full_screen() { geometry "$window" && [ "$WIDTH" -eq "$screen_width" ] && [ "$HEIGHT" -eq "$screen_height" ]; }
running() { kill -0 "$demo_pid" 2>/dev/null; }

"$demo" --kiosk 03-short-auto 05-split-pair >"$work/demo.log" 2>&1 &
demo_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^VELKARO  Demo$' | head -n 1)
[ -n "$window" ] || fail "the front panel did not appear"
wait_for full_screen || fail "the kiosk is not full screen"
echo "ok: the kiosk fills the screen"

# A click on a key and a short Esc are refused: the kiosk goes on.
xdotool mousemove $((screen_width * 3 / 4)) $((screen_height / 2)) click 1
sleep 1
xdotool key Escape
sleep 2.5
running || fail "the program ended after a click and a short Esc"
full_screen || fail "a click or a short Esc left the kiosk"
echo "ok: a click and a short Esc are refused"

# Esc held for two seconds leaves.
xdotool keydown Escape
sleep 2.6
xdotool keyup Escape
wait_for '! full_screen' || fail "Esc held for 2 s did not leave the kiosk"
running || fail "the program ended when the kiosk was left"
echo "ok: Esc held for two seconds leaves the kiosk"
kill "$demo_pid"
wait "$demo_pid" 2>/dev/null

# Ctrl+Alt+Q leaves too.
"$demo" --kiosk 01-open >"$work/demo.log" 2>&1 &
demo_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^VELKARO  Demo$' | head -n 1)
[ -n "$window" ] || fail "the front panel did not appear the second time"
wait_for full_screen || fail "the second kiosk is not full screen"
xdotool mousemove $((screen_width / 2)) $((screen_height / 2)) click 1
sleep 0.5
xdotool key ctrl+alt+q
wait_for '! full_screen' || fail "Ctrl+Alt+Q did not leave the kiosk"
running || fail "the program ended on Ctrl+Alt+Q"
echo "ok: Ctrl+Alt+Q leaves the kiosk"
