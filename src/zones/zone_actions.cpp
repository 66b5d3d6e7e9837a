#include "zones/zone_actions.h"

#include "base/gadgets.h"
#include "base/numbers.h"
#include "base/strip_document.h"
#include "ui/image_gadget.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"
#include "zones/zone_gadgets.h"
#include "zones/zone_loading.h"
#include "zones/zone_texts.h"

#include <QScrollArea>

#include <algorithm>
#include <vector>

namespace {

// Brings a zone into view before a question about it, so the user sees which picture is at stake
// when several files were dropped at once.
void ScrollToZone(int zone)
{
    auto* area = GadgetAs<QScrollArea>(kGadgetZoneArea);
    if (ImageGadget* gadget = ZoneGadgetOf(zone); area && gadget)
        area->ensureWidgetVisible(gadget, 0, 0);
}

}  // namespace

bool AskOverwrite()
{
    return AskYesNo(QStringLiteral("Attention"), QStringLiteral("Destination zone contain Image: Overwrite ?"));
}

void OnFilesDropped(StripDocument& document, int first, const QStringList& paths)
{
    if (first < 1 || first > ZoneCount || paths.isEmpty())
        return;
    const int placed = std::min<int>(int(paths.size()), ZoneCount - first + 1);
    const int leftOut = int(paths.size()) - placed;

    std::vector<ZoneFile> files;
    for (int i = 0; i < placed; ++i) {
        const int zone = first + i;
        // No keeps this zone and leaves its file out; the next file still goes to the next zone,
        // so every file lands where the user counted on it.
        if (document.options().confirmWhenDrop && !document.zone(zone).isFree()) {
            ScrollToZone(zone);
            if (!AskOverwrite())
                continue;
        }
        files.push_back({zone, paths[i]});
    }
    LoadFilesIntoZones(document, files, placed > 1 ? QStringLiteral("Load Pictures") : QStringLiteral("Load Picture"),
                       leftOut > 0 ? LeftOutText(leftOut, ZoneCount) : QString());
}

void NewStrip(StripDocument& document)
{
    if (document.unsaved() &&
        !AskYesNo(QStringLiteral("Attention"),
                  QStringLiteral("Previous image was not saved\r\nContinue without save actual image ?")))
        return;
    // Loads still running would fill the new strip's zones.
    CancelZoneLoads(document);
    DocumentState after = document.state();
    for (DocumentZone& zone : after.zones) {
        zone.file.clear();
        zone.pastedPng.clear();
        zone.thumbnail = QImage();
    }
    document.Apply(QStringLiteral("New Image"), after);
    SetStatusText(0, QString());
}
