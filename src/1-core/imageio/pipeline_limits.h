#pragma once

#include <QtGlobal>

// The limits and defaults of the picture pipeline, each stated once. Decoding is the lowest layer,
// so this header lives here and the drawing and the encoders read it from here (the overlap
// search has its own, pipeline/stitch_tuning.h, and the window's loads theirs, loading/load_limits.h).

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
// A strip saved as pages is never whole in memory, but its coordinates are ints: 2^30 pixels a side
// leaves room to add a picture's size to any of them.
inline constexpr qint64 kMaxSplitStripSide = qint64(1) << 30;
// A WebP side is stored in 14 bits.
inline constexpr int kMaxWebpSide = 16383;

// A HEIF or AVIF picture of at least this many pixels is decoded (dav1d's postfilters and tile
// rows) and converted from its library's planes into the picture on up to kMaxDecodeThreads
// threads, in bands of rows; smaller ones stay on the calling thread. A strip decodes several
// pictures at once besides.
inline constexpr qint64 kThreadedDecodePixels = qint64(1) << 20;
inline constexpr int kMaxDecodeThreads = 4;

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

// A thumbnail is drawn for the screen's device pixels, up to this many a logical pixel (a 600-pixel
// thumbnail for a 150-pixel zone); a sharper screen gets it scaled up by Qt.
inline constexpr qreal kMaxThumbnailPixelRatio = 4.0;

// The pictures zone loads decoded small, kept for the preview (reduced_picture_cache.h): each at
// most 2^19 pixels (2 MiB; a 12-megapixel photo decoded at 1/8 is 0.28 megapixels, 1.1 MiB), and
// 64 MiB in all, so the 25 zones' pictures always fit (50 MiB at worst) with room for a few just
// replaced; beyond that the least recently drawn go first.
inline constexpr qint64 kReducedPicturePixels = qint64(1) << 19;
inline constexpr qint64 kReducedPictureCacheBytes = qint64(64) << 20;

// The window's allocations of this size and more (decoded pictures, rows and bands, the decoders'
// work buffers) are mapped for themselves and given back whole when freed. glibc would otherwise
// raise the threshold after each large free (up to 32 MiB), so such buffers come from the worker
// threads' heaps, where what is freed stays resident: hours of use would grow the window's memory
// by the pictures it has read, although what it holds stays the same.
inline constexpr int kMappedAllocationBytes = 128 * 1024;

// A zoomed preview keeps the pictures of its strip drawn at the scale it shows them (see
// RegionPictures), up to this many bytes in all, each at most a quarter of it: enough for the two
// or three pictures a window shows at once, so panning draws from memory.
inline constexpr qint64 kRegionPictureCacheBytes = qint64(48) << 20;

// JPEG and PNG pictures drawn row by row are read from their files in pieces of this many bytes,
// so a picture being drawn holds a piece of its file, not the whole file.
inline constexpr qint64 kPictureStreamPieceBytes = 64 * 1024;

// A picture turned a quarter (or upside down) by its edits cannot be drawn row by row from its
// file: it is gathered into pieces of at most this many bytes of its edited rows, each read from
// the file again when the bands reach it, so a strip of many turned photos holds a piece of each.
inline constexpr qint64 kTurnedPieceBytes = qint64(8) << 20;
// Rows read at a time for a quarter turn, so that each pixel column of them lands as one run along
// a turned row (32 pixels: two cache lines) instead of a cache line a pixel.
inline constexpr int kTurnBlockRows = 32;

// The saved JPEG's quality unless the user chooses another, and the range the user chooses it in
// (also lossy WebP's and the PDF's).
inline constexpr int kDefaultJpegQuality = 70;
inline constexpr int kMinQuality = 0;
inline constexpr int kMaxQuality = 100;
// The lowest quality a size limit (--max-bytes) lowers a lossy type's quality to before the strip
// is drawn smaller.
inline constexpr int kMinLimitedQuality = 40;
// A strip saved under a size limit is drawn once and kept for the encoder's trials when its pixels
// take at most this much (the twelve photographs' strip: 200 MB); a larger one is drawn again in
// bands for each trial.
inline constexpr qint64 kMaxKeptStripBytes = qint64(512) << 20;

// The resolution a PDF page shows the strip's pixels at when nothing gives another: a print
// shop's usual one.
inline constexpr int kDefaultPdfDpi = 300;

// A drawing that can be stopped looks at its stop flag after every this many rows of a picture
// (and between bands): a few milliseconds of work even for the widest strip.
inline constexpr int kRowsBetweenStopChecks = 64;
