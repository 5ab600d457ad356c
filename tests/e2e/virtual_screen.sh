# Sourced by the end-to-end scripts: a work folder that goes at exit with the programs the
# script started (demo_pid, wm_pid, xvfb_pid), fail, and a virtual X server of its own.

# Skips the test (status 77) when one of the tools is not installed.
require_tools() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}

work=$(mktemp -d)
xvfb_pid="" wm_pid="" demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Ends the test with status 1, saying why and what the demo printed; with
# VELKARO_E2E_FAILED_SHOT set, the last screen shot ($work/screen.png) is kept there.
fail() {
  echo "FAIL: $*"
  [ -f "$work/demo.log" ] && sed 's/^/  demo: /' "$work/demo.log"
  [ -n "${VELKARO_E2E_FAILED_SHOT:-}" ] && cp "$work/screen.png" "$VELKARO_E2E_FAILED_SHOT" 2>/dev/null
  exit 1
}

# start_virtual_screen WIDTH HEIGHT: an X server on a free display number (chosen by the
# server itself) as DISPLAY, settings of the test's own in XDG_CONFIG_HOME, and the work
# folder as the current one.
start_virtual_screen() {
  Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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
  cd "$work" || exit 1
}
