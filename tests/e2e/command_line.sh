#!/bin/sh
# The desktop program's command line is checked before the window system starts: every
# mistake gives a message and status 2, whether a display is there or not.
# Usage: command_line.sh PATH/TO/velkaro-demo
set -u
demo=${1:?usage: command_line.sh PATH/TO/velkaro-demo}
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
expect 2 "--device-type needs a code" --device-type lowercase
expect 2 "--memory needs a file name" -d --memory
expect 2 "-platform needs a value" -platform
expect 2 "unknown option '--nope'" -style=fusion --nope
expect 0 "" --version
expect 0 "" --help

[ "$failures" -eq 0 ] || exit 1
echo "command line: all cases passed"
