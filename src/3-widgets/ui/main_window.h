#pragma once

#include "base/events.h"
#include "base/window_slot.h"
#include "ui/icon_list.h"
#include "ui/zone_grid.h"

#include "document/strip_document.h"  // ZoneCount

#include <QColor>
#include <QMainWindow>

#include <array>
#include <map>
#include <vector>

class ImageGadget;
class MarginBox;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QWidget;
class StripDocument;

// The main window's gadgets that its code and its commands reach (the decorations are only named:
// "BackgroundPicture", "OrientationFrame" and the like).
struct MainGadgets {
    QScrollArea* zoneArea = nullptr;  // gadget 0: the 25 zones
    MarginBox* marginBox = nullptr;   // 1
    QPushButton* changeColor = nullptr;  // 2
    QCheckBox* viewAfterSave = nullptr;  // 3
    QRadioButton* landscape = nullptr;   // 5
    QRadioButton* portrait = nullptr;    // 6
    QFrame* colorSwatch = nullptr;       // 7
    QCheckBox* confirmDrop = nullptr;    // 8
    QCheckBox* frames = nullptr;         // 9
    QCheckBox* captions = nullptr;       // 10
    QGroupBox* optionsFrame = nullptr;   // 11: "Program Options"
    QCheckBox* fileNameCaption = nullptr;  // 12
};

// What the window keeps of a command beside its action: whether a job locks it, what its check
// mark shows and the picture of its toolbar button.
struct CommandShown {
    QAction* action = nullptr;
    bool lockedDuringJob = true;
    bool (*shows)(const StripDocument&) = nullptr;  // a checkable command: its state in the document
    IconName menuIcon = IconName::Count;            // IconName::Count: none
    IconName toolbarIcon = IconName::Count;         // IconName::Count: not on the toolbar
};

// Window 0. It holds one action per command, shared by the menu bar, the zone menu, the toolbar and
// the keyboard shortcuts, so an item's check mark and its toolbar button's pressed look are one
// state. Its widgets (and the preview's, a window of its own) hand their events to it (handle,
// post), and it to the handler the program gave it: the dispatch table, where it is decided what
// happens. Its close box and size changes are such events too: the window never closes by itself.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // What handles the events of the window's widgets, given the window they come from.
    using EventHandler = void (*)(MainWindow& window, const Event& event);
    void setEventHandler(EventHandler handler) { handler_ = handler; }
    // Handles `event` now; nothing without a handler.
    void handle(const Event& event);
    // Handles `event` once control is back in the event loop (a drop, after the drag that delivered
    // it has ended; a zone-menu command, after the menu has closed); nothing if the window is gone
    // by then.
    void post(const Event& event);

    // Adds the action of command `number`; `toolbarNumber`, when not negative, is the number the
    // same command has as a toolbar button.
    void addCommand(int number, int toolbarNumber, const CommandShown& shown);

    // The action of a command, by its menu or toolbar number; nullptr for no such command.
    QAction* action(int command) const;
    // The toolbar's button for command `command`, or nullptr when it has none.
    QToolButton* toolbarButton(int command) const;
    // Every command's action and what the window keeps of it, each command once.
    const std::vector<CommandShown>& commands() const { return commands_; }

    void setGadgets(const MainGadgets& gadgets) { gadgets_ = gadgets; }
    const MainGadgets& gadgets() const { return gadgets_; }

    // Its preview (window 1, see preview/preview_window.h) while it is open, or nullptr. Opening
    // one closes the open one first.
    QWidget* preview() const { return preview_.window(); }
    void openPreview(QWidget* preview) { preview_.open(preview); }
    void closePreview() { preview_.close(); }

    // The picture gadget of zone 1-25 in the zone area, or nullptr (no such zone, or not made yet).
    ImageGadget* zoneGadget(int zone) const
    {
        return zone >= 1 && zone <= ZoneCount ? zones_[size_t(zone - 1)] : nullptr;
    }
    void setZoneGadget(int zone, ImageGadget* gadget) { zones_.at(size_t(zone - 1)) = gadget; }
    // Where the zones stand in the zone area now (PlaceZones).
    const ZoneGrid& zoneGrid() const { return zoneGrid_; }
    void setZoneGrid(const ZoneGrid& grid) { zoneGrid_ = grid; }

    // Builds the toolbar over the top of the client area. Where it is taller than the 65 pixels the
    // gadgets leave it, every gadget moves down by the difference and the window grows by as much.
    void createToolbar();
    // How far the gadgets were moved down below a tall toolbar (0 when the toolbar fits).
    int layoutShift() const { return layoutShift_; }

    // Sets every checkable action's check mark from the document.
    void showCommandChecks(const StripDocument& document) const;
    // Gives every action its menu picture, of the pictures loaded so far (the zone menu's are
    // loaded when that menu is built).
    void showMenuPictures() const;

signals:
    void closeRequested();
    // Every size the window takes, the first one included.
    void resized();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    EventHandler handler_ = nullptr;
    int layoutShift_ = 0;
    WindowSlot preview_;
    MainGadgets gadgets_;
    std::array<ImageGadget*, ZoneCount> zones_{};  // children of the zone area's inner widget
    ZoneGrid zoneGrid_;
    std::vector<CommandShown> commands_;
    std::map<int, QAction*> actions_;  // by menu and toolbar number
};

// Window 0 while it is open, or nullptr.
MainWindow* TheMainWindow();

// The main window `object` belongs to (itself, or the window among its parents), or nullptr.
MainWindow* OwningMainWindow(QObject* object);

// Closes window 0 with its menus, toolbar, zones and zone menu.
void CloseMainWindow();

// Window 0: the settings, the zone area, the menu bar, the shortcuts, the toolbar and the status
// bar. Gadget positions are client coordinates, measured from just below the menu bar; the toolbar
// lies over the top of that area and the status bar below it.

// Builds window 0 with its commands' actions (made by `createCommands`), status bar, menu bar and
// gadgets 0-20, in this order, at the given inner size (menu bar included), its events handled by
// `handler`; x and y have no effect. ShowMainWindow shows it.
MainWindow& OpenMainWindow(int x, int y, int innerWidth, int innerHeight, void (*createCommands)(MainWindow&),
                           MainWindow::EventHandler handler);

// Shows window 0 with the place and size of `geometry` (QWidget::saveGeometry's, of an earlier run),
// or centred on the screen when there is none or it cannot be read. StartUp calls it once the window
// is complete and on top, so the window is shown once, as it stays.
void ShowMainWindow(MainWindow& window, const QByteArray& geometry = {});

// Limits the inner size of window 0; heights are given as for a toolbar that fits and grow by
// its layoutShift(). kNoHeightLimit: the window may grow as tall as the screen allows.
inline constexpr int kNoHeightLimit = QWIDGETSIZE_MAX;
void LimitMainWindowSize(MainWindow& window, int minWidth, int minHeight, int maxWidth, int maxHeight);

// Follows a change of the window's size: the zone area (gadget 0) and the "Program Options" frame
// (gadget 11) take the new width, the zone area the new height too (its bottom 10 pixels above the
// status bar), and the zones stand anew in it (PlaceZones).
void ResizeMainWindow(MainWindow& window);

// Stands the zones in the zone area as ZoneGridFor has them for its view, `gap` pixels around and
// between them (the margin at start-up; kept from the first call on when `gap` is negative).
void PlaceZones(MainWindow& window, int gap = -1);

// The zone area's inner widget (gadget 0's), where the zone gadgets live, or nullptr.
QWidget* ZoneAreaInner(const MainWindow& window);

// Paints the zone area's background (around and between the zones) and the colour swatch (gadget 7):
// the colour, or a checkerboard for a transparent one (alpha 0).
void PaintBackgroundColor(const MainWindow& window, const QColor& color);

// Makes a window stay on top of other windows or not, without re-creating, moving, resizing,
// raising or activating it: a shown window keeps its native window and only the window manager's
// "above" state changes; a window not shown yet gets the flag before it is created.
void SetStayOnTop(QWidget* window, bool on);
