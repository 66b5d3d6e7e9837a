#pragma once

#include <QtGlobal>

// The limits and defaults of the picture pipeline, each stated once. Decoding is the lowest layer,
// so this header lives here and the drawing, the encoders and the windows read it from here.

// Every decoder refuses, before allocating, a picture larger than these limits.
// 2^28 pixels (1 GiB as 32-bit pixels) still loads a 100-megapixel photo with room to spare.
inline constexpr qint64 kMaxPicturePixels = qint64(1) << 28;

// Decoding one picture may take the decoded picture (4 bytes a pixel) plus this much of the
// decoder's own memory: 2 GiB in all for the largest picture (see memory_budget.h).
inline constexpr qint64 kDecodeAllowanceBytes = qint64(1) << 30;
inline constexpr qint64 kMaxDecodeBudgetBytes = kMaxPicturePixels * 4 + kDecodeAllowanceBytes;

// 65,500 is the largest side a JPEG file can have (libjpeg's JPEG_MAX_DIMENSION); no picture and
// no strip may be larger on either side, whatever the format.
inline constexpr int kMaxPictureSide = 65500;
inline constexpr int kMaxStripSide = kMaxPictureSide;
inline constexpr int kMaxJpegSide = kMaxPictureSide;
// A WebP side is stored in 14 bits.
inline constexpr int kMaxWebpSide = 16383;

// The largest canvas the composer will allocate (4 GiB of 32-bit pixels).
inline constexpr qint64 kMaxCanvasBytes = qint64(4) << 30;

// The largest strip something can hold: no side over maxSide pixels, at most maxPixels in all.
struct StripSizeLimit {
    qint64 maxSide;
    qint64 maxPixels;
};
inline constexpr StripSizeLimit kCanvasSizeLimit{kMaxStripSide, kMaxCanvasBytes / 4};

// Captions are drawn only when the margin leaves this many pixels above the pictures, the top of
// their text cell that many pixels above the picture (UiFont, 11 pixels high at 96 dpi). Larger
// captions need both in proportion to their pixel size.
inline constexpr int kMinCaptionMargin = 20;
inline constexpr int kCaptionRise = 16;
inline constexpr int kUiCaptionPixels = 11;

// The saved JPEG's quality unless the user chooses another.
inline constexpr int kDefaultJpegQuality = 70;
