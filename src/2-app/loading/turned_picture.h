#pragma once
// The picture a crop is chosen on: the zone's picture rotated and flipped as its edits say, its
// crop left out, decoded at the size it is shown.
#include "imageio/picture_edits.h"

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

// The picture of `path` turned and mirrored as `edits` say (not cropped), `drawn` pixels large
// (invalid: its own size; never larger than that), alpha kept (ARGB32). Null when it cannot be read.
QImage ReadTurnedPicture(const QString& path, const PictureEdits& edits, QSize drawn);

// The same on the reading pool, never on the window's thread.
QFuture<QImage> ReadTurnedPictureLater(const QString& path, const PictureEdits& edits, QSize drawn);
