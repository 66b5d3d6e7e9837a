#pragma once
// What the user does to one picture of a strip without touching its file: turn it a quarter, half
// or three quarters clockwise, mirror it, keep a rectangle of it. They apply in that order to the
// picture as it stands upright (after its EXIF or TIFF orientation): rotate, then flip, then crop,
// the crop given in the coordinates of the rotated and flipped picture, as the user sees it. The
// edited picture is what the strip lays out and draws (see OpenEditedPictureRows).
#include "imageio/orientation.h"
#include "imageio/result.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

enum class PictureFlip : std::uint8_t {
    None,
    Horizontal,  // left and right change places
    Vertical,    // top and bottom change places
};

struct PictureEdits {
    int rotation = 0;  // degrees clockwise: 0, 90, 180 or 270
    PictureFlip flip = PictureFlip::None;
    // The part kept, in the rotated and flipped picture's pixels; null (QRect()) keeps all of it.
    QRect crop;

    bool isEmpty() const { return rotation == 0 && flip == PictureFlip::None && crop.isNull(); }
    bool operator==(const PictureEdits&) const = default;
};

// Whether `degrees` is a rotation the edits take: 0, 90, 180 or 270.
bool IsPictureRotation(int degrees);

// Rotate, then flip, said as the orientation tag that does the same (OrientImage's meaning).
PictureOrientation EditOrientation(const PictureEdits& edits);

// The picture's size once rotated and flipped (the crop's coordinates), and once cropped too.
QSize TurnedSize(QSize upright, const PictureEdits& edits);
QSize EditedSize(QSize upright, const PictureEdits& edits);

// Why the crop does not fit the rotated and flipped picture (a side below one pixel, or reaching
// outside it): a CropOutsidePicture failure with the crop and that picture's size, the file left
// to the caller; none when it fits or there is no crop.
std::optional<Failure> CropProblem(QSize upright, const PictureEdits& edits);

// The rectangle of the upright picture the edited picture shows: the crop turned back. Turned by
// EditOrientation, this part of the upright picture is the edited picture.
QRect UprightRegion(QSize upright, const PictureEdits& edits);

// The edits that show only `shown` of the picture these edits make (in its pixels): the crop
// narrowed to that part. A null `shown` leaves the edits as they are.
PictureEdits WithShownPart(const PictureEdits& edits, const QRect& shown);

// Where the edited picture's pixel `edited` comes from in the upright picture.
QPoint UprightPoint(QPoint edited, QSize upright, const PictureEdits& edits);

// Where a pixel `stored` of a picture of size `storedSize` lands once turned to `orientation`.
QPoint OrientedPoint(QPoint stored, QSize storedSize, PictureOrientation orientation);

// "X,Y,WIDTH,HEIGHT", as the tool's --crop takes it.
QString CropText(const QRect& crop);
// The crop of "X,Y,WIDTH,HEIGHT": four whole numbers, x and y 0 or more, width and height 1 or
// more; none for anything else.
std::optional<QRect> ParseCropText(const QString& text);

// The largest x, y, width or height a crop may have: a picture is far smaller, and x + width
// stays within an int.
inline constexpr int kMaxCropCoordinate = (1 << 30) - 1;
