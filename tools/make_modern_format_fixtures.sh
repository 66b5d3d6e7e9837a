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

# Deeper samples with mid-tones (a gradient, not the quadrants' 0 and full values, which a sample
# taken down by the wrong shift still clamps to): 10- and 12-bit AVIF, 10-bit HEIF (Debian's x265
# has no 12-bit build). Their expected pixels are avifdec's 16-bit output, rounded to 8 bits.
convert -size 48x32 gradient:'#203040-#c0a080' -depth 16 PNG48:gradient16.png
reference16() {  # reference16 FILE EXPECTED: avifdec at 16 bits (grey expanded from limited range)
  avifdec -d 16 -u nearest "$1" ref.png >/dev/null
  convert ref.png -depth 8 PNG32:"$2"
}
avifenc -s 8 -d 10 -y 444 --min 0 --max 10 gradient16.png "$out/avif-10bit-midtones.avif" >/dev/null 2>&1
reference16 "$out/avif-10bit-midtones.avif" "$expected/avif-10bit-midtones.png"
avifenc -s 8 -d 12 -y 444 --min 0 --max 10 gradient16.png "$out/avif-12bit-midtones.avif" >/dev/null 2>&1
reference16 "$out/avif-12bit-midtones.avif" "$expected/avif-12bit-midtones.png"
make heic-10bit-midtones.heic heif-enc -b 10 -q 95 -p chroma=444 gradient16.png -o "$out/heic-10bit-midtones.heic"

# HEVC in limited range said only by the stream's VUI, as cameras write it: heif-enc writes the
# range into the VUI and, with no other colour option, no nclx box.
heif-enc -q 90 -p chroma=444 --full_range_flag 0 quad.png -o "$out/heic-limited-range-video.heic" >/dev/null 2>&1
! grep -q colr "$out/heic-limited-range-video.heic"
reference "$out/heic-limited-range-video.heic" "$expected/heic-limited-range-video.png"

# Grey in limited range; a crop (clap) of a 64 x 48 picture; an image sequence, whose first frame
# is shown.
convert -size 48x32 gradient:'#303030-#d0d0d0' -colorspace Gray PNG24:grey-gradient.png
avifenc -s 8 -y 400 -r limited --min 0 --max 10 grey-gradient.png "$out/avif-grey-limited-range.avif" >/dev/null 2>&1
reference16 "$out/avif-grey-limited-range.avif" "$expected/avif-grey-limited-range.png"
convert quad.png -scale 64x48! PNG24:quad-64.png
avifenc -s 8 -y 444 --min 0 --max 10 --crop 8,4,40,30 quad-64.png "$out/avif-clap-crop.avif" >/dev/null 2>&1
heif-convert "$out/avif-clap-crop.avif" ref.png >/dev/null
convert ref.png -depth 8 PNG32:"$expected/avif-clap-crop.png"
# avif-sequence.avifs is a sequence alone (brand avis, no still image, which libheif 1.15 then
# cannot open: it is read through libavif), not made here: avifenc adds a still image.
reference16 "$out/avif-sequence.avifs" "$expected/avif-sequence.png"

# HDR: the gradient's values taken as PQ and as HLG samples in BT.2020. The expected pixels are
# avifdec's samples mapped to SDR here by the rule the decoders follow (203 cd/m² white, HLG's
# reference OOTF at 1000 cd/m², BT.2020 to sRGB, the sRGB curve, clipped).
hdr_reference() {  # hdr_reference FILE pq|hlg EXPECTED (BT.2020 samples, 16 bits from the tool)
  convert ref.png -depth 16 -endian MSB rgb:hdr.rgb
  python3 - "$2" hdr.rgb hdr-srgb.rgb <<'PY'
import math, struct, sys
pq = sys.argv[1] == "pq"
def pq_eotf(e):
    m1, m2 = 2610 / 16384, 2523 / 4096 * 128
    c1, c2, c3 = 3424 / 4096, 2413 / 4096 * 32, 2392 / 4096 * 32
    p = max(e, 0) ** (1 / m2)
    return 10000 * (max(p - c1, 0) / (c2 - c3 * p)) ** (1 / m1)
def hlg_inverse(e):
    a = 0.17883277; b = 1 - 4 * a; c = 0.5 - a * math.log(4 * a)
    return e * e / 3 if e <= 0.5 else (math.exp((e - c) / a) + b) / 12
# BT.2020 to BT.709/sRGB in linear light (both D65), and BT.2020's luminance row.
M = [[1.6605, -0.5876, -0.0728], [-0.1246, 1.1329, -0.0083], [-0.0182, -0.1006, 1.1187]]
Y = [0.2627, 0.6780, 0.0593]
def encode(l):
    l = min(1.0, max(0.0, l))
    return round(255 * (12.92 * l if l <= 0.0031308 else 1.055 * l ** (1 / 2.4) - 0.055))
data = open(sys.argv[2], "rb").read()
out = bytearray()
for i in range(0, len(data), 6):
    rgb = [v / 65535 for v in struct.unpack(">3H", data[i:i + 6])]
    if pq:
        rgb = [pq_eotf(v) / 203 for v in rgb]
    else:
        rgb = [hlg_inverse(v) for v in rgb]
        ys = sum(Y[k] * rgb[k] for k in range(3))
        gain = 1000 * ys ** 0.2 / 203 if ys > 0 else 0
        rgb = [v * gain for v in rgb]
    out += bytes(encode(sum(M[r][k] * rgb[k] for k in range(3))) for r in range(3))
open(sys.argv[3], "wb").write(out)
PY
  convert -size "$(identify -format %wx%h ref.png)" -depth 8 rgb:hdr-srgb.rgb PNG32:"$3"
}
for transfer in pq:16 hlg:18; do
  name="avif-${transfer%%:*}-hdr.avif"
  avifenc -s 8 -d 10 -y 444 --min 0 --max 4 --cicp "9/${transfer##*:}/9" gradient16.png "$out/$name" >/dev/null 2>&1
  avifdec -d 16 --ignore-icc "$out/$name" ref.png >/dev/null
  hdr_reference "$out/$name" "${transfer%%:*}" "$expected/${name%.avif}.png"
done

# WebP with EXIF orientations 5 (transposed), 7 (transversed) and 8 (turned a quarter
# anticlockwise): the same pixels as orientation 6's fixture.
for orientation in 5 7 8; do
  python3 - "$orientation" <<'PY'
import struct, sys
value = int(sys.argv[1])
entry = struct.pack("<HHIHH", 0x0112, 3, 1, value, 0)
open("orientation.exif", "wb").write(b"II*\0" + struct.pack("<I", 8) + struct.pack("<H", 1) + entry + struct.pack("<I", 0))
PY
  webpmux -set exif orientation.exif plain.webp -o "$out/webp-exif-orientation-$orientation.webp"
done
convert quad.png -transpose -depth 8 PNG32:"$expected/webp-exif-orientation-5.png"
convert quad.png -transverse -depth 8 PNG32:"$expected/webp-exif-orientation-7.png"
convert quad.png -rotate 270 -depth 8 PNG32:"$expected/webp-exif-orientation-8.png"

# JPEG XL with premultiplied (associated) alpha, lossless: shown with the colours it was made from.
quadrants '#ff000080' '#00ff0080' '#0000ff80' '#ffff0080' PNG32:quad-half.png
cjxl -d 0 --premultiply=1 quad-half.png "$out/jxl-premultiplied-alpha.jxl" >/dev/null 2>&1
convert quad-half.png -depth 8 PNG32:"$expected/jxl-premultiplied-alpha.png"
# A PQ grey gradient from libjxl's test data (github.com/libjxl/testdata, jxl/pq_gradient.jxl,
# CC BY 4.0), mapped to SDR by the same rule: the tools' folder keeps no copy, so it is taken from
# the committed fixture.
djxl "$out/jxl-pq-gradient.jxl" grey.png --bits_per_sample=16 >/dev/null 2>&1
convert grey.png -type TrueColor -depth 16 ref.png
hdr_reference "$out/jxl-pq-gradient.jxl" pq "$expected/jxl-pq-gradient.png"
