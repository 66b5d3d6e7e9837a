#pragma once

#include "strip/strip_settings.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// The largest canvas the composer will allocate (4 GiB of 32-bit pixels) and the largest side
// (the JPEG format's own limit).
inline constexpr qint64 kMaxCanvasBytes = qint64(4) << 30;
inline constexpr int kMaxStripSide = 65500;

struct RenderResult {
    QImage strip;        // Format_RGB32, opaque everywhere; null on failure
    QString statusText;  // "Full image size: W x H" or "Can't create Preview Image"

    bool ok() const { return !strip.isNull(); }
};

// Called between pictures: how many of the strip's pictures are drawn so far, out of how many.
using RenderProgress = std::function<void(int done, int total)>;

// Renders the strip from the pictures in order. Sizes come from the files' headers in a first pass;
// the second pass decodes one picture at a time straight onto the canvas. Pictures that cannot be
// read take no part (no space, caption or frame).
RenderResult RenderStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                         const RenderProgress& progress = {});
