#pragma once
// A picture as its edits show it (see picture_edits.h), read row by row like any other. A crop
// reads only what it needs: rows above it are skipped (a JPEG's without their inverse transform),
// rows below it are never read, and a JPEG transforms only the block columns under it. A picture
// whose edit keeps its rows in order (none, a horizontal flip) is read as it is drawn; one that
// turns it (a quarter turn, upside down) is gathered whole first, as an EXIF-turned photo is, and
// handed out from that one picture-sized image, which goes with the rows.
#include "imageio/decode_results.h"
#include "imageio/picture_edits.h"
#include "imageio/picture_rows.h"

#include <QSize>
#include <QString>

// The size of the picture of `path` once edited, from its header; an error when the crop does not
// fit it (see CropProblem).
ImageSizeResult ReadEditedPictureSize(const QString& path, const PictureEdits& edits);

// The picture's upright size turned into its edited size, or the crop's problem as the error.
ImageSizeResult EditedSizeResult(ImageSizeResult upright, const PictureEdits& edits);

// Opens the picture of `path` for drawing as edited, at `drawnSize` (invalid: its edited size),
// resized by area averaging after the edits. Without edits: OpenPictureRows. A JPEG whose kept
// part is at least twice drawnSize each way is decoded at 1/2, 1/4 or 1/8 first (the largest
// that still leaves the part at least drawnSize), its crop's edges rounded to the reduced pixels.
OpenedPictureRows OpenEditedPictureRows(const QString& path, const PictureEdits& edits, QSize drawnSize = QSize());

// The rows of `upright` (the picture at full size, upright, not yet read) as edited.
OpenedPictureRows EditPictureRows(OpenedPictureRows upright, const PictureEdits& edits);
