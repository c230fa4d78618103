#!/usr/bin/env bash
# Installs what the Windows build and its Wine tests need (Debian 12, as root); about 660 MB the first
# time. Wine comes with its recommended packages: without them it cannot start a prefix.
set -euo pipefail

# libstb-dev: the PNG reader the Windows build compiles in (the Linux build uses libspng instead).
packages=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 mingw-w64-tools googletest libstb-dev icoutils wine wine64)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=1200 update -qq
  apt-get -o DPkg::Lock::Timeout=1200 install -y -qq "${missing[@]}"
fi
