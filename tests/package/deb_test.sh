#!/usr/bin/env bash
# The Debian package as a user meets it: installs with apt-get, the desktop entry's command starts
# the installed program and it shows its page, and removing the package leaves nothing behind.
#   bash deb_test.sh PACKAGE.deb SCREENSHOT_DIR
set -euo pipefail
deb="$(realpath "$1")"
shots="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
name=morvane-studios-cloud
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1200 -y -qq "$@"; }
fail() { echo "not ok: $*" >&2; exit 1; }

apt_get install "$deb" >/dev/null
mapfile -t files < <(dpkg -L "$name")
depends="$(dpkg-query -W -f='${Depends}' "$name")"
[[ "$depends" == *libwebkit2gtk-4.1-0* && "$depends" == *libgtk-3-0* ]] ||
  fail "run-time dependencies not computed from the binary: $depends"
for wanted in /usr/bin/$name /usr/share/applications/com.morvanestudios.cloud.desktop \
  /usr/share/metainfo/com.morvanestudios.cloud.metainfo.xml /usr/share/doc/$name/copyright \
  /usr/share/icons/hicolor/48x48/apps/com.morvanestudios.cloud.png \
  /usr/share/icons/hicolor/256x256/apps/com.morvanestudios.cloud.png; do
  printf '%s\n' "${files[@]}" | grep -qx "$wanted" || fail "the package does not install $wanted"
done
echo "ok: installed with its dependencies ($depends)"

# The Exec line without its field codes, as a launcher would run it (with no files to open).
exec_line="$(sed -n 's/^Exec=//p' /usr/share/applications/com.morvanestudios.cloud.desktop | sed 's/ *%[fFuUdDnNickvm]//g')"
read -ra command <<<"$exec_line"
(cd / && env -u DISPLAY XDG_DATA_HOME="$(mktemp -d)" bash "$here/../../tools/show-app.sh" \
  --screenshot "$shots/installed-app.png" --log "$shots/installed-app.log" "${command[@]}") ||
  fail "the installed program did not show its page from the desktop entry's Exec line ($exec_line)"
grep -q "page loaded: app://" "$shots/installed-app.log" || fail "the page loaded was not the app's own"
echo "ok: '$exec_line' showed the dashboard"

apt_get purge "$name" >/dev/null
dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q installed && fail "still installed after purge"
for f in "${files[@]}"; do
  [[ -f "$f" ]] && fail "$f left behind after purge"
done
echo "ok: removed cleanly"
