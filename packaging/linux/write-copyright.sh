#!/usr/bin/env bash
# Writes the package's copyright file (machine-readable form): this program, and every third-party
# work compiled into the executable, with the licence texts taken from the copies installed with
# each work (Debian's copyright files for the C++ headers, the npm packages' own licence files).
#   bash write-copyright.sh WEB_DIR OUTPUT
set -euo pipefail
web="$1"
out="$2"
modules="$web/node_modules"

# A stand-alone licence paragraph of a Debian copyright file, by its short name.
debian_licence() {
  awk -v name="License: $2" 'BEGIN { RS = "" } { split($0, lines, "\n") } lines[1] == name && NF > 2 { print; exit }' "$1"
}
# A licence file as the body of a licence paragraph.
indented() { sed -e 's/[[:space:]]*$//' -e 's/^$/./' -e 's/^/ /' "$1"; }
copyright_lines() { grep -m 2 -i '^ *copyright' "$1" | sed -e 's/^ *//'; }

{
  cat <<'HEAD'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Morvane Studios Cloud
Upstream-Contact: Morvane Studios

Files: *
Copyright: Morvane Studios
License: LicenseRef-proprietary
 All rights reserved.

Files: usr/include/nlohmann/*
Comment: JSON for Modern C++, compiled into the executable.
HEAD
  grep -m 1 '^Copyright:' /usr/share/doc/nlohmann-json3-dev/copyright
  echo "License: Expat"
  echo
  echo "Files: usr/include/asio/*"
  echo "Comment: Asio, compiled into the executable."
  grep -m 1 '^Copyright:' /usr/share/doc/libasio-dev/copyright
  echo "License: BSL-1.0"
  echo
  echo "Files: web/node_modules/preact/*"
  echo "Comment: Preact, in the front end's scripts."
  echo "Copyright: $(copyright_lines "$modules/preact/LICENSE" | sed 's/^Copyright (c) //I')"
  echo "License: Expat"
  echo
  echo "Files: web/node_modules/tailwindcss/*"
  echo "Comment: Tailwind CSS, whose base styles are in the front end's stylesheet."
  echo "Copyright: $(copyright_lines "$modules/tailwindcss/LICENSE" | sed 's/^Copyright (c) //I')"
  echo "License: Expat"
  echo
  echo "Files: web/node_modules/@fontsource/oswald/*"
  echo "Comment: The Oswald typeface (ExtraLight), embedded as web fonts."
  echo "Copyright: $(head -n 1 "$modules/@fontsource/oswald/LICENSE" | sed 's/^Copyright //')"
  echo "License: OFL-1.1"
  echo
  echo "Files: web/node_modules/@fortawesome/free-solid-svg-icons/*"
  echo "Comment: Font Awesome 5 Free solid icons, drawn as inline SVG by the front end."
  echo "Copyright: Fonticons, Inc."
  echo "License: CC-BY-4.0"
  echo
  debian_licence /usr/share/doc/nlohmann-json3-dev/copyright Expat
  echo
  debian_licence /usr/share/doc/libasio-dev/copyright Boost | sed '1s/.*/License: BSL-1.0/'
  echo
  echo "License: OFL-1.1"
  indented "$modules/@fontsource/oswald/LICENSE"
  echo
  echo "License: CC-BY-4.0"
  indented "$modules/@fortawesome/free-solid-svg-icons/LICENSE.txt"
  echo " ."
  echo " The licence's text: https://creativecommons.org/licenses/by/4.0/legalcode"
} >"$out"
