/*
 * Works out new picture edits from the ones a zone already has and hands the result to the
 * document as an undo step. The turn and mirror commands go through ApplyZoneEdits, which copies
 * the document state, has ChangedEdits rewrite one zone's edits and passes the copy to Apply;
 * cropping and resetting make their own copy and hand it over the same way. A crop is stored in
 * the coordinates of the rotated and flipped picture, so a change of orientation has to move the
 * crop as well.
 */
#include "document/picture_edit_steps.h"

#include "document/strip_document.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

bool ValidZone(int zone)
{
    // DocumentState::zone indexes with number - 1 and checks nothing, so a zone number has to pass
    // here before its zone is read.
    return zone >= 1 && zone <= ZoneCount;
}

// Whether `turn` moves every pixel where `first` and then `then` move it: three pixels of a picture
// wider than high settle it.
bool SameTurn(PictureOrientation turn, PictureOrientation first, PictureOrientation then)
{
    const QSize probe(3, 2);
    // The second turn acts on the result of the first and needs that result's size: a quarter turn
    // makes 3 by 2 into 2 by 3.
    const QSize afterFirst = OrientedSize(probe, first);
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)}) {
        if (OrientedPoint(p, probe, turn) != OrientedPoint(OrientedPoint(p, probe, first), afterFirst, then))
            return false;
    }
    return true;
}

// The rotations and flips, fewest edits first, then the smaller rotation.
std::array<PictureEdits, 12> EditsByPlainness()
{
    std::array<PictureEdits, 12> all;
    int i = 0;
    for (int rotation : {0, 90, 180, 270})
        for (PictureFlip flip : {PictureFlip::None, PictureFlip::Horizontal, PictureFlip::Vertical})
            all[size_t(i++)] = PictureEdits{rotation, flip, QRect()};
    const auto parts = [](const PictureEdits& e) { return int(e.rotation != 0) + int(e.flip != PictureFlip::None); };
    // Being stable, the sort keeps Horizontal before Vertical where the rest ties: no edit, the
    // two flips, 90, 180, 270, then the pairs.
    std::stable_sort(all.begin(), all.end(), [&](const PictureEdits& a, const PictureEdits& b) {
        return parts(a) != parts(b) ? parts(a) < parts(b) : a.rotation < b.rotation;
    });
    return all;
}

// Turns `rect` of a picture `size` pixels as `change` turns that picture.
QRect ChangedRect(const QRect& rect, QSize size, PictureOrientation change)
{
    // QRect::bottomRight is the last pixel inside the rectangle, so both corners are real pixels
    // that can be turned. Mirroring columns 0 to 1 of a picture 10 wide gives 9 and 8; the minimum
    // and maximum below put them back in order as 8 to 9.
    const QPoint a = OrientedPoint(rect.topLeft(), size, change);
    const QPoint b = OrientedPoint(rect.bottomRight(), size, change);
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void ApplyZoneEdits(StripDocument& document, int zone, const char* name,
                    PictureEdits (*change)(const PictureEdits&, QSize))
{
    if (!ValidZone(zone) || !ZoneEditable(document.zone(zone)))
        return;
    DocumentState after = document.state();
    DocumentZone& record = after.zone(zone);
    // The size passed on is the upright one, which edits leave alone, so it stays the right base
    // however often the picture is turned.
    record.edits = change(record.edits, record.size);
    document.Apply(QCoreApplication::translate("PictureEditSteps", name), after);
}

}  // namespace

PictureEdits ChangedEdits(const PictureEdits& edits, QSize upright, PictureOrientation change)
{
    const PictureOrientation now = EditOrientation(edits);
    PictureEdits changed = edits;
    static const std::array<PictureEdits, 12> plainFirst = EditsByPlainness();
    // The first match wins, so the order of the list picks the plainest wording. A half turn
    // mirrored horizontally fails on no edit and on the horizontal flip, then matches the vertical
    // flip: rotation 180 becomes 0.
    for (const PictureEdits& candidate : plainFirst) {
        if (SameTurn(EditOrientation(candidate), now, change)) {
            changed.rotation = candidate.rotation;
            changed.flip = candidate.flip;
            break;
        }
    }
    // The crop lies in the picture as turned by the old edits, so the size must come from `edits`,
    // not from `changed`. A null crop means uncropped and stays null.
    if (!edits.crop.isNull())
        changed.crop = ChangedRect(edits.crop, TurnedSize(upright, edits), change);
    return changed;
}

PictureEdits CroppedEdits(const PictureEdits& edits, QSize upright, const QRect& crop)
{
    PictureEdits cropped = edits;
    const QRect whole(QPoint(0, 0), TurnedSize(upright, edits));
    const QRect kept = crop.intersected(whole);
    // In a 100 by 80 picture, a 20 by 20 crop at 90, 70 keeps 10 by 10. A crop wholly outside
    // leaves nothing and so clears the crop.
    cropped.crop = kept.isEmpty() || kept == whole ? QRect() : kept;
    return cropped;
}

bool ZoneEditable(const DocumentZone& zone)
{
    return !zone.isFree() && !zone.size.isEmpty();
}

void RotateZoneRight(StripDocument& document, int zone)
{
    ApplyZoneEdits(document, zone, QT_TRANSLATE_NOOP("PictureEditSteps", "Rotate Right"),
                   [](const PictureEdits& e, QSize s) { return ChangedEdits(e, s, PictureOrientation::Rotate90); });
}

void RotateZoneLeft(StripDocument& document, int zone)
{
    ApplyZoneEdits(document, zone, QT_TRANSLATE_NOOP("PictureEditSteps", "Rotate Left"),
                   [](const PictureEdits& e, QSize s) { return ChangedEdits(e, s, PictureOrientation::Rotate270); });
}

void FlipZoneHorizontal(StripDocument& document, int zone)
{
    ApplyZoneEdits(document, zone, QT_TRANSLATE_NOOP("PictureEditSteps", "Flip Horizontal"),
                   [](const PictureEdits& e, QSize s) { return ChangedEdits(e, s, PictureOrientation::MirrorHorizontal); });
}

void FlipZoneVertical(StripDocument& document, int zone)
{
    ApplyZoneEdits(document, zone, QT_TRANSLATE_NOOP("PictureEditSteps", "Flip Vertical"),
                   [](const PictureEdits& e, QSize s) { return ChangedEdits(e, s, PictureOrientation::MirrorVertical); });
}

void ResetZoneEdits(StripDocument& document, int zone)
{
    // Also for a picture that could not be read: its edits need no size to go.
    if (!ValidZone(zone) || document.zone(zone).isFree())
        return;
    DocumentState after = document.state();
    // Rotation, flip and crop go together; for a zone without edits the copy equals the current
    // state, and Apply adds no step.
    after.zone(zone).edits = {};
    document.Apply(QCoreApplication::translate("PictureEditSteps", "Reset Edits"), after);
}

void CropZone(StripDocument& document, int zone, const QRect& crop)
{
    if (!ValidZone(zone) || !ZoneEditable(document.zone(zone)))
        return;
    DocumentState after = document.state();
    DocumentZone& record = after.zone(zone);
    record.edits = CroppedEdits(record.edits, record.size, crop);
    document.Apply(QCoreApplication::translate("PictureEditSteps", "Crop"), after);
}

QString PictureEditsText(const PictureEdits& edits, QSize upright)
{
    QStringList parts;
    if (!edits.crop.isNull()) {
        const QRect& c = edits.crop;
        // The crop's position refers to the turned picture, so its size is quoted, not the upright
        // one.
        const QSize turned = TurnedSize(upright, edits);
        parts << QCoreApplication::translate("PictureEditSteps", "Crop: %1, %2, %3 \u00d7 %4 of %5 \u00d7 %6")
                     .arg(c.x()).arg(c.y()).arg(c.width()).arg(c.height()).arg(turned.width()).arg(turned.height());
    }
    if (edits.rotation != 0)
        parts << QCoreApplication::translate("PictureEditSteps", "rotated %1\u00b0").arg(edits.rotation);
    if (edits.flip == PictureFlip::Horizontal)
        parts << QCoreApplication::translate("PictureEditSteps", "flipped horizontally");
    else if (edits.flip == PictureFlip::Vertical)
        parts << QCoreApplication::translate("PictureEditSteps", "flipped vertically");
    QString text = parts.join(QStringLiteral("; "));
    // A line of its own: it starts with a capital whichever part comes first.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
