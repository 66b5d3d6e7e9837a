#pragma once

#include "imageio/image_format.h"
#include "imageio/result.h"

#include <QImage>
#include <QSize>
#include <QString>

class ReducedPictureCache;

// What loading a picture into a zone keeps: a thumbnail by the thumbnail rule and the picture's
// exact full size. JPEGs are decoded at a reduced DCT scale no smaller than the thumbnail's pixels.
struct Thumbnail {
    // Format_RGB32 for opaque pictures, premultiplied ARGB otherwise. Its logical size
    // (deviceIndependentSize()) is the thumbnail rule's; its pixels are that times its
    // devicePixelRatio().
    QImage thumbnail;
    QSize fullSize;
    ImageFormat format = ImageFormat::Unknown;
};
using LoadedThumbnail = Result<Thumbnail>;

// The thumbnail is drawn for a screen of `pixelRatio` device pixels a logical pixel (see
// ThumbnailPixelRatio), so that a zone shows it without scaling it up. With `keepReduced` the picture
// as decoded for the thumbnail (a JPEG at its reduced DCT scale, upright), before it is resized, is
// kept there for the file's version read, for a preview drawn small.
LoadedThumbnail LoadThumbnail(const QString& path, qreal pixelRatio = 1.0, ReducedPictureCache* keepReduced = nullptr);
