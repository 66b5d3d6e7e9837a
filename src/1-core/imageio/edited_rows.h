#pragma once
// A picture as its edits show it (see picture_edits.h), read row by row like any other. A crop
// reads only what it needs: rows above it are skipped (a JPEG's without their inverse transform),
// rows below it are never read, and a JPEG transforms only the block columns under it. A picture
// whose edit keeps its rows in order (none, a horizontal flip) is read as it is drawn; one that
// turns it (a quarter turn, upside down) is gathered first into pieces of its edited rows, a piece
// read from the file when the rows reach it, and handed out from there; a picture decoded whole
// anyway (an EXIF-turned photo, a GIF) is turned from that one image, which goes with the rows.
#include "imageio/decode_results.h"
#include "imageio/picture_edits.h"
#include "imageio/picture_rows.h"

#include <QSize>
#include <QString>

#include <functional>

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

// A reduced copy of a picture (`upright`, a smaller picture of one whose upright size is
// `fullUpright`: a thumbnail, a picture a zone load kept) edited as the full picture would be: turned,
// then cut to the crop scaled to its size, rounded to whole pixels. For what is shown small.
QImage EditReducedImage(const QImage& upright, QSize fullUpright, const PictureEdits& edits);
// A crop of a picture `full` pixels (turned as edited) in the same picture drawn `reduced` pixels:
// each edge rounded to the nearest reduced pixel, at least one pixel, within the picture.
QRect ReducedCrop(const QRect& crop, QSize full, QSize reduced);

// The size a reduced copy of the upright picture must have at least for its edited part to have
// `drawn` pixels each way (see EditReducedImage).
QSize ReducedSizeNeeded(QSize drawn, QSize fullUpright, const PictureEdits& edits);

// The rows of `upright` (the picture at full size, upright, not yet read) as edited. A picture
// turned a quarter or upside down whose reader decodes as it goes is gathered in pieces (see
// kTurnedPieceBytes), `upright` giving the first and `reopen` the reader of each later one; without
// `reopen` it is gathered whole.
OpenedPictureRows EditPictureRows(OpenedPictureRows upright, const PictureEdits& edits,
                                  const std::function<OpenedPictureRows()>& reopen = {});
