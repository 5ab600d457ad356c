#!/bin/sh
# The desktop program's command line is checked before the window system starts: every
# mistake gives a message and status 2, whether a display is there or not.
# The headless program takes the same model codes.
# Usage: command_line.sh PATH/TO/velkaro-demo PATH/TO/velkaro-headless
set -u
demo=${1:?usage: command_line.sh PATH/TO/velkaro-demo PATH/TO/velkaro-headless}
headless=${2:?usage: command_line.sh PATH/TO/velkaro-demo PATH/TO/velkaro-headless}
failures=0

# expect STATUS TEXT ARGUMENTS...: the program exits with STATUS and says TEXT on stderr,
# without a display and, when there is one, with it.
expect() {
  status=$1 text=$2
  shift 2
  for display in "" ${DISPLAY:-}; do
    message=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" \
      timeout 10 "$demo" "$@" 2>&1 >/dev/null)
    got=$?
    if [ "$got" -ne "$status" ] ||
       { [ -n "$text" ] && ! printf '%s\n' "$message" | grep -qF -- "$text"; }; then
      echo "FAIL: velkaro-demo $* (DISPLAY='$display'): status $got, said: $message"
      failures=$((failures + 1))
    fi
  done
}

expect 2 "unknown option '--bogus'" --bogus
expect 2 "unknown option '-x'" -d -x
expect 2 "unexpected argument 'movie.dat'" movie.dat
expect 2 "unexpected argument 'extra'" -d extra
expect 2 "--device-type needs a code" --device-type
expect 2 "unknown device type 'lowercase'; the codes are 00E1A" --device-type lowercase
for code in 00E9Z 12345 00E1B; do
  expect 2 "the codes are 00E1A (two pairs, the default), 00E2A" --device-type "$code"
  said=$(echo quit | "$headless" --device-type "$code" 2>&1 >/dev/null)
  got=$?
  if [ "$got" -ne 2 ] || ! printf '%s\n' "$said" | grep -qF "the codes are 00E1A"; then
    echo "FAIL: velkaro-headless --device-type $code: status $got, said: $said"
    failures=$((failures + 1))
  fi
done
expect 2 "--memory needs a file name" -d --memory
expect 2 "-platform needs a value" -platform
expect 2 "unknown option '--nope'" -style=fusion --nope
expect 0 "" --version
expect 0 "" --help

# Without any display the program says what to do in one line, before Qt would abort.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$demo" 2>&1 >/dev/null)
got=$?
if [ "$got" -ne 2 ] || [ "$(printf '%s\n' "$said" | wc -l)" -ne 1 ] ||
   ! printf '%s\n' "$said" | grep -q "DISPLAY.*velkaro-headless"; then
  echo "FAIL: velkaro-demo without a display: status $got, said: $said"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "command line: all cases passed"
