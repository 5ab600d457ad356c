#!/usr/bin/env bash
# Installs what is missing for the desktop demonstration (not the tests' tools), builds it
# and velkaro-headless in build-demo/ and starts the demonstration. Arguments are passed to velkaro-demo (for example -d, or
# --device-type 00E2A).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=packages.sh
source "$root/scripts/packages.sh"
velkaro_install_packages "${VELKARO_DEMO_PACKAGES[@]}"

build=${VELKARO_BUILD_DIR:-$root/build-demo}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKARO_BUILD_QT=ON \
      -DVELKARO_BUILD_TESTS=OFF -DVELKARO_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target velkaro-demo velkaro-headless
exec "$build/host/qt/velkaro-demo" "$@"
