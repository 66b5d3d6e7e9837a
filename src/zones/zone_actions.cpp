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

namespace {

// Brings a zone into view before a question about it, so the user sees which picture is at stake
// when several files were dropped at once.
void ScrollToZone(int zone)
{
    auto* area = GadgetAs<QScrollArea>(kGadgetZoneArea);
    if (ImageGadget* gadget = ZoneGadgetOf(zone); area && gadget)
        area->ensureWidgetVisible(gadget, 0, 0);
}

// After several files: the status bar keeps a failed load in sight (later loads would have written
// over it) and says how many files found no zone.
void ReportSeveralFiles(const QStringList& failed, const QString& lastLoadText, int leftOut)
{
    QString text;
    if (!failed.isEmpty()) {
        text = CantLoadText(failed.first());
        if (failed.size() > 1)
            text += QStringLiteral(" and %1 more").arg(failed.size() - 1);
    } else {
        text = lastLoadText;  // the last load's "Image: ... Loaded", empty when none was tried
    }
    if (leftOut > 0)
        text += (text.isEmpty() ? QString() : QStringLiteral(" - ")) + LeftOutText(leftOut, ZoneCount);
    if (!text.isEmpty())
        SetStatusText(0, text);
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

    DocumentState after = document.state();
    QStringList failed;
    QString lastLoadText;
    for (int i = 0; i < placed; ++i) {
        const int zone = first + i;
        // No keeps this zone and leaves its file out; the next file still goes to the next zone,
        // so every file lands where the user counted on it.
        if (document.options().confirmWhenDrop && !document.zone(zone).isFree()) {
            ScrollToZone(zone);
            if (!AskOverwrite())
                continue;
        }
        const ZoneLoadResult loaded = LoadIntoZone(after, zone, paths[i]);
        lastLoadText = loaded.statusText;
        if (!loaded.ok())
            failed << paths[i];
    }
    document.Apply(placed > 1 ? QStringLiteral("Load Pictures") : QStringLiteral("Load Picture"), after);
    if (paths.size() > 1)
        ReportSeveralFiles(failed, lastLoadText, leftOut);
}

void NewStrip(StripDocument& document)
{
    if (document.unsaved() &&
        !AskYesNo(QStringLiteral("Attention"),
                  QStringLiteral("Previous image was not saved\r\nContinue without save actual image ?")))
        return;
    DocumentState after = document.state();
    for (DocumentZone& zone : after.zones) {
        zone.file.clear();
        zone.pastedPng.clear();
        zone.thumbnail = QImage();
    }
    document.Apply(QStringLiteral("New Image"), after);
    SetStatusText(0, QString());
}
