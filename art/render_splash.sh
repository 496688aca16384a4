#!/bin/sh
# Renders the splash photograph: art/splash.pov at 800 x 800 with
# antialiasing, scaled down to the 200 x 200 JPEG the splash window shows and
# to its 400 x 400 rendition for high-DPI screens (splash@2x.jpg).
# Needs povray and ImageMagick:
#   DEBIAN_FRONTEND=noninteractive apt-get install -y povray imagemagick
# The render is deterministic: the same scene gives the same JPEGs.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

povray -D +I"$here/splash.pov" +O"$tmp/splash.png" +FN +W800 +H800 \
    +A0.05 +AM2 +R3 -J +Q11 >"$tmp/povray.log" 2>&1 || { cat "$tmp/povray.log"; exit 1; }
convert "$tmp/splash.png" -filter Lanczos -resize 200x200 -strip \
    -unsharp 0x0.6+0.5+0 -quality 90 "$root/ui/resources/splash.jpg"
echo "wrote $root/ui/resources/splash.jpg"
# Half the reduction needs less sharpening to look as crisp.
convert "$tmp/splash.png" -filter Lanczos -resize 400x400 -strip \
    -unsharp 0x0.8+0.35+0 -quality 90 "$root/ui/resources/splash@2x.jpg"
echo "wrote $root/ui/resources/splash@2x.jpg"
