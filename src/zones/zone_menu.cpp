// The zone menu and its four commands.
#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/gadgets.h"
#include "app/numbers.h"
#include "ui/dialog_owner.h"
#include "ui/icons.h"
#include "ui/image_gadget.h"
#include "ui/message_box.h"
#include "ui/pictures_folder.h"
#include "ui/status_bar.h"
#include "zones/zone_actions.h"
#include "zones/zone_gadgets.h"
#include "zones/zone_loading.h"
#include "zones/zone_texts.h"

#include <QCursor>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>

namespace {

// The menu is found through its first item, which it owns.
QMenu* ZoneMenu()
{
    QAction* first = MenuItem(kZoneMenuInformations);
    return first ? qobject_cast<QMenu*>(first->parent()) : nullptr;
}

void AddItem(QMenu* menu, int number, const char* text, IconName icon)
{
    QAction* action = menu->addAction(MenuIcon(icon), QString::fromLatin1(text));
    RegisterCommand(number, action);
    // The command runs as its own event once the menu is closed, not inside the menu's loop.
    QObject::connect(action, &QAction::triggered, [number] { PostEvent(MenuEvent(number)); });
}

}  // namespace

void CreateZoneMenu()
{
    LoadZoneMenuIcons();
    QWidget* main = Window(kMainWindow);
    if (!main)
        return;
    // A child of the main window, so it goes when that window closes.
    auto* menu = new QMenu(main);
    AddItem(menu, kZoneMenuInformations, "Informations", IconName::ZoneIconInformations);
    AddItem(menu, kZoneMenuAddFile, "Add File...", IconName::ZoneIconAddFile);
    menu->addSeparator();
    AddItem(menu, kZoneMenuCaption, "Caption", IconName::ZoneIconCaption);
    menu->addSeparator();
    AddItem(menu, kZoneMenuDelete, "Delete", IconName::ZoneIconDelete);
}

void OnZoneRightClick(int zone)
{
    if (!ZoneGadgetOf(zone))
        return;
    AppState& state = State();
    const Zone& record = state.zones[zone];
    state.activeZoneGadget = record.gadget;
    state.contextZone = zone;
    if (QAction* title = MenuItem(kZoneMenuInformations))
        title->setText(ZoneMenuTitle(zone, record.file, record.width, record.height));
    if (!record.file.isEmpty())
        SetStatusText(0, record.file);
    if (QMenu* menu = ZoneMenu())
        menu->exec(QCursor::pos());
}

void ShowZoneInformation()
{
    const AppState& state = State();
    const int zone = state.contextZone;
    if (zone < 1 || zone > state.ZoneCount)
        return;
    const Zone& record = state.zones[zone];
    ShowMessage(QStringLiteral("Informations"),
                ZoneInformationText(zone, state.activeZoneGadget, record.file, record.width, record.height,
                                    record.caption));
}

void EditZoneCaption()
{
    const int zone = ZoneOfGadget(State().activeZoneGadget);
    if (zone == 0)
        return;
    QInputDialog dialog(DialogOwner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QStringLiteral("Text to print"));
    dialog.setLabelText(QStringLiteral("Write Text to print below for this image"));
    dialog.setTextValue(State().zones[zone].caption);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    const QString caption = dialog.textValue();
    // An empty field changes nothing: a caption is cleared only by Delete.
    if (caption.isEmpty())
        return;
    State().zones[zone].caption = caption;
    if (ImageGadget* gadget = ZoneGadgetOf(zone))
        gadget->setToolTip(caption);
}

void AddFileToZone()
{
    const QStringList filters = {QStringLiteral("Fichier JPG (*.jpg)"), QStringLiteral("Fichier PNG (*.png)"),
                                 QStringLiteral("Fichier BMP (*.bmp)")};
    QFileDialog dialog(DialogOwner());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);  // the labels alone, as "Fichier PNG"
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Takes a typed name of a file that does not exist, without a question; loading it then fails
    // with the usual message.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(PicturesFolderOrHome());
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[1]);
    // Last: the accept and file modes put Qt's default title back.
    dialog.setWindowTitle(QString());
    if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    if (path.isEmpty())
        return;
    const int zone = ZoneOfGadget(State().activeZoneGadget);
    if (zone == 0)
        return;
    LoadFileIntoZone(zone, path);
}

void DeleteZoneImage()
{
    const int zone = ZoneOfGadget(State().activeZoneGadget);
    if (zone == 0)
        return;
    if (!AskYesNo(QStringLiteral("Please confirm"), DeleteQuestion(zone, State().zones[zone].file)))
        return;
    ShowPlaceholder(zone);
    Zone& record = State().zones[zone];
    record.file.clear();
    record.caption.clear();
    record.width = 0;
    record.height = 0;
}
