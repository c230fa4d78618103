#!/usr/bin/env bash
# Draws the application's icon and writes every icon file the package lists into icons/.
# Run by hand after changing the artwork; the build uses the committed files.
# Needs ImageMagick 6, icoutils (icotool) and icnsutils (png2icns); tools/install-deps.sh --tests installs them.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/icons"
convert="${CONVERT:-/usr/bin/convert}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Plain RGBA PNGs without ancillary chunks: no timestamps (reproducible files) and no gamma or
# colour-space chunks that would make a decoder adjust the pixels.
png_options=(-strip -define png:exclude-chunks=all -define png:color-type=6 -define png:bit-depth=8)

# A white cloud on a blue rounded square with a soft top-to-bottom gradient.
"$convert" -size 256x256 gradient:'#4c8df6-#1c3c9e' \
  \( -size 256x256 xc:black -fill white -draw 'roundrectangle 8,8 247,247 56,56' \) \
  -alpha off -compose CopyOpacity -composite \
  \( -size 256x256 xc:none -fill 'rgba(8,20,70,0.35)' \
     -draw 'circle 128,120 128,74' -draw 'circle 87,146 87,114' -draw 'circle 171,144 171,112' \
     -draw 'roundrectangle 55,138 201,182 22,22' -blur 0x5 \) \
  -compose Over -composite \
  -fill white \
  -draw 'circle 128,112 128,66' -draw 'circle 87,138 87,106' -draw 'circle 171,136 171,104' \
  -draw 'roundrectangle 55,130 201,174 22,22' \
  "${png_options[@]}" "PNG32:$work/256.png"

"$convert" "$work/256.png" -resize 128x128 "${png_options[@]}" "PNG32:$work/128.png"
"$convert" "$work/256.png" -resize 32x32 "${png_options[@]}" "PNG32:$work/32.png"

cp "$work/32.png" "$out/32x32.png"
cp "$work/128.png" "$out/128x128.png"
cp "$work/256.png" "$out/128x128@2x.png"
# One 256x256 entry holding the PNG as it is.
icotool --create --raw="$work/256.png" --output="$out/icon.ico"
png2icns "$out/icon.icns" "$work/256.png" "$work/128.png" "$work/32.png" >/dev/null
echo "icons written to $out"
