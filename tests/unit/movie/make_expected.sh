#!/usr/bin/env bash
# Remakes expected/*.png: the built movie (as the stored state plays it: transparent,
# ShowAll, in the saver's 545 x 369 box, over the window's black) drawn by the
# reference player. Run by hand after the movie changes, and look at every picture
# before committing it.
#   tests/unit/movie/make_expected.sh HOST_BUILD ORACLE_DIR
# ORACLE_DIR is an installed copy of the swf-oracle tool (see its README).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 oracle=$2
frames=$(sed -n 's/^constexpr int kExpectedFrames\[\] = {\(.*\)};/\1/p' "$here/movie_pictures_test.cpp" | tr -d ' ')
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
(cd "$oracle" && node render.mjs "$build/movie/tovra.swf" "$tmp" --width 545 --height 369 \
  --wmode transparent --bg '#000000' --frames "$frames" >/dev/null)
for f in "$tmp"/f*.png; do cp "$f" "$here/expected/$(basename "$f")"; done
ls -l "$here/expected"
