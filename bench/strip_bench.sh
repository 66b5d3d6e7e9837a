#!/usr/bin/env bash
# Benchmarks Pictanza's strip output on real photographs, on this machine:
#  1. a horizontal strip of the twelve MATE nature photographs with a margin of 10, saved as JPEG
#     quality 70, made by pictanza-strip, by ImageMagick and by libvips in turn, for several
#     rounds: wall time and peak memory of each, and the ratios.
#     Goals: our time <= libvips's and <= 1/5 of ImageMagick's; our peak memory <= the canvas
#     (W x H x 4 bytes) + 64 MiB.
#  2. The same strip saved as PNG by pictanza-strip and by libvips (zlib level 9, no row filter,
#     as ours; libvips writes RGB, we RGBA), alternating: median wall time and file size.
#     Goal: our wall time <= 0.6 x libvips's. Then a 128 x 62,336 TIFF of eight colours
#     (tests/data/imageio/tiff-1bit-tall-slow-png.tif, on which zlib's level 9 crawled: 33.5 s)
#     saved as PNG and as JPEG by pictanza-strip, alternating. Goal: PNG <= 3 x JPEG.
#  3. PNG: our encoder against zlib's compress2 at level 9 on the same rows, for the photographs'
#     strip and the TIFF's first 12,000 rows: the file size (goal: no more than 0.5 % larger than
#     the single stream) and the processor time of the whole process, which the parallel
#     compression spreads over the cores (goal <= 1.15x).
#     Run 2 and 3 alone: bench/strip_bench.sh png [ROUNDS]
#  4. Thumbnails: LoadThumbnail of a 5640 x 3172 JPEG against its full decode (goal <= 0.2x).
#  5. Colour profiles: decoding a 4000 x 3000 JPEG carrying an Adobe RGB profile against the same
#     photo without it (goal <= 1.3x processor time).
#  6. Band saving (band_strip_bench): the JPEG strip of the twelve photographs and one of 24 (the
#     twelve twice, twice as long), pictanza-strip against libvips (vips arrayjoin, which joins
#     without the outer margin), alternating, medians of wall time, largest peak memory; and the
#     window's composer (the whole canvas) for its peak.
#     Goals: our wall time <= 0.5 x libvips's; our peak <= 128 MiB for both strips; the
#     composer's peak <= canvas + 64 MiB.
#  7. Same size: the twelve photographs with --same-size (each scaled to the lowest one's height)
#     beside the plain strip, alternating: wall time and peak memory (goal: <= 1.5x the plain time).
#  8. Rows and pages (grid_bench): the 24 photographs (the twelve twice) as the plain strip, wrapped
#     into 4 rows of 6 (--wrap 6), and the plain strip split into pages of 10,000 columns
#     (--split 10000), alternating, JPEG. Goals: wrapped and split wall time <= 1.1 x the plain
#     strip's; every peak <= 128 MiB.
#  9. Stitching (stitch_bench): six phone screenshots of one long page (1080 x 2400 PNG, written
#     by bench/stitch_shots from four of the photographs and text lines, with a status bar whose
#     clock changes, an app bar and a navigation bar) joined with --portrait --stitch beside the
#     plain strip of the same shots, saved as PNG and as JPEG, alternating: wall time and peak.
#     Goals: stitched wall time <= 1.5 x the plain strip's; stitched peak <= 1.1 x the plain one's;
#     the stitched page 1080 x 9700 (the page the shots were cut from). For comparison, no goal:
#     the same shots saved as JPEG (vips, quality 90), stitched and plain, saved as JPEG.
# 10. Today's formats: decoding a 12-megapixel HEIC and AVIF (made from the first photograph by
#     heif-enc and avifenc) against heif-convert and avifdec run as a user runs them, with their
#     defaults (avifdec: one job, dav1d; heif-convert: libheif's own libde265 and dav1d plugins),
#     writing the cheapest output they have (Y4M: the decoded YCbCr planes, no conversion into
#     RGB), timed as whole processes; ours is the decode of the file into the 32-bit RGB picture
#     a strip draws from (bench/decode_bench, the median of the rounds), on up to 4 threads for a
#     picture this large. Goal <= 1.0x. Then the WebP strip of the first six photographs, lossy at quality 70,
#     against libvips's WebP save of the same join (vips arrayjoin), goal <= 1.0x, with the peak
#     memory of lossy and lossless (lossless: at most 3 x the canvas).
#     Run alone: bench/strip_bench.sh formats [ROUNDS]
# 11. The window's loads (window_load_bench, offscreen): 25 progressive JPEGs of 4000 x 3000 (the
#     twelve photographs, then the same mirrored, and the first again, made by ImageMagick) loaded
#     into the 25 zones, one after the other on the window's thread and in one call on the loading
#     threads, alternating: the time until every zone shows its thumbnail, and the longest time the
#     window's event loop was blocked meanwhile (a timer's lateness). Goals: threads <= 0.6 x one
#     after the other; blocked <= 50 ms.
#     Run alone: bench/strip_bench.sh window [ROUNDS]
# 12. The preview (preview_bench, offscreen): the strip of the twelve photographs drawn at the size
#     the preview window shows it on a 1920 x 1080 screen against the full strip composed as Copy
#     Image and Save compose it, in one process, in turn, 9 rounds or more: medians of wall and
#     processor time. The preview twice: cold, each picture read from its file (JPEGs decoded at 1/8
#     by DCT scaling, then area-scaled), and warm, after the photographs were loaded as the zones
#     load them, which keeps the pictures decoded for the thumbnails: what the user sees after
#     dropping the photos. Goal: the warm preview's wall time <= 0.3 x the full compose's.
#     Then the zoom (preview_zoom_bench, the window program offscreen): ten of the photographs
#     enlarged to 5220 pixels wide (ImageMagick, JPEG quality 90) one above the other, a strip of
#     5240 x 34,532, opened in the preview and zoomed in with "+" from the fit to 100 %, then panned
#     down a viewport at a time: for each step the time to the first tile drawn and to all of those
#     in sight and in the margin, and the resident memory sampled meanwhile against the program's
#     before the preview. Goals: every step <= 100 ms to the first tile; resident memory <= before +
#     150 MiB throughout.
#     Run alone: bench/strip_bench.sh preview [ROUNDS]
# 13. The window's save (window_save_bench): the JPEG and the PNG strip of the twelve photographs
#     saved from the window (started offscreen, Ctrl+S answered at once), against pictanza-strip
#     making the same files, alternating: medians of wall time. The window saves through the
#     tool's band path, so goal: window <= 1.2 x the tool, for both; and the files are identical.
#     Run alone: bench/strip_bench.sh window-save [ROUNDS]
# 14. PDF (pdf_bench): the strip of the twelve photographs saved by pictanza-strip as a PDF (one
#     page holding the page's JPEG at quality 70) beside the same JPEG strip, alternating: medians
#     of wall time and largest peaks; the lossless PDF beside the PNG strip for comparison, no goal.
#     Goal: PDF wall time <= 1.3 x the JPEG strip's. Printed right after section 1.
#     Run alone: bench/strip_bench.sh pdf [ROUNDS]
# 15. Edits (edits_bench): the twelve photographs each cropped to its middle quarter (--crop of
#     the middle half of each side), and each rotated 90 (--rotate 90), beside the plain strip,
#     alternating, JPEG: wall time and peak memory. Goals: cropped <= 0.5 x the plain wall time;
#     rotated <= 1.5 x the plain wall time, peak <= 128 MiB.
#     Run alone: bench/strip_bench.sh edits [ROUNDS]
# 16. Looks (looks_bench): the twelve photographs' JPEG strip plain, within --max-bytes 2000000
#     (the quality search: one drawing kept, each trial encoded in memory), with --shadow and
#     --corner-radius 30, and transparent (--background none, PNG) beside the plain PNG,
#     alternating: medians of wall time and largest peaks. No goal; it checks the size limit's
#     file: at most 2,000,000 bytes, at least 85 % of it, and a byte over at the next quality.
#     Run alone: bench/strip_bench.sh looks [ROUNDS]
# 17. Layouts (layouts_bench): the 24 photographs (the twelve twice) justified to 4,000 pixels wide
#     (--layout justified --width 4000) and filled into A4 at 300 dpi (--layout fill --canvas a4@300),
#     beside the plain strip of them, alternating, JPEG: wall time and peak memory. Goals: each
#     <= 1.5 x the plain wall time, peak <= 128 MiB.
#     Run alone: bench/strip_bench.sh layouts [ROUNDS]
#
# Usage: bench/strip_bench.sh [ROUNDS]      (default 3)
#        bench/strip_bench.sh png [ROUNDS]     (sections 2 and 3 only)
#        bench/strip_bench.sh bands [ROUNDS]   (section 6 only)
#        bench/strip_bench.sh grid [ROUNDS]    (section 8 only)
#        bench/strip_bench.sh stitch [ROUNDS]  (section 9 only)
#        bench/strip_bench.sh window [ROUNDS]  (section 11 only)
#        bench/strip_bench.sh preview [ROUNDS] (section 12 only)
#        bench/strip_bench.sh window-save [ROUNDS] (section 13 only)
#        bench/strip_bench.sh pdf [ROUNDS]     (section 14 only)
#        bench/strip_bench.sh edits [ROUNDS]   (section 15 only)
#        bench/strip_bench.sh looks [ROUNDS]   (section 16 only)
# Environment: PICTANZA_BUILD, the build folder (default build/ next to bench/), configured and
# built as needed; PNG_ROUNDS (default 3), THUMBNAIL_ROUNDS (default 9).
# Installs the benchmark's own tools when they are missing: imagemagick, libvips-tools,
# libvips-dev, hyperfine, time, mate-backgrounds (and bc).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${PICTANZA_BUILD:-$root/build}
# A section's name as the first argument runs that section alone.
only=
case "${1:-}" in
  bands | grid | stitch | formats | window | preview | window-save | pdf | png | edits | looks | layouts)
    only=$1
    shift
    ;;
esac
rounds=${1:-3}
png_rounds=${PNG_ROUNDS:-3}
thumbnail_rounds=${THUMBNAIL_ROUNDS:-9}
margin=10

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing the benchmark's tools: ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}
if [ "$only" = preview ]; then
  install_missing imagemagick mate-backgrounds bc
elif [ "$only" = window-save ]; then
  install_missing time mate-backgrounds bc
elif [ "$only" = pdf ]; then
  install_missing time mate-backgrounds bc
elif [ "$only" = bands ]; then
  install_missing libvips-tools time mate-backgrounds g++ pkg-config bc
elif [ "$only" = grid ] || [ "$only" = stitch ] || [ "$only" = edits ] || [ "$only" = looks ] || [ "$only" = layouts ]; then
  install_missing libvips-tools time mate-backgrounds bc
elif [ "$only" = png ]; then
  install_missing libvips-tools libvips-dev time mate-backgrounds g++ pkg-config bc
elif [ "$only" = formats ]; then
  install_missing imagemagick libvips-tools time mate-backgrounds bc libheif-examples libavif-bin
elif [ "$only" = window ]; then
  install_missing imagemagick mate-backgrounds
else
  install_missing imagemagick libvips-tools libvips-dev hyperfine time mate-backgrounds g++ pkg-config bc
fi

mapfile -t photos < <(ls /usr/share/backgrounds/mate/nature/*.jpg | sort)
if [ ${#photos[@]} -ne 12 ]; then
  echo "expected the twelve photographs of mate-backgrounds, found ${#photos[@]}" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

# --- 6. Band saving: pictanza-strip against vips arrayjoin, and the window's composer ------------
band_strip_bench() {
  cmake --build "$build" --target pictanza-strip compose_bench -- -j2 >/dev/null
  local tool=$build/bin/pictanza-strip
  local twelve=("${photos[@]}") twentyfour=("${photos[@]}" "${photos[@]}")
  local -A wall peak
  run_band() {  # NAME COMMAND...: wall seconds and peak KiB of one run
    local name=$1
    shift
    /usr/bin/time -f '%e %M' -o "$work/band_time.txt" "$@" >/dev/null 2>"$work/band_err.txt" ||
      { echo "$name failed:" >&2; cat "$work/band_err.txt" >&2; exit 1; }
    local seconds kib
    read -r seconds kib < <(tail -n1 "$work/band_time.txt")
    wall[$name]+="$seconds "
    peak[$name]+="$kib "
    printf '  %-16s %6.2f s %8.1f MiB\n' "$name" "$seconds" "$(echo "$kib / 1024" | bc -l)"
  }
  local vips_list12 vips_list24
  vips_list12="${twelve[*]}"
  vips_list24="${twentyfour[*]}"
  echo "Load before: $(uptime)"
  echo "Band saving, JPEG quality 70, margin $margin, $rounds rounds, alternating:"
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    if ((round % 2)); then
      run_band ours12 "$tool" --margin "$margin" -o "$work/bands12.jpg" "${twelve[@]}"
      run_band vips12 vips arrayjoin "$vips_list12" "$work/vips12.jpg[Q=70]" --shim "$margin" --background "255 255 255"
    else
      run_band vips12 vips arrayjoin "$vips_list12" "$work/vips12.jpg[Q=70]" --shim "$margin" --background "255 255 255"
      run_band ours12 "$tool" --margin "$margin" -o "$work/bands12.jpg" "${twelve[@]}"
    fi
    run_band ours24 "$tool" --margin "$margin" -o "$work/bands24.jpg" "${twentyfour[@]}"
    run_band vips24 vips arrayjoin "$vips_list24" "$work/vips24.jpg[Q=70]" --shim "$margin" --background "255 255 255"
    run_band composer12 "$build/bench/compose_bench" "${twelve[@]}"
  done
  echo "Load after: $(uptime)"
  local w h
  w=$(vipsheader -f width "$work/bands12.jpg")
  h=$(vipsheader -f height "$work/bands12.jpg")
  local canvas_mib
  canvas_mib=$(echo "$w * $h * 4 / 1048576" | bc -l)
  local name
  echo "Medians (wall) and largest peaks; strip of 12: $w x $h, canvas $(printf '%.1f' "$canvas_mib") MiB:"
  for name in ours12 vips12 ours24 vips24 composer12; do
    printf '  %-16s %6.2f s %8.1f MiB\n' "$name" "$(echo "${wall[$name]}" | median)" \
      "$(echo "$(echo "${peak[$name]}" | max_of) / 1024" | bc -l)"
  done
  local o12 v12 o24 v24 p12 p24 pc
  o12=$(echo "${wall[ours12]}" | median); v12=$(echo "${wall[vips12]}" | median)
  o24=$(echo "${wall[ours24]}" | median); v24=$(echo "${wall[vips24]}" | median)
  p12=$(echo "$(echo "${peak[ours12]}" | max_of) / 1024" | bc -l)
  p24=$(echo "$(echo "${peak[ours24]}" | max_of) / 1024" | bc -l)
  pc=$(echo "$(echo "${peak[composer12]}" | max_of) / 1024" | bc -l)
  printf 'ours / libvips wall, 12 photographs: %.3f (goal <= 0.5): %s\n' "$(echo "$o12 / $v12" | bc -l)" "$(goal "$o12 <= $v12 / 2")"
  printf 'ours / libvips wall, 24 photographs: %.3f (goal <= 0.5): %s\n' "$(echo "$o24 / $v24" | bc -l)" "$(goal "$o24 <= $v24 / 2")"
  printf 'our peak, 12: %.1f MiB, 24: %.1f MiB (goal <= 128 each): %s\n' "$p12" "$p24" "$(goal "$p12 <= 128 && $p24 <= 128")"
  printf "composer's peak: %.1f MiB, canvas + 64 = %.1f MiB: %s\n" "$pc" "$(echo "$canvas_mib + 64" | bc -l)" \
    "$(goal "$pc <= $canvas_mib + 64")"
}

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
max_of() { tr ' ' '\n' | grep -v '^$' | sort -g | tail -n1; }
goal() { if [ "$(echo "$1" | bc -l)" = 1 ]; then echo met; else echo MISSED; fi; }
# --- 8. Rows and pages: the 24 photographs plain, wrapped into 4 rows, split into pages ----------
grid_bench() {
  cmake --build "$build" --target pictanza-strip -- -j2 >/dev/null
  local tool=$build/bin/pictanza-strip
  local twentyfour=("${photos[@]}" "${photos[@]}")
  local -A wall peak
  run_grid() {  # NAME COMMAND...: wall seconds and peak KiB of one run
    local name=$1
    shift
    /usr/bin/time -f '%e %M' -o "$work/grid_time.txt" "$@" >/dev/null 2>"$work/grid_err.txt" ||
      { echo "$name failed:" >&2; cat "$work/grid_err.txt" >&2; exit 1; }
    local seconds kib
    read -r seconds kib < <(tail -n1 "$work/grid_time.txt")
    wall[$name]+="$seconds "
    peak[$name]+="$kib "
    printf '  %-10s %6.2f s %8.1f MiB\n' "$name" "$seconds" "$(echo "$kib / 1024" | bc -l)"
  }
  local -A command
  command[plain]="$tool --margin $margin -o $work/grid-plain.jpg"
  command[wrapped]="$tool --margin $margin --wrap 6 -o $work/grid-wrapped.jpg"
  command[split]="$tool --margin $margin --split 10000 -o $work/grid-split.jpg"
  local order=(plain wrapped split) round i name
  echo "Load before: $(uptime)"
  echo "Rows and pages, 24 photographs, JPEG quality 70, margin $margin, $rounds rounds, alternating:"
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    for ((i = 0; i < 3; ++i)); do
      name=${order[(i + round - 1) % 3]}
      # shellcheck disable=SC2086
      run_grid "$name" ${command[$name]} "${twentyfour[@]}"
    done
  done
  echo "Load after: $(uptime)"
  echo "Plain $(vipsheader -f width "$work/grid-plain.jpg") x $(vipsheader -f height "$work/grid-plain.jpg")," \
       "wrapped $(vipsheader -f width "$work/grid-wrapped.jpg") x $(vipsheader -f height "$work/grid-wrapped.jpg")," \
       "split into $(ls "$work"/grid-split-*.jpg | wc -l) pages. Medians (wall) and largest peaks:"
  for name in plain wrapped split; do
    printf '  %-10s %6.2f s %8.1f MiB\n' "$name" "$(echo "${wall[$name]}" | median)" \
      "$(echo "$(echo "${peak[$name]}" | max_of) / 1024" | bc -l)"
  done
  local p w s pp pw ps
  p=$(echo "${wall[plain]}" | median); w=$(echo "${wall[wrapped]}" | median); s=$(echo "${wall[split]}" | median)
  pp=$(echo "$(echo "${peak[plain]}" | max_of) / 1024" | bc -l)
  pw=$(echo "$(echo "${peak[wrapped]}" | max_of) / 1024" | bc -l)
  ps=$(echo "$(echo "${peak[split]}" | max_of) / 1024" | bc -l)
  printf 'wrapped / plain wall: %.3f (goal <= 1.1): %s\n' "$(echo "$w / $p" | bc -l)" "$(goal "$w <= 1.1 * $p")"
  printf 'split / plain wall: %.3f (goal <= 1.1): %s\n' "$(echo "$s / $p" | bc -l)" "$(goal "$s <= 1.1 * $p")"
  printf 'peaks: plain %.1f, wrapped %.1f, split %.1f MiB (goal <= 128 each): %s\n' "$pp" "$pw" "$ps" \
    "$(goal "$pp <= 128 && $pw <= 128 && $ps <= 128")"
}

# --- 15. Edits: every photograph cropped to its middle quarter, or rotated 90, beside the plain strip
edits_bench() {
  cmake --build "$build" --target pictanza-strip -- -j2 >/dev/null
  local tool=$build/bin/pictanza-strip
  local cropped=() rotated=() photo w h
  for photo in "${photos[@]}"; do
    w=$(vipsheader -f width "$photo")
    h=$(vipsheader -f height "$photo")
    cropped+=(--crop "$((w / 4)),$((h / 4)),$((w / 2)),$((h / 2))" "$photo")
    rotated+=(--rotate 90 "$photo")
  done
  local -A wall peak
  run_edit() {  # NAME COMMAND...: wall seconds and peak KiB of one run
    local name=$1
    shift
    /usr/bin/time -f '%e %M' -o "$work/edit_time.txt" "$@" >/dev/null 2>"$work/edit_err.txt" ||
      { echo "$name failed:" >&2; cat "$work/edit_err.txt" >&2; exit 1; }
    local seconds kib
    read -r seconds kib < <(tail -n1 "$work/edit_time.txt")
    wall[$name]+="$seconds "
    peak[$name]+="$kib "
    printf '  %-10s %6.2f s %8.1f MiB\n' "$name" "$seconds" "$(echo "$kib / 1024" | bc -l)"
  }
  local order=(plain cropped rotated) round i name
  echo "Load before: $(uptime)"
  echo "Edits, 12 photographs, JPEG quality 70, margin $margin, $rounds rounds, alternating:"
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    for ((i = 0; i < 3; ++i)); do
      name=${order[(i + round - 1) % 3]}
      case $name in
        plain) run_edit plain "$tool" --margin "$margin" -o "$work/edit-plain.jpg" "${photos[@]}" ;;
        cropped) run_edit cropped "$tool" --margin "$margin" -o "$work/edit-cropped.jpg" "${cropped[@]}" ;;
        rotated) run_edit rotated "$tool" --margin "$margin" -o "$work/edit-rotated.jpg" "${rotated[@]}" ;;
      esac
    done
  done
  echo "Load after: $(uptime)"
  echo "Plain $(vipsheader -f width "$work/edit-plain.jpg") x $(vipsheader -f height "$work/edit-plain.jpg")," \
       "cropped $(vipsheader -f width "$work/edit-cropped.jpg") x $(vipsheader -f height "$work/edit-cropped.jpg")," \
       "rotated $(vipsheader -f width "$work/edit-rotated.jpg") x $(vipsheader -f height "$work/edit-rotated.jpg")." \
       "Medians (wall) and largest peaks:"
  for name in plain cropped rotated; do
    printf '  %-10s %6.2f s %8.1f MiB\n' "$name" "$(echo "${wall[$name]}" | median)" \
      "$(echo "$(echo "${peak[$name]}" | max_of) / 1024" | bc -l)"
  done
  local p c r pr
  p=$(echo "${wall[plain]}" | median); c=$(echo "${wall[cropped]}" | median); r=$(echo "${wall[rotated]}" | median)
  pr=$(echo "$(echo "${peak[rotated]}" | max_of) / 1024" | bc -l)
  printf 'cropped / plain wall: %.3f (goal <= 0.5): %s\n' "$(echo "$c / $p" | bc -l)" "$(goal "$c <= 0.5 * $p")"
  printf 'rotated / plain wall: %.3f (goal <= 1.5): %s; rotated peak %.1f MiB (goal <= 128): %s\n' \
    "$(echo "$r / $p" | bc -l)" "$(goal "$r <= 1.5 * $p")" "$pr" "$(goal "$pr <= 128")"
}

# --- 17. Layouts: the 24 photographs justified to 4,000 pixels and filled into A4, beside the plain strip
layouts_bench() {
  cmake --build "$build" --target pictanza-strip -- -j2 >/dev/null
  local tool=$build/bin/pictanza-strip
  local twentyfour=("${photos[@]}" "${photos[@]}")
  local -A wall peak command
  run_layout() {  # NAME COMMAND...: wall seconds and peak KiB of one run
    local name=$1
    shift
    /usr/bin/time -f '%e %M' -o "$work/layout_time.txt" "$@" >/dev/null 2>"$work/layout_err.txt" ||
      { echo "$name failed:" >&2; cat "$work/layout_err.txt" >&2; exit 1; }
    local seconds kib
    read -r seconds kib < <(tail -n1 "$work/layout_time.txt")
    wall[$name]+="$seconds "
    peak[$name]+="$kib "
    printf '  %-10s %6.2f s %8.1f MiB\n' "$name" "$seconds" "$(echo "$kib / 1024" | bc -l)"
  }
  command[plain]="$tool --margin $margin -o $work/layout-plain.jpg"
  command[justified]="$tool --margin $margin --layout justified --width 4000 -o $work/layout-justified.jpg"
  command[filled]="$tool --margin $margin --layout fill --canvas a4@300 -o $work/layout-filled.jpg"
  local order=(plain justified filled) round i name
  echo "Load before: $(uptime)"
  echo "Layouts, 24 photographs, JPEG quality 70, margin $margin, $rounds rounds, alternating:"
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    for ((i = 0; i < 3; ++i)); do
      name=${order[(i + round - 1) % 3]}
      # shellcheck disable=SC2086
      run_layout "$name" ${command[$name]} "${twentyfour[@]}"
    done
  done
  echo "Load after: $(uptime)"
  echo "Plain $(vipsheader -f width "$work/layout-plain.jpg") x $(vipsheader -f height "$work/layout-plain.jpg")," \
       "justified $(vipsheader -f width "$work/layout-justified.jpg") x $(vipsheader -f height "$work/layout-justified.jpg")," \
       "filled $(vipsheader -f width "$work/layout-filled.jpg") x $(vipsheader -f height "$work/layout-filled.jpg")." \
       "Medians (wall) and largest peaks:"
  for name in plain justified filled; do
    printf '  %-10s %6.2f s %8.1f MiB\n' "$name" "$(echo "${wall[$name]}" | median)" \
      "$(echo "$(echo "${peak[$name]}" | max_of) / 1024" | bc -l)"
  done
  local p j f pj pf
  p=$(echo "${wall[plain]}" | median); j=$(echo "${wall[justified]}" | median); f=$(echo "${wall[filled]}" | median)
  pj=$(echo "$(echo "${peak[justified]}" | max_of) / 1024" | bc -l)
  pf=$(echo "$(echo "${peak[filled]}" | max_of) / 1024" | bc -l)
  printf 'justified / plain wall: %.3f (goal <= 1.5): %s\n' "$(echo "$j / $p" | bc -l)" "$(goal "$j <= 1.5 * $p")"
  printf 'filled / plain wall: %.3f (goal <= 1.5): %s\n' "$(echo "$f / $p" | bc -l)" "$(goal "$f <= 1.5 * $p")"
  printf 'peaks: justified %.1f, filled %.1f MiB (goal <= 128 each): %s\n' "$pj" "$pf" \
    "$(goal "$pj <= 128 && $pf <= 128")"
}

# --- 16. Looks: the size limit, shadows and corners, a transparent strip, beside the plain strip
looks_bench() {
  cmake --build "$build" --target pictanza-strip -- -j2 >/dev/null
  local tool=$build/bin/pictanza-strip
  local -A wall peak
  run_look() {  # NAME COMMAND...: wall seconds and peak KiB of one run
    local name=$1
    shift
    /usr/bin/time -f '%e %M' -o "$work/look_time.txt" "$@" >"$work/look_out.txt" 2>"$work/look_err.txt" ||
      { echo "$name failed:" >&2; cat "$work/look_err.txt" >&2; exit 1; }
    local seconds kib
    read -r seconds kib < <(tail -n1 "$work/look_time.txt")
    wall[$name]+="$seconds "
    peak[$name]+="$kib "
    printf '  %-12s %6.2f s %8.1f MiB\n' "$name" "$seconds" "$(echo "$kib / 1024" | bc -l)"
  }
  local order=(plain max-bytes shadow png transparent) round i name limit=2000000
  echo "Load before: $(uptime)"
  echo "Looks, 12 photographs, margin $margin, $rounds rounds, alternating:"
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    for ((i = 0; i < 5; ++i)); do
      name=${order[(i + round - 1) % 5]}
      case $name in
        plain) run_look plain "$tool" --margin "$margin" -o "$work/look-plain.jpg" "${photos[@]}" ;;
        max-bytes) run_look max-bytes "$tool" --margin "$margin" --max-bytes "$limit" -o "$work/look-max.jpg" "${photos[@]}"
          cp "$work/look_out.txt" "$work/look_max_out.txt" ;;
        shadow) run_look shadow "$tool" --margin "$margin" --shadow --corner-radius 30 -o "$work/look-shadow.jpg" "${photos[@]}" ;;
        png) run_look png "$tool" --margin "$margin" -o "$work/look-plain.png" "${photos[@]}" ;;
        transparent) run_look transparent "$tool" --margin "$margin" --background none -o "$work/look-clear.png" "${photos[@]}" ;;
      esac
    done
  done
  echo "Load after: $(uptime)"
  echo "Medians (wall) and largest peaks:"
  for name in "${order[@]}"; do
    printf '  %-12s %6.2f s %8.1f MiB\n' "$name" "$(echo "${wall[$name]}" | median)" \
      "$(echo "$(echo "${peak[$name]}" | max_of) / 1024" | bc -l)"
  done
  local p m
  p=$(echo "${wall[plain]}" | median); m=$(echo "${wall[max-bytes]}" | median)
  printf 'max-bytes / plain wall: %.3f (no goal)\n' "$(echo "$m / $p" | bc -l)"
  local bytes quality above
  bytes=$(stat -c %s "$work/look-max.jpg")
  quality=$(sed -n 's/.* at quality \([0-9]*\),.*/\1/p' "$work/look_max_out.txt")
  echo "max-bytes: $(tail -n1 "$work/look_max_out.txt")"
  if [ -n "$quality" ] && [ "$quality" -lt 100 ]; then
    "$tool" --margin "$margin" --quality $((quality + 1)) -o "$work/look-above.jpg" "${photos[@]}" >/dev/null
    above=$(stat -c %s "$work/look-above.jpg")
  else
    above=0
  fi
  printf 'max-bytes file %d bytes (<= %d and >= 85 %%: %s); at quality %d + 1: %d bytes (over: %s)\n' \
    "$bytes" "$limit" "$(goal "$bytes <= $limit && $bytes >= 0.85 * $limit")" "${quality:-0}" "$above" \
    "$(goal "$above > $limit || ${quality:-0} >= 100")"
}

# --- 11. The preview: the strip drawn at the size the window shows it, against the full compose --
preview_section() {
  cmake --build "$build" --target preview_bench -- -j2 >/dev/null
  local preview_rounds=$((rounds > 9 ? rounds : 9)) out ratio cold
  echo "Preview of the ${#photos[@]} photographs against the full compose (cold and warm), $preview_rounds rounds, in turn;" \
       "load average $(cut -d' ' -f1-3 /proc/loadavg):"
  out=$("$build/bench/preview_bench" --rounds "$preview_rounds" --screen 1920x1080 "${photos[@]}" 2>/dev/null)
  echo "$out" | grep -v '^  round'
  ratio=$(echo "$out" | tail -n1 | awk '{print $NF}')
  cold=$(echo "$out" | grep '^preview cold / full' | awk '{print $NF}')
  printf 'preview / full compose wall: warm %s (goal <= 0.3): %s; cold %s; load average after %s\n' "$ratio" \
    "$(goal "$ratio <= 0.3")" "$cold" "$(cut -d' ' -f1-3 /proc/loadavg)"
  preview_zoom_section
}

# The preview's zoom on a tall strip: ten photographs 5220 pixels wide, one above the other.
preview_zoom_section() {
  cmake --build "$build" --target preview_zoom_bench -- -j2 >/dev/null
  mkdir -p "$work/zoom-magick" "$work/zoom"
  cp "$here/imagemagick-policy.xml" "$work/zoom-magick/policy.xml"
  local files=() i
  echo "Making ten JPEGs 5220 pixels wide (quality 90) of the photographs..."
  for ((i = 0; i < 10; ++i)); do
    files+=("$work/zoom/photo-$((i + 1)).jpg")
    MAGICK_CONFIGURE_PATH=$work/zoom-magick convert "${photos[i]}" -resize 5220x -quality 90 "${files[i]}" &
    (((i + 1) % 4 == 0)) && wait
  done
  wait
  echo "The preview's zoom, offscreen, load average $(cut -d' ' -f1-3 /proc/loadavg):"
  QT_QPA_PLATFORM=offscreen "$build/bench/preview_zoom_bench" "${files[@]}" 2>/dev/null
  echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
}

if [ "$only" = preview ]; then
  preview_section
  exit 0
fi
if [ "$only" = bands ]; then
  band_strip_bench
  exit 0
fi
if [ "$only" = grid ]; then
  grid_bench
  exit 0
fi
if [ "$only" = edits ]; then
  edits_bench
  exit 0
fi
if [ "$only" = looks ]; then
  looks_bench
  exit 0
fi
if [ "$only" = layouts ]; then
  layouts_bench
  exit 0
fi

# --- 14. PDF: the twelve photographs as a PDF beside the JPEG strip ------------------------------
pdf_bench() {
  cmake --build "$build" --target pictanza-strip -- -j2 >/dev/null
  local tool=$build/bin/pictanza-strip
  local -A wall peak
  run_pdf() {  # NAME COMMAND...: wall seconds and peak KiB of one run
    local name=$1
    shift
    # Microseconds (bash's EPOCHREALTIME): /usr/bin/time's hundredths are too coarse for 0.15 s.
    local start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$work/pdf_time.txt" "$@" >/dev/null 2>"$work/pdf_err.txt" ||
      { echo "$name failed:" >&2; cat "$work/pdf_err.txt" >&2; exit 1; }
    local seconds kib
    seconds=$(echo "$EPOCHREALTIME - $start" | bc -l)
    kib=$(tail -n1 "$work/pdf_time.txt")
    wall[$name]+="$seconds "
    peak[$name]+="$kib "
    printf '  %-14s %6.3f s %8.1f MiB\n' "$name" "$seconds" "$(echo "$kib / 1024" | bc -l)"
  }
  local -A command
  command[jpeg]="$tool --margin $margin -o $work/pdf-strip.jpg"
  command[pdf]="$tool --margin $margin -o $work/pdf-strip.pdf"
  command[png]="$tool --margin $margin -o $work/pdf-strip.png"
  command[pdf-lossless]="$tool --lossless --margin $margin -o $work/pdf-lossless.pdf"
  local order=(jpeg pdf png pdf-lossless) round i name
  echo "Load before: $(uptime)"
  echo "PDF beside the JPEG strip, ${#photos[@]} photographs, quality 70, margin $margin, $rounds rounds, alternating:"
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    for ((i = 0; i < ${#order[@]}; ++i)); do
      # The pairs change order each round: JPEG then PDF, PDF then JPEG, ...
      name=${order[i]}
      if ((round % 2 == 0)); then
        case $name in jpeg) name=pdf ;; pdf) name=jpeg ;; png) name=pdf-lossless ;; pdf-lossless) name=png ;; esac
      fi
      # shellcheck disable=SC2086
      run_pdf "$name" ${command[$name]} "${photos[@]}"
    done
  done
  echo "Load after: $(uptime)"
  if command -v qpdf >/dev/null 2>&1; then
    qpdf --check "$work/pdf-strip.pdf" >/dev/null && qpdf --check "$work/pdf-lossless.pdf" >/dev/null ||
      { echo "qpdf --check refused a PDF" >&2; exit 1; }
  fi
  echo "Files: JPEG $(stat -c %s "$work/pdf-strip.jpg"), PDF $(stat -c %s "$work/pdf-strip.pdf")," \
       "PNG $(stat -c %s "$work/pdf-strip.png"), lossless PDF $(stat -c %s "$work/pdf-lossless.pdf") bytes." \
       "Medians (wall) and largest peaks:"
  for name in "${order[@]}"; do
    printf '  %-14s %6.3f s %8.1f MiB\n' "$name" "$(echo "${wall[$name]}" | median)" \
      "$(echo "$(echo "${peak[$name]}" | max_of) / 1024" | bc -l)"
  done
  local j p n l
  j=$(echo "${wall[jpeg]}" | median); p=$(echo "${wall[pdf]}" | median)
  n=$(echo "${wall[png]}" | median); l=$(echo "${wall[pdf-lossless]}" | median)
  printf 'PDF / JPEG strip wall: %.3f (goal <= 1.3): %s\n' "$(echo "$p / $j" | bc -l)" "$(goal "$p <= 1.3 * $j")"
  printf 'lossless PDF / PNG strip wall: %.3f (for comparison)\n' "$(echo "$l / $n" | bc -l)"
}
if [ "$only" = pdf ]; then
  pdf_bench
  exit 0
fi

# --- 11. The window's save against pictanza-strip ------------------------------------------------
window_save_bench_section() {
  cmake --build "$build" --target pictanza-strip window_save_bench -- -j2 >/dev/null
  local tool=$build/bin/pictanza-strip window=$build/bench/window_save_bench
  local -A wall
  local round type name seconds
  run_window() {  # TYPE: the window's own figure (from its Save button to the file written)
    rm -f "$work/window.$1"
    seconds=$("$window" "$work/window.$1" "${photos[@]}") || { echo "the window's save failed" >&2; exit 1; }
    wall[window-$1]+="$seconds "
    printf '  %-12s %6.2f s\n' "window-$1" "$seconds"
  }
  run_tool() {  # TYPE
    /usr/bin/time -f '%e' -o "$work/window_tool_time.txt" "$tool" --margin "$margin" -o "$work/tool.$1" "${photos[@]}" \
      >/dev/null 2>"$work/window_tool_err.txt" || { cat "$work/window_tool_err.txt" >&2; exit 1; }
    seconds=$(tail -n1 "$work/window_tool_time.txt")
    wall[tool-$1]+="$seconds "
    printf '  %-12s %6.2f s\n' "tool-$1" "$seconds"
  }
  echo "Load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "The window's save against pictanza-strip, 12 photographs, margin $margin, $rounds rounds, alternating:"
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    for type in jpg png; do
      if ((round % 2)); then
        run_window "$type"
        run_tool "$type"
      else
        run_tool "$type"
        run_window "$type"
      fi
    done
  done
  echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  local w t
  for type in jpg png; do
    w=$(echo "${wall[window-$type]}" | median)
    t=$(echo "${wall[tool-$type]}" | median)
    printf 'window / tool, %s: %.2f s / %.2f s = %.3f (goal <= 1.2): %s; files %s\n' "$type" "$w" "$t" \
      "$(echo "$w / $t" | bc -l)" "$(goal "$w <= 1.2 * $t")" \
      "$(cmp -s "$work/window.$type" "$work/tool.$type" && echo identical || echo DIFFER)"
  done
}
if [ "$only" = window-save ]; then
  window_save_bench_section
  exit 0
fi

# --- 9. Stitching: six phone screenshots joined, beside the plain strip of them ----------------
stitch_bench() {
  cmake --build "$build" --target pictanza-strip stitch_shots -- -j2 >/dev/null
  local tool=$build/bin/pictanza-strip
  mkdir -p "$work/shots"
  "$build/bench/stitch_shots" "$work/shots" "${photos[@]:0:4}"
  local shots=("$work"/shots/shot-*.png)
  # The same shots saved as JPEG (quality 90), as some phones save them: lossy shots are matched
  # within a tolerance and checked on their pixels, reading each pair again (for comparison).
  mkdir -p "$work/jpeg-shots"
  local shot
  for shot in "${shots[@]}"; do
    vips copy "$shot" "$work/jpeg-shots/$(basename "$shot" .png).jpg[Q=90]"
  done
  local jpeg_shots=("$work"/jpeg-shots/shot-*.jpg)
  local -A wall peak command
  run_stitch() {  # NAME COMMAND...: wall seconds and peak KiB of one run
    local name=$1
    shift
    /usr/bin/time -f '%e %M' -o "$work/stitch_time.txt" "$@" >/dev/null 2>"$work/stitch_err.txt" ||
      { echo "$name failed:" >&2; cat "$work/stitch_err.txt" >&2; exit 1; }
    local seconds kib
    read -r seconds kib < <(tail -n1 "$work/stitch_time.txt")
    wall[$name]+="$seconds "
    peak[$name]+="$kib "
    printf '  %-18s %6.2f s %8.1f MiB\n' "$name" "$seconds" "$(echo "$kib / 1024" | bc -l)"
  }
  command[plain-png]="$tool --portrait --margin 0 -o $work/plain.png"
  command[stitch-png]="$tool --portrait --stitch --margin 0 -o $work/stitched.png"
  command[plain-jpg]="$tool --portrait --margin 0 -o $work/plain.jpg"
  command[stitch-jpg]="$tool --portrait --stitch --margin 0 -o $work/stitched.jpg"
  command[plain-jpeg-shots]="$tool --portrait --margin 0 -o $work/plain-shots.jpg"
  command[stitch-jpeg-shots]="$tool --portrait --stitch --margin 0 -o $work/stitched-shots.jpg"
  local order=(plain-png stitch-png plain-jpg stitch-jpg plain-jpeg-shots stitch-jpeg-shots) round i name
  echo "Load before: $(uptime)"
  echo "Stitching six 1080 x 2400 PNG phone shots, margin 0, $rounds rounds, alternating:"
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    for ((i = 0; i < ${#order[@]}; ++i)); do
      name=${order[(i + round - 1) % ${#order[@]}]}
      if [[ $name == *-jpeg-shots ]]; then
        # shellcheck disable=SC2086
        run_stitch "$name" ${command[$name]} "${jpeg_shots[@]}"
      else
        # shellcheck disable=SC2086
        run_stitch "$name" ${command[$name]} "${shots[@]}"
      fi
    done
  done
  echo "Load after: $(uptime)"
  local w h
  w=$(vipsheader -f width "$work/stitched.png"); h=$(vipsheader -f height "$work/stitched.png")
  echo "Plain $(vipsheader -f width "$work/plain.png") x $(vipsheader -f height "$work/plain.png"), stitched $w x $h" \
       "(goal 1080 x 9700): $(goal "$w == 1080 && $h == 9700"). Medians (wall) and largest peaks:"
  for name in "${order[@]}"; do
    printf '  %-18s %6.2f s %8.1f MiB\n' "$name" "$(echo "${wall[$name]}" | median)" \
      "$(echo "$(echo "${peak[$name]}" | max_of) / 1024" | bc -l)"
  done
  local type p s pp ps
  for type in png jpg; do
    p=$(echo "${wall[plain-$type]}" | median); s=$(echo "${wall[stitch-$type]}" | median)
    pp=$(echo "${peak[plain-$type]}" | max_of); ps=$(echo "${peak[stitch-$type]}" | max_of)
    printf '%s: stitched / plain wall %.3f (goal <= 1.5): %s; peak %.3f (goal <= 1.1): %s\n' "$type" \
      "$(echo "$s / $p" | bc -l)" "$(goal "$s <= 1.5 * $p")" "$(echo "$ps / $pp" | bc -l)" "$(goal "$ps <= 1.1 * $pp")"
  done
  p=$(echo "${wall[plain-jpeg-shots]}" | median); s=$(echo "${wall[stitch-jpeg-shots]}" | median)
  pp=$(echo "${peak[plain-jpeg-shots]}" | max_of); ps=$(echo "${peak[stitch-jpeg-shots]}" | max_of)
  printf 'JPEG shots, saved as JPEG (for comparison): stitched / plain wall %.3f, peak %.3f\n' \
    "$(echo "$s / $p" | bc -l)" "$(echo "$ps / $pp" | bc -l)"
}

if [ "$only" = stitch ]; then
  stitch_bench
  exit 0
fi

# --- 11. The window's loads: 25 progressive 12-megapixel JPEGs into the zones -------------------
window_load_section() {
  cmake --build "$build" --target window_load_bench -- -j2 >/dev/null
  mkdir -p "$work/window-magick" "$work/window"
  cp "$here/imagemagick-policy.xml" "$work/window-magick/policy.xml"
  local sources=("${photos[@]}" "${photos[@]}" "${photos[0]}") files=() i flip
  echo "Making 25 progressive 4000 x 3000 JPEGs (quality 90) of the photographs..."
  for ((i = 0; i < 25; ++i)); do
    flip=(); ((i >= 12 && i < 24)) && flip=(-flop)  # the second dozen mirrored: no two files alike
    files+=("$work/window/photo-$((i + 1)).jpg")
    MAGICK_CONFIGURE_PATH=$work/window-magick convert "${sources[i]}" "${flip[@]}" -resize '4000x3000!' \
      -interlace Plane -quality 90 "${files[i]}" &
    (((i + 1) % 4 == 0)) && wait
  done
  wait
  [ "$(MAGICK_CONFIGURE_PATH=$work/window-magick identify -format '%[interlace]' "${files[0]}")" = JPEG ] ||
    { echo "the window section's pictures are not progressive" >&2; exit 1; }
  echo "Load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "25 progressive 12-megapixel JPEGs into the zones, offscreen, $rounds rounds, alternating:"
  QT_QPA_PLATFORM=offscreen "$build/bench/window_load_bench" --rounds "$rounds" "${files[@]}" 2>/dev/null
  echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
}

if [ "$only" = window ]; then
  window_load_section
  exit 0
fi

# --- Building: our tool, the two small bench programs, the libvips program --------------------
cmake --build "$build" --target pictanza-strip benchmarks -- -j2 >/dev/null
ours_tool=$build/bin/pictanza-strip
[ -x "$ours_tool" ] || { echo "pictanza-strip missing in $build" >&2; exit 1; }
# shellcheck disable=SC2046
[ "$only" = formats ] || cc -O2 "$here/vips_strip.c" -o "$work/vips_strip" $(pkg-config --cflags --libs vips)

mkdir -p "$work/magick"
cp "$here/imagemagick-policy.xml" "$work/magick/policy.xml"

# --- 1. The JPEG strip, three ways, alternating ----------------------------------------------
ours_command=("$ours_tool" --margin "$margin" -o "$work/ours.jpg" "${photos[@]}")
imagemagick_command=(env "MAGICK_CONFIGURE_PATH=$work/magick" convert "${photos[@]}" -background white
  -gravity NorthWest -splice "${margin}x${margin}" +append
  -gravity SouthEast -splice "${margin}x${margin}" -quality 70 "$work/imagemagick.jpg")
vips_command=("$work/vips_strip" "$work/vips.jpg" "$margin" "${photos[@]}")

declare -A times memories
measure() {  # NAME COMMAND...: runs it under /usr/bin/time, keeps the seconds and the peak KiB
  local name=$1
  shift
  if ! /usr/bin/time -f '%e %M %U %S' -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt"; then
    echo "$name failed:" >&2
    cat "$work/stderr.txt" >&2
    exit 1
  fi
  local seconds kib user system
  read -r seconds kib user system < <(tail -n1 "$work/time.txt")
  times[$name]+="$seconds "
  memories[$name]+="$kib "
  printf '  %-12s %7.2f s %8.1f MiB   (processor: %.2f s user, %.2f s system)\n' "$name" "$seconds" \
    "$(echo "$kib / 1024" | bc -l)" "$user" "$system"
}
measure_by_name() {
  case $1 in
    ours) measure ours "${ours_command[@]}" ;;
    imagemagick) measure imagemagick "${imagemagick_command[@]}" ;;
    vips) measure vips "${vips_command[@]}" ;;
  esac
}

# --- 10. Today's formats: HEIC and AVIF decoding, the WebP strip ------------------------------------
formats_section() {
  cmake --build "$build" --target pictanza-strip decode_bench -- -j2 >/dev/null
  local strip_tool="$build/bin/pictanza-strip" decode_tool="$build/bench/decode_bench"
  echo "Machine: load average $(cut -d' ' -f1-3 /proc/loadavg)"
  convert "${photos[0]}" -resize '4000x3000!' "$work/photo12.png"
  heif-enc -q 80 "$work/photo12.png" -o "$work/photo12.heic" >/dev/null
  avifenc -s 8 --min 10 --max 30 "$work/photo12.png" "$work/photo12.avif" >/dev/null
  local kind ours ref_s ref
  for kind in heic avif; do
    ours=$("$decode_tool" "$work/photo12.$kind" "$rounds" | tail -n1)
    ref=()
    for ((round = 1; round <= rounds; ++round)); do
      # Microseconds (bash's EPOCHREALTIME): /usr/bin/time's hundredths are too coarse for 0.07 s.
      local start=$EPOCHREALTIME
      if [ $kind = heic ]; then
        heif-convert "$work/photo12.heic" "$work/ref.y4m" >/dev/null
      else
        avifdec "$work/photo12.avif" "$work/ref.y4m" >/dev/null
      fi
      ref+=("$(echo "$EPOCHREALTIME - $start" | bc -l)")
    done
    ref_s=$(printf '%s\n' "${ref[@]}" | sort -n | sed -n "$(((rounds + 1) / 2))p")
    printf '12 MP %s decode: ours %.3f s (into RGB), %s %.3f s (into Y4M): %.2f x (goal <= 1.0): %s\n' "$kind" \
      "$(echo "$ours / 1000" | bc -l)" "$([ $kind = heic ] && echo heif-convert || echo avifdec)" "$ref_s" \
      "$(echo "$ours / 1000 / $ref_s" | bc -l)" "$(goal "$ours / 1000 <= $ref_s")"
  done
  # Six photographs: the strip of twelve is wider than a WebP side may be.
  local six=("${photos[@]:0:6}") joined
  joined=$(printf '%s ' "${six[@]}")
  for ((round = 1; round <= rounds; ++round)); do
    measure webp "$strip_tool" --margin "$margin" -o "$work/strip.webp" "${six[@]}"
    measure vips-webp vips arrayjoin "${joined% }" "$work/vips.webp[Q=70]" --shim "$margin"
    measure webp-lossless "$strip_tool" --lossless --margin "$margin" -o "$work/lossless.webp" "${six[@]}"
  done
  local ours_s vips_s lossy_kib lossless_kib canvas_kib
  ours_s=$(echo "${times[webp]}" | median)
  vips_s=$(echo "${times[vips-webp]}" | median)
  lossy_kib=$(echo "${memories[webp]}" | max_of)
  lossless_kib=$(echo "${memories[webp-lossless]}" | max_of)
  read -r width height < <(identify -format '%w %h\n' "$work/strip.webp")
  canvas_kib=$((width * height * 4 / 1024))
  printf 'WebP strip %s x %s: ours %.2f s, libvips %.2f s: %.2f x (goal <= 1.0): %s\n' "$width" "$height" \
    "$ours_s" "$vips_s" "$(echo "$ours_s / $vips_s" | bc -l)" "$(goal "$ours_s <= $vips_s")"
  printf 'WebP peak memory: lossy %.1f MiB, lossless %.1f MiB, canvas %.1f MiB: lossless %.2f x canvas (goal <= 3): %s\n' \
    "$(echo "$lossy_kib / 1024" | bc -l)" "$(echo "$lossless_kib / 1024" | bc -l)" "$(echo "$canvas_kib / 1024" | bc -l)" \
    "$(echo "$lossless_kib / $canvas_kib" | bc -l)" "$(goal "$lossless_kib <= 3 * $canvas_kib")"
}
if [ "$only" = formats ]; then
  formats_section
  exit 0
fi

# --- 2 and 3. PNG: the strip against libvips's, the few-colour TIFF against its JPEG, the encoder
# against zlib alone ----------------------------------------------------------------------------------
png_section() {
  local tall=$root/tests/data/imageio/tiff-1bit-tall-slow-png.tif round
  echo "Load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "PNG strip of the ${#photos[@]} photographs (level 9, no row filter), ours and libvips's, $rounds rounds, alternating:"
  local ours_png_command=("$ours_tool" --margin "$margin" -o "$work/ours.png" "${photos[@]}")
  local vips_png_command=("$work/vips_strip" "$work/vips.png" "$margin" "${photos[@]}")
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    if ((round % 2 == 1)); then
      measure ours-png "${ours_png_command[@]}"
      measure vips-png "${vips_png_command[@]}"
    else
      measure vips-png "${vips_png_command[@]}"
      measure ours-png "${ours_png_command[@]}"
    fi
  done
  local ours_png_s vips_png_s ours_png_bytes vips_png_bytes
  ours_png_s=$(echo "${times[ours-png]}" | median)
  vips_png_s=$(echo "${times[vips-png]}" | median)
  ours_png_bytes=$(stat -c %s "$work/ours.png")
  vips_png_bytes=$(stat -c %s "$work/vips.png")
  printf 'Median wall time: ours %.2f s, %s bytes (RGBA); libvips %.2f s, %s bytes (RGB)\n' \
    "$ours_png_s" "$ours_png_bytes" "$vips_png_s" "$vips_png_bytes"
  printf 'ours / libvips PNG time: %.3f (goal <= 0.6): %s; file size %.3f\n' \
    "$(echo "$ours_png_s / $vips_png_s" | bc -l)" "$(goal "$ours_png_s <= 0.6 * $vips_png_s")" \
    "$(echo "$ours_png_bytes / $vips_png_bytes" | bc -l)"

  # A 128 x 62,336 picture of eight colours (1-bit RGB) on which zlib's level 9 crawled: saved as
  # PNG and as JPEG by pictanza-strip, alternating.
  echo "The few-colour TIFF (128 x 62,336, 1-bit RGB) saved as PNG and as JPEG, $rounds rounds, alternating:"
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    if ((round % 2 == 1)); then
      measure tall-png "$ours_tool" -o "$work/tall.png" "$tall"
      measure tall-jpeg "$ours_tool" -o "$work/tall.jpg" "$tall"
    else
      measure tall-jpeg "$ours_tool" -o "$work/tall.jpg" "$tall"
      measure tall-png "$ours_tool" -o "$work/tall.png" "$tall"
    fi
  done
  local tall_png_s tall_jpeg_s
  tall_png_s=$(echo "${times[tall-png]}" | median)
  tall_jpeg_s=$(echo "${times[tall-jpeg]}" | median)
  printf 'few-colour TIFF: PNG %.2f s (%s bytes), JPEG %.2f s: PNG / JPEG %.2f (goal <= 3): %s\n' \
    "$tall_png_s" "$(stat -c %s "$work/tall.png")" "$tall_jpeg_s" "$(echo "$tall_png_s / $tall_jpeg_s" | bc -l)" \
    "$(goal "$tall_png_s <= 3 * $tall_jpeg_s")"
  echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"

  # 3. The encoder against one zlib level-9 stream on the same rows: the photographs' strip, and the
  # TIFF's first 12,000 rows (zlib takes some 9 s on those; on the whole picture, 46 s).
  echo
  [ -f "$work/ours.jpg" ] || "$ours_tool" --margin "$margin" -o "$work/ours.jpg" "${photos[@]}" >/dev/null 2>&1
  "$build/bench/png_bench" "$work/ours.jpg" "$png_rounds"
  echo
  "$build/bench/png_bench" "$tall" "$png_rounds" 12000
}
if [ "$only" = png ]; then
  png_section
  exit 0
fi

echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), $(awk '/MemTotal/ {printf "%.1f GiB", $2/1048576}' /proc/meminfo)," \
     "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "JPEG strip of ${#photos[@]} photographs, margin $margin, quality 70, $rounds rounds:"
order=(ours imagemagick vips)
for ((round = 1; round <= rounds; ++round)); do
  echo "round $round"
  for ((i = 0; i < 3; ++i)); do
    measure_by_name "${order[(i + round - 1) % 3]}"
  done
done

size_of() { MAGICK_CONFIGURE_PATH=$work/magick identify -format '%w %h\n' "$1"; }
read -r width height < <(size_of "$work/ours.jpg")
for other in imagemagick vips; do
  if [ "$(size_of "$work/$other.jpg")" != "$width $height" ]; then
    echo "warning: $other made a strip of $(size_of "$work/$other.jpg"), ours is $width $height" >&2
  fi
done

ours_s=$(echo "${times[ours]}" | median)
im_s=$(echo "${times[imagemagick]}" | median)
vips_s=$(echo "${times[vips]}" | median)
ours_kib=$(echo "${memories[ours]}" | max_of)
im_kib=$(echo "${memories[imagemagick]}" | max_of)
vips_kib=$(echo "${memories[vips]}" | max_of)
canvas_mib=$(echo "$width * $height * 4 / 1048576" | bc -l)

echo
echo "Strip $width x $height (canvas $(printf '%.1f' "$canvas_mib") MiB). Median wall time, largest peak memory:"
printf '  %-12s %7.2f s %8.1f MiB\n' ours "$ours_s" "$(echo "$ours_kib / 1024" | bc -l)"
printf '  %-12s %7.2f s %8.1f MiB\n' imagemagick "$im_s" "$(echo "$im_kib / 1024" | bc -l)"
printf '  %-12s %7.2f s %8.1f MiB\n' libvips "$vips_s" "$(echo "$vips_kib / 1024" | bc -l)"
printf 'ours / libvips time:     %.3f (goal <= 1): %s\n' "$(echo "$ours_s / $vips_s" | bc -l)" \
  "$(goal "$ours_s <= $vips_s")"
printf 'ours / ImageMagick time: %.3f (goal <= 0.2): %s\n' "$(echo "$ours_s / $im_s" | bc -l)" \
  "$(goal "$ours_s <= $im_s / 5")"
printf 'ours / libvips memory:   %.3f; ours / ImageMagick memory: %.3f\n' \
  "$(echo "$ours_kib / $vips_kib" | bc -l)" "$(echo "$ours_kib / $im_kib" | bc -l)"
printf 'our peak memory: %.1f MiB, canvas + 64 MiB = %.1f MiB: %s\n' "$(echo "$ours_kib / 1024" | bc -l)" \
  "$(echo "$canvas_mib + 64" | bc -l)" "$(goal "$ours_kib / 1024 <= $canvas_mib + 64")"

# --- 14. PDF beside the JPEG strip --------------------------------------------------------------
echo
pdf_bench

# --- 2 and 3. PNG ---------------------------------------------------------------------------------
echo
png_section

# --- 4. Thumbnails of a 5640 x 3172 JPEG -------------------------------------------------------
echo
MAGICK_CONFIGURE_PATH=$work/magick convert "${photos[0]}" -resize '5640x3172!' -quality 90 "$work/large.jpg"
"$build/bench/thumbnail_bench" "$work/large.jpg" "$thumbnail_rounds"

# --- 5. A 12-megapixel photo with a colour profile --------------------------------------------
echo
MAGICK_CONFIGURE_PATH=$work/magick convert "${photos[0]}" -resize '4000x3000!' -quality 90 "$work/photo12.jpg"
"$build/bench/profile_bench" "$work/photo12.jpg" "$root/tests/data/profiles/compatibleWithAdobeRGB1998.icc" "$thumbnail_rounds"

# --- 6. Band saving ------------------------------------------------------------------------------
echo
band_strip_bench

# --- 7. Same size beside the plain strip -----------------------------------------------------------
same_size_section() {
  local plain_command=("$ours_tool" --margin "$margin" -o "$work/plain.jpg" "${photos[@]}")
  local same_command=("$ours_tool" --same-size --margin "$margin" -o "$work/same.jpg" "${photos[@]}")
  echo "Same-size strip of ${#photos[@]} photographs beside the plain one, margin $margin, JPEG, $rounds rounds:"
  local round
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    if ((round % 2)); then
      measure plain "${plain_command[@]}"
      measure same-size "${same_command[@]}"
    else
      measure same-size "${same_command[@]}"
      measure plain "${plain_command[@]}"
    fi
  done
  local plain_s same_s plain_kib same_kib
  plain_s=$(echo "${times[plain]}" | median)
  same_s=$(echo "${times[same-size]}" | median)
  plain_kib=$(echo "${memories[plain]}" | max_of)
  same_kib=$(echo "${memories[same-size]}" | max_of)
  echo "Plain strip $(size_of "$work/plain.jpg" | tr ' ' x), same-size strip $(size_of "$work/same.jpg" | tr ' ' x)." \
       "Median wall time, largest peak memory:"
  printf '  %-12s %7.2f s %8.1f MiB\n' plain "$plain_s" "$(echo "$plain_kib / 1024" | bc -l)"
  printf '  %-12s %7.2f s %8.1f MiB\n' same-size "$same_s" "$(echo "$same_kib / 1024" | bc -l)"
  printf 'same-size / plain time: %.3f (goal <= 1.5): %s\n' "$(echo "$same_s / $plain_s" | bc -l)" \
    "$(goal "$same_s <= 1.5 * $plain_s")"
  printf 'same-size / plain memory: %.3f\n' "$(echo "$same_kib / $plain_kib" | bc -l)"
}
echo
same_size_section
echo
grid_bench
echo
edits_bench
echo
looks_bench
echo
layouts_bench
stitch_bench

echo
formats_section

echo
window_load_section

echo
preview_section

echo
window_save_bench_section
