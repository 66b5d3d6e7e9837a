#!/usr/bin/env bash
# Benchmarks Pictanza's strip output on real photographs, on this machine:
#  1. a horizontal strip of the twelve MATE nature photographs with a margin of 10, saved as JPEG
#     quality 70, made by pictanza-strip, by ImageMagick and by libvips in turn, for several
#     rounds: wall time and peak memory of each, and the ratios.
#     Goals: our time <= libvips's and <= 1/5 of ImageMagick's; our peak memory <= the canvas
#     (W x H x 4 bytes) + 64 MiB.
#  2. The same strip saved as PNG by pictanza-strip and by libvips (zlib level 9, no row filter,
#     as ours; libvips writes RGB, we RGBA), alternating: median wall time and file size.
#     Goal: our wall time <= libvips's.
#  3. PNG: our encoder against zlib's compress2 at level 9 on the same rows: the file size (goal:
#     within 0.5 % of the single stream) and the processor time of the whole process, which the
#     parallel compression spreads over the cores (goal <= 1.15x).
#  4. Thumbnails: LoadThumbnail of a 5640 x 3172 JPEG against its full decode (goal <= 0.2x).
#
# Usage: bench/strip_bench.sh [ROUNDS]      (default 3)
# Environment: PICTANZA_BUILD, the build folder (default build/ next to bench/), configured and
# built as needed; PNG_ROUNDS (default 3), THUMBNAIL_ROUNDS (default 9).
# Installs the benchmark's own tools when they are missing: imagemagick, libvips-tools,
# libvips-dev, hyperfine, time, mate-backgrounds (and bc).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${PICTANZA_BUILD:-$root/build}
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
install_missing imagemagick libvips-tools libvips-dev hyperfine time mate-backgrounds g++ pkg-config bc

mapfile -t photos < <(ls /usr/share/backgrounds/mate/nature/*.jpg | sort)
if [ ${#photos[@]} -ne 12 ]; then
  echo "expected the twelve photographs of mate-backgrounds, found ${#photos[@]}" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Building: our tool, the two small bench programs, the libvips program --------------------
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target pictanza-strip pictanza_pipeline pictanza_imageio -- -j2 >/dev/null
ours_tool=$build/src/cli/pictanza-strip
pipeline_libs=("$build/src/pipeline/libpictanza_pipeline.a" "$build/src/imageio/libpictanza_imageio.a")
[ -x "$ours_tool" ] && [ -f "${pipeline_libs[0]}" ] && [ -f "${pipeline_libs[1]}" ] ||
  { echo "pictanza-strip or the pipeline libraries missing in $build" >&2; exit 1; }

core_libs=$(pkg-config --libs Qt6Gui libjpeg libpng libtiff-4 libopenjp2 zlib libgif 2>/dev/null ||
            pkg-config --libs Qt6Gui libjpeg libpng libtiff-4 libopenjp2 zlib)
for program in png_bench thumbnail_bench; do
  # Qt is built with -reduce-relocations, so programs using it need -fPIC.
  # shellcheck disable=SC2086
  g++ -O2 -std=c++20 -fPIC -I"$root/src" $(pkg-config --cflags Qt6Gui) \
    "$here/$program.cpp" -o "$work/$program" "${pipeline_libs[@]}" $core_libs -lgif -pthread
done
# shellcheck disable=SC2046
cc -O2 "$here/vips_strip.c" -o "$work/vips_strip" $(pkg-config --cflags --libs vips)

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

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
max_of() { tr ' ' '\n' | grep -v '^$' | sort -g | tail -n1; }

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
goal() { if [ "$(echo "$1" | bc -l)" = 1 ]; then echo met; else echo MISSED; fi; }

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

# --- 2. The PNG strip, ours and libvips's, alternating ----------------------------------------
echo
echo "PNG strip of the same photographs (zlib level 9, no row filter), $rounds rounds:"
ours_png_command=("$ours_tool" --margin "$margin" -o "$work/ours.png" "${photos[@]}")
vips_png_command=("$work/vips_strip" "$work/vips.png" "$margin" "${photos[@]}")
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
ours_png_s=$(echo "${times[ours-png]}" | median)
vips_png_s=$(echo "${times[vips-png]}" | median)
ours_png_bytes=$(stat -c %s "$work/ours.png")
vips_png_bytes=$(stat -c %s "$work/vips.png")
printf 'Median wall time: ours %.2f s, %s bytes (RGBA); libvips %.2f s, %s bytes (RGB)\n' \
  "$ours_png_s" "$ours_png_bytes" "$vips_png_s" "$vips_png_bytes"
printf 'ours / libvips PNG time: %.3f (goal <= 1): %s; file size %.3f\n' \
  "$(echo "$ours_png_s / $vips_png_s" | bc -l)" "$(goal "$ours_png_s <= $vips_png_s")" \
  "$(echo "$ours_png_bytes / $vips_png_bytes" | bc -l)"
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

# --- 3. PNG: our encoder against zlib alone on the same rows ---------------------------------
echo
"$work/png_bench" "$work/ours.jpg" "$png_rounds"

# --- 4. Thumbnails of a 5640 x 3172 JPEG -------------------------------------------------------
echo
MAGICK_CONFIGURE_PATH=$work/magick convert "${photos[0]}" -resize '5640x3172!' -quality 90 "$work/large.jpg"
"$work/thumbnail_bench" "$work/large.jpg" "$thumbnail_rounds"
