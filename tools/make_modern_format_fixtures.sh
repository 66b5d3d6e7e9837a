#!/usr/bin/env bash
# Makes the small HEIF, AVIF, WebP and JPEG XL pictures in tests/data/imageio with Debian's own
# encoders, and beside each, in tests/data/imageio/expected/, the pixels it must decode to: the
# output of Debian's reference decoder for that format (heif-convert, avifdec, dwebp, djxl), with
# what those tools leave undone done here -- an AVIF's irot/imir applied, a colour profile
# converted into sRGB -- by ImageMagick. The tests compare within 2 levels, so the files stay valid
# across small changes of the decoders.
# Needs libheif-examples, libavif-bin, webp, libjxl-tools and imagemagick (developer tools only; the
# tests read the committed files). The pictures show the patterns of make_imageio_fixtures.sh at
# 32 x 24 (quadrants of 16 x 12), so lossy codecs keep each quadrant's colour in its middle.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/tests/data/imageio"
expected="$out/expected"
profiles="$root/tests/data/profiles"
mkdir -p "$out" "$expected"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

quadrants() {  # quadrants TL TR BL BR OUTPUT
  convert -size 16x12 "xc:$1" "xc:$2" +append \( -size 16x12 "xc:$3" "xc:$4" +append \) -append -strip "$5"
}
quadrants '#ff0000' '#00ff00' '#0000ff' '#ffff00' PNG24:quad.png
quadrants '#ff0000' '#00ff0080' '#0000ff00' '#ffff00' PNG32:quad-alpha.png
# The same colours stored in Adobe RGB with its profile: shown in sRGB they are the quad colours,
# within what the smaller gamut keeps.
convert quad.png -profile "$profiles/sRGB.icc" -profile "$profiles/compatibleWithAdobeRGB1998.icc" quad-adobe.png

# The reference decode of $1 into $2 (a PNG of 8-bit RGBA), by its format's own tool.
reference() {
  case "$1" in
    *.heic) heif-convert "$1" ref.png >/dev/null ;;
    *.avif) avifdec "$1" ref.png >/dev/null ;;
    *.webp) dwebp -quiet "$1" -o ref.png ;;
    *.jxl) djxl "$1" ref.png >/dev/null 2>&1 ;;
  esac
  convert ref.png -depth 8 PNG32:"$2"
}

# make NAME COMMAND...: runs the encoder (which writes $out/NAME), then stores the reference pixels.
make() {
  local name="$1"
  shift
  "$@" >/dev/null 2>&1
  reference "$out/$name" "$expected/${name%.*}.png"
}

# HEIF (HEVC through x265)
make heic-rgb.heic heif-enc -q 90 -p chroma=444 quad.png -o "$out/heic-rgb.heic"
make heic-rgba.heic heif-enc -q 90 -p chroma=444 quad-alpha.png -o "$out/heic-rgba.heic"
make heic-420.heic heif-enc -q 80 quad.png -o "$out/heic-420.heic"
# Display P3 primaries given as nclx code points, not as a profile: converted into sRGB. Muted
# colours, which sRGB can show; the conversion is computed here from the P3 and sRGB primaries
# (both D65, the sRGB curve), independently of LittleCMS.
quadrants '#c08040' '#40c080' '#8040c0' '#808080' PNG24:muted.png
avifenc -s 8 -y 444 --min 0 --max 10 --cicp 12/13/6 muted.png "$out/avif-nclx-p3.avif" >/dev/null 2>&1
avifdec "$out/avif-nclx-p3.avif" ref.png >/dev/null
convert ref.png -depth 8 rgba:p3.rgba
python3 - <<'PY'
def linear(v):
    v /= 255.0
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
def encoded(v):
    v = min(1.0, max(0.0, v))
    v = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return int(round(v * 255))
# Display P3 to sRGB, linear light, both with the D65 white.
M = [[1.2249, -0.2247, 0.0], [-0.0420, 1.0419, 0.0], [-0.0197, -0.0786, 1.0979]]
data = bytearray(open("p3.rgba", "rb").read())
for i in range(0, len(data), 4):
    rgb = [linear(c) for c in data[i:i + 3]]
    data[i:i + 3] = bytes(encoded(sum(M[r][k] * rgb[k] for k in range(3))) for r in range(3))
open("srgb.rgba", "wb").write(data)
PY
convert -size 32x24 -depth 8 rgba:srgb.rgba PNG32:"$expected/avif-nclx-p3.png"
# With a 16-pixel thumbnail, which a thumbnail-sized decode takes instead of the picture.
make heic-thumbnail.heic heif-enc -q 90 -p chroma=444 -t 16 quad.png -o "$out/heic-thumbnail.heic"

# AVIF (AV1 through aom)
make avif-rgb.avif avifenc -s 8 -y 444 --min 0 --max 10 quad.png "$out/avif-rgb.avif"
make avif-rgba.avif avifenc -s 8 -y 444 --min 0 --max 10 quad-alpha.png "$out/avif-rgba.avif"
make avif-lossless.avif avifenc -s 8 -l quad.png "$out/avif-lossless.avif"
# Turned a quarter anticlockwise (irot 1) and mirrored left to right (imir 1), 10-bit 4:2:0:
# avifdec leaves both undone, so they are done on its output (-rotate turns clockwise).
avifenc -s 8 -d 10 -y 420 --min 0 --max 10 --irot 1 quad.png "$out/avif-10bit-turned.avif" >/dev/null 2>&1
avifdec "$out/avif-10bit-turned.avif" ref.png >/dev/null
convert ref.png -rotate -90 -depth 8 PNG32:"$expected/avif-10bit-turned.png"
avifenc -s 8 -y 444 --min 0 --max 10 --imir 1 quad.png "$out/avif-mirrored.avif" >/dev/null 2>&1
avifdec "$out/avif-mirrored.avif" ref.png >/dev/null
convert ref.png -flop -depth 8 PNG32:"$expected/avif-mirrored.png"
# An Adobe RGB profile: avifdec keeps it in its PNG, ImageMagick converts it into sRGB.
avifenc -s 8 -y 444 --min 0 --max 10 --icc "$profiles/compatibleWithAdobeRGB1998.icc" quad-adobe.png "$out/avif-icc.avif" >/dev/null 2>&1
avifdec "$out/avif-icc.avif" ref.png >/dev/null
convert ref.png -profile "$profiles/sRGB.icc" -depth 8 PNG32:"$expected/avif-icc.png"
# The other sample layouts and matrices of our AV1 conversion: 4:2:0 in limited range with the
# BT.709 matrix, a grey (4:0:0) picture, and a 10-bit grid of four 64 x 64 tiles (the smallest
# tiles AVIF allows), each one quadrant's colour.
# avifdec (libyuv) shows that one up to 12 levels off the colours encoded, heif-convert (libheif's
# own AV1 decoding and conversion) within 1: the expected pixels are heif-convert's.
avifenc -s 8 -y 420 -r limited --cicp 1/13/1 --min 0 --max 10 quad.png "$out/avif-420-limited-709.avif" >/dev/null 2>&1
heif-convert "$out/avif-420-limited-709.avif" ref.png >/dev/null
convert ref.png -depth 8 PNG32:"$expected/avif-420-limited-709.png"
convert quad.png -colorspace Gray PNG24:grey.png
make avif-grey.avif avifenc -s 8 -y 400 --min 0 --max 10 grey.png "$out/avif-grey.avif"
convert quad.png -scale 128x128! PNG24:quad-128.png
make avif-grid-10bit.avif avifenc -s 8 -d 10 -y 444 --min 0 --max 10 -g 2x2 quad-128.png "$out/avif-grid-10bit.avif"
# The YCgCo matrix, which our AV1 decoder leaves to libheif to convert.
make avif-ycgco.avif avifenc -s 8 -y 444 --min 0 --max 10 --cicp 1/13/8 quad.png "$out/avif-ycgco.avif"
# Pictures of a million pixels, which are decoded and converted on several threads.
convert quad.png -scale 1024x1024! PNG24:quad-1024.png
make avif-million.avif avifenc -s 8 -y 444 --min 0 --max 10 quad-1024.png "$out/avif-million.avif"
make heic-million.heic heif-enc -q 90 quad-1024.png -o "$out/heic-million.heic"

# WebP
make webp-lossy.webp cwebp -quiet -q 90 quad.png -o "$out/webp-lossy.webp"
make webp-lossless.webp cwebp -quiet -lossless quad.png -o "$out/webp-lossless.webp"
make webp-alpha.webp cwebp -quiet -q 90 -alpha_q 100 -exact quad-alpha.png -o "$out/webp-alpha.webp"
# Two frames: the first shows the quad pattern, the second is all white.
convert -size 32x24 xc:white PNG24:white.png
img2webp -lossless quad.png -d 100 white.png -o "$out/webp-animated.webp" >/dev/null
convert quad.png -depth 8 PNG32:"$expected/webp-animated.png"
# The Adobe RGB profile as an ICCP chunk: dwebp drops it, ImageMagick converts.
cwebp -quiet -lossless -metadata icc quad-adobe.png -o "$out/webp-icc.webp"
dwebp -quiet "$out/webp-icc.webp" -o ref.png
convert ref.png -profile "$profiles/compatibleWithAdobeRGB1998.icc" -profile "$profiles/sRGB.icc" -depth 8 PNG32:"$expected/webp-icc.png"
# An EXIF chunk (a bare TIFF header, as writers store it) with orientation 6: turned a quarter
# clockwise when shown.
python3 - <<'PY'
import struct
entry = struct.pack("<HHIHH", 0x0112, 3, 1, 6, 0)
open("orientation6.exif", "wb").write(b"II*\0" + struct.pack("<I", 8) + struct.pack("<H", 1) + entry + struct.pack("<I", 0))
PY
cwebp -quiet -lossless quad.png -o plain.webp
webpmux -set exif orientation6.exif plain.webp -o "$out/webp-exif-orientation-6.webp"
convert quad.png -rotate 90 -depth 8 PNG32:"$expected/webp-exif-orientation-6.png"

# JPEG XL
make jxl-lossless.jxl cjxl -d 0 quad.png "$out/jxl-lossless.jxl"
make jxl-lossy.jxl cjxl -d 1 quad.png "$out/jxl-lossy.jxl"
make jxl-alpha.jxl cjxl -d 0 quad-alpha.png "$out/jxl-alpha.jxl"
# Lossless with the Adobe RGB profile kept: djxl writes the stored values, ImageMagick converts.
cjxl -d 0 quad-adobe.png "$out/jxl-icc.jxl" >/dev/null 2>&1
djxl "$out/jxl-icc.jxl" ref.png >/dev/null 2>&1
convert ref.png -profile "$profiles/compatibleWithAdobeRGB1998.icc" -profile "$profiles/sRGB.icc" -depth 8 PNG32:"$expected/jxl-icc.png"
