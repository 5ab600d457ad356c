#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer (AddressSanitizer and UBSan)
# and runs them, all in parallel by default, then prints target | execs | crashes.
# Usage: fuzz.sh [TARGET|all] [SECONDS]   (default: all, 60 s each)
# Findings (crash-*, timeout-*, leak-*, oom-*) are kept in build-fuzz/findings/TARGET/; a
# finding replays with build-fuzz/tests/fuzz/TARGET FILE. The exit status is 1 when there
# is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=packages.sh
source "$root/scripts/packages.sh"
velkaro_install_packages

which=${1:-all}
seconds=${2:-60}
build=${VELKARO_FUZZ_BUILD_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELKARO_FUZZ=ON -DVELKARO_WERROR=ON >/dev/null
targets=()
for source in "$root"/tests/fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  [ "$which" = all ] || [ "$which" = "$name" ] || continue
  targets+=("$name")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz target named $which" >&2; exit 2; }
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

run_target() {
  local name=$1 corpus=$build/corpus/$1 findings=$build/findings/$1 options=()
  mkdir -p "$corpus" "$findings"
  [ -f "$root/tests/fuzz/$name.dict" ] && options+=("-dict=$root/tests/fuzz/$name.dict")
  (cd "$findings" && ASAN_OPTIONS=detect_leaks=1 "$build/tests/fuzz/$name" \
     -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
     -artifact_prefix="$findings/" "${options[@]}" "$corpus" "$root/tests/fuzz/corpus/$name" \
     >"$build/$name.log" 2>&1) || true
}

for name in "${targets[@]}"; do run_target "$name" & done
wait

found=0
printf '%-26s %12s %8s\n' target execs crashes
for name in "${targets[@]}"; do
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log" | tail -n 1)
  crashes=$(find "$build/findings/$name" -maxdepth 1 -type f \
              \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
  printf '%-26s %12s %8s\n' "$name" "${execs:-?}" "$crashes"
  if [ "$crashes" -gt 0 ] || [ -z "$execs" ]; then
    found=1
    echo "  see $build/$name.log and $build/findings/$name/" >&2
  fi
done
exit $found
