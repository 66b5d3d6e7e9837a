// The zone menu's "Crop...": the crop editor over the zone's picture, its OK one undo step.
#include "crop_editor/crop_editor.h"
#include "document/picture_edit_steps.h"
#include "document/strip_document.h"
#include "ui/dialog_owner.h"
#include "zones/zone_actions.h"

void CropZoneInEditor(StripDocument& document, int zone)
{
    if (zone < 1 || zone > ZoneCount || !ZoneEditable(document.zone(zone)))
        return;
    const DocumentZone record = document.zone(zone);  // a copy: the document may change meanwhile
    CropEditor editor(record.file, record.thumbnail, record.size, record.edits, DialogOwner());
    if (RunDialog(editor) != QDialog::Accepted)
        return;
    // The zone may have changed while the dialog was open (a load arriving): the crop belongs to
    // the picture it was chosen on.
    const DocumentZone& now = document.zone(zone);
    if (now.file != record.file || now.edits.rotation != record.edits.rotation || now.edits.flip != record.edits.flip)
        return;
    CropZone(document, zone, editor.crop());
}
