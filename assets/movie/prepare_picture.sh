#!/usr/bin/env bash
# Made picture.png once: the launch tower and rocket from python3-skimage's
# rocket.jpg (public domain, see README.md), cut tall, in grey levels (lifted, so that the green it is shown in keeps the dark parts), faded out
# towards its edges, and reduced to a palette (at most 256 entries) with transparency. The
# movie shows it recoloured green, so only its brightness and alpha matter.
set -euo pipefail
src=/usr/lib/python3/dist-packages/skimage/data/rocket.jpg
out=$(cd "$(dirname "$0")" && pwd)/picture.png
im=/usr/bin/convert-im6.q16
"$im" "$src" -crop 236x427+192+0 +repage -resize '572x1034!' -colorspace Gray -normalize -gamma 2.2 \
  \( -size 572x572 radial-gradient:white-black -resize '572x1034!' -level 0%,55% \) \
  -alpha off -compose CopyOpacity -composite \
  -dither None -colors 256 -define png:color-type=3 -define png:bit-depth=8 \
  -strip "PNG8:$out"
