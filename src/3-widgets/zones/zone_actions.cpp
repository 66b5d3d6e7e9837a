#include "zones/zone_actions.h"

#include <QCoreApplication>

#include "project_dialogs/project_commands.h"

#include "base/numbers.h"
#include "document/strip_document.h"
#include "ui/dialog_owner.h"
#include "ui/image_gadget.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"
#include "zones/picture_open_dialog.h"
#include "zones/zone_gadgets.h"
#include "zones/zone_loading.h"
#include "document/zone_texts.h"

#include "ui/main_window.h"

#include <QScrollArea>
#include <QCoreApplication>

#include <vector>

namespace {

// Brings a zone into view before a question about it, so the user sees which picture is at stake
// when several files were dropped at once.
void ScrollToZone(const MainWindow& window, int zone)
{
    QScrollArea* area = window.gadgets().zoneArea;
    if (ImageGadget* gadget = window.zoneGadget(zone); area && gadget)
        area->ensureWidgetVisible(gadget, 0, 0);
}

QString OverwriteText()
{
    return QCoreApplication::translate("ZoneActions", "Destination zone contain Image: Overwrite ?");
}

}  // namespace

bool AskOverwrite()
{
    return AskYesNo(QCoreApplication::translate("ZoneActions", "Attention"), OverwriteText());
}

OverwriteAnswer AskOverwriteZone(const MainWindow& window, int zone, bool several)
{
    ScrollToZone(window, zone);
    if (!several)
        return AskOverwrite() ? OverwriteAnswer::Yes : OverwriteAnswer::No;
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("ZoneActions", "Attention"), OverwriteText(),
                    QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Cancel);  // Escape and the close box: Cancel, not No
    switch (RunDialog(box)) {
    case QMessageBox::Yes: return OverwriteAnswer::Yes;
    case QMessageBox::YesToAll: return OverwriteAnswer::YesToAll;
    case QMessageBox::No: return OverwriteAnswer::No;
    default: return OverwriteAnswer::Cancel;
    }
}

FilePlacement PlaceAndLoadFiles(const MainWindow& window, StripDocument& document, int first, NextZone next, const QStringList& paths,
                                const QString& stepName)
{
    PlacementRequest request;
    request.paths = paths;
    request.first = first;
    request.next = next;
    // A zone whose picture is still on its way is taken for a paste, which passes it by; a drop onto
    // it simply loads the newer file, which wins.
    request.filled = [&document, next](int zone) {
        return !document.zone(zone).isFree() || (next == NextZone::Free && ZoneLoading(document, zone));
    };
    request.confirm = document.options().confirmWhenDrop;
    request.ask = [&window](int zone, bool several) { return AskOverwriteZone(window, zone, several); };
    const FilePlacement placement = PlaceFiles(request);
    // Files after the last zone are counted at the end of what the loads leave in the status bar
    // ("Image: ... Loaded - 2 files left out: no zone after zone 25"); for free zones a message
    // names them instead (ReportFilesWithoutFreeZone).
    const QString leftOut = next == NextZone::Following && !placement.noZone.isEmpty()
                                ? LeftOutText(int(placement.noZone.size()), ZoneCount)
                                : QString();
    if (placement.files.empty()) {
        if (!leftOut.isEmpty())
            SetStatusText(0, leftOut);
        return placement;
    }
    LoadFilesIntoZones(document, placement.files,
                       stepName.isEmpty() ? LoadStepName(int(placement.files.size())) : stepName, leftOut);
    ShowAddedZones(window, placement.files.front().zone, placement.files.back().zone);
    return placement;
}

void ShowAddedZones(const MainWindow& window, int first, int last)
{
    // The last, then the first: the first is in view, with as many after it as the view holds.
    ScrollToZone(window, last);
    ScrollToZone(window, first);
}

QString LoadStepName(int files)
{
    return files > 1 ? QCoreApplication::translate("UndoSteps", "Load Pictures")
                     : QCoreApplication::translate("UndoSteps", "Load Picture");
}

void ReportFilesWithoutFreeZone(const QStringList& files)
{
    if (files.isEmpty())
        return;
    ShowMessage(QCoreApplication::translate("ZoneActions", "Attention"),
                QCoreApplication::translate("ZoneActions", "Every zone is filled: these files were left out:") +
                    QStringLiteral("\r\n") + files.join(QStringLiteral("\r\n")));
}

void OnFilesDropped(const MainWindow& window, StripDocument& document, int first, const QStringList& paths)
{
    if (first < 1 || first > ZoneCount || paths.isEmpty())
        return;
    PlaceAndLoadFiles(window, document, first, NextZone::Following, paths);
}

void AddPicturesToFreeZones(const MainWindow& window, StripDocument& document)
{
    const QStringList paths =
        AskForPictures(document.options(), QCoreApplication::translate("ZoneActions", "Add Pictures"));
    if (paths.isEmpty())
        return;
    const FilePlacement placement =
        PlaceAndLoadFiles(window, document, FirstZoneFreeToLoad(document), NextZone::Free, paths);
    ReportFilesWithoutFreeZone(placement.noZone);
}

void NewStrip(StripDocument& document)
{
    if (!MayReplaceDocument(document))
        return;
    // Loads still running would fill the new strip's zones.
    CancelZoneLoads(document);
    DocumentState after = document.state();
    for (DocumentZone& zone : after.zones) {
        zone.file.clear();
        zone.pastedPng.clear();
        zone.thumbnail = QImage();
        zone.edits = {};
    }
    document.Apply(QCoreApplication::translate("UndoSteps", "New Image"), after);
    // The new strip is no longer that project: a later Yes on quitting must not write it over it.
    document.SetProjectPath(QString());
    SetStatusText(0, QString());
}
