#!/usr/bin/env python3
"""Makes the hostile pictures in tests/data/hostile: damaged, truncated and malicious files, each
named for what it exercises. tests/hostile/test_hostile_corpus.cpp runs every one of them through
the decoders and says, file by file, how each must end.

Python 3 only, no extra modules. Files cut short are cut from the pictures in tests/data/imageio;
everything else is written byte by byte here. Files named fuzz-* come from fuzzing and are
committed by hand; this script leaves them alone. Run it again after changing it:

    tools/make_hostile_corpus.py
"""
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FIXTURES = os.path.join(ROOT, "tests", "data", "imageio")
OUT = os.path.join(ROOT, "tests", "data", "hostile")

corpus = {}


def add(name, data):
    assert name not in corpus, name
    corpus[name] = bytes(data)


def fixture(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()


def le16(v):
    return struct.pack("<H", v & 0xFFFF)


def le32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def be16(v):
    return struct.pack(">H", v & 0xFFFF)


def be32(v):
    return struct.pack(">I", v & 0xFFFFFFFF)


def patch(data, at, value):
    return data[:at] + value + data[at + len(value):]


# --- Files cut short ---------------------------------------------------------------------------
# Inside the header, in the middle of the pixel data, and one byte before the end.

CUTS = [
    "jpeg-rgb.jpg", "jpeg-progressive.jpg", "jpeg-cmyk.jpg",
    "png-rgb.png", "png-rgba-interlaced.png", "png-palette.png",
    "jp2-rgb.jp2", "j2k-rgb.j2k",
    "tga-type2.tga", "tga-type10.tga", "tga-type1.tga",
    "tiff-rgb.tif", "tiff-bigendian.tif",
    "gif-interlaced.gif", "gif-transparent.gif",
    "bmp-rgb.bmp", "bmp-palette.bmp",
    "ico-alpha.ico", "ico-png.ico",
    "heic-rgb.heic", "avif-10bit-turned.avif",
    "webp-lossy.webp", "webp-lossless.webp", "webp-animated.webp",
    "jxl-lossy.jxl", "jxl-lossless.jxl",
]
for name in CUTS:
    data = fixture(name)
    stem, ext = os.path.splitext(name)
    for at in sorted({20, len(data) // 2, len(data) - 1}):
        add(f"cut-{stem}-at-{at}{ext}", data[:at])


# --- BMP ---------------------------------------------------------------------------------------

def bmp(width, height, bpp, pixels, compression=0, palette=b"", colours_used=0, masks=b"",
        pixel_offset=None, info_size=40):
    """A BMP with a BITMAPINFOHEADER; `masks` follow the header for BITFIELDS."""
    info = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bpp, compression, len(pixels),
                       2835, 2835, colours_used, 0)
    offset = 14 + 40 + len(masks) + len(palette) if pixel_offset is None else pixel_offset
    head = b"BM" + le32(offset + len(pixels)) + le32(0) + le32(offset)
    body = info + masks + palette
    return head + body + b"\0" * max(0, offset - 14 - len(body)) + pixels


def grey_palette(n):
    return b"".join(bytes([i * 255 // max(n - 1, 1)] * 3 + [0]) for i in range(n))


def rows8(width, height, index):
    stride = (width + 3) // 4 * 4
    return b"".join(bytes([index(x, y) for x in range(width)]).ljust(stride, b"\0") for y in range(height))


def rows24(width, height):
    stride = (width * 3 + 3) // 4 * 4
    return b"".join(bytes(v for x in range(width) for v in (x * 16, y * 20, 128)).ljust(stride, b"\0")
                    for y in range(height))


add("bmp-height-zero.bmp", bmp(16, 0, 24, b""))
add("bmp-height-negative-is-top-down.bmp", bmp(16, -12, 24, rows24(16, 12)))
add("bmp-height-int-min.bmp", bmp(16, -2**31, 24, rows24(16, 12)))
add("bmp-width-negative.bmp", bmp(-16, 12, 24, rows24(16, 12)))
add("bmp-width-int-min.bmp", bmp(-2**31, 12, 24, rows24(16, 12)))
add("bmp-header-promises-more-rows.bmp", bmp(16, 4000, 24, rows24(16, 12)))
add("bmp-pixel-offset-past-end.bmp", bmp(16, 12, 24, rows24(16, 12), pixel_offset=0x7FFFFFF0)[:700])
add("bmp-info-size-huge.bmp", bmp(16, 12, 24, rows24(16, 12), info_size=0xFFFFFFF0))
add("bmp-bits-per-pixel-zero.bmp", bmp(16, 12, 0, rows24(16, 12)))
add("bmp-bits-per-pixel-7.bmp", bmp(16, 12, 7, rows24(16, 12)))
# Indexes 4..255 with a palette of 4 colours.
add("bmp-palette-index-past-palette.bmp",
    bmp(16, 12, 8, rows8(16, 12, lambda x, y: (x * 16 + y) & 0xFF), palette=grey_palette(4), colours_used=4))
add("bmp-colours-used-huge.bmp",
    bmp(16, 12, 8, rows8(16, 12, lambda x, y: 1), palette=grey_palette(4), colours_used=0x7FFFFFFF))
# BITFIELDS masks: all ones in every channel, none at all, and overlapping ones.
pixels32 = b"".join(struct.pack("<I", (x * 0x01020304 + y * 0x10101010) & 0xFFFFFFFF) for y in range(12) for x in range(16))
add("bmp-bitfields-all-ones-mask.bmp", bmp(16, 12, 32, pixels32, compression=3, masks=le32(~0) * 3))
add("bmp-bitfields-zero-masks.bmp", bmp(16, 12, 32, pixels32, compression=3, masks=le32(0) * 3))
add("bmp-bitfields-16bit-all-ones-mask.bmp",
    bmp(16, 12, 16, b"\xff\xff" * 16 * 12, compression=3, masks=le32(0xFFFF) * 3))

# RLE8: (count, index) runs; escapes 0,0 end of line; 0,1 end of picture; 0,2,dx,dy delta.
# Colour 0 is green (B, G, R = 10, 200, 30), so the pixels no run reaches can be told from black.
pal16 = bytes([10, 200, 30, 0]) + grey_palette(16)[4:]
add("bmp-rle8-run-past-row.bmp", bmp(16, 12, 8, bytes([255, 3]) * 12 + b"\0\1", compression=1,
                                     palette=pal16, colours_used=16))
add("bmp-rle8-run-past-picture.bmp", bmp(16, 12, 8, bytes([255, 5]) * 200 + b"\0\1", compression=1,
                                         palette=pal16, colours_used=16))
add("bmp-rle8-literal-past-row.bmp", bmp(16, 12, 8, b"\0\xfe" + bytes(range(254)) + b"\0\1", compression=1,
                                         palette=pal16, colours_used=16))
add("bmp-rle8-delta-past-picture.bmp", bmp(16, 12, 8, b"\x04\x02" + b"\0\2\xff\xff" * 4 + b"\x04\x03\0\1",
                                           compression=1, palette=pal16, colours_used=16))
add("bmp-rle8-no-end-marker.bmp", bmp(16, 12, 8, bytes([16, 7]) * 3, compression=1, palette=pal16,
                                      colours_used=16))
add("bmp-rle8-index-past-palette.bmp", bmp(16, 12, 8, bytes([16, 200]) * 12 + b"\0\1", compression=1,
                                           palette=grey_palette(2), colours_used=2))
add("bmp-rle4-run-past-row.bmp", bmp(16, 12, 4, bytes([255, 0x37]) * 12 + b"\0\1", compression=2,
                                     palette=pal16, colours_used=16))
add("bmp-rle4-literal-past-picture.bmp", bmp(16, 12, 4, (b"\0\xff" + bytes(128)) * 30 + b"\0\1",
                                             compression=2, palette=pal16, colours_used=16))
add("bmp-rle8-with-24-bit-pixels.bmp", bmp(16, 12, 24, bytes([16, 1]) * 12 + b"\0\1", compression=1))


# --- TGA ---------------------------------------------------------------------------------------

def tga(image_type, width, height, bits, data, cmap=None, descriptor=0x20, map_first=0):
    """cmap: (entry bits, entries bytes, number of entries)."""
    if cmap:
        entry_bits, entries, count = cmap
        head = bytes([0, 1, image_type]) + le16(map_first) + le16(count) + bytes([entry_bits])
    else:
        entries = b""
        head = bytes([0, 0, image_type]) + le16(0) + le16(0) + bytes([0])
    head += le16(0) + le16(0) + le16(width) + le16(height) + bytes([bits, descriptor])
    return head + entries + data


bgr = lambda i: bytes([i * 40 & 0xFF, i * 90 & 0xFF, i * 20 & 0xFF])
# 16 x 4 pictures. A run packet of 24 pixels starting at pixel 8 crosses from row 0 into row 1.
add("tga-rle-packet-crosses-rows.tga",
    tga(10, 16, 4, 24, bytes([0x87]) + bgr(1) + bytes([0x80 | 23]) + bgr(2) + bytes([0x80 | 31]) + bgr(3)))
add("tga-rle-packet-past-end.tga", tga(10, 16, 4, 24, bytes([0xFF]) + bgr(4)))
add("tga-rle-raw-packet-past-end.tga", tga(10, 16, 4, 24, bytes([0x7F]) + bgr(5) * 128))
add("tga-rle-data-ends-early.tga", tga(10, 16, 4, 24, bytes([0x8F]) + bgr(6) + bytes([0x8F])))
cmap4 = (24, b"".join(bgr(i) for i in range(4)), 4)
add("tga-colour-map-index-out-of-range.tga", tga(1, 16, 4, 8, bytes(range(60, 124)), cmap=cmap4))
add("tga-rle-colour-map-index-out-of-range.tga",
    tga(9, 16, 4, 8, bytes([0xBF, 200, 0xBF, 3]), cmap=cmap4))
add("tga-colour-map-16-bit-indexes-out-of-range.tga",
    tga(1, 16, 4, 16, b"".join(le16(i * 997) for i in range(64)), cmap=cmap4))
add("tga-colour-map-first-entry-not-zero.tga", tga(1, 16, 4, 8, bytes(64), cmap=cmap4, map_first=2))
add("tga-colour-map-cut-short.tga", tga(1, 16, 4, 8, b"", cmap=(24, bgr(1), 4)))
add("tga-height-zero.tga", tga(2, 16, 0, 24, bgr(1) * 16))
add("tga-65535x65535-no-data.tga", tga(2, 65535, 65535, 24, bgr(1) * 16))
add("tga-16384x16384-no-data.tga", tga(2, 16384, 16384, 24, bgr(1) * 16))
add("tga-rle-16384x16384-data-ends-early.tga", tga(10, 16384, 16384, 24, (bytes([0xFF]) + bgr(7)) * 64))


# --- ICO ---------------------------------------------------------------------------------------

def ico(images, count=None, entry_sizes=None):
    """images: list of (width byte, height byte, bytes); entry sizes may be forged."""
    n = len(images) if count is None else count
    out = b"\0\0\1\0" + le16(n)
    offset = 6 + 16 * len(images)
    blobs = b""
    for i, (w, h, blob) in enumerate(images):
        size = len(blob) if entry_sizes is None else entry_sizes[i]
        out += bytes([w, h, 0, 0]) + le16(1) + le16(32) + le32(size) + le32(offset + len(blobs))
        blobs += blob
    return out + blobs


def ico_bmp(width, height, bpp=32, info_height=None):
    """The BMP inside an icon: no file header, height doubled for the AND mask."""
    h2 = 2 * height if info_height is None else info_height
    xor = b"".join(struct.pack("<I", 0x80FF0000 | x << 8 | y) for y in range(height) for x in range(width))
    mask_stride = (width + 31) // 32 * 4
    info = struct.pack("<IiiHHIIiiII", 40, width, h2, 1, bpp, 0, 0, 0, 0, 0, 0)
    return info + xor + b"\0" * (mask_stride * height)


def png(width, height, depth, colour_type, raw_rows, extra_chunks=b"", interlace=0):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra_chunks
            + chunk(b"IDAT", zlib.compress(raw_rows)) + chunk(b"IEND", b""))


def chunk(kind, body, length=None):
    n = len(body) if length is None else length
    return be32(n) + kind + body + be32(zlib.crc32(kind + body))


def rgb_rows(width, height):
    """Raw PNG rows of 8-bit RGB, each behind filter byte 0."""
    return b"".join(b"\0" + bytes((x * 16 + c * 40 + y * 20) & 0xFF for x in range(width) for c in range(3))
                    for y in range(height))

small_png = png(16, 12, 8, 2, rgb_rows(16, 12))

add("ico-height-zero.ico", ico([(16, 0, ico_bmp(16, 12, info_height=0))]))
add("ico-bmp-height-negative.ico", ico([(16, 12, ico_bmp(16, 12, info_height=-24))]))
add("ico-bmp-height-int-min.ico", ico([(16, 12, ico_bmp(16, 12, info_height=-2**31))]))
add("ico-bmp-bits-per-pixel-99.ico", ico([(16, 12, ico_bmp(16, 12, bpp=99))]))
add("ico-bmp-claims-more-rows-than-its-data.ico", ico([(16, 12, ico_bmp(16, 12, info_height=2 * 200))]))
add("ico-bmp-claims-16384x16384.ico",
    ico([(0, 0, struct.pack("<IiiHHIIiiII", 40, 16384, 2 * 16384, 1, 32, 0, 0, 0, 0, 0, 0) + bytes(64))]))
# A two-colour bitmap declaring four palette colours (see fuzz-bmp-1-bit-declaring-4-colours.bmp).
add("ico-1-bit-with-a-palette-of-4.ico",
    ico([(16, 12, struct.pack("<IiiHHIIiiII", 40, 16, 24, 1, 1, 0, 0, 0, 0, 4, 0) + grey_palette(4)
          + b"\x55\xaa\0\0" * 12 + b"\0\0\0\0" * 12)]))
add("ico-embedded-png.ico", ico([(16, 12, small_png)]))
add("ico-embedded-png-100000x100000.ico",
    ico([(0, 0, fixture("png-100000x100000.png"))]))
add("ico-embedded-png-cut-short.ico", ico([(16, 12, small_png[:40])]))
add("ico-embedded-png-entry-size-too-small.ico", ico([(16, 12, small_png)], entry_sizes=[30]))
add("ico-directory-count-65535.ico", ico([(16, 12, ico_bmp(16, 12))], count=65535))
add("ico-entry-past-end.ico", ico([(16, 12, ico_bmp(16, 12))], entry_sizes=[0x7FFFFFFF]))
add("ico-entry-size-zero.ico", ico([(16, 12, ico_bmp(16, 12))], entry_sizes=[0]))


# --- PNG ---------------------------------------------------------------------------------------

add("png-1000001x1.png", png(1000001, 1, 8, 0, b"\0" + bytes(1000001)))
add("png-width-zero.png", png(0, 12, 8, 2, b""))
add("png-height-int-min.png", png(16, 2**31, 8, 2, rgb_rows(16, 12)))
add("png-16384x16384-no-data.png", png(16384, 16384, 8, 6, b"\0" * 100))
add("png-huge-ancillary-chunk.png",
    png(16, 12, 8, 2, rgb_rows(16, 12), extra_chunks=chunk(b"zzZz", b"x" * 64, length=0x7FFFFFF0)))
add("png-huge-text-chunk-inflates-to-32-mb.png",
    png(16, 12, 8, 2, rgb_rows(16, 12),
        extra_chunks=chunk(b"zTXt", b"Comment\0\0" + zlib.compress(b"A" * (32 << 20), 9))))
add("png-huge-icc-profile-inflates-to-32-mb.png",
    png(16, 12, 8, 2, rgb_rows(16, 12),
        extra_chunks=chunk(b"iCCP", b"icc\0\0" + zlib.compress(b"\0" * (32 << 20), 9))))
# One ancillary chunk claiming 1 GiB right after the header, nothing after it: 57 bytes.
for kind in [b"tEXt", b"zTXt", b"iTXt", b"pCAL", b"sCAL", b"sPLT", b"eXIf", b"iCCP"]:
    add(f"png-{kind.decode()}-chunk-claims-1-gib.png",
        b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 12, 8, 2, 0, 0, 0))
        + be32(1 << 30) + kind + b"Comment\0" + bytes(4) + b"\0\0\0\0")
add("png-palette-index-past-palette.png",
    png(16, 12, 8, 3, b"".join(b"\0" + bytes(range(y * 16, y * 16 + 16)) for y in range(12)),
        extra_chunks=chunk(b"PLTE", bytes([255, 0, 0, 0, 0, 255]))))
add("png-no-idat.png", png(16, 12, 8, 2, b"")[:-12 - 12 - len(zlib.compress(b""))] + chunk(b"IEND", b""))
add("png-bad-crc-in-idat.png", small_png[:-20] + b"\0\0\0\0" + small_png[-16:])
add("png-bad-bit-depth.png", png(16, 12, 7, 2, rgb_rows(16, 12)))
add("png-thousand-empty-idat-chunks.png",
    small_png[:33] + chunk(b"IDAT", b"") * 1000 + small_png[33:])


# --- JPEG --------------------------------------------------------------------------------------

jpeg = fixture("jpeg-rgb.jpg")
sof = jpeg.index(b"\xff\xc0")
sos = jpeg.index(b"\xff\xda")
sos_end = sos + 2 + struct.unpack(">H", jpeg[sos + 2:sos + 4])[0]


def jpeg_size(data, width, height):
    at = data.index(b"\xff\xc0")
    return patch(data, at + 5, be16(height) + be16(width))


add("jpeg-65500x65500-no-data.jpg", jpeg_size(jpeg[:sos_end], 65500, 65500))
add("jpeg-16384x16384-no-data.jpg", jpeg_size(jpeg[:sos_end], 16384, 16384))
add("jpeg-16384x16384-data-of-16x12.jpg", jpeg_size(jpeg, 16384, 16384))
add("jpeg-height-zero.jpg", jpeg_size(jpeg, 16, 0))
# Arithmetic coding (SOF9) with no data at all: the arithmetic decoder meets the end marker and
# decodes zeros without a warning.
add("jpeg-arithmetic-4096x4096-no-data.jpg",
    jpeg_size(jpeg[:sos_end], 4096, 4096).replace(b"\xff\xc0", b"\xff\xc9", 1) + b"\xff\xd9")
add("jpeg-header-only.jpg", jpeg[:sos])
add("jpeg-no-end-marker.jpg", jpeg[:-2])
add("jpeg-sampling-factor-zero.jpg", patch(jpeg, sof + 11, b"\x00"))
add("jpeg-component-count-zero.jpg", patch(jpeg, sof + 9, b"\x00"))
add("jpeg-precision-12.jpg", patch(jpeg, sof + 4, b"\x0c"))
add("jpeg-entropy-data-all-ff.jpg", jpeg[:sos_end] + b"\xff\x00" * 400 + b"\xff\xd9")
add("jpeg-restart-markers-everywhere.jpg", jpeg[:sos_end] + b"\xff\xd0\xff\xd1" * 200 + b"\xff\xd9")
add("jpeg-segment-length-past-end.jpg", jpeg[:sos - 100] + b"\xff\xfe\xff\xff" + b"x" * 40)

progressive = fixture("jpeg-progressive.jpg")
scans = [i for i in range(len(progressive) - 1) if progressive[i:i + 2] == b"\xff\xda"]
# The smallest scan of the file, repeated until there are 2000 scans: libjpeg only warns about
# the odd progression, and every scan walks the whole coefficient buffer again.
bounds = list(zip(scans, scans[1:] + [len(progressive) - 2]))
start, end = min(bounds, key=lambda b: b[1] - b[0])
add("jpeg-progressive-2000-scans.jpg", progressive[:end] + progressive[start:end] * 1995 + progressive[end:])
sof2 = progressive.index(b"\xff\xc2")
add("jpeg-progressive-65500x65500-no-data.jpg", patch(progressive[:scans[0]], sof2 + 5, be16(65500) + be16(65500)))
add("jpeg-progressive-16384x16384-data-of-16x12.jpg",
    patch(progressive, sof2 + 5, be16(16384) + be16(16384)))


# --- Orientation and colour profiles ---------------------------------------------------------
# Each of these loads as the picture it was made from: a tag or a profile that cannot be used is
# ignored. Profiles come from tests/data/profiles.

def profile(name):
    with open(os.path.join(ROOT, "tests", "data", "profiles", name), "rb") as f:
        return f.read()


adobe_rgb = profile("compatibleWithAdobeRGB1998.icc")
grey_profile = profile("Gray.icc")


def with_segments(data, *segments):
    """The JPEG with the segments (marker, payload) right after its start marker."""
    return data[:2] + b"".join(b"\xff" + bytes([m]) + be16(len(p) + 2) + p for m, p in segments) + data[2:]


def exif(entries, count=None, ifd_offset=8):
    """An APP1 EXIF payload, little-endian, whose first directory holds (tag, type, count, value)."""
    ifd = le16(len(entries) if count is None else count)
    for tag, kind, n, value in entries:
        ifd += le16(tag) + le16(kind) + le32(n) + (le16(value) + le16(0) if kind == 3 else le32(value))
    return b"Exif\0\0" + b"II" + le16(42) + le32(ifd_offset) + ifd + le32(0)


def icc(profile_bytes, number=1, count=1):
    return b"ICC_PROFILE\0" + bytes([number, count]) + profile_bytes


for value in (0, 9, 65535):
    add(f"jpeg-exif-orientation-{value}.jpg", with_segments(jpeg, (0xE1, exif([(0x0112, 3, 1, value)]))))
add("jpeg-exif-orientation-as-two-longs.jpg", with_segments(jpeg, (0xE1, exif([(0x0112, 4, 2, 6)]))))
add("jpeg-exif-directory-past-end.jpg", with_segments(jpeg, (0xE1, exif([(0x0112, 3, 1, 6)], ifd_offset=0xFFFFFF00))))
add("jpeg-exif-entry-count-65535.jpg", with_segments(jpeg, (0xE1, exif([(0x0112, 3, 1, 6)], count=65535))))
add("jpeg-exif-cut-after-its-header.jpg", with_segments(jpeg, (0xE1, exif([(0x0112, 3, 1, 6)])[:14])))

half = len(adobe_rgb) // 2
add("jpeg-icc-first-of-two-segments-only.jpg", with_segments(jpeg, (0xE2, icc(adobe_rgb[:half], 1, 2))))
add("jpeg-icc-segment-numbered-zero.jpg", with_segments(jpeg, (0xE2, icc(adobe_rgb, 0, 1))))
add("jpeg-icc-profile-cut-in-half.jpg", with_segments(jpeg, (0xE2, icc(adobe_rgb[:half]))))
add("jpeg-icc-grey-profile-in-colour-picture.jpg", with_segments(jpeg, (0xE2, icc(grey_profile))))
add("jpeg-icc-profile-of-garbage.jpg",
    with_segments(jpeg, (0xE2, icc(be32(len(adobe_rgb)) + bytes(range(256)) * 2 + adobe_rgb[516:]))))
add("jpeg-cmyk-icc-rgb-profile.jpg", with_segments(fixture("jpeg-cmyk.jpg"), (0xE2, icc(adobe_rgb))))


def png_with_iccp(data, profile_bytes):
    at = 8 + 8 + 13 + 4  # after the signature and IHDR
    return data[:at] + chunk(b"iCCP", b"profile\0\0" + zlib.compress(profile_bytes)) + data[at:]


rgb_png = fixture("png-rgb.png")
add("png-iccp-profile-of-garbage.png", png_with_iccp(rgb_png, be32(len(adobe_rgb)) + bytes(len(adobe_rgb) - 4)))
add("png-iccp-grey-profile-in-colour-picture.png", png_with_iccp(rgb_png, grey_profile))


def tiff_quad(extra_entries=(), extra_data=b""):
    """The 16 x 12 quadrant picture as an uncompressed RGB TIFF, with more (tag, type, count,
    value) entries; `extra_data` lies just before the directory, at offset 8 + 576 + 6."""
    quad = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]
    pixels = b"".join(bytes(quad[(x >= 8) + 2 * (y >= 6)]) for y in range(12) for x in range(16))
    bits_at = 8 + len(pixels)
    directory_at = (bits_at + 6 + len(extra_data) + 1) & ~1
    entries = sorted([(256, 4, 1, 16), (257, 4, 1, 12), (258, 3, 3, bits_at), (259, 3, 1, 1), (262, 3, 1, 2),
                      (273, 4, 1, 8), (277, 3, 1, 3), (278, 4, 1, 12), (279, 4, 1, len(pixels))] + list(extra_entries))
    out = b"II" + le16(42) + le32(directory_at) + pixels + le16(8) * 3 + extra_data
    out += b"\0" * (directory_at - len(out)) + le16(len(entries))
    for tag, kind, n, value in entries:
        out += le16(tag) + le16(kind) + le32(n) + (le16(value) + le16(0) if kind == 3 and n == 1 else le32(value))
    return out + le32(0)


extra_at = 8 + 16 * 12 * 3 + 6
add("tiff-icc-profile-cut-in-half.tif", tiff_quad([(34675, 7, half, extra_at)], adobe_rgb[:half]))
for value in (0, 9):
    add(f"tiff-orientation-{value}.tif", tiff_quad([(274, 3, 1, value)]))


# --- JPEG 2000 ---------------------------------------------------------------------------------

def j2k(width, height, tile_w, tile_h, components=1, levels=0, block_exponents=(4, 4), precincts=None,
        x0=0, y0=0, tile_x0=0, tile_y0=0, depth=8, tile_parts=b"", body=None, data=b""):
    """A codestream with a main header (SIZ, COD, QCD) and one tile-part holding `data` unless
    tile-parts are given."""
    siz = struct.pack(">HIIIIIIIIH", 0, width, height, x0, y0, tile_w, tile_h, tile_x0, tile_y0, components)
    siz += bytes([depth - 1, 1, 1]) * components
    out = b"\xff\x4f\xff\x51" + be16(2 + len(siz)) + siz
    scod = 1 if precincts else 0
    cod = bytes([scod, 0, 0, 1, 0, levels, block_exponents[0], block_exponents[1], 0, 1])
    if precincts:
        cod += bytes(precincts)
    out += b"\xff\x52" + be16(2 + len(cod)) + cod
    qcd = bytes([0]) + bytes([0x40]) * (3 * levels + 1)
    out += b"\xff\x5c" + be16(2 + len(qcd)) + qcd
    if body is None:
        body = tile_parts or (b"\xff\x90" + struct.pack(">HHIBB", 10, 0, 0, 0, 1) + b"\xff\x93" + data)
    return out + body + b"\xff\xd9"


def box(kind, content):
    return be32(8 + len(content)) + kind + content


def jp2(codestream, width, height, components, extra_header=b""):
    ihdr = struct.pack(">IIHBBBB", height, width, components, 7, 7, 0, 0)
    colr = bytes([1, 0, 0]) + be32(17 if components < 3 else 16)
    return (box(b"jP  ", b"\r\n\x87\n") + box(b"ftyp", b"jp2 " + be32(0) + b"jp2 ")
            + box(b"jp2h", box(b"ihdr", ihdr) + box(b"colr", colr) + extra_header) + box(b"jp2c", codestream))


add("j2k-60000x60000-in-a-few-dozen-bytes.j2k", j2k(60000, 60000, 60000, 60000)[:60])
add("j2k-16384x16384-no-data.j2k", j2k(16384, 16384, 16384, 16384, block_exponents=(4, 4)))
add("j2k-empty-picture.j2k", j2k(16, 12, 16, 12, x0=16, y0=12))
add("j2k-tile-origin-past-picture.j2k", j2k(16, 12, 4, 4, tile_x0=40, tile_y0=40))
add("j2k-precision-38-bits.j2k", j2k(16, 12, 16, 12, depth=38))
add("j2k-65025-tiles-of-one-pixel.j2k", j2k(255, 255, 1, 1))
add("j2k-4096-tiles-of-one-pixel.j2k", j2k(64, 64, 1, 1, components=3))
add("j2k-16384-components.j2k", j2k(8, 8, 8, 8, components=16384))
add("j2k-1024-tiles-of-1024-components.j2k", j2k(32, 32, 1, 1, components=1024))
add("j2k-8192x8192-code-blocks-of-4x4.j2k", j2k(8192, 8192, 8192, 8192, block_exponents=(0, 0)))
add("j2k-8192x8192-precincts-of-2x2.j2k",
    j2k(8192, 8192, 8192, 8192, levels=5, precincts=[0x00] + [0x11] * 5))
add("j2k-32-levels-on-one-pixel-tiles.j2k", j2k(64, 64, 1, 1, levels=32))
# A tile-part whose own COD asks for 4 x 4 code-blocks in a 8192 x 8192 tile.
tile_cod = b"\xff\x52" + be16(12) + bytes([0, 0, 0, 1, 0, 0, 0, 0, 0, 1])
add("j2k-tile-part-header-asks-for-4x4-code-blocks.j2k",
    j2k(8192, 8192, 8192, 8192, tile_parts=b"\xff\x90" + struct.pack(">HHIBB", 10, 0, 0, 0, 1) + tile_cod + b"\xff\x93"))
rgb_stream = fixture("j2k-rgb.j2k")
add("jp2-no-codestream-box.jp2", jp2(b"", 16, 12, 3)[:-8])
jp2_rgb = fixture("jp2-rgb.jp2")
add("jp2-box-length-past-end.jp2", patch(jp2_rgb, jp2_rgb.index(b"ftyp") - 4, be32(0x7FFFFFF0)))
# A palette box that turns one component into 255: every channel would be a full-size plane.
# (4 KB of zeros as data: less would be refused as truncated before the palette is looked at.)
pclr = be16(2) + bytes([255]) + bytes([7]) * 255 + bytes(2 * 255)
add("jp2-palette-of-255-channels.jp2",
    jp2(j2k(16384, 16384, 16384, 16384, data=bytes(4200)), 16384, 16384, 1,
        extra_header=box(b"pclr", pclr) + box(b"cmap", b"".join(be16(0) + bytes([1, i]) for i in range(255)))))


# --- TIFF --------------------------------------------------------------------------------------

def tiff(entries, data=b"", data_at=None):
    """Little-endian TIFF: one IFD at offset 8; entries are (tag, type, count, value or bytes)."""
    count = len(entries)
    ifd_end = 8 + 2 + 12 * count + 4
    extra = b""
    ifd = le16(count)
    for tag, kind, n, value in sorted(entries):
        if isinstance(value, bytes):
            if len(value) <= 4:
                ifd += le16(tag) + le16(kind) + le32(n) + value.ljust(4, b"\0")
            else:
                ifd += le16(tag) + le16(kind) + le32(n) + le32(ifd_end + len(extra))
                extra += value
        elif kind == 3:
            ifd += le16(tag) + le16(kind) + le32(n) + le16(value) + le16(0)
        else:
            ifd += le16(tag) + le16(kind) + le32(n) + le32(value)
    ifd += le32(0)
    out = b"II*\0" + le32(8) + ifd + extra
    return out + data


def grey_tiff(width, height, strip_bytes=None, rows_per_strip=None, extra=(), data=None, bits=8):
    pixels = bytes((x * 16 + y) & 0xFF for y in range(12) for x in range(16)) if data is None else data
    entries = [(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, bits), (259, 3, 1, 1),
               (262, 3, 1, 1), (273, 4, 1, 0), (277, 3, 1, 1),
               (278, 4, 1, height if rows_per_strip is None else rows_per_strip),
               (279, 4, 1, len(pixels) if strip_bytes is None else strip_bytes)] + list(extra)
    head = tiff(entries)
    entries = [(t, k, n, len(head) if t == 273 else v) for t, k, n, v in entries]
    return tiff(entries) + pixels


def grey_strips_tiff(width, height, rows_per_strip, data, byte_counts=None):
    """Uncompressed 8-bit grey in strips of rows_per_strip rows laid one after another after the
    directory; `data` may end before the last strip does, and `byte_counts` may say other sizes
    than the strips have."""
    count = -(-height // rows_per_strip)
    size = width * rows_per_strip
    counts = b"".join(le32(n) for n in byte_counts) if byte_counts else le32(size) * count
    entries = [(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
               (273, 4, count, bytes(4 * count)), (277, 3, 1, 1), (278, 4, 1, rows_per_strip),
               (279, 4, count, counts)]
    head = tiff(entries)
    offsets = b"".join(le32(len(head) + i * size) for i in range(count))
    return tiff([(t, k, n, offsets if t == 273 else v) for t, k, n, v in entries]) + data


add("tiff-strip-byte-count-enormous.tif", grey_tiff(16, 12, strip_bytes=0xFFFFFFF0))
# Read a strip at a time for drawing: the first strip is drawn before the second is found short.
add("tiff-data-ends-in-the-second-strip.tif",
    grey_strips_tiff(16, 12, 4, bytes((x * 16 + y) & 0xFF for y in range(12) for x in range(16))[:100]))
# Found by fuzzing: libtiff reads an uncompressed strip after the first of a call by its size,
# whatever count the file gives, so the whole picture loads; read a strip at a time, the same
# picture must load too.
add("tiff-last-strip-byte-count-zero.tif",
    grey_strips_tiff(16, 12, 4, bytes((x * 16 + y) & 0xFF for y in range(12) for x in range(16)), [64, 64, 0]))
add("tiff-second-strip-byte-count-short.tif",
    grey_strips_tiff(16, 12, 4, bytes((x * 16 + y) & 0xFF for y in range(12) for x in range(16)), [64, 10, 64]))
add("tiff-rows-per-strip-enormous.tif", grey_tiff(16, 12, rows_per_strip=0xFFFFFFFF))
add("tiff-height-zero.tif", grey_tiff(16, 0))
add("tiff-height-int-min.tif", grey_tiff(16, 2**31))
add("tiff-16384x16384-one-strip-of-192-bytes.tif", grey_tiff(16384, 16384))
add("tiff-bits-per-sample-64.tif", grey_tiff(16, 12, bits=64))
add("tiff-samples-per-pixel-65535.tif",
    tiff([(256, 4, 1, 16), (257, 4, 1, 12), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 2),
          (273, 4, 1, 8), (277, 3, 1, 65535), (278, 4, 1, 12), (279, 4, 1, 192)]))
add("tiff-tile-enormous.tif",
    tiff([(256, 4, 1, 16), (257, 4, 1, 12), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
          (277, 3, 1, 1), (322, 4, 1, 0x40000000), (323, 4, 1, 0x40000000), (324, 4, 1, 8),
          (325, 4, 1, 192)]))
add("tiff-tiles-of-16x16-with-offsets-past-end.tif",
    tiff([(256, 4, 1, 4096), (257, 4, 1, 4096), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
          (277, 3, 1, 1), (322, 4, 1, 16), (323, 4, 1, 16),
          (324, 4, 65536, le32(0x7FFFFF00) * 65536), (325, 4, 65536, le32(256) * 65536)])[:4096])
add("tiff-directory-loops-to-itself.tif", grey_tiff(16, 12)[:8] + le16(0) + le32(8))
add("tiff-directory-entry-count-65535.tif", b"II*\0" + le32(8) + le16(65535) + bytes(64))
add("tiff-photometric-palette-without-colour-map.tif", grey_tiff(16, 12, extra=[]).replace(
    le16(262) + le16(3) + le32(1) + le16(1), le16(262) + le16(3) + le32(1) + le16(3), 1))
add("tiff-deflate-strip-of-garbage.tif", grey_tiff(16, 12).replace(
    le16(259) + le16(3) + le32(1) + le16(1), le16(259) + le16(3) + le32(1) + le16(8), 1))


# --- GIF ---------------------------------------------------------------------------------------

def lzw(indices, min_size=8):
    """GIF LZW data without compression: literal codes only, with a clear code often enough that
    the code size never grows."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    size = min_size + 1
    codes = [clear]
    for n, i in enumerate(indices):
        if n and n % 100 == 0:
            codes.append(clear)
        codes.append(i)
    codes.append(end)
    bits = 0
    nbits = 0
    out = bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255))
    return bytes([min_size]) + blocks + b"\0"


def gif_frame(left, top, width, height, indices=None, local_table=b""):
    flags = 0x80 | 7 if local_table else 0
    data = lzw([(x + y) % 4 for y in range(height) for x in range(width)] if indices is None else indices)
    return b"," + le16(left) + le16(top) + le16(width) + le16(height) + bytes([flags]) + local_table + data


def gif(width, height, frames, table=True):
    colours = b"".join(bytes([i * 60 & 0xFF, (255 - i * 60) & 0xFF, i * 30 & 0xFF]) for i in range(256))
    screen = b"GIF89a" + le16(width) + le16(height) + bytes([0xF7 if table else 0, 0, 0])
    return screen + (colours if table else b"") + b"".join(frames) + b";"


add("gif-frame-outside-its-screen.gif", gif(16, 12, [gif_frame(10, 8, 16, 12)]))
add("gif-frame-far-outside-its-screen.gif", gif(16, 12, [gif_frame(65000, 65000, 4, 4)]))
add("gif-screen-zero.gif", gif(0, 0, [gif_frame(0, 0, 16, 12)]))
add("gif-frame-height-zero.gif", gif(0, 0, [gif_frame(0, 0, 16, 0, indices=[])]))
add("gif-3000-frames.gif", gif(16, 12, [gif_frame(i % 16, i % 12, 1, 1, indices=[i % 4]) for i in range(3000)]))
add("gif-3000-extensions-before-the-frame.gif",
    gif(16, 12, [b"!\xfe\x05hello\0" * 3000 + gif_frame(0, 0, 16, 12)]))
add("gif-no-colour-table.gif", gif(16, 12, [gif_frame(0, 0, 16, 12)], table=False))
# A global table of two colours and indexes 200 to 249.
add("gif-indexes-past-colour-table.gif",
    b"GIF89a" + le16(16) + le16(12) + bytes([0xF0, 0, 0]) + bytes(6)
    + gif_frame(0, 0, 16, 12, indices=[200 + i % 50 for i in range(192)]) + b";")
add("gif-lzw-code-past-table.gif",
    b"GIF89a" + le16(4) + le16(4) + bytes([0xF0, 0, 0]) + bytes(6)
    + b"," + le16(0) + le16(0) + le16(4) + le16(4) + b"\0" + b"\x02\x03\xff\xff\xff\0;")
add("gif-lzw-minimum-code-size-12.gif",
    b"GIF89a" + le16(4) + le16(4) + bytes([0xF0, 0, 0]) + bytes(6)
    + b"," + le16(0) + le16(0) + le16(4) + le16(4) + b"\0" + b"\x0c\x04\xff\xff\xff\xff\0;")
# Complete and otherwise sound: 12-bit codes from the start, clear code 2048.
add("gif-lzw-minimum-code-size-11.gif",
    b"GIF89a" + le16(4) + le16(1) + bytes([0xF0, 0, 0]) + bytes(6)
    + b"," + le16(0) + le16(0) + le16(4) + le16(1) + b"\0" + bytes([11, 9]) + bytes([0x00, 0x08, 0x01, 0x02, 0x00, 0x01, 0x01, 0x08, 0x08]) + b"\0;")
add("gif-pixels-end-early.gif", gif(16, 12, [gif_frame(0, 0, 16, 12, indices=[1] * 40)]))
add("gif-only-a-trailer.gif", gif(16, 12, []))


# --- HEIF, AVIF, WebP and JPEG XL --------------------------------------------------------------

# One bit flipped at fixed places through each file: the header, the middle, near the end.
FLIPS = ["heic-rgb.heic", "avif-rgb.avif", "webp-lossy.webp", "webp-lossless.webp", "jxl-lossy.jxl",
         "jxl-lossless.jxl"]
for name in FLIPS:
    data = fixture(name)
    stem, ext = os.path.splitext(name)
    for at in sorted({len(data) // 5, len(data) // 2, len(data) - 3}):
        add(f"flip-{stem}-at-{at}{ext}", patch(data, at, bytes([data[at] ^ 0x10])))


def with_ispe(data, width, height):
    """Every ispe property (the image's, and any left unused) claiming width x height."""
    at = data.find(b"ispe")
    while at >= 0:
        data = patch(data, at + 8, be32(width) + be32(height))
        at = data.find(b"ispe", at + 4)
    return data


heic = fixture("heic-rgb.heic")
add("heif-ispe-100000x100000.heic", with_ispe(heic, 100000, 100000))
add("heif-ispe-16384x16384-pixels-of-32x24.heic", with_ispe(heic, 16384, 16384))
add("heif-ispe-zero.heic", with_ispe(heic, 0, 24))
avif = fixture("avif-rgb.avif")
add("avif-ispe-60000x60000.avif", with_ispe(avif, 60000, 60000))


def box(kind, body):
    return be32(8 + len(body)) + kind + body


def full_box(kind, version, flags, body):
    return box(kind, bytes([version]) + struct.pack(">I", flags)[1:] + body)


def heif_grid(rows, columns, tiles, width, height):
    """A HEIF whose primary image is a grid of rows x columns tiles of `tiles` references, all to
    item 2, a 64 x 64 HEVC image without data; the grid's description in an idat box."""
    grid = bytes([0, 1, rows - 1, columns - 1]) + be32(width) + be32(height)
    infe_grid = full_box(b"infe", 2, 0, be16(1) + be16(0) + b"grid" + b"\0")
    infe_tile = full_box(b"infe", 2, 0, be16(2) + be16(0) + b"hvc1" + b"\0")
    iinf = full_box(b"iinf", 0, 0, be16(2) + infe_grid + infe_tile)
    refs = [2] * tiles
    entries = b""
    for start in range(0, tiles, 65535):
        chunk = refs[start:start + 65535]
        entries += box(b"dimg", be16(1) + be16(len(chunk)) + b"".join(be16(r) for r in chunk))
    iref = full_box(b"iref", 0, 0, entries)
    # Item 1 in the idat (construction method 1), item 2 nowhere.
    iloc = full_box(b"iloc", 1, 0, bytes([0x44, 0x00]) + be16(1)
                    + be16(1) + be16(1) + be16(0) + be16(1) + be32(0) + be32(len(grid)))
    ispe = full_box(b"ispe", 0, 0, be32(width) + be32(height))
    # The tile's decoder configuration, taken from a real file.
    heic = fixture("heic-rgb.heic")
    at = heic.find(b"hvcC") - 4
    hvcc = heic[at:at + struct.unpack(">I", heic[at:at + 4])[0]]
    ipco = box(b"ipco", ispe + full_box(b"ispe", 0, 0, be32(64) + be32(64)) + hvcc)
    ipma = full_box(b"ipma", 0, 0, be32(2) + be16(1) + bytes([1]) + bytes([0x81])
                    + be16(2) + bytes([2]) + bytes([0x82, 0x83]))
    iprp = box(b"iprp", ipco + ipma)
    hdlr = full_box(b"hdlr", 0, 0, be32(0) + b"pict" + bytes(12) + b"\0")
    pitm = full_box(b"pitm", 0, 0, be16(1))
    idat = box(b"idat", grid)
    meta = full_box(b"meta", 0, 0, hdlr + pitm + iloc + iinf + iref + iprp + idat)
    ftyp = box(b"ftyp", b"heic" + be32(0) + b"mif1heic")
    return ftyp + meta


add("heif-grid-claims-100000-tiles.heic", heif_grid(255, 255, 100000, 16320, 16320))
add("heif-grid-of-missing-tiles.heic", heif_grid(2, 2, 4, 64, 64))


def vp8l(width, height, body=b""):
    bits = (width - 1) | (height - 1) << 14
    payload = b"\x2f" + le32(bits) + body
    return b"RIFF" + le32(4 + 8 + len(payload)) + b"WEBP" + b"VP8L" + le32(len(payload)) + payload


def vp8x(width, height, flags, chunks):
    body = le32(flags) [:1] + b"\0\0\0" + struct.pack("<I", width - 1)[:3] + struct.pack("<I", height - 1)[:3]
    data = b"VP8X" + le32(10) + body + chunks
    return b"RIFF" + le32(4 + len(data)) + b"WEBP" + data


add("webp-lossless-16384x16384-no-data.webp", vp8l(16384, 16384))
add("webp-canvas-100000x100000.webp", vp8x(100000, 100000, 0, b"VP8L" + le32(5) + b"\x2f" + le32(0) + b"\0"))
add("webp-riff-length-past-end.webp", patch(fixture("webp-lossy.webp"), 4, le32(0x7FFFFFF0)))
# Animation flag and a frame chunk that declares 1 GiB.
add("webp-animation-frame-claims-1-gib.webp",
    vp8x(64, 64, 0x02, b"ANIM" + le32(6) + bytes(6) + b"ANMF" + le32(0x40000000) + bytes(16)))
add("webp-icc-chunk-of-garbage.webp",
    vp8x(32, 24, 0x20, b"ICCP" + le32(64) + bytes(range(64)) + fixture("webp-lossless.webp")[12:]))
add("webp-exif-chunk-of-garbage.webp",
    vp8x(32, 24, 0x08, fixture("webp-lossless.webp")[12:] + b"EXIF" + le32(16) + b"II*\0" + bytes(12)))


class Bits:
    """A JPEG XL bit writer: least significant bit first."""
    def __init__(self):
        self.value, self.count = 0, 0

    def put(self, value, n):
        self.value |= value << self.count
        self.count += n
        return self

    def u32(self, value, n):  # a U32 field with the selector of Bits(n), offset 1 (sizes)
        return self.put({9: 0, 13: 1, 18: 2, 30: 3}[n], 2).put(value - 1, n)

    def bytes(self):
        return self.value.to_bytes((self.count + 7) // 8, "little")


def jxl_header(width, height):
    """A JPEG XL codestream of a size header and default metadata, and nothing after them."""
    return b"\xff\x0a" + Bits().put(0, 1).u32(height, 30).put(0, 3).u32(width, 30).put(1, 1).bytes()


add("jxl-60000x60000-header-only.jxl", jxl_header(60000, 60000))
# A bomb: 32 bytes that claim 2^28 pixels, which decoding would need 4 GiB for.
add("jxl-16384x16384-header-only.jxl", jxl_header(16384, 16384))
add("jxl-1073741824x24-header-only.jxl", jxl_header(1 << 30, 24))


# --- Two meta boxes ----------------------------------------------------------------------------

def two_meta_boxes(first, second):
    """A file with two top-level meta boxes: `first` whole, its mdat padded past the 256 KiB a
    file's size is read from, then the meta and mdat of `second`, its item offsets moved by where
    its pixels now lie. libheif reads the last meta box, libavif the first."""
    def boxes(data):
        at, found = 0, []
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            found.append((kind, at, length))
            at += length
        return found
    first, second = bytearray(first), bytearray(second)
    pad = 256 * 1024
    kind, at, length = boxes(first)[-1]
    assert kind == b"mdat"
    first[at:at + 4] = be32(length + pad)
    first += bytes(pad)
    found = {kind: (at, length) for kind, at, length in boxes(second)}
    meta_at, meta_length = found[b"meta"]
    delta = len(first) + meta_length - found[b"mdat"][0]
    at = second.find(b"iloc", meta_at) + 4
    version, sizes, more = second[at], second[at + 4], second[at + 5]
    offset_size, length_size, base_size = sizes >> 4, sizes & 15, more >> 4
    count = struct.unpack(">H", second[at + 6:at + 8])[0]
    p = at + 8

    def moved(position, size):
        value = int.from_bytes(second[position:position + size], "big") + delta
        second[position:position + size] = value.to_bytes(size, "big")

    for _ in range(count):
        p += 2 + (2 if version == 1 else 0) + 2
        if base_size:
            moved(p, base_size)
        p += base_size
        extents = struct.unpack(">H", second[p:p + 2])[0]
        p += 2
        for _ in range(extents):
            if not base_size:
                moved(p, offset_size)
            p += offset_size + length_size
    return bytes(first) + bytes(second[meta_at:])


# Every way of reading it takes the first (32 x 24): the size read from the file's first bytes
# cannot see the second.
add("avif-two-meta-boxes.avif", two_meta_boxes(fixture("avif-rgb.avif"), fixture("avif-10bit-midtones.avif")))


# --- Writing -----------------------------------------------------------------------------------

def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in sorted(corpus.items()):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    stale = [n for n in os.listdir(OUT) if n not in corpus and not n.startswith("fuzz-")]
    total = sum(len(d) for d in corpus.values())
    print(f"{len(corpus)} files, {total} bytes in {os.path.relpath(OUT, ROOT)}")
    if stale:
        print("not made by this script (remove them if they are no longer wanted):", *sorted(stale), file=sys.stderr)


if __name__ == "__main__":
    main()
