#!/usr/bin/env bash
# Builds the demonstration for web browsers into build-web/site/ (velkaro-demo.html with its
# .js and .wasm), which any static web server can serve. Installs Emscripten when missing.
# The data generators run natively: they are built first in build-web/host-tools/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=packages.sh
source "$root/scripts/packages.sh"
velkaro_install_packages

build=${VELKARO_WEB_BUILD_DIR:-$root/build-web}
jobs=$(nproc)
# Debian's Emscripten finds its JavaScript helpers (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The generators of a native build: those of VELKARO_HOST_TOOLS (the file a native build
# exports, as ./scripts/test.sh passes it), or built here.
tools=${VELKARO_HOST_TOOLS:-}
if [ -z "$tools" ]; then
  cmake -S "$root" -B "$build/host-tools" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVELKARO_BUILD_QT=OFF -DVELKARO_BUILD_BENCH=OFF >/dev/null
  tools=$build/host-tools/velkaro-host-tools.cmake
  generators=$(sed -n 's/^add_executable(\([a-z_]*\) IMPORTED).*/\1/p' "$tools")
  # shellcheck disable=SC2086
  cmake --build "$build/host-tools" -j "$jobs" --target $generators
fi

emcmake cmake -S "$root" -B "$build/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVELKARO_HOST_TOOLS="$tools" -DVELKARO_WERROR=ON >/dev/null
cmake --build "$build/wasm" -j "$jobs" --target velkaro-web-site
rm -rf "$build/site"
cp -r "$build/wasm/site" "$build/site"
echo "The page: $build/site/velkaro-demo.html"
