#pragma once

#include "imageio/image_format.h"

#include <QImage>
#include <QSize>
#include <QString>

// What loading a picture into a zone keeps: a thumbnail by the thumbnail rule and the picture's
// exact full size. JPEGs are decoded at a reduced DCT scale no smaller than the thumbnail.
struct LoadedThumbnail {
    QImage thumbnail;  // Format_RGB32 for opaque pictures, premultiplied ARGB otherwise
    QSize fullSize;
    ImageFormat format = ImageFormat::Unknown;
    QString error;

    bool ok() const { return error.isEmpty() && !thumbnail.isNull(); }
};

LoadedThumbnail LoadThumbnail(const QString& path);
