#!/bin/sh
# Starts velkaro-demo on a virtual X server as a presenter meets it: switches the
# instrument on by clicking the power key and checks that the LCD view is no longer black,
# shows the key captions and types a key, zooms to 3x and checks that the display has hard
# pixel edges, resizes the window to the whole screen (as maximising does), goes full screen
# and back with F11, opens the enlarged display and checks that it is beside the panel,
# switches the instrument off with F12, leaves by File > Exit and checks the exit status.
# Usage: demo_under_xvfb.sh PATH/TO/velkaro-demo
set -u

demo=${1:?usage: demo_under_xvfb.sh PATH/TO/velkaro-demo}
demo=$(cd "$(dirname "$demo")" && pwd)/$(basename "$demo")  # the run changes folder
. "$(dirname "$0")/virtual_screen.sh"
require_tools Xvfb xdotool import convert compare
# A screen large enough for 3x.
screen_width=2048
screen_height=1536
start_virtual_screen "$screen_width" "$screen_height"
"$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^VELKARO  Demo$' | head -n 1)
[ -n "$window" ] || fail "the front panel did not appear"

geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
shoot() { import -window root "$work/screen.png"; }
# The panel's top edge in the window, found by its dark bottom strip (panel rows 338..369,
# at every zoom the last row of that colour is the panel's last): prints panel_top and
# panel_scale for a panel that is 575 x 370 units.
find_panel() {
  shoot || return 1
  last=$(convert "$work/screen.png" -crop "1x${HEIGHT}+$((X + WIDTH / 2))+$Y" +repage txt:- |
         awk -F'[,:]' '/#26292E/ { y = $2 } END { print y + 0 }')
  [ "$last" -gt 0 ] || return 1
  panel_top=$((last + 1 - 370 * $1))
}
# Mean brightness (0..1) of the LCD view at (80, 38) in the panel at 1x.
lcd_brightness() {
  shoot || return 1
  convert "$work/screen.png" -crop "320x240+$((X + 80))+$((Y + panel_top + 38))" +repage \
    -colorspace Gray -format '%[fx:mean]' info:
}
is_dark() { awk -v b="$1" 'BEGIN { exit !(b < 0.02) }'; }
wait_for() {  # a shell condition, tried for up to 10 s
  for _ in $(seq 100); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}
menu() {  # alt+LETTER, then the item's letter
  xdotool windowfocus "$window" 2>/dev/null  # no window manager gives the focus
  xdotool key --window "$window" "alt+$1"
  sleep 0.5
  xdotool key "$2"
  sleep 0.5
}

geometry "$window"
[ "$WIDTH" -eq 575 ] || fail "window width $WIDTH, expected 575 at 1x"
wait_for 'find_panel 1' || fail "the panel was not painted"
[ "$panel_top" -gt 0 ] || fail "no menu bar above the panel (panel at $panel_top)"
[ "$HEIGHT" -gt $((panel_top + 370)) ] || fail "no status line under the panel"

# Wait for the first paint of the off page.
wait_for 'brightness=$(lcd_brightness) && is_dark "$brightness"' ||
  fail "the LCD view is not black while the instrument is off ($brightness)"

# The power key sits at (20, 290), 36 x 36.
xdotool mousemove --window "$window" 38 $((panel_top + 308)) click 1
wait_for 'brightness=$(lcd_brightness) && ! is_dark "$brightness"' ||
  fail "the LCD view stayed black after the power key was clicked"
cp "$work/screen.png" "${VELKARO_E2E_SHOT:-/dev/null}" 2>/dev/null
sleep 3  # splash screen and self-test, to the main menu

# View > Show Keys: a typed key is named in the strip under the panel (caption yellow).
menu v k
xdotool key --window "$window" Down
caption_shown() {
  shoot && convert "$work/screen.png" -crop "575x30+$X+$((Y + panel_top + 370))" +repage \
    -fill black +opaque '#F3CF2C' -format '%[fx:mean]' info: |
    awk '{ exit !($1 > 0.01) }'
}
wait_for caption_shown || fail "no caption for the typed key under the panel"

# View > Zoom 3x: the display is 960 x 720 with every pixel a 3 x 3 square.
menu v k  # captions off again, for the zoom's exact size
xdotool key --window "$window" ctrl+3
wait_for 'geometry "$window"; [ "$WIDTH" -eq 1725 ]' || fail "Zoom 3x gave width $WIDTH, expected 1725"
sleep 0.5
find_panel 3 || fail "the panel at 3x was not found"
shoot
convert "$work/screen.png" -crop "960x720+$((X + 240))+$((Y + panel_top + 114))" +repage "$work/lcd3.png"
convert "$work/lcd3.png" -sample 320x240 -sample 960x720 "$work/lcd3-blocks.png"
differing=$(compare -metric AE "$work/lcd3.png" "$work/lcd3-blocks.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the 3x display is not made of 3 x 3 squares ($differing pixels differ)"
dark=$(convert "$work/lcd3.png" -colorspace Gray -format '%[fx:mean]' info:)
is_dark "$dark" && fail "the 3x display is black"
cp "$work/lcd3.png" "${VELKARO_E2E_ZOOM_SHOT:-/dev/null}" 2>/dev/null

# The window made as large as the screen (what maximising does): the panel follows.
xdotool windowmove "$window" 0 0
xdotool windowsize "$window" "$screen_width" $((screen_height - 40))
sleep 1
geometry "$window"
[ "$WIDTH" -eq "$screen_width" ] || fail "the window did not take the screen's width ($WIDTH)"
shoot
last=$(convert "$work/screen.png" -crop "1x${HEIGHT}+$((X + WIDTH / 2))+$Y" +repage txt:- |
       awk -F'[,:]' '/#26292E/ { y = $2 } END { print y + 0 }')
[ "$last" -gt $((370 * 3)) ] || fail "the panel did not grow with the window (strip ends at $last)"

# F11: full screen and back.
xdotool windowfocus "$window" 2>/dev/null
xdotool key --window "$window" F11
wait_for 'geometry "$window"; [ "$WIDTH" -eq "$screen_width" ] && [ "$HEIGHT" -eq "$screen_height" ]' ||
  fail "F11 did not fill the screen (${WIDTH}x$HEIGHT)"
cp "$work/screen.png" "${VELKARO_E2E_FULL_SHOT:-/dev/null}" 2>/dev/null
xdotool key --window "$window" F11
wait_for 'geometry "$window"; [ "$HEIGHT" -lt "$screen_height" ]' || fail "F11 did not leave full screen"

# File > Display: the enlarged display opens beside the panel, not over it.
xdotool key --window "$window" ctrl+1
sleep 0.5
xdotool windowmove "$window" 0 0
sleep 0.3
menu f d
display=$(timeout 10 xdotool search --sync --onlyvisible --name '^Demo Display$' | head -n 1)
[ -n "$display" ] || fail "the enlarged display did not open"
geometry "$window"
panel_box="$X $Y $WIDTH $HEIGHT"
geometry "$display"
echo "$panel_box $X $Y $WIDTH $HEIGHT" | awk '{
  overlap = $1 < $5 + $7 && $5 < $1 + $3 && $2 < $6 + $8 && $6 < $2 + $4
  exit overlap }' || fail "the enlarged display ($X,$Y ${WIDTH}x$HEIGHT) covers the panel ($panel_box)"
[ "$WIDTH" -ge 640 ] && [ "$HEIGHT" -ge 480 ] || fail "the enlarged display is ${WIDTH}x$HEIGHT"

# F12 is the power key on the keyboard: the instrument goes off and the view black again.
geometry "$window"
find_panel 1 || fail "the panel at 1x was not found"
xdotool windowfocus "$window" 2>/dev/null
xdotool key --window "$window" F12
wait_for 'brightness=$(lcd_brightness) && is_dark "$brightness"' || fail "F12 did not switch the instrument off"

# File > Exit ends the program with status 0.
# (The menu may take a moment to open on a loaded machine: try again a few times.)
for _ in 1 2 3; do
  xdotool windowfocus "$window" 2>/dev/null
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
