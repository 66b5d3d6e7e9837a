#!/usr/bin/env bash
# Makes the small pictures in tests/data/imageio that the decoder tests read.
# Needs ImageMagick's convert, opj_compress (libopenjp2-tools) and python3; these are developer
# tools only, the tests read the committed files.
#
# Every picture shows one of these 16 x 12 patterns, quadrants of 8 x 6 pixels:
#   quad        red #ff0000 | green #00ff00 / blue #0000ff | yellow #ffff00, opaque
#   quad-alpha  as quad, but the green quadrant has alpha 128 and the blue one alpha 0
#   quad-hole   as quad, but the blue quadrant is fully transparent
#   grey        0x00 | 0x55 / 0xaa | 0xff
#   grey-alpha  as grey, with the alpha of quad-alpha
# Pictures with 16-bit or 12-bit samples hold values whose low byte differs from the high byte,
# so a decoder that keeps the wrong byte shows up.
set -euo pipefail

out="$(cd "$(dirname "$0")/.." && pwd)/tests/data/imageio"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

quadrants() {  # quadrants TL TR BL BR OUTPUT
  convert -size 8x6 "xc:$1" "xc:$2" +append \( -size 8x6 "xc:$3" "xc:$4" +append \) -append -strip "$5"
}
quadrants '#ff0000' '#00ff00' '#0000ff' '#ffff00' quad.png
quadrants '#ff0000' '#00ff0080' '#0000ff00' '#ffff00' quad-alpha.png
quadrants '#ff0000' '#00ff00' '#0000ff00' '#ffff00' quad-hole.png
quadrants '#000000' '#555555' '#aaaaaa' '#ffffff' grey-rgb.png
quadrants '#000000' '#55555580' '#aaaaaa00' '#ffffff' grey-alpha-rgb.png
convert grey-rgb.png -colorspace Gray -strip grey.png
convert grey-alpha-rgb.png -colorspace Gray -strip grey-alpha.png

# JPEG: no chroma subsampling for the small ones, so the quadrant colours stay close.
convert quad.png -quality 95 -sampling-factor 1x1 "$out/jpeg-rgb.jpg"
convert grey.png -quality 95 "$out/jpeg-grey.jpg"
convert quad.png -colorspace CMYK -quality 95 -sampling-factor 1x1 "$out/jpeg-cmyk.jpg"  # Adobe, inverted
convert quad.png -interlace JPEG -quality 95 "$out/jpeg-progressive.jpg"                 # 4:2:0
convert quad.png -scale '1600x1200!' -quality 75 "$out/jpeg-1600x1200.jpg"               # flat, small

# PNG (-strip: no gamma chunk, no dates, so the files stay the same from run to run)
convert quad.png -strip PNG24:"$out/png-rgb.png"
convert quad-alpha.png -strip PNG32:"$out/png-rgba.png"
convert quad.png -strip PNG8:"$out/png-palette.png"
convert quad-hole.png -strip PNG8:"$out/png-palette-trns.png"
convert grey.png -strip -define png:color-type=0 -define png:bit-depth=8 "$out/png-grey.png"
convert grey-alpha.png -strip -define png:color-type=4 -define png:bit-depth=8 "$out/png-grey-alpha.png"
convert quad-alpha.png -strip -interlace PNG PNG32:"$out/png-rgba-interlaced.png"

# Files whose exact bytes matter are written by hand.
python3 - "$out" <<'PY'
import struct, sys, zlib

out = sys.argv[1]
W, H = 16, 12
QUAD = [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 0, 255)]
QUAD_ALPHA = [(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 255, 0), (255, 255, 0, 255)]
GREY = [0x00, 0x55, 0xaa, 0xff]

def quadrant(x, y, w=W, h=H):
    return (1 if x >= w // 2 else 0) + (2 if y >= h // 2 else 0)

def wide(v8):
    # A 16-bit sample whose high byte and rounded 8-bit value are v8 but whose low byte is not.
    return 0xffc3 if v8 == 255 else v8 * 257 + 60

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

def png(name, width, height, depth, colour_type, rows):
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))
    if rows is not None:
        data += chunk(b"IDAT", zlib.compress(b"".join(b"\0" + r for r in rows)))
    data += chunk(b"IEND", b"")
    open(f"{out}/{name}", "wb").write(data)

rgb16 = [b"".join(struct.pack(">HHH", *map(wide, QUAD[quadrant(x, y)][:3])) for x in range(W)) for y in range(H)]
png("png-rgb16.png", W, H, 16, 2, rgb16)
rgba16 = [b"".join(struct.pack(">HHHH", *map(wide, QUAD_ALPHA[quadrant(x, y)])) for x in range(W)) for y in range(H)]
png("png-rgba16.png", W, H, 16, 6, rgba16)
# Only a header: a picture of 10^10 pixels in 57 bytes (with an empty IDAT so libpng gets that far).
big = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 100000, 100000, 8, 6, 0, 0, 0))
open(f"{out}/png-100000x100000.png", "wb").write(big + chunk(b"IDAT", b"") + chunk(b"IEND", b""))

# Raw planes for opj_compress (big-endian samples when deeper than 8 bits).
open("rgb16.raw", "wb").write(b"".join(
    struct.pack(">H", wide(QUAD[quadrant(x, y)][c])) for c in range(3) for y in range(H) for x in range(W)))
# 12-bit signed grey: -2048, -683, 682, 2047 scale to 0x00, 0x55, 0xaa, 0xff.
open("grey12s.raw", "wb").write(b"".join(
    struct.pack(">h", [-2048, -683, 682, 2047][quadrant(x, y)]) for y in range(H) for x in range(W)))
# YCbCr (full-range BT.601, as sYCC) with Cb and Cr at half resolution in both directions.
def ycc(r, g, b):
    y = 0.299 * r + 0.587 * g + 0.114 * b
    return [round(y), round(128 - 0.168736 * r - 0.331264 * g + 0.5 * b), round(128 + 0.5 * r - 0.418688 * g - 0.081312 * b)]
planes = [bytes(max(0, min(255, ycc(*QUAD[quadrant(x, y)][:3])[0])) for y in range(H) for x in range(W))]
for c in (1, 2):
    planes.append(bytes(max(0, min(255, ycc(*QUAD[quadrant(x, y, W // 2, H // 2)][:3])[c]))
                        for y in range(H // 2) for x in range(W // 2)))
open("ycc420.raw", "wb").write(b"".join(planes))
PY

# JPEG 2000 (lossless; two resolution levels are all a 16 x 12 picture has room for)
opj() { opj_compress -n 2 "$@" >/dev/null; }
opj -i quad.png -o "$out/jp2-rgb.jp2"
opj -i quad.png -o "$out/j2k-rgb.j2k"
# No gAMA chunk in its input: opj_compress would apply it to the samples.
convert grey.png -strip -define png:color-type=0 -define png:bit-depth=8 grey8.png
opj -i grey8.png -o "$out/jp2-grey.jp2"
opj -i quad-alpha.png -o "$out/jp2-rgba.jp2"
opj -i rgb16.raw -F 16,12,3,16,u -o "$out/jp2-rgb16.jp2"
opj -i grey12s.raw -F 16,12,1,12,s -o "$out/j2k-grey12-signed.j2k"
# Every component at half resolution: the picture is 31 x 23 and each sample covers 2 x 2 pixels.
opj -i quad.png -s 2,2 -o "$out/jp2-subsampled.jp2"
# 4:2:0 YCbCr; opj_compress labels three components sRGB, so the colour box is changed to sYCC (18).
opj -i ycc420.raw -F 16,12,3,8,u@1x1:2x2:2x2 -mct 0 -o ycc420.jp2
python3 - ycc420.jp2 "$out/jp2-sycc420.jp2" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
at = data.index(b"colr")
assert data[at + 4] == 1, "expected an enumerated colour space"
data[at + 7:at + 11] = (18).to_bytes(4, "big")
open(sys.argv[2], "wb").write(data)
PY

# TGA: ImageMagick picks the type from the colours, -type and -compress. ImageMagick 6 writes the
# rows in the order it holds them but marks the file bottom-up (origin at the lower left), so
# -flip is what makes the pattern stand upright; -orient TopLeft writes a top-down file instead.
convert quad.png -flip -type Palette "$out/tga-type1.tga"
convert quad.png -flip -type TrueColor "$out/tga-type2.tga"
convert grey.png -flip -type Grayscale "$out/tga-type3.tga"
convert quad.png -flip -type Palette -compress RLE "$out/tga-type9.tga"
convert quad.png -flip -type TrueColor -compress RLE "$out/tga-type10.tga"
convert grey.png -flip -type Grayscale -compress RLE "$out/tga-type11.tga"
convert quad.png -type TrueColor -orient TopLeft "$out/tga-topdown.tga"
convert quad-alpha.png -flip -type TrueColorAlpha "$out/tga-rgba.tga"

# TIFF
convert quad.png -type TrueColor -compress LZW "$out/tiff-rgb.tif"
convert quad-alpha.png -type TrueColorAlpha -compress Zip "$out/tiff-rgba.tif"
convert quad.png -type TrueColor -define tiff:endian=msb "$out/tiff-bigendian.tif"

# GIF
convert quad-hole.png "$out/gif-transparent.gif"
convert quad.png -interlace GIF "$out/gif-interlaced.gif"
convert -size 8x6 'xc:#00ff00' -repage 16x12+4+3 "$out/gif-offset.gif"  # frame inside a larger screen
# A logical screen of 8 x 6 holding a 16 x 12 frame: the screen size bytes are changed by hand.
convert quad.png "$work/frame.gif"
python3 - "$work/frame.gif" "$out/gif-frame-larger.gif" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
data[6:10] = struct.pack("<HH", 8, 6)
open(sys.argv[2], "wb").write(data)
PY

# BMP and ICO
convert quad.png -type TrueColor "$out/bmp-rgb.bmp"
convert quad-alpha.png -type TrueColorAlpha "$out/bmp-rgba.bmp"
convert quad.png -type Palette "$out/bmp-palette.bmp"
convert quad-alpha.png "$out/ico-alpha.ico"
# An icon whose image is a PNG, as large icons are stored.
python3 - "$out/png-rgba.png" "$out/ico-png.ico" <<'PY'
import struct, sys
png = open(sys.argv[1], "rb").read()
entry = struct.pack("<BBBBHHII", 16, 12, 0, 0, 1, 32, len(png), 6 + 16)
open(sys.argv[2], "wb").write(struct.pack("<HHH", 0, 1, 1) + entry + png)
PY

ls -l "$out"
