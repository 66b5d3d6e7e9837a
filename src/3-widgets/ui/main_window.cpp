#include "ui/main_window.h"

#include "document/strip_document.h"
#include "base/events.h"
#include "base/window_slot.h"
#include "base/numbers.h"
#include "ui/checkerboard.h"
#include "ui/icons.h"
#include "ui/image_gadget.h"
#include "ui/main_window_parts.h"
#include "ui/status_bar.h"
#include "ui/window_placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {

// The area below the menu bar. The toolbar lies over its top, always as wide as the area.
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    QPointer<QToolBar> toolbar;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (toolbar)
            toolbar->setGeometry(0, 0, width(), toolbar->sizeHint().height());
    }
};

WindowSlot g_mainWindow;

constexpr int kToolbarSeparator = -1;

// The toolbar's buttons from left to right, by their toolbar numbers.
constexpr int kToolbar[] = {
    kToolPreview, kToolbarSeparator, kToolTop, kToolbarSeparator, kToolPrint, kToolSend, kToolbarSeparator,
    kToolNewImage, kToolUndo, kToolRedo, kToolSaveImage, kToolExit,
};

// A toolbar button shows its command's action with the toolbar's own picture: the button takes the
// action's picture (the menu's) at every change of the action, and gets its own back.
void KeepToolbarPicture(QToolButton* button, QAction* action, const QIcon& picture)
{
    button->setIcon(picture);
    QObject::connect(action, &QAction::changed, button, [button, picture] {
        if (button->icon().cacheKey() != picture.cacheKey())
            button->setIcon(picture);
    });
}

}  // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("MainWindow"));
}

// The document goes first, while every widget that shows it is still there: its last changes (its
// undo steps let go) are shown to a whole window, not to one half taken apart.
MainWindow::~MainWindow()
{
    delete DocumentOf(this);
}

void MainWindow::handle(const Event& event)
{
    if (handler_)
        handler_(*this, event);
}

void MainWindow::post(const Event& event)
{
    QMetaObject::invokeMethod(this, [this, event] { handle(event); }, Qt::QueuedConnection);
}

void MainWindow::addCommand(int number, int toolbarNumber, const CommandShown& shown)
{
    commands_.push_back(shown);
    actions_[number] = shown.action;
    if (toolbarNumber >= 0)
        actions_[toolbarNumber] = shown.action;
}

QAction* MainWindow::action(int command) const
{
    const auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

QToolButton* MainWindow::toolbarButton(int command) const
{
    QAction* shared = action(command);
    auto* toolbar = findChild<QToolBar*>(QStringLiteral("MainToolbar"));
    return shared && toolbar ? qobject_cast<QToolButton*>(toolbar->widgetForAction(shared)) : nullptr;
}

void MainWindow::showCommandChecks(const StripDocument& document) const
{
    for (const CommandShown& command : commands_) {
        if (command.shows)
            command.action->setChecked(command.shows(document));
    }
}

void MainWindow::showMenuPictures() const
{
    for (const CommandShown& command : commands_) {
        if (command.menuIcon == IconName::Count)
            continue;
        // A check item's picture carries its check mark (Stay on Top, Print Frames, Print
        // Captions), so the state shows beside the item in every style, the picture notwithstanding.
        command.action->setIcon(command.shows ? CheckableMenuIcon(command.menuIcon) : MenuIcon(command.menuIcon));
    }
}

// The window never closes by itself: QuitApplication does that.
void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit closeRequested();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    emit resized();
}

MainWindow* TheMainWindow()
{
    return qobject_cast<MainWindow*>(g_mainWindow.window());
}

MainWindow* OwningMainWindow(QObject* object)
{
    for (; object; object = object->parent()) {
        if (auto* window = qobject_cast<MainWindow*>(object))
            return window;
    }
    return nullptr;
}

void CloseMainWindow()
{
    g_mainWindow.close();
}

MainWindow& OpenMainWindow(int /*x*/, int /*y*/, int innerWidth, int innerHeight, void (*createCommands)(MainWindow&),
                           MainWindow::EventHandler handler)
{
    auto* window = new MainWindow;
    g_mainWindow.open(window);
    window->setEventHandler(handler);
    // Every size it takes, the first one included, lays its gadgets out again.
    QObject::connect(window, &MainWindow::closeRequested, window,
                     [window] { window->handle(WindowEvent(EventKind::WindowClose, kMainWindow)); });
    QObject::connect(window, &MainWindow::resized, window,
                     [window] { window->handle(WindowEvent(EventKind::WindowSize, kMainWindow)); });
    window->setWindowTitle(QStringLiteral("Pictanza"));

    createCommands(*window);
    CreateMainStatusBar(window);
    CreateMainMenu(*window);
    auto* client = new ClientArea(window);
    window->setCentralWidget(client);
    window->setGadgets(CreateMainGadgets(client, *window));
    // The window owns the strip's document: it goes with the window.
    auto* document = new StripDocument(window);
    PaintBackgroundColor(*window, QColor::fromRgba(document->settings().background));

    window->resize(innerWidth, innerHeight);
    return *window;
}

void ShowMainWindow(MainWindow& window, const QByteArray& geometry)
{
    // Where the last run left it (moved onto the screen if that has changed since), or centred on
    // the screen, once more when the frame's size is known. Under Wayland the compositor places it.
    if (!geometry.isEmpty() && window.restoreGeometry(geometry)) {
        window.show();
        return;
    }
    CentreOnScreen(&window);
    window.show();
    WhenOnScreen(&window, [&window] { CentreOnScreen(&window); });
}

void MainWindow::createToolbar()
{
    auto* client = static_cast<ClientArea*>(centralWidget());
    if (!client)
        return;
    auto* toolbar = new QToolBar(client);
    toolbar->setObjectName(QStringLiteral("MainToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(24, 24));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const int number : kToolbar) {
        QAction* action = number == kToolbarSeparator ? nullptr : this->action(number);
        if (!action) {
            toolbar->addSeparator();
            continue;
        }
        toolbar->addAction(action);
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
        if (!button)
            continue;
        for (const CommandShown& command : commands_) {
            if (command.action == action)
                KeepToolbarPicture(button, action, PlainIcon(command.toolbarIcon));
        }
        // Named without the blanks that place the text under the picture.
        button->setAccessibleName(action->iconText().trimmed());
        button->setAccessibleDescription(action->toolTip());
    }
    const int height = toolbar->sizeHint().height();
    toolbar->setGeometry(0, 0, client->width(), height);
    client->toolbar = toolbar;
    toolbar->show();

    // A toolbar taller than the room above the first gadgets pushes all of them down together; the
    // window grows by as much, so every size and the gap above the status bar stay as they were.
    layoutShift_ = std::max(0, height - kFirstGadgetY);
    if (layoutShift_ > 0) {
        for (QObject* child : client->children()) {
            auto* gadget = qobject_cast<QWidget*>(child);
            if (gadget && gadget != toolbar)
                gadget->move(gadget->x(), gadget->y() + layoutShift_);
        }
        resize(width(), this->height() + layoutShift_);
    }
}

void LimitMainWindowSize(MainWindow& window, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    window.setMinimumSize(minWidth, minHeight + window.layoutShift());
    window.setMaximumSize(maxWidth, maxHeight >= kNoHeightLimit ? kNoHeightLimit : maxHeight + window.layoutShift());
}

void ResizeMainWindow(MainWindow& window)
{
    const int w = window.width();
    const int h = window.height();
    const int menuBar = window.menuBar()->height();
    const int statusBar = window.statusBar()->height();
    const MainGadgets& gadgets = window.gadgets();
    if (QWidget* area = gadgets.zoneArea)
        area->setGeometry(8, 165 + window.layoutShift(), w - 16, h - menuBar - statusBar - 175 - window.layoutShift());
    if (QWidget* options = gadgets.optionsFrame)
        options->setGeometry(650, 65 + window.layoutShift(), w - 660, 85);
    PlaceZones(window);
}

void PlaceZones(MainWindow& window, int gap)
{
    QScrollArea* area = window.gadgets().zoneArea;
    QWidget* inner = area ? area->widget() : nullptr;
    if (!inner)
        return;
    if (gap < 0)
        gap = window.zoneGrid().gap;
    const int scrollBar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    const ZoneGrid grid = ZoneGridFor(area->maximumViewportSize(), gap, scrollBar);
    window.setZoneGrid(grid);
    inner->resize(grid.inner);
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        if (ImageGadget* gadget = window.zoneGadget(zone))
            gadget->move(grid.position(zone));
    }
}

QWidget* ZoneAreaInner(const MainWindow& window)
{
    QScrollArea* area = window.gadgets().zoneArea;
    return area ? area->widget() : nullptr;
}

void PaintBackgroundColor(const MainWindow& window, const QColor& color)
{
    // A transparent background shows as squares (see checkerboard.h).
    const bool transparent = color.alpha() == 0;
    const QBrush brush = transparent ? CheckerboardBrush() : QBrush(color);
    auto paint = [&brush](QWidget* widget) {
        if (!widget)
            return;
        QPalette palette = widget->palette();
        palette.setBrush(QPalette::Window, brush);
        widget->setPalette(palette);
    };
    if (QScrollArea* area = window.gadgets().zoneArea) {
        paint(area->viewport());
        paint(area->widget());
    }
    QWidget* swatch = window.gadgets().colorSwatch;
    paint(swatch);
    // Set only when changed: each change is announced to assistive technology.
    const QString description =
        QCoreApplication::translate("MainWindow", "The strip's background: %1")
            .arg(transparent ? QCoreApplication::translate("MainWindow", "transparent") : color.name().toUpper());
    if (swatch && swatch->accessibleDescription() != description)
        swatch->setAccessibleDescription(description);
}

void SetStayOnTop(QWidget* window, bool on)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    QWindow* handle = window->windowHandle();
    if (!handle) {
        // No native window yet: the flag is set before it is created and shown.
        window->setWindowFlags(flags);
        return;
    }
    // QWidget::setWindowFlags would destroy and re-create the native window: it would vanish, come
    // back under another id, lose the keyboard focus and be raised above its own tool windows. The
    // native window's flag changes only the window manager's "above" state of the same window.
    handle->setFlag(Qt::WindowStaysOnTopHint, on);
    window->overrideWindowFlags(flags);  // the widget's record of it, without touching the window
}
