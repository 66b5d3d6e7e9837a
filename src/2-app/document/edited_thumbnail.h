#pragma once
// A zone shows its picture as edited, made from the thumbnail its load decoded: the window never
// decodes a picture again for an edit.
#include "imageio/picture_edits.h"

#include <QImage>
#include <QSize>

// `thumbnail` (of a picture whose upright size is `fullUpright`) turned, mirrored and cropped as
// `edits` say, then sized by the thumbnail rule for the edited picture at the thumbnail's device
// pixel ratio. The thumbnail itself without edits, or when the picture's size is unknown.
QImage EditedThumbnail(const QImage& thumbnail, QSize fullUpright, const PictureEdits& edits);
