#!/usr/bin/env bash
# Remakes the fixture movies and the reference player's pictures of them. Run by hand
# after changing make_fixtures.cpp or cases.txt, look at every picture, then commit.
#   tests/pictures/make_expected.sh HOST_BUILD_DIR ORACLE_DIR
# ORACLE_DIR is an installed copy of the reference renderer (node render.mjs ...).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 oracle=$2
"$build/tests/unit/swf_pictures/tovra_make_fixtures" "$here/fixtures"
out=$(mktemp -d)
grep -v '^#' "$here/cases.txt" | while read -r name size frames bg; do
  (cd "$oracle" && node render.mjs "$here/fixtures/$name.swf" "$out" --prefix "${name}_" \
      --width "${size%x*}" --height "${size#*x}" --frames "$frames" --bg "$bg" >/dev/null)
done
cp "$out"/*.png "$here/expected/"
rm -rf "$out"
