#pragma once
// Draws a planned strip onto a target holding some of its rows: the whole canvas for the window,
// or one band of rows after another for saving without a canvas. Every picture is drawn through
// its row reader at the position and size of the layout, so a band shows exactly the pixels of the
// same rows of the canvas. Pictures are decoded on worker threads when their places do not overlap;
// frames and captions follow on the calling thread, in the pictures' order.
#include "imageio/picture_rows.h"
#include "pipeline/strip_layout.h"
#include "pipeline/strip_settings.h"
#include "pipeline/worker_threads.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A picture that took no part in the strip (unreadable in the first pass) or left its slot as
// background (it failed in the drawing pass, after its size had been read).
struct SkippedPicture {
    int index = 0;  // into the pictures given to the renderer
    QString file;
    QString reason;
};

// The first pass over the pictures: their sizes from the headers and where each goes. A picture
// that cannot be read takes no part (it is in `skipped`); `failure` says why no canvas of the
// layout's size can exist.
struct StripPlan {
    std::vector<int> drawn;  // indices into the pictures, in order; layout entry k is drawn[k]
    std::vector<QSize> fileSizes;  // their sizes as the headers give them
    StripLayout layout;
    std::vector<SkippedPicture> skipped;
    QString failure;
};
StripPlan PlanStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings);

// Why the planned strip cannot be made within `limit` (the canvas limit, tightened by a file
// type's; see FileTypeSizeLimit): its size and the limit, for the user. Empty when it can.
QString StripLimitProblem(const StripPlan& plan, StripSizeLimit limit);

// The fitScale at which the planned strip fits `limit` and the canvas (see FitStripScale); none
// when no scale makes it fit.
std::optional<double> FitPlannedStrip(const StripPlan& plan, const StripSettings& settings, StripSizeLimit limit);

class StripPainter {
public:
    enum class Target {
        Canvas,  // one target for the whole strip; a picture whose size changed since the plan is
                 // drawn at its new size with its frame, everything then drawn in order
        Bands,   // bands from the top down; a picture whose size changed is a failure
    };

    StripPainter(const std::vector<StripPicture>& pictures, const StripPlan& plan, const StripSettings& settings,
                 Target target);
    ~StripPainter();

    // Fills `target` (Format_RGB32, the strip's width) with the background and starts drawing the
    // strip's rows [top, top + target.height()) onto it on worker threads. The target must be left
    // alone until FinishBand.
    void StartBand(QImage& target, int top);

    // Waits for the pictures of the band, calling `pictureDrawn` on the calling thread each time a
    // picture is finished, then draws frames and captions. Pictures whose last row is drawn are
    // closed.
    void FinishBand(const std::function<void()>& pictureDrawn = {});

    // The pictures that failed while being drawn (the slot keeps what was drawn before the fault).
    const std::vector<SkippedPicture>& failures() const { return failures_; }

private:
    struct Picture;
    enum class Mode {
        PicturesAtOnce,           // pictures on worker threads, then frames and captions here
        PicturesInOrderOnWorker,  // overlapping pictures without frames or captions, one thread
        AllInOrderHere,           // each picture, its caption and its frame in turn on this thread
    };
    QRect decorationArea(const Picture& picture) const;
    bool touchesBand(const Picture& picture) const;
    bool hasRowsInBand(const Picture& picture) const;
    void drawPicture(Picture& picture, bool acceptNewSize);
    void drawDecorations(const Picture& picture);
    void drawInOrder(const std::function<void()>& pictureDrawn);

    const std::vector<StripPicture>& pictures_;
    const StripSettings& settings_;
    QFont captionFont_;
    QPoint captionOffset_;
    const Target targetKind_;
    QSize stripSize_;
    std::vector<Picture> drawn_;
    bool withCaptions_ = false;
    bool withFrames_ = false;
    Mode mode_ = Mode::AllInOrderHere;
    std::unique_ptr<WorkerThreads> workers_;
    QImage* target_ = nullptr;
    int top_ = 0;
    std::vector<int> bandPictures_;  // the pictures being drawn on worker threads
    std::vector<SkippedPicture> failures_;
};

// The frame around a picture drawn at `at` whose drawn size is `size` onto a target holding the
// strip's rows from `targetTop` down: a black 1-pixel rectangle (x-2, y-2, w+2, h+2), then a white
// one (x-1, y-1, w-1, h-1), clipped at the target. So it lies two pixels outside the picture on
// the left and top, while on the right and bottom the black line is the picture's last column and
// row and the white line runs two pixels further in.
void DrawPictureFrame(QImage& target, int targetTop, QPoint at, QSize size);
