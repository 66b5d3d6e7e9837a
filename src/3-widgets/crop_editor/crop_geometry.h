#pragma once
// The crop editor's geometry, apart from its widgets: where the picture is shown, how a pointer
// drag moves or resizes the crop (keeping a chosen shape), and how typed numbers place it. The
// crop is in the pixels of the picture as shown (rotated and flipped), `picture` being its size.
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <cstdint>

// What a press on the crop grabs: its inside (to move it), an edge or a corner (to resize it).
enum class CropHandle : std::uint8_t {
    None,
    Inside,
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// The shape the crop keeps, width to height; none (0) leaves it free.
struct CropAspect {
    int width = 0;
    int height = 0;
    bool isFree() const { return width <= 0 || height <= 0; }
    bool operator==(const CropAspect&) const = default;
};

// The number fields: the crop's left, top, width and height.
enum class CropField : std::uint8_t { X, Y, Width, Height };

// The picture shown as large as `room` holds it, keeping its shape, centred in it.
QRectF FittedPictureRect(QSize picture, const QRectF& room);

// Between the picture's pixels and the view, the picture being shown at `shown`.
QPointF ViewPoint(QPointF inPicture, const QRectF& shown, QSize picture);
QPointF PicturePoint(QPointF inView, const QRectF& shown, QSize picture);
QRectF ViewRect(const QRect& crop, const QRectF& shown, QSize picture);
// A distance the pointer moved in the view, in the picture's pixels.
QPointF PictureDelta(QPointF viewDelta, const QRectF& shown, QSize picture);

// What a press at `point` grabs of the crop shown at `cropInView`: a corner or an edge within
// `grab` of it (a corner first), its inside, or nothing.
CropHandle HandleAt(const QRectF& cropInView, QPointF point, qreal grab);

// `crop` within the picture: each side from 1 pixel to the picture's, then moved inside it.
QRect ClampedCrop(const QRect& crop, QSize picture);

// The crop that `start` becomes when `handle` is dragged by `delta` (in the picture's pixels):
// moved whole within the picture, or its edges moved, never past the opposite edge nor out of the
// picture. With an aspect, an edge's drag sizes the other side about its middle, a corner's keeps
// the opposite corner still, and the shape is kept where the picture's edges would break it.
QRect DraggedCrop(const QRect& start, CropHandle handle, QPointF delta, QSize picture, CropAspect aspect);

// The crop a drag from `from` to `to` (in the picture's pixels, outside the crop there was) draws:
// the rectangle between them within the picture; with an aspect, `from` is a corner and the side
// dragged further for the shape sets the size.
QRect DrawnCrop(QPointF from, QPointF to, QSize picture, CropAspect aspect);

// The largest crop of `aspect`'s shape inside `crop`, about its middle; `crop` clamped when free.
QRect CropWithAspect(const QRect& crop, QSize picture, CropAspect aspect);

// The crop once `field` is typed as `value`: x or y moves it (kept inside the picture), width or
// height resizes it from its top-left corner (the other side following a kept aspect).
QRect TypedCrop(const QRect& crop, CropField field, int value, QSize picture, CropAspect aspect);
