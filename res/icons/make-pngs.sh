#!/usr/bin/env bash
# Renders korvelctrl.svg into the PNG sizes of the icon set. Run it after changing the SVG and
# commit the PNGs; the build only reads them.
set -euo pipefail
cd "$(dirname "$0")"
command -v convert >/dev/null || { echo "make-pngs.sh: needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
for size in 16 24 32 48 256; do
  convert -background none -density 384 korvelctrl.svg -resize "${size}x${size}" \
    -strip "PNG32:korvelctrl-${size}.png"
done
