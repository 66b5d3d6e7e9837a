#include "document/edited_thumbnail.h"

#include "imageio/edited_rows.h"
#include "imageio/thumbnail_rule.h"

QImage EditedThumbnail(const QImage& thumbnail, QSize fullUpright, const PictureEdits& edits)
{
    const QSize edited = EditedSize(fullUpright, edits);
    if (edits.isEmpty() || thumbnail.isNull() || edited.isEmpty() || CropProblem(fullUpright, edits))
        return thumbnail;
    QImage shown = EditReducedImage(thumbnail, fullUpright, edits);
    if (shown.isNull())
        return thumbnail;
    const qreal ratio = thumbnail.devicePixelRatio();
    // A crop is drawn as large as a thumbnail of the cropped picture would be: from fewer pixels,
    // since the thumbnail is all there is to draw from.
    const QSize pixels = ThumbnailPixelSize(ComputeThumbnailSize(edited.width(), edited.height()).size, ratio);
    if (shown.size() != pixels)
        shown = shown.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    return shown;
}
