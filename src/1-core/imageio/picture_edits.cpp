/*
 * Maps sizes, points and rectangles between the upright picture and the edited one. Rotation and
 * flip are folded into one orientation by EditOrientation, which the size and point functions
 * share, so they can't disagree about the turn. The crop lies in the turned picture, so the way
 * back adds the crop's corner first and undoes the turn second. Only CropProblem checks that the
 * crop fits; the others use it as given.
 */
#include "imageio/picture_edits.h"

#include <QStringList>

#include <algorithm>

bool IsPictureRotation(int degrees)
{
    return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270;
}

PictureOrientation EditOrientation(const PictureEdits& edits)
{
    using O = PictureOrientation;
    // Rows: the rotation; columns: no flip, then a horizontal, then a vertical one.
    static constexpr O kTurns[4][3] = {
        {O::Normal, O::MirrorHorizontal, O::MirrorVertical},
        {O::Rotate90, O::Transpose, O::Transverse},
        {O::Rotate180, O::MirrorVertical, O::MirrorHorizontal},
        {O::Rotate270, O::Transverse, O::Transpose},
    };
    // An unsupported rotation counts as none, which keeps the index within the table. The flip's
    // enum values are the column numbers, so their order matters. Rotation 90 with a horizontal
    // flip gives Transpose: (x, y) turns to (lastY - y, x), and mirroring that gives (y, x).
    const int quarter = IsPictureRotation(edits.rotation) ? edits.rotation / 90 : 0;
    return kTurns[quarter][int(edits.flip)];
}

QSize TurnedSize(QSize upright, const PictureEdits& edits)
{
    return OrientedSize(upright, EditOrientation(edits));
}

QSize EditedSize(QSize upright, const PictureEdits& edits)
{
    return edits.crop.isNull() ? TurnedSize(upright, edits) : edits.crop.size();
}

std::optional<Failure> CropProblem(QSize upright, const PictureEdits& edits)
{
    if (edits.crop.isNull())
        return std::nullopt;
    const QSize turned = TurnedSize(upright, edits);
    const QRect& c = edits.crop;
    // In 64 bits: a crop read from a project may lie anywhere an int reaches.
    const bool inside = c.width() >= 1 && c.height() >= 1 && c.x() >= 0 && c.y() >= 0
                        && qint64(c.x()) + c.width() <= turned.width() && qint64(c.y()) + c.height() <= turned.height();
    if (inside)
        return std::nullopt;
    const bool turnedAtAll = edits.rotation != 0 || edits.flip != PictureFlip::None;
    return Failure::Of(FailureKind::CropOutsidePicture).sized(turned.width(), turned.height()).cropped(c, turnedAtAll);
}

// lastX and lastY belong to the picture before the turn. In a 4 x 3 picture, Rotate90 takes (1, 0)
// to (2, 1) of the 3 x 4 result.
QPoint OrientedPoint(QPoint stored, QSize storedSize, PictureOrientation orientation)
{
    const int x = stored.x();
    const int y = stored.y();
    const int lastX = storedSize.width() - 1;
    const int lastY = storedSize.height() - 1;
    switch (orientation) {
    case PictureOrientation::Normal: break;
    case PictureOrientation::MirrorHorizontal: return {lastX - x, y};
    case PictureOrientation::Rotate180: return {lastX - x, lastY - y};
    case PictureOrientation::MirrorVertical: return {x, lastY - y};
    case PictureOrientation::Transpose: return {y, x};
    case PictureOrientation::Rotate90: return {lastY - y, x};
    case PictureOrientation::Transverse: return {lastY - y, lastX - x};
    case PictureOrientation::Rotate270: return {y, lastX - x};
    }
    return stored;
}

namespace {

// The orientation that undoes `orientation`: every one is its own inverse but the quarter turns.
PictureOrientation Inverse(PictureOrientation orientation)
{
    switch (orientation) {
    case PictureOrientation::Rotate90: return PictureOrientation::Rotate270;
    case PictureOrientation::Rotate270: return PictureOrientation::Rotate90;
    default: return orientation;
    }
}

}  // namespace

// OrientedPoint measures from the picture it starts in, so going back it needs the turned size.
// For a 4 x 3 picture rotated 90 with the crop at (0, 1), edited (0, 0) is (0, 1) in the 3 x 4
// turned picture, and Rotate270 takes that to (1, 2) upright.
QPoint UprightPoint(QPoint edited, QSize upright, const PictureEdits& edits)
{
    const QSize turned = TurnedSize(upright, edits);
    const QPoint inTurned = edits.crop.isNull() ? edited : edited + edits.crop.topLeft();
    return OrientedPoint(inTurned, turned, Inverse(EditOrientation(edits)));
}

QRect UprightRegion(QSize upright, const PictureEdits& edits)
{
    const QSize edited = EditedSize(upright, edits);
    if (edited.isEmpty())
        return {};
    // Opposite corners stay opposite under every orientation, but which one ends up top left
    // depends on the turn, hence the min and max below. QRect's two-point constructor includes
    // both corners, so the far one is the last pixel, at width - 1 and height - 1.
    const QPoint a = UprightPoint(QPoint(0, 0), upright, edits);
    const QPoint b = UprightPoint(QPoint(edited.width() - 1, edited.height() - 1), upright, edits);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QString CropText(const QRect& crop)
{
    return QStringLiteral("%1,%2,%3,%4").arg(crop.x()).arg(crop.y()).arg(crop.width()).arg(crop.height());
}

std::optional<QRect> ParseCropText(const QString& text)
{
    // Empty parts are kept, so "1,,2,3" has four parts and is refused by the digits test, not read
    // as three numbers.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QString part = parts[i].trimmed();
        bool ok = false;
        // Digits only: no sign, no "0x", nothing toInt would take beyond a plain number.
        const bool digits = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
        values[i] = digits ? part.toInt(&ok, 10) : 0;
        // toInt clears ok when a number overflows an int. The first two values, x and y, may be 0,
        // but width and height start at 1.
        if (!ok || values[i] < (i < 2 ? 0 : 1) || values[i] > kMaxCropCoordinate)
            return std::nullopt;
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

PictureEdits WithShownPart(const PictureEdits& edits, const QRect& shown)
{
    if (shown.isNull())
        return edits;
    PictureEdits narrowed = edits;
    // The shown part is counted from the old crop's corner: a crop at (100, 50) with a part at
    // (10, 20) gives one at (110, 70). The part replaces the crop's size and is not clipped to it,
    // so it has to lie within the edited picture.
    narrowed.crop = edits.crop.isNull() ? shown : shown.translated(edits.crop.topLeft());
    return narrowed;
}
