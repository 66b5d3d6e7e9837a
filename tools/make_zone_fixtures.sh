#!/usr/bin/env bash
# Makes the pictures of tests/data/zones (needs ImageMagick; only for whoever remakes them).
set -euo pipefail
out="$(dirname "$0")/../tests/data/zones"
mkdir -p "$out"
# An 800 x 600 photo-like JPEG of a few KB: a zone shows it as 150 x 112 and records 800 x 600.
convert -size 800x600 gradient:steelblue-white -quality 30 -strip "$out/photo.jpg"
