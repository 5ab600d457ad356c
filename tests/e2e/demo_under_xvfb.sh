#!/bin/sh
# Starts velkaro-demo on a virtual X server, switches the instrument on by clicking the
# power key, checks that the LCD view is no longer black, switches it off with F12,
# leaves by File > Exit and checks the exit status.
# Usage: demo_under_xvfb.sh PATH/TO/velkaro-demo
set -u

demo=${1:?usage: demo_under_xvfb.sh PATH/TO/velkaro-demo}
demo=$(cd "$(dirname "$demo")" && pwd)/$(basename "$demo")  # the run changes folder
for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/demo.log" ] && sed 's/^/  demo: /' "$work/demo.log"
  exit 1
}

# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY

cd "$work" || exit 1
"$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^VELKARO  Demo$' | head -n 1)
[ -n "$window" ] || fail "the front panel did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 575 ] || fail "window width $WIDTH, expected 575"
menu_bar=$((HEIGHT - 370))
[ "$menu_bar" -gt 0 ] || fail "no menu bar above the 575 x 370 panel (height $HEIGHT)"

# Mean brightness (0..1) of the LCD view at (80, 38) in the panel's client area.
lcd_brightness() {
  import -window root "$work/screen.png" || return 1
  convert "$work/screen.png" -crop "320x240+$((X + 80))+$((Y + menu_bar + 38))" +repage \
    -colorspace Gray -format '%[fx:mean]' info:
}
is_dark() { awk -v b="$1" 'BEGIN { exit !(b < 0.02) }'; }

# Wait for the first paint of the off page.
for _ in $(seq 50); do
  brightness=$(lcd_brightness) && is_dark "$brightness" && break
  sleep 0.1
done
is_dark "$brightness" || fail "the LCD view is not black while the instrument is off ($brightness)"

# The power key sits at (20, 290), 36 x 36.
xdotool mousemove --window "$window" 38 $((menu_bar + 308)) click 1
lit=no
for _ in $(seq 100); do
  sleep 0.1
  brightness=$(lcd_brightness) || continue
  if ! is_dark "$brightness"; then lit=yes; break; fi
done
[ "$lit" = yes ] || fail "the LCD view stayed black after the power key was clicked"
cp "$work/screen.png" "${VELKARO_E2E_SHOT:-/dev/null}" 2>/dev/null

# F12 is the power key on the keyboard: the instrument goes off and the view black again.
xdotool key --window "$window" F12
dark=no
for _ in $(seq 100); do
  sleep 0.1
  brightness=$(lcd_brightness) || continue
  if is_dark "$brightness"; then dark=yes; break; fi
done
[ "$dark" = yes ] || fail "F12 did not switch the instrument off"

# File > Exit ends the program with status 0.
# (The menu may take a moment to open on a loaded machine: try again a few times.)
for _ in 1 2 3; do
  xdotool windowfocus "$window" 2>/dev/null  # no window manager gives the focus
  xdotool key --window "$window" alt+f
  sleep 0.5
  xdotool key x
  for _ in $(seq 30); do
    kill -0 "$demo_pid" 2>/dev/null || break 2
    sleep 0.1
  done
  xdotool key Escape Escape
done
kill -0 "$demo_pid" 2>/dev/null && fail "the program did not end after File > Exit"
wait "$demo_pid"
status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
echo "PASS"
