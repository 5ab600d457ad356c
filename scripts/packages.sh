#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
# Sourced by demo.sh (only what building and running the desktop program needs) and by
# test.sh, package.sh, web.sh and fuzz.sh (everything).

# Building and running velkaro-demo and velkaro-headless.
VELKARO_DEMO_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libfontconfig-dev libpng-dev libgif-dev fonts-dejavu-core
  libavcodec-dev libavformat-dev libswscale-dev libeigen3-dev
  libcairo2-dev libtomlplusplus-dev
)

# The tests, the benchmarks, the package, the web page and the fuzz targets.
VELKARO_TEST_PACKAGES=(
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool x11-apps imagemagick libxdamage-dev openbox poppler-utils qpdf
  help2man librsvg2-bin dpkg-dev file desktop-file-utils appstream lintian
  emscripten chromium
  clang libclang-rt-14-dev
)

VELKARO_PACKAGES=("${VELKARO_DEMO_PACKAGES[@]}" "${VELKARO_TEST_PACKAGES[@]}")

# velkaro_missing_packages [PACKAGE...]: those of the packages named (all without) that
# are not installed.
velkaro_missing_packages() {
  local package missing=() wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${VELKARO_PACKAGES[@]}")
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  echo "${missing[@]}"
}

# velkaro_install_packages [PACKAGE...]: installs those missing of the packages named (all
# without).
velkaro_install_packages() {
  local missing
  missing=$(velkaro_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
    return 1
  fi
  echo "Installing: $missing"
  apt-get update -qq || return 1
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing || return 1
}
