#include "shell/command_table.h"

#include "base/events.h"
#include "base/numbers.h"
#include "document/picture_edit_steps.h"
#include "document/strip_document.h"
#include "preview/preview_window.h"
#include "preview/print_strip.h"
#include "preview/save_strip.h"
#include "project_dialogs/project_commands.h"
#include "shell/lifecycle.h"
#include "ui/about_window.h"
#include "ui/layout_dialogs.h"
#include "ui/looks_commands.h"
#include "ui/main_window.h"
#include "ui/main_window_commands.h"
#include "zones/zone_actions.h"
#include "zones/zone_loading.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QPointer>

#include <map>

namespace {

using Handler = void (*)(const CommandCall&);
using Shows = bool (*)(const StripDocument&);

// Where a command's action is shown beside the menus.
struct Toolbar {
    int number = -1;  // its toolbar number; -1: not on the toolbar
    IconName icon = IconName::Count;
    const char* text = nullptr;  // under the icon, blanks and all (each text a QT_TRANSLATE_NOOP)
    const char* tooltip = nullptr;
};

enum class Target {
    Window,  // the menu bar, the toolbar, the shortcuts
    Zone,    // the zone menu: the command names the zone whose menu it is
};

constexpr IconName kNoIcon = IconName::Count;
constexpr int kNoGroup = 0;

}  // namespace

struct CommandRow {
    int number;
    // After the tab: the shortcut's label, shown at the right edge. Written as
    // QT_TRANSLATE_NOOP("Commands", ...): the action shows it translated, the label with it.
    const char* text;
    std::initializer_list<QKeyCombination> keys;
    IconName icon;    // the menu's picture; kNoIcon: none
    Handler handler;  // nullptr: the command does nothing and stays disabled
    CommandNeeds needs = CommandNeeds::Nothing;
    DuringJob duringJob = DuringJob::Refused;
    // A checkable command: the state of the document its check mark shows; a command of a choice
    // group is one of that group's exclusive choices.
    Shows shows = nullptr;
    int group = kNoGroup;
    Toolbar toolbar = {};
    Target target = Target::Window;
};

namespace {

#define RUN(call) [](const CommandCall& c) { (void)c; call; }
#define SHOWS(value) [](const StripDocument& d) { return bool(value); }

constexpr int kOrientationGroup = 1;
constexpr int kAlignGroup = 2;
constexpr int kCaptionSizeGroup = 3;
constexpr int kLayoutGroup = 4;

constexpr auto kRuns = DuringJob::Runs;
constexpr auto kRefused = DuringJob::Refused;
constexpr auto kLoads = CommandNeeds::LoadsFinished;
constexpr auto kNothing = CommandNeeds::Nothing;

const CommandRow kCommands[] = {
    // The "&File" menu.
    {kMenuNewImage, QT_TRANSLATE_NOOP("Commands", "&New Image\tControl + N"), {Qt::CTRL | Qt::Key_N},
     IconName::IconNewImage, RUN(NewStrip(c.document)), kNothing, kRefused, nullptr, kNoGroup,
     {kToolNewImage, IconName::ToolIconNewImage, QT_TRANSLATE_NOOP("Commands", "New Image"),
      QT_TRANSLATE_NOOP("Commands", "New strip image")}},
    {kMenuPreview, QT_TRANSLATE_NOOP("Commands", "Previe&w\tControl + W"), {Qt::CTRL | Qt::Key_W},
     IconName::IconPreview, RUN(TogglePreview(c.window, c.document)), kLoads, kRefused, nullptr, kNoGroup,
     {kToolPreview, IconName::ToolIconPreview, QT_TRANSLATE_NOOP("Commands", "Preview Image"),
      QT_TRANSLATE_NOOP("Commands", "Preview image (with frame and caption if any)")}},
    {kMenuPrint, QT_TRANSLATE_NOOP("Commands", "Print...\tControl + P"), {Qt::CTRL | Qt::Key_P}, IconName::IconPrint,
     RUN(PrintStrip(c.document)), kLoads, kRefused, nullptr, kNoGroup,
     {kToolPrint, IconName::ToolIconPrint, QT_TRANSLATE_NOOP("Commands", "  Print  "),
      QT_TRANSLATE_NOOP("Commands", "Print image on paper")}},
    {kMenuSaveImage, QT_TRANSLATE_NOOP("Commands", "&Save Image...\tControl + S"), {Qt::CTRL | Qt::Key_S},
     IconName::IconSaveImage, RUN(SaveStrip(c.document)), kLoads, kRefused, nullptr, kNoGroup,
     {kToolSaveImage, IconName::ToolIconSaveImage, QT_TRANSLATE_NOOP("Commands", "Save Image  "),
      QT_TRANSLATE_NOOP("Commands", "Save image as file (PNG, JPG, BMP)")}},
    {kMenuAddPictures, QT_TRANSLATE_NOOP("Commands", "Add Pictures...\tControl + Shift + O"),
     {Qt::CTRL | Qt::SHIFT | Qt::Key_O}, kNoIcon, RUN(AddPicturesToFreeZones(c.window, c.document))},
    {kMenuOpenProject, QT_TRANSLATE_NOOP("Commands", "Open Project...\tControl + O"), {Qt::CTRL | Qt::Key_O}, kNoIcon,
     RUN(OpenProject(c.document))},
    {kMenuSaveProject, QT_TRANSLATE_NOOP("Commands", "Save Project...\tControl + Shift + S"),
     {Qt::CTRL | Qt::SHIFT | Qt::Key_S}, kNoIcon, RUN(SaveProject(c.document)), kLoads},
    // The window option, not part of the document: it may change during a job.
    {kMenuStayOnTop, QT_TRANSLATE_NOOP("Commands", "Stay on &Top\tControl + T"), {Qt::CTRL | Qt::Key_T},
     IconName::IconStayOnTop, RUN(ToggleStayOnTop(c.window, c.document)), kNothing, kRuns, SHOWS(d.options().stayOnTop),
     kNoGroup,
     {kToolTop, IconName::ToolIconTop, QT_TRANSLATE_NOOP("Commands", "Top"),
      QT_TRANSLATE_NOOP("Commands", "This window stay over other windows")}},
    // Quitting during a job waits for it or stops it.
    {kMenuQuit, QT_TRANSLATE_NOOP("Commands", "&Quit\tControl + Q"), {Qt::CTRL | Qt::Key_Q}, IconName::IconQuit,
     RUN(QuitApplication(c.window, c.document)), kLoads, kRuns, nullptr, kNoGroup,
     {kToolExit, IconName::ToolIconExit, QT_TRANSLATE_NOOP("Commands", "Exit"),
      QT_TRANSLATE_NOOP("Commands", "Close application and leave")}},

    // The "&Edit" menu.
    {kMenuUndo, QT_TRANSLATE_NOOP("Commands", "Undo\tControl + Z"), {Qt::CTRL | Qt::Key_Z}, IconName::IconUndo,
     RUN(UndoStep(c.document)), kNothing, kRefused, nullptr, kNoGroup,
     {kToolUndo, IconName::ToolIconUndo, QT_TRANSLATE_NOOP("Commands", "Undo"),
      QT_TRANSLATE_NOOP("Commands", "Undo the last change")}},
    {kMenuRedo, QT_TRANSLATE_NOOP("Commands", "Redo\tControl + Shift + Z"),
     {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}, IconName::IconRedo, RUN(RedoStep(c.document)), kNothing,
     kRefused, nullptr, kNoGroup,
     {kToolRedo, IconName::ToolIconRedo, QT_TRANSLATE_NOOP("Commands", "Redo"),
      QT_TRANSLATE_NOOP("Commands", "Redo the change undone last")}},
    {kMenuCopyImage, QT_TRANSLATE_NOOP("Commands", "Copy Image\tControl + C"), {Qt::CTRL | Qt::Key_C},
     IconName::IconCopyImage, RUN(CopyImage(c.document)), kLoads},
    {kMenuPaste, QT_TRANSLATE_NOOP("Commands", "Paste\tControl + V"), {Qt::CTRL | Qt::Key_V}, kNoIcon,
     RUN(PasteIntoFreeZones(c.window, c.document))},

    // The "&Image" menu. "Orientation" is a submenu of its two choices; its own number still
    // switches to the other one.
    {kMenuOrientation, QT_TRANSLATE_NOOP("Commands", "Orientation"), {}, IconName::IconOrientation,
     RUN(SwitchOrientation(c.window, c.document))},
    {kMenuOrientationLandscape, QT_TRANSLATE_NOOP("Commands", "Landscape"), {}, kNoIcon,
     RUN(ChooseOrientation(c.window, c.document, Orientation::Landscape)), kNothing, kRefused,
     SHOWS(d.settings().orientation == Orientation::Landscape), kOrientationGroup},
    {kMenuOrientationPortrait, QT_TRANSLATE_NOOP("Commands", "Portrait"), {}, kNoIcon,
     RUN(ChooseOrientation(c.window, c.document, Orientation::Portrait)), kNothing, kRefused,
     SHOWS(d.settings().orientation == Orientation::Portrait), kOrientationGroup},
    {kMenuMargins, QT_TRANSLATE_NOOP("Commands", "Margins..."), {}, IconName::IconMargins,
     RUN(FocusMarginBox(c.window))},
    {kMenuColorBackground, QT_TRANSLATE_NOOP("Commands", "&Color Background\tControl + L"), {Qt::CTRL | Qt::Key_L},
     IconName::IconColorBackground, RUN(ChooseBackgroundColor(c.document))},
    {kMenuRoundedCorners, QT_TRANSLATE_NOOP("Commands", "Rounded Corners..."), {}, kNoIcon,
     RUN(AskCornerRadius(c.document))},
    {kMenuShadows, QT_TRANSLATE_NOOP("Commands", "Shadows"), {}, kNoIcon, RUN(ToggleShadows(c.document)), kNothing,
     kRefused, SHOWS(d.settings().shadow)},
    {kMenuCaptionColor, QT_TRANSLATE_NOOP("Commands", "Caption Color..."), {}, kNoIcon,
     RUN(ChooseCaptionColor(c.document))},
    {kMenuCaptionFont, QT_TRANSLATE_NOOP("Commands", "Caption Font..."), {}, kNoIcon,
     RUN(ChooseCaptionFont(c.document))},
    {kMenuMainHeader, QT_TRANSLATE_NOOP("Commands", "Main Header"), {}, IconName::IconMainHeader,
     RUN(AskMainHeader(c.window, c.document))},
    {kMenuPrintFrames, QT_TRANSLATE_NOOP("Commands", "Print Frames"), {}, IconName::IconPrintFrames,
     RUN(TogglePrintFrames(c.document)), kNothing, kRefused, SHOWS(d.settings().frames)},
    {kMenuPrintCaptions, QT_TRANSLATE_NOOP("Commands", "Print Captions"), {}, IconName::IconPrintCaptions,
     RUN(TogglePrintCaptions(c.document)), kNothing, kRefused, SHOWS(d.settings().captions)},
    {kMenuSameSize, QT_TRANSLATE_NOOP("Commands", "Same Size"), {}, kNoIcon, RUN(ToggleSameSize(c.document)), kNothing,
     kRefused, SHOWS(d.settings().sameSize)},
    // The texts of the Align items follow the orientation (see ShowSettings); these are the
    // Landscape ones.
    {kMenuAlignStart, QT_TRANSLATE_NOOP("Commands", "Top"), {}, kNoIcon,
     RUN(ChooseAlignment(c.window, c.document, Alignment::Start)), kNothing, kRefused,
     SHOWS(d.settings().alignment == Alignment::Start), kAlignGroup},
    {kMenuAlignCenter, QT_TRANSLATE_NOOP("Commands", "Center"), {}, kNoIcon,
     RUN(ChooseAlignment(c.window, c.document, Alignment::Center)), kNothing, kRefused,
     SHOWS(d.settings().alignment == Alignment::Center), kAlignGroup},
    {kMenuAlignEnd, QT_TRANSLATE_NOOP("Commands", "Bottom"), {}, kNoIcon,
     RUN(ChooseAlignment(c.window, c.document, Alignment::End)), kNothing, kRefused,
     SHOWS(d.settings().alignment == Alignment::End), kAlignGroup},
    {kMenuCaptionNormal, QT_TRANSLATE_NOOP("Commands", "Normal"), {}, kNoIcon,
     RUN(ChooseCaptionSize(c.window, c.document, 1)), kNothing, kRefused, SHOWS(d.settings().captionScale == 1),
     kCaptionSizeGroup},
    {kMenuCaptionTwice, QT_TRANSLATE_NOOP("Commands", "Large (2x)"), {}, kNoIcon,
     RUN(ChooseCaptionSize(c.window, c.document, 2)), kNothing, kRefused, SHOWS(d.settings().captionScale == 2),
     kCaptionSizeGroup},
    {kMenuCaption4Times, QT_TRANSLATE_NOOP("Commands", "Larger (4x)"), {}, kNoIcon,
     RUN(ChooseCaptionSize(c.window, c.document, 4)), kNothing, kRefused, SHOWS(d.settings().captionScale == 4),
     kCaptionSizeGroup},
    {kMenuCaption8Times, QT_TRANSLATE_NOOP("Commands", "Largest (8x)"), {}, kNoIcon,
     RUN(ChooseCaptionSize(c.window, c.document, 8)), kNothing, kRefused, SHOWS(d.settings().captionScale == 8),
     kCaptionSizeGroup},
    {kMenuWrapAfter, QT_TRANSLATE_NOOP("Commands", "Wrap After..."), {}, kNoIcon,
     RUN(AskWrapAfter(c.window, c.document))},
    {kMenuSpacing, QT_TRANSLATE_NOOP("Commands", "Spacing..."), {}, kNoIcon, RUN(AskSpacing(c.window, c.document))},
    // The canvas, the tiles and the "Layout" submenu's choices, each one undo step.
    {kMenuCanvas, QT_TRANSLATE_NOOP("Commands", "Canvas..."), {}, kNoIcon, RUN(AskCanvas(c.window, c.document))},
    {kMenuTileSize, QT_TRANSLATE_NOOP("Commands", "Tile Size..."), {}, kNoIcon, RUN(AskTileSize(c.window, c.document))},
    {kMenuLayoutStrip, QT_TRANSLATE_NOOP("Commands", "Row or Column"), {}, kNoIcon,
     RUN(ChooseLayout(c.window, c.document, StripLayoutKind::Strip)), kNothing, kRefused,
     SHOWS(d.settings().layout == StripLayoutKind::Strip), kLayoutGroup},
    {kMenuLayoutJustified, QT_TRANSLATE_NOOP("Commands", "Justified Rows"), {}, kNoIcon,
     RUN(ChooseLayout(c.window, c.document, StripLayoutKind::Justified)), kNothing, kRefused,
     SHOWS(d.settings().layout == StripLayoutKind::Justified), kLayoutGroup},
    {kMenuLayoutFill, QT_TRANSLATE_NOOP("Commands", "Fill Canvas"), {}, kNoIcon,
     RUN(ChooseLayout(c.window, c.document, StripLayoutKind::Fill)), kNothing, kRefused,
     SHOWS(d.settings().layout == StripLayoutKind::Fill), kLayoutGroup},
    {kMenuLayoutOptions, QT_TRANSLATE_NOOP("Commands", "Layout Options..."), {}, kNoIcon,
     RUN(AskLayoutOptions(c.window, c.document))},
    {kMenuStitchOverlaps, QT_TRANSLATE_NOOP("Commands", "Stitch Overlaps"), {}, kNoIcon,
     RUN(ToggleStitchOverlaps(c.document)), kNothing, kRefused, SHOWS(d.settings().stitch)},

    // The "&Help" menu: they only show things.
    {kMenuOpenWebsite, QT_TRANSLATE_NOOP("Commands", "Open Website"), {}, IconName::IconOpenWebsite, RUN(OpenWebsite()),
     kNothing, kRuns},
    {kMenuAbout, QT_TRANSLATE_NOOP("Commands", "&About...\tF1"), {QKeyCombination(Qt::Key_F1)}, IconName::IconAbout,
     RUN(ShowAboutWindow(c.window)), kNothing, kRuns},

    // Only on the toolbar: Send has no action and stays disabled for the whole run.
    {kToolSend, nullptr, {}, kNoIcon, nullptr, kNothing, kRefused, nullptr, kNoGroup,
     {-1, IconName::ToolIconSend, QT_TRANSLATE_NOOP("Commands", "  Send  "),
      QT_TRANSLATE_NOOP("Commands", "Send image to your favorite website")}},

    // The zone menu. Its menu is shown during a job (its items disabled), and Informations only
    // shows the zone.
    {kZoneMenuInformations, QT_TRANSLATE_NOOP("Commands", "Informations"), {}, IconName::ZoneIconInformations,
     RUN(ShowZoneInformation(c.window, c.document, c.zone)), kNothing, kRuns, nullptr, kNoGroup, {}, Target::Zone},
    {kZoneMenuAddFile, QT_TRANSLATE_NOOP("Commands", "Add File..."), {}, IconName::ZoneIconAddFile,
     RUN(AddFileToZone(c.window, c.document, c.zone)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    {kZoneMenuPaste, QT_TRANSLATE_NOOP("Commands", "Paste"), {}, kNoIcon,
     RUN(PasteIntoZone(c.window, c.document, c.zone)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    {kZoneMenuCaption, QT_TRANSLATE_NOOP("Commands", "Caption"), {}, IconName::ZoneIconCaption,
     RUN(EditZoneCaption(c.document, c.zone)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    // The picture's edits. Their keys are the focused zone's (see ZoneDropGadget), not the
    // window's: the label only names them.
    {kZoneMenuRotateRight, QT_TRANSLATE_NOOP("Commands", "Rotate Right\tControl + R"), {}, kNoIcon,
     RUN(RotateZoneRight(c.document, c.zone)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    {kZoneMenuRotateLeft, QT_TRANSLATE_NOOP("Commands", "Rotate Left\tControl + Shift + R"), {}, kNoIcon,
     RUN(RotateZoneLeft(c.document, c.zone)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    {kZoneMenuFlipHorizontal, QT_TRANSLATE_NOOP("Commands", "Flip Horizontal"), {}, kNoIcon,
     RUN(FlipZoneHorizontal(c.document, c.zone)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    {kZoneMenuFlipVertical, QT_TRANSLATE_NOOP("Commands", "Flip Vertical"), {}, kNoIcon,
     RUN(FlipZoneVertical(c.document, c.zone)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    {kZoneMenuCrop, QT_TRANSLATE_NOOP("Commands", "Crop...\tControl + Shift + X"), {}, kNoIcon,
     RUN(CropZoneInEditor(c.document, c.zone)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    {kZoneMenuResetEdits, QT_TRANSLATE_NOOP("Commands", "Reset Edits"), {}, kNoIcon,
     RUN(ResetZoneEdits(c.document, c.zone)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    // The picture one zone along, trading places with its neighbour: nothing is lost.
    {kZoneMenuMoveLeft, QT_TRANSLATE_NOOP("Commands", "Move Left"), {}, kNoIcon,
     RUN(MoveZonePicture(c.window, c.document, c.zone, -1)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    {kZoneMenuMoveRight, QT_TRANSLATE_NOOP("Commands", "Move Right"), {}, kNoIcon,
     RUN(MoveZonePicture(c.window, c.document, c.zone, 1)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
    {kZoneMenuDelete, QT_TRANSLATE_NOOP("Commands", "Delete"), {}, IconName::ZoneIconDelete,
     RUN(DeleteZoneImage(c.document, c.zone)), kNothing, kRefused, nullptr, kNoGroup, {}, Target::Zone},
};

#undef RUN
#undef SHOWS

// A zone-menu command runs as its own event once the menu is closed, not inside the menu's loop.
void Deliver(const CommandRow& row, const QAction& action, MainWindow& window)
{
    if (row.target == Target::Zone)
        window.post(MenuEvent(row.number, action.data().toInt()));
    else
        window.handle(MenuEvent(row.number));
}

// The table's texts in the user's language (the shortcut's label after the tab with them).
QString CommandText(const char* text)
{
    return QCoreApplication::translate("Commands", text);
}

}  // namespace

const CommandRow* FindCommand(int number)
{
    for (const CommandRow& row : kCommands) {
        if (row.number == number || (row.toolbar.number >= 0 && row.toolbar.number == number))
            return &row;
    }
    return nullptr;
}

std::vector<int> CommandNumbers()
{
    std::vector<int> numbers;
    for (const CommandRow& row : kCommands) {
        numbers.push_back(row.number);
        if (row.toolbar.number >= 0)
            numbers.push_back(row.toolbar.number);
    }
    return numbers;
}

bool CommandRunsDuringJob(int number)
{
    const CommandRow* row = FindCommand(number);
    return row && row->duringJob == DuringJob::Runs;
}

void RunCommandRow(const CommandRow& row, MainWindow& window, StripDocument& document, int zone)
{
    if (!row.handler)
        return;
    if (row.needs == CommandNeeds::LoadsFinished) {
        // The window may be gone when the loads have ended (the program shut down): the command
        // then does not run.
        const QPointer<MainWindow> owner(&window);
        AfterZoneLoads(document, [handler = row.handler, owner, zone, rest = LaterInThisHandler()](StripDocument& loaded) {
            if (owner)
                rest([&] { handler(CommandCall{*owner, loaded, zone}); });
        });
        return;
    }
    row.handler(CommandCall{window, document, zone});
}

void CreateCommandActions(MainWindow& window)
{
    std::map<int, QActionGroup*> groups;
    for (const CommandRow& row : kCommands) {
        auto* action = new QAction(CommandText(row.text ? row.text : row.toolbar.text), &window);
        if (row.toolbar.text) {
            // Set explicitly: the text Qt derives for the button would lose its blanks.
            action->setIconText(CommandText(row.toolbar.text));
            action->setToolTip(CommandText(row.toolbar.tooltip));
        }
        QList<QKeySequence> keys;
        for (QKeyCombination key : row.keys)
            keys << QKeySequence(key);
        // Window shortcuts: active only while the main window is the active window, so F1 does
        // nothing while the About window is active.
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(row.handler != nullptr);
        if (row.shows) {
            action->setCheckable(true);
            if (row.group != kNoGroup) {
                // The group draws the items as exclusive choices.
                QActionGroup*& group = groups[row.group];
                if (!group)
                    group = new QActionGroup(&window);
                group->addAction(action);
            }
        }
        const QPointer<MainWindow> owner(&window);
        QObject::connect(action, &QAction::triggered, action, [&row, action, owner] {
            // The check mark is the record of the document's state and only the command changes it:
            // the flip Qt makes by itself on a click is undone first.
            if (!owner)
                return;
            if (row.shows) {
                if (const StripDocument* document = DocumentOf(owner))
                    action->setChecked(row.shows(*document));
            }
            Deliver(row, *action, *owner);
        });
        window.addCommand(row.number, row.toolbar.number,
                          CommandShown{action, row.duringJob == DuringJob::Refused, row.shows, row.icon,
                                       row.toolbar.icon});
    }
    window.showMenuPictures();
}
