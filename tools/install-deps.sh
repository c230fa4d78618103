#!/usr/bin/env bash
# Installs every Debian package the build and the app need (Debian 12, as root); with --package also
# what building and checking the .deb needs, with --tests also what the tests and benchmarks need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git ca-certificates nodejs npm
  libwebkit2gtk-4.1-dev libgtk-3-dev
  libbrotli-dev libssl-dev nlohmann-json3-dev libasio-dev libspng-dev libpng-dev
  libcpp-httplib-dev
  xvfb xauth openbox xdotool wmctrl x11-utils imagemagick
)
if [[ "${1:-}" == --package || "${1:-}" == --tests ]]; then
  packages+=(dpkg-dev desktop-file-utils appstream lintian)
fi
if [[ "${1:-}" == --tests ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev webkit2gtk-driver chromium icoutils icnsutils
    clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  # Node may come from elsewhere than Debian (any release the front end's `engines` accepts).
  [[ $p == nodejs || $p == npm ]] && command -v "${p/nodejs/node}" >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=1200 update -qq
  apt-get -o DPkg::Lock::Timeout=1200 install -y -qq --no-install-recommends "${missing[@]}"
fi
