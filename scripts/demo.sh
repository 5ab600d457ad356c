#!/usr/bin/env bash
# Installs what is missing, builds the desktop demonstration and starts it. Arguments are
# passed to velkaro-demo (for example -d, or --device-type 00E2A).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=packages.sh
source "$root/scripts/packages.sh"
velkaro_install_packages

build=${VELKARO_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKARO_BUILD_QT=ON
cmake --build "$build" -j "$(nproc)" --target velkaro-demo
exec "$build/host/qt/velkaro-demo" "$@"
