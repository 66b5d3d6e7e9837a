#pragma once
// The window's edits of one zone's picture: turned a quarter, mirrored, cropped or reset, each one
// undo step named after its command. The user turns and mirrors the picture as it is shown, crop
// and all: the crop turns and mirrors with it, so it keeps the same part of the picture.
#include "imageio/orientation.h"
#include "imageio/picture_edits.h"

#include <QRect>
#include <QSize>
#include <QString>

class StripDocument;
struct DocumentZone;

// The edits that show the picture of `edits` changed once more by `change` (Rotate90, Rotate270,
// MirrorHorizontal or MirrorVertical, applied to the edited picture), said with as few edits as
// can say it (a vertical flip rather than a half turn and a horizontal flip). The crop is carried
// over onto the same pixels.
PictureEdits ChangedEdits(const PictureEdits& edits, QSize upright, PictureOrientation change);

// The edits with `crop` (in the rotated and flipped picture): none kept when it is that whole
// picture; the crop clamped into it.
PictureEdits CroppedEdits(const PictureEdits& edits, QSize upright, const QRect& crop);

// Whether a zone's picture can be edited: a filled zone whose picture was read (its size is known).
bool ZoneEditable(const DocumentZone& zone);

// The zone commands, each one undo step ("Rotate Right", "Rotate Left", "Flip Horizontal",
// "Flip Vertical", "Crop", "Reset Edits"); nothing for a zone that is not editable (Reset: a free
// zone), or when it changes nothing.
void RotateZoneRight(StripDocument& document, int zone);
void RotateZoneLeft(StripDocument& document, int zone);
void FlipZoneHorizontal(StripDocument& document, int zone);
void FlipZoneVertical(StripDocument& document, int zone);
void CropZone(StripDocument& document, int zone, const QRect& crop);
void ResetZoneEdits(StripDocument& document, int zone);

// What the edits do, for the Informations box and assistive technology: "Crop: 120, 40, 800 × 600
// of 1920 × 1280; rotated 90°; flipped horizontally" with only the parts that apply (the crop's
// picture being the rotated and flipped one), the first one capitalised; empty without edits.
QString PictureEditsText(const PictureEdits& edits, QSize upright);
