#!/usr/bin/env bash
# Made the committed photographs once, from the sample pictures that Debian's
# python3-skimage ships (sources and licences in README.md). Kept so that the
# crops can be redone; the build uses the committed JPEG files, not this script.
# Needs imagemagick and libjpeg-turbo-progs.
set -euo pipefail
src=/usr/lib/python3/dist-packages/skimage/data
out=$(cd "$(dirname "$0")" && pwd)/photos
im=/usr/bin/convert-im6.q16
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

# name source crop size optimise
while read -r name file crop size optimise; do
  "$im" "$src/$file" -crop "$crop" +repage -resize "$size!" -type TrueColor \
    -colorspace sRGB "ppm:$tmp/$name.ppm"
  # The two small pictures share one set of tables in the movie, so they keep
  # libjpeg's standard Huffman tables and the same quality: -optimize would give
  # each its own.
  flags=(-quality 82 -baseline)
  [ "$optimise" = yes ] && flags+=(-optimize)
  cjpeg "${flags[@]}" -outfile "$out/$name.jpg" "$tmp/$name.ppm"
done <<'LIST'
astronaut astronaut.png 512x384+0+40 640x480 yes
chelsea chelsea.png 400x300+25+0 640x480 yes
coffee coffee.png 533x400+33+0 640x480 yes
rocket rocket.jpg 569x427+35+0 640x480 yes
hubble hubble_deep_field.jpg 1000x750+0+60 640x480 yes
retina retina.jpg 1411x1058+0+176 640x480 yes
camera camera.png 512x336+0+60 320x210 yes
astronaut_face astronaut.png 266x200+130+20 250x188 no
rocket_launch rocket.jpg 320x240+160+150 250x188 no
LIST
