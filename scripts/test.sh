#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs all tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=packages.sh
source "$root/scripts/packages.sh"
velkaro_install_packages

build=${VELKARO_BUILD_DIR:-$root/build-test}
jobs=$(nproc)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKARO_WERROR=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# The Debian package, checked as a new machine meets it (skipped without the Debian tools).
if command -v cpack >/dev/null && command -v lintian >/dev/null && [ -e "$build/host/qt/velkaro-demo" ]; then
  rm -f "$build"/velkaro-demo_*.deb
  (cd "$build" && cpack -G DEB >/dev/null)
  "$root/tests/package/check_package.sh" "$build"/velkaro-demo_*.deb
fi

# The browser build, and the page in headless Chromium against the headless host's shots
# (skipped without Emscripten, Chromium or Node.js).
if command -v emcc >/dev/null && command -v chromium >/dev/null && command -v npm >/dev/null; then
  VELKARO_HOST_TOOLS="$build/velkaro-host-tools.cmake" "$root/scripts/web.sh"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)
  node "$root/tests/web/web_page_test.mjs" "${VELKARO_WEB_BUILD_DIR:-$root/build-web}/site" \
       "$build/host/headless/velkaro-headless" "$build/web-test"
fi

# The whole test suite again under AddressSanitizer and UBSan, stopping at the first report
# (the desktop program's Qt tests are left to the normal build).
sanitize=${VELKARO_SANITIZE_BUILD_DIR:-$root/build-sanitize}
cmake -S "$root" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKARO_WERROR=ON \
      -DVELKARO_SANITIZE=ON -DVELKARO_BUILD_QT=OFF -DVELKARO_BUILD_BENCH=OFF
cmake --build "$sanitize" -j "$jobs"
ctest --test-dir "$sanitize" --output-on-failure -j "$jobs"

# The monkey: 100,000 random key events on each model variant, in parallel.
monkey_failed=0
for model in 00E1A 00E2A 00E3A 00ECA; do
  "$build/host/headless/velkaro-headless" --monkey 1 --events "${VELKARO_MONKEY_EVENTS:-100000}" \
    --device-type "$model" &
done
for job in $(jobs -p); do wait "$job" || monkey_failed=1; done
[ "$monkey_failed" = 0 ] || { echo "the monkey found a fault" >&2; exit 1; }

# Every fuzz target for a short while, so that a new crash fails the run (needs clang).
if command -v clang++ >/dev/null; then
  "$root/scripts/fuzz.sh" all "${VELKARO_FUZZ_SECONDS:-20}"
fi
