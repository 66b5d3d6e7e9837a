#pragma once
// How a picture stored in a file is meant to be shown: the eight orientations of the EXIF and
// TIFF Orientation tag. A phone stores a portrait photo as a landscape one with tag 6, for example.
#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <span>

// The tag's values: what the stored picture needs to stand upright.
enum class PictureOrientation : std::uint8_t {
    Normal = 1,
    MirrorHorizontal = 2,
    Rotate180 = 3,
    MirrorVertical = 4,
    Transpose = 5,   // mirrored along the top-left to bottom-right diagonal
    Rotate90 = 6,    // turned a quarter clockwise
    Transverse = 7,  // mirrored along the other diagonal
    Rotate270 = 8,   // turned a quarter anticlockwise
};

// A tag value outside 1-8 (0, 9, 65535, ...) is ignored: the picture is shown as stored.
PictureOrientation OrientationFromTag(long value);

// True for 5-8, whose shown picture is as wide as the stored one is high.
bool SwapsSides(PictureOrientation orientation);
QSize OrientedSize(QSize stored, PictureOrientation orientation);

// The picture as it is meant to be shown (the same image, not a copy, when Normal).
// Null when the memory could not be had.
QImage OrientImage(const QImage& stored, PictureOrientation orientation);

// The Orientation tag of an APP1 "Exif" segment's payload (from "Exif\0\0" on), through libexif.
// Normal when the segment is no EXIF, is damaged, or has no usable tag.
PictureOrientation ReadExifOrientation(std::span<const std::byte> app1);

// The same for EXIF data stored without the "Exif\0\0" header, straight from its TIFF header (a
// WebP file's EXIF chunk, as most writers store it); data that has the header is read as above.
PictureOrientation ReadBareExifOrientation(std::span<const std::byte> exif);
