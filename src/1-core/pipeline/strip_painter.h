#pragma once
// Draws a planned strip onto a target holding some of its rows: the whole canvas for the window,
// or one band of rows after another for saving without a canvas. Every picture is drawn through
// its row reader at the position and size of the layout, so a band shows exactly the pixels of the
// same rows of the canvas. Pictures are decoded on worker threads when their places do not overlap;
// frames and captions follow on the calling thread, in the pictures' order.
#include "imageio/picture_rows.h"
#include "pipeline/encoders.h"
#include "pipeline/strip_layout.h"
#include "pipeline/strip_plan.h"
#include "pipeline/strip_settings.h"
#include "imageio/worker_threads.h"

#include <QImage>
#include <QRect>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The places a strip's pictures take with their frames and captions, and the header's text, in
// strip coordinates: what a page cut must not go through.
std::vector<QRect> StripOccupiedAreas(const StripPlan& plan);

class StripPainter {
public:
    enum class Target {
        Canvas,  // one target for the whole strip; a picture whose size changed since the plan is
                 // drawn at its new size with its frame, everything then drawn in order
        Bands,   // bands from the top down; a picture whose size changed is a failure
        Region,  // one rectangle anywhere in the strip, drawn once, all on the calling thread
                 // (regions are drawn several at once): as a band, but each picture's rows above
                 // it are skipped as cheaply as its format allows and only its columns under the
                 // rectangle are decoded (see DrawStripRegion)
    };

    // Where the painter takes a picture's rows from: given the picture's place in the layout
    // (`drawnIndex`, its entry in the plan's `drawn`), the size it is drawn at, and the painter's own
    // way of opening it, the rows to draw. Called on worker threads.
    using PictureSource = std::function<OpenedPictureRows(int drawnIndex, QSize size,
                                                          const std::function<OpenedPictureRows()>& open)>;

    // The plan must outlive the painter. With a `scale` other than 1 the strip is drawn that much
    // smaller (see strip_scale.h): targets hold rows and columns of the small strip, each picture is
    // decoded and resized straight to its small place, and frames, captions and the header are the
    // full strip's, drawn scaled. Only then are pictures taken from what the zone loads kept
    // (SharedReducedPictures), when that is the file's current version with enough pixels.
    // A strip placed on a canvas (StripLayout::placement) is drawn the same way, at its placement's
    // scale (times `scale`) and moved to its place on the canvas, whose rows the targets hold.
    StripPainter(const StripPlan& plan, Target target, double scale = 1);
    ~StripPainter();

    // Fills `target` (Format_RGB32; Format_ARGB32 for a transparent background) with the
    // background and the shadows and starts drawing the strip's rows
    // [top, top + target.height()) of its columns [left, left + target.width()) onto it on worker
    // threads. Bands follow each other down the strip. The target must be left alone until
    // FinishBand.
    void StartBand(QImage& target, int top, int left = 0);

    // Waits for the pictures of the band, calling `pictureDrawn` on the calling thread each time a
    // picture is finished, then draws frames and captions. Pictures whose last row is drawn are
    // closed.
    void FinishBand(const std::function<void()>& pictureDrawn = {});

    // The pictures that failed while being drawn (the slot keeps what was drawn before the fault).
    const std::vector<SkippedPicture>& failures() const { return failures_; }

    // Once `stop` is set (from any thread), pictures are drawn no further: a band or canvas being
    // drawn ends within a few rows of each picture, unfinished, and the caller throws it away.
    // Without a flag every picture is drawn in one go.
    void SetStop(const StopFlag* stop) { stop_ = stop; }

    // Before StartBand: pictures come through `source` (a cache of them drawn at this scale, say)
    // rather than straight from their files.
    void SetPictureSource(PictureSource source) { source_ = std::move(source); }

private:
    struct Picture;
    enum class Mode {
        PicturesAtOnce,           // pictures on worker threads, then frames and captions here
        PicturesInOrderOnWorker,  // overlapping pictures without frames or captions, one thread
        AllInOrderHere,           // each picture, its caption and its frame in turn on this thread
    };
    QRect decorationArea(int index, QPoint at, QSize size) const;
    QRect band() const;
    QRect shape(const Picture& picture) const;  // what is rounded and casts the shadow, on the target
    double lookScale(const Picture& picture) const;
    void prepareBand();
    void roundCorners();
    void drawHeader();
    bool touchesBand(const Picture& picture) const;
    bool hasRowsInBand(const Picture& picture) const;
    void drawPicture(Picture& picture, bool acceptNewSize);
    bool skipToRegion(Picture& picture);
    bool drawRows(Picture& picture);
    void drawDecorations(const Picture& picture);
    void drawInOrder(const std::function<void()>& pictureDrawn);

    const std::vector<StripPicture>& pictures_;
    const StripSettings& settings_;
    QFont captionFont_;
    QFont headerFont_;
    QRect header_;  // the header's text cell; empty without one
    QPoint captionOffset_;
    const Target targetKind_;
    QSize stripSize_;  // the full strip's (placed on a canvas: as laid out, before the placement)
    const bool scaled_;
    QTransform stripScale_;  // drawn at a scale: the full strip onto the small one
    std::vector<Picture> drawn_;
    bool withCaptions_ = false;
    bool withFrames_ = false;
    Mode mode_ = Mode::AllInOrderHere;
    std::unique_ptr<WorkerThreads> workers_;
    QImage* target_ = nullptr;
    uchar* targetBits_ = nullptr;  // the target's pixels, taken on the calling thread
    const StopFlag* stop_ = nullptr;
    PictureSource source_;
    int top_ = 0;
    int left_ = 0;
    std::vector<int> bandPictures_;  // the pictures being drawn on worker threads
    std::vector<std::vector<QRgb>> corners_;  // by picture: what its corners show before it is drawn
    std::vector<SkippedPicture> failures_;
};

// The frame around a picture drawn at `at` whose drawn size is `size` onto a target holding the
// strip's rows from `targetTop` down: a black 1-pixel rectangle (x-2, y-2, w+2, h+2), then a white
// one (x-1, y-1, w-1, h-1), clipped at the target. So it lies two pixels outside the picture on
// the left and top, while on the right and bottom the black line is the picture's last column and
// row and the white line runs two pixels further in.
void DrawPictureFrame(QImage& target, int targetTop, QPoint at, QSize size);
