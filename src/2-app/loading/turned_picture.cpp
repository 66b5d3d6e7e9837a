/*
 * Reads a picture turned but uncropped: it settles the size to decode at, opens the rows at that
 * size and draws them onto a transparent image, giving up with a null image when a step fails.
 */
#include "loading/turned_picture.h"

#include "imageio/edited_rows.h"
#include "loading/reading_pool.h"

#include <QtConcurrent/QtConcurrentRun>

QImage ReadTurnedPicture(const QString& path, const PictureEdits& edits, QSize drawn)
{
    PictureEdits turnOnly = edits;
    turnOnly.crop = QRect();
    if (drawn.isValid()) {
        // Never enlarged: a picture smaller than its view is read at its own size.
        const ImageSizeResult own = ReadEditedPictureSize(path, turnOnly);
        if (!own.ok())
            return {};
        // One side reaching its own size is enough: for an 800 by 600 picture, asking for 800 by
        // 500 reads it at 800 by 600.
        if (drawn.width() >= own->size.width() || drawn.height() >= own->size.height())
            drawn = QSize();
    }
    OpenedPictureRows opened = OpenEditedPictureRows(path, turnOnly, drawn);
    if (!opened.ok())
        return {};
    PictureRows& rows = **opened;
    QImage image(rows.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    rows.SetAlpha(RowAlpha::Keep);
    if (!DrawPictureRowsOnto(rows, image, 0, QPoint(0, 0)))
        return {};
    return image;
}

QFuture<QImage> ReadTurnedPictureLater(const QString& path, const PictureEdits& edits, QSize drawn)
{
    return QtConcurrent::run(&ReadingPool(), [path, edits, drawn] { return ReadTurnedPicture(path, edits, drawn); });
}
