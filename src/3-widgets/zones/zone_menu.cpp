// The zone menu and its commands.
#include "document/document_stitching.h"
#include "document/picture_edit_steps.h"
#include "jobs/running_job.h"
#include "base/numbers.h"
#include "document/strip_document.h"
#include "ui/busy_cursor.h"
#include "ui/dialog_owner.h"
#include "ui/icons.h"
#include "ui/image_gadget.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"
#include "zones/picture_open_dialog.h"
#include "zones/zone_actions.h"
#include "zones/zone_gadgets.h"
#include "zones/zone_loading.h"
#include "loading/stitch_texts.h"
#include "base/events.h"
#include "document/zone_texts.h"
#include "document/zone_order.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFutureWatcher>
#include <QInputDialog>
#include <QMenu>
#include <QCoreApplication>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

QMenu* ZoneMenu(const MainWindow& window)
{
    return window.findChild<QMenu*>(QStringLiteral("ZoneMenu"));
}

bool ValidZone(int zone)
{
    return zone >= 1 && zone <= ZoneCount;
}

}  // namespace

void CreateZoneMenu(MainWindow& window)
{
    LoadZoneMenuIcons();
    MainWindow* main = &window;
    main->showMenuPictures();
    // A child of the main window, so it goes when that window closes. Its items are the window's
    // actions of the zone commands, which carry the zone the menu is shown for.
    auto* menu = new QMenu(main);
    menu->setObjectName(QStringLiteral("ZoneMenu"));
    for (int command : {kZoneMenuInformations, kZoneMenuAddFile, kZoneMenuPaste, -1, kZoneMenuCaption,
                        kZoneMenuRotateRight, kZoneMenuRotateLeft, kZoneMenuFlipHorizontal, kZoneMenuFlipVertical,
                        kZoneMenuCrop, kZoneMenuResetEdits, -1, kZoneMenuMoveLeft, kZoneMenuMoveRight, -1,
                        kZoneMenuDelete}) {
        if (command < 0)
            menu->addSeparator();
        else if (QAction* action = main->action(command))
            menu->addAction(action);
    }
}

namespace {

// With Stitch Overlaps on, what a picture of a stitched run keeps of itself is found on the reading
// pool, the window going on meanwhile; `then` gets it on the window's thread (at once, empty, while
// stitching is off or the zone is free).
void WithKeptText(MainWindow& window, const StripDocument& document, int zone,
                  std::function<void(const QString& kept)> then)
{
    if (!document.settings().stitch || document.zone(zone).isFree()) {
        then(QString());
        return;
    }
    auto* watcher = new QFutureWatcher<QString>(&window);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, then] {
        watcher->deleteLater();
        then(watcher->result());
    });
    watcher->setFuture(FindZoneKeptText(document.state(), zone));
}

// The edit items are for a picture: disabled on a free zone (and on one whose picture could not be
// read), Reset Edits also while the picture has none. A job's lock is left as it is.
void ShowZoneEditStates(const MainWindow& window, const DocumentZone& record)
{
    if (RunningJob())
        return;
    for (int command : {kZoneMenuRotateRight, kZoneMenuRotateLeft, kZoneMenuFlipHorizontal, kZoneMenuFlipVertical,
                        kZoneMenuCrop}) {
        if (QAction* action = window.action(command))
            action->setEnabled(ZoneEditable(record));
    }
    if (QAction* reset = window.action(kZoneMenuResetEdits))
        reset->setEnabled(!record.isFree() && !record.edits.isEmpty());
}

void ShowZoneMenu(MainWindow& window, const StripDocument& document, int zone, QPoint at)
{
    const DocumentZone& record = document.zone(zone);
    QMenu* menu = ZoneMenu(window);
    if (!menu)
        return;
    if (QAction* title = window.action(kZoneMenuInformations))
        title->setText(ZoneMenuTitle(zone, ZoneDisplayName(record), record.size.width(), record.size.height()));
    if (!record.isFree()) {
        // The menu opens at once; with Stitch Overlaps on, a picture of a stitched run also says
        // what it keeps once that is known, unless the status bar says something else by then.
        const QString name = ZoneDisplayName(record);
        SetStatusText(0, name);
        WithKeptText(window, document, zone, [name](const QString& kept) {
            if (!kept.isEmpty() && StatusText(0) == name)
                SetStatusText(0, name + QStringLiteral(" - ") + kept);
        });
    }
    ShowZoneEditStates(window, record);
    for (QAction* action : menu->actions())
        action->setData(zone);
    // Moves that this zone cannot make are disabled while its menu is shown; what is disabled
    // already (during a job) stays so.
    std::vector<QAction*> held;
    for (const auto& [command, step] : {std::pair{kZoneMenuMoveLeft, -1}, std::pair{kZoneMenuMoveRight, 1}}) {
        QAction* action = window.action(command);
        if (action && action->isEnabled() && !MoveTarget(document.state().zones, zone, step)) {
            action->setEnabled(false);
            held.push_back(action);
        }
    }
    menu->exec(at);
    for (QAction* action : held)
        action->setEnabled(true);
}

}  // namespace

void OnZoneRightClick(MainWindow& window, const StripDocument& document, int zone)
{
    if (window.zoneGadget(zone))
        ShowZoneMenu(window, document, zone, QCursor::pos());
}

void OnZoneMenuKey(MainWindow& window, const StripDocument& document, int zone)
{
    // At the middle of the zone's visible part, where the eye already is.
    const ImageGadget* gadget = window.zoneGadget(zone);
    if (!gadget)
        return;
    const QRect visible = gadget->visibleRegion().boundingRect();
    const QPoint middle = visible.isEmpty() ? gadget->rect().center() : visible.center();
    ShowZoneMenu(window, document, zone, gadget->mapToGlobal(middle));
}

void ShowZoneInformation(MainWindow& window, const StripDocument& document, int zone)
{
    if (!ValidZone(zone))
        return;
    const DocumentZone& record = document.zone(zone);
    const ImageGadget* gadget = window.zoneGadget(zone);
    const auto text = [zone, number = gadget ? gadget->gadgetNumber() : kNoGadget,
                       name = record.isFree() ? QString() : ZoneDisplayName(record), size = record.size,
                       caption = record.caption,
                       edits = record.isFree() ? QString() : PictureEditsText(record.edits, record.size)](const QString& kept) {
        return ZoneInformationText(zone, number, name, size.width(), size.height(), caption, kept, edits);
    };
    // The box opens once the stitched rows are known, as the command would have opened it: over
    // the same window, a handler still running for what waits for none.
    auto busy = std::make_shared<BusyCursor>();
    WithKeptText(window, document, zone, [text, busy, rest = LaterInThisHandler()](const QString& kept) mutable {
        busy.reset();
        rest([&] { ShowMessage(QCoreApplication::translate("ZoneMenu", "Informations"), text(kept)); });
    });
}

void EditZoneCaption(StripDocument& document, int zone)
{
    if (!ValidZone(zone))
        return;
    QInputDialog dialog(DialogOwner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QCoreApplication::translate("ZoneMenu", "Text to print"));
    dialog.setLabelText(QCoreApplication::translate("ZoneMenu", "Write Text to print below for this image"));
    dialog.setTextValue(document.zone(zone).caption);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // OK takes the field as typed: an emptied field clears the caption. Cancel and Escape keep it.
    DocumentState after = document.state();
    after.zone(zone).caption = dialog.textValue();
    document.Apply(QCoreApplication::translate("UndoSteps", "Caption"), after);
}

void AddFileToZone(const MainWindow& window, StripDocument& document, int zone)
{
    const QStringList paths = AskForPictures(document.options(), QCoreApplication::translate("ZoneMenu", "Add File"));
    if (paths.isEmpty() || !ValidZone(zone))
        return;
    // One file replaces the zone's picture without a question: the user chose this zone for it.
    // Several go into this zone and the following ones as a drop of them would.
    if (paths.size() == 1)
        LoadFilesIntoZones(document, {{zone, paths.first()}}, LoadStepName(1));
    else
        OnFilesDropped(window, document, zone, paths);
}

void DeleteZoneImage(StripDocument& document, int zone)
{
    if (!ValidZone(zone))
        return;
    if (!AskYesNo(QCoreApplication::translate("ZoneMenu", "Please confirm"),
                  DeleteQuestion(zone, ZoneDisplayName(document.zone(zone)))))
        return;
    DocumentState after = document.state();
    after.zone(zone) = DocumentZone{};
    document.Apply(QCoreApplication::translate("UndoSteps", "Delete"), after);
}
