#!/usr/bin/env bash
# Builds the Debian package velkaro-demo_VERSION_ARCH.deb (installs what is missing first).
# Usage: package.sh [BUILD_DIR]   (default build-package/; the .deb lands there)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=packages.sh
source "$root/scripts/packages.sh"
velkaro_install_packages

build=${1:-${VELKARO_BUILD_DIR:-$root/build-package}}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELKARO_BUILD_QT=ON
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/velkaro-demo_*.deb
