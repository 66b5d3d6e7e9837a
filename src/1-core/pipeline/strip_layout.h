#pragma once

#include "imageio/result.h"
#include "imageio/pipeline_limits.h"
#include "pipeline/strip_rendering.h"
#include "pipeline/strip_settings.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A strip drawn onto a canvas of another size: the strip as laid out (its pictures, frames,
// captions and header, `strip` pixels) drawn `scale` times its size, its top-left corner at
// `offset` on the canvas; the rest of the canvas is background.
struct CanvasPlacement {
    QSize strip;
    double scale = 1;
    QPoint offset;
};

// Where everything of the strip goes: every geometric decision is taken here, and the drawing only
// follows it.
struct StripLayout {
    qint64 width = 0;   // M + sum(w + M) across, or max w + 2M
    qint64 height = 0;
    // The top-left corner of each picture, in order. A coordinate beyond +/-2^30 is clamped there:
    // such a picture lies far outside any canvas the composer accepts, and drawing code can add a
    // picture's size to it without overflowing an int.
    std::vector<QPoint> positions;
    // The size each picture is drawn at, in order: what drawing, frames and captions go by. Its own
    // size, or smaller with Same size or a fitted strip.
    std::vector<QSize> sizes;
    bool frames = false;    // frames are drawn: on, and a margin of at least 2
    bool captions = false;  // captions are drawn: on, and a margin of at least CaptionMarginNeeded
    QPoint captionOffset;   // the top-left corner of a caption's text cell from its picture's
    int lines = 0;          // rows across (columns down) the pictures fill; 0 without pictures
    int headerTop = 0;      // the header's text cell: rows [headerTop, headerTop + headerHeight)
    int headerHeight = 0;   // 0: no header
    // The part of each (edited) picture shown at its place, in order, in the picture's pixels: a
    // centred crop of a filled tile or canvas. Empty, or a null rectangle: the whole picture.
    std::vector<QRect> shown;
    // On a canvas with the Strip layout: `width` x `height` are the canvas's, and every position,
    // size and the header are the strip's own, drawn through the placement (see PlacedRect).
    std::optional<CanvasPlacement> placement;
    // Why these pictures cannot be laid out this way (justified rows with no width, filling with
    // no canvas, the layouts' own refusals); nothing when they can.
    std::optional<Failure> failure;
};

// Picture k's rectangle in the saved strip's pixels: its place, through the canvas placement when
// there is one (each edge rounded, as ScaledStripRect rounds).
QRect PlacedRect(const StripLayout& layout, size_t k);
// The part of picture k (of size `pictureSize`, as edited) shown there: the whole picture unless
// the layout crops it.
QRect ShownPart(const StripLayout& layout, size_t k, QSize pictureSize);

// Canvas size, picture sizes and positions for pictures of the given sizes, by settings.layout:
// justified rows and filling a canvas are laid out by JustifiedRows and FillCanvas (see
// placed_strip_layouts.h); the Strip layout as follows, and then, with a canvas, placed on it.
// The Strip layout: one margin on every
// side, the spacing between neighbours. The pictures fill rows of `wrap` (columns down), stacked
// one spacing apart; a row is as high as its highest picture (a column as wide as its widest) and
// the strip as long as its longest row. With Same size every picture is brought down to the
// thinnest one of all rows (never enlarged); pictures thinner than their row are placed in it by
// the alignment; then everything is scaled by the rendering's fitScale. A header of the
// rendering's headerHeight sits one margin from the top, and the pictures one spacing below it;
// captions need the room their rendered size asks. With a tile every picture takes a cell of the
// tile's size (scaled by fitScale), in which it is scaled to fit, centred, or which it fills,
// centre-cropped; Same size and the alignment then have nothing to do. Computed in 64 bits, so no margin or size can
// overflow; the caller decides whether the canvas can exist.
StripLayout ComputeStripLayout(const std::vector<QSize>& sizes, const StripSettings& settings,
                               const StripRendering& rendering = {});
// The plain strip: pictures at their own size, top- or left-aligned, no frames or captions.
StripLayout ComputeStripLayout(const std::vector<QSize>& sizes, Orientation orientation, int margin);

// Sets layout.frames, captions and captionOffset: frames need a margin of 2, and a spacing of 2
// where a picture has a neighbour or the header beside it; captions the margin their size needs,
// and that spacing where a picture has another or the header above it.
void DecideDecorations(StripLayout& layout, const StripSettings& settings, const StripRendering& rendering,
                       bool gapBeside, bool gapAbove);

// Whether some of `count` pictures have their captions in the spacing rather than the margin: a
// picture below another in its column, a row below the first, or a header above them all; with
// justified rows or a filled canvas, any two pictures (one may stand below the other).
bool CaptionsInSpacing(int count, const StripSettings& settings);

// The margin captions of this pixel size need above the pictures (0: UiFont), and how far above
// its picture a caption's text cell starts: 20 and 16 for UiFont, growing in proportion.
int CaptionMarginNeeded(int captionPixels);
int CaptionRise(int captionPixels);

// Why a canvas of this size cannot be made (a side of 0 or less, a side over kMaxStripSide, more
// than kMaxCanvasBytes of 32-bit pixels), or nothing when it may be allocated.
std::optional<Failure> StripCanvasSizeProblem(qint64 width, qint64 height);

// Whether a strip of this size stays within the limit (and has at least one pixel).
bool StripFits(qint64 width, qint64 height, StripSizeLimit limit);
// The stricter of two limits.
StripSizeLimit TighterLimit(StripSizeLimit a, StripSizeLimit b);

// The largest fitScale (at most 1) at which the strip of these pictures, settings and rendering
// (its own fitScale aside) fits the limit; none when no scale does (the margins alone are too
// large, or the strip has no pixel).
std::optional<double> FitStripScale(const std::vector<QSize>& sizes, const StripSettings& settings,
                                    StripSizeLimit limit, const StripRendering& rendering = {});
// The same for any rule that holds for small layouts and stops holding as they grow.
std::optional<double> FitStripScaleTo(const std::vector<QSize>& sizes, const StripSettings& settings,
                                      const StripRendering& rendering,
                                      const std::function<bool(const StripLayout&)>& fits);
