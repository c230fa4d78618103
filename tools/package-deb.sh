#!/usr/bin/env bash
# Builds the Debian package build/morvane-studios-cloud_<version>_amd64.deb (cpack), checks its
# desktop entry and AppStream file, and lists lintian's findings (the ones left are explained in packaging/linux/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --package
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target morvane-studios-cloud package_files
(cd build && cpack -G DEB >/dev/null)
deb="$(ls build/morvane-studios-cloud_*_amd64.deb)"

contents="$(mktemp -d)"
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents/usr/share/applications/com.morvanestudios.cloud.desktop"
appstreamcli validate --no-net "$contents/usr/share/metainfo/com.morvanestudios.cloud.metainfo.xml" >/dev/null
echo "lintian:"
lintian --tag-display-limit 0 "$deb" | sed 's/^/  /' || true
echo "$deb"
