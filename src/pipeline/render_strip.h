#pragma once

#include "imageio/pipeline_limits.h"
#include "pipeline/strip_settings.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// A picture that took no part in the strip (unreadable in the first pass) or left its slot as
// background (it failed in the drawing pass, after its size had been read).
struct SkippedPicture {
    int index = 0;  // into the pictures given to RenderStrip
    QString file;
    QString reason;
};

struct RenderResult {
    QImage strip;        // Format_RGB32, opaque everywhere; null on failure
    qint64 width = 0;    // the strip's size as laid out, also when it could not be made
    qint64 height = 0;
    QString failure;     // why there is no strip (canvas size or memory), for the command line
    std::vector<SkippedPicture> skipped;  // the window ignores these; the command line refuses them

    bool ok() const { return !strip.isNull(); }
};

// Called between pictures: how many of the strip's pictures are drawn so far, out of how many.
using RenderProgress = std::function<void(int done, int total)>;

// Renders the strip from the pictures in order. Sizes come from the files' headers in a first pass;
// the second pass decodes one picture at a time straight onto the canvas. Pictures that cannot be
// read take no part (no space, caption or frame).
RenderResult RenderStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                         const RenderProgress& progress = {});

// The frame around a picture drawn at `at` whose drawn size is `size`: a black 1-pixel rectangle
// (x-2, y-2, w+2, h+2), then a white one (x-1, y-1, w-1, h-1), clipped at the canvas. So it lies two
// pixels outside the picture on the left and top, while on the right and bottom the black line is
// the picture's last column and row and the white line runs two pixels further in.
void DrawPictureFrame(QImage& canvas, QPoint at, QSize size);
