#include "ui/main_window.h"

#include "document/strip_document.h"
#include "base/events.h"
#include "base/dispatching_window.h"
#include "base/gadgets.h"
#include "base/numbers.h"
#include "ui/icons.h"
#include "ui/main_window_parts.h"
#include "ui/status_bar.h"
#include "ui/window_placement.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

namespace {

// Window 0 never closes by itself: QuitApplication does that. Every size it takes, the first one
// included, lays its gadgets out again.
using MainWindowFrame = DispatchingWindow<QMainWindow>;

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

QPointer<ClientArea> g_client;
int g_layoutShift = 0;

QMainWindow* MainFrame()
{
    return qobject_cast<QMainWindow*>(Window(kMainWindow));
}

struct ToolEntry {
    int number;  // -1: a separator
    IconName icon;
    bool toggle;
    const char* text;  // shown under the icon, blanks and all
    const char* tooltip;
};

const ToolEntry kToolbar[] = {
    {kToolPreview, IconName::ToolIconPreview, false, "Preview Image",
     "Preview image (with frame and caption if any)"},
    {-1, IconName::Count, false, nullptr, nullptr},
    {kToolTop, IconName::ToolIconTop, true, "Top", "This window stay over other windows"},
    {-1, IconName::Count, false, nullptr, nullptr},
    {kToolPrint, IconName::ToolIconPrint, false, "  Print  ", "Print image on paper"},
    {kToolSend, IconName::ToolIconSend, false, "  Send  ", "Send image to your favorite website"},
    {-1, IconName::Count, false, nullptr, nullptr},
    {kToolNewImage, IconName::ToolIconNewImage, false, "New Image", "New strip image"},
    {kToolUndo, IconName::ToolIconUndo, false, "Undo", "Undo the last change"},
    {kToolRedo, IconName::ToolIconRedo, false, "Redo", "Redo the change undone last"},
    {kToolSaveImage, IconName::ToolIconSaveImage, false, "Save Image  ",
     "Save image as file (PNG, JPG, BMP)"},
    {kToolExit, IconName::ToolIconExit, false, "Exit", "Close application and leave"},
};

}  // namespace

void OpenMainWindow(int /*x*/, int /*y*/, int innerWidth, int innerHeight)
{
    auto* window = new MainWindowFrame(kMainWindow, QStringLiteral("MainWindow"), MainWindowFrame::FirstSize::Dispatch);
    OpenWindowUnder(kMainWindow, window);
    window->setWindowTitle(QStringLiteral("Pictanza"));
    g_layoutShift = 0;

    CreateMainShortcuts(window);
    CreateMainStatusBar(window);
    CreateMainMenu(window);
    auto* client = new ClientArea(window);
    window->setCentralWidget(client);
    g_client = client;
    CreateMainGadgets(client);
    // The window owns the strip's document: it goes with the window.
    auto* document = new StripDocument(window);
    PaintBackgroundColor(QColor(document->settings().background));

    window->resize(innerWidth, innerHeight);
}

void ShowMainWindow()
{
    QMainWindow* window = MainFrame();
    if (!window)
        return;
    // Centred again once on the screen, when the frame's size is known.
    CentreOnScreen(window);
    window->show();
    WaitUntilOnScreen(window);
    CentreOnScreen(window);
}

void CreateMainToolbar()
{
    QMainWindow* window = MainFrame();
    if (!window || !g_client)
        return;
    auto* toolbar = new QToolBar(g_client);
    toolbar->setObjectName(QStringLiteral("MainToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(24, 24));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolEntry& entry : kToolbar) {
        if (entry.number < 0) {
            toolbar->addSeparator();
            continue;
        }
        auto* action = new QAction(PlainIcon(entry.icon), QString::fromLatin1(entry.text), toolbar);
        // Set explicitly: the text Qt derives for the button would lose its blanks.
        action->setIconText(QString::fromLatin1(entry.text));
        action->setToolTip(QString::fromLatin1(entry.tooltip));
        action->setCheckable(entry.toggle);
        toolbar->addAction(action);
        const int number = entry.number;
        RegisterCommand(number, action);
        QObject::connect(action, &QAction::triggered, [number] { Dispatch(MenuEvent(number)); });
        // Named without the blanks that place the text under the picture.
        if (QWidget* button = toolbar->widgetForAction(action)) {
            button->setAccessibleName(QString::fromLatin1(entry.text).trimmed());
            button->setAccessibleDescription(QString::fromLatin1(entry.tooltip));
        }
    }
    const int height = toolbar->sizeHint().height();
    toolbar->setGeometry(0, 0, g_client->width(), height);
    g_client->toolbar = toolbar;
    toolbar->show();

    // A toolbar taller than the room above the first gadgets pushes all of them down together; the
    // window grows by as much, so every size and the gap above the status bar stay as they were.
    g_layoutShift = std::max(0, height - kFirstGadgetY);
    if (g_layoutShift > 0) {
        for (QObject* child : g_client->children()) {
            auto* gadget = qobject_cast<QWidget*>(child);
            if (gadget && gadget != toolbar)
                gadget->move(gadget->x(), gadget->y() + g_layoutShift);
        }
        window->resize(window->width(), window->height() + g_layoutShift);
    }
}

int MainLayoutShift()
{
    return g_layoutShift;
}

void LimitMainWindowSize(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    if (QMainWindow* window = MainFrame()) {
        window->setMinimumSize(minWidth, minHeight + g_layoutShift);
        window->setMaximumSize(maxWidth, maxHeight + g_layoutShift);
    }
}

void ResizeMainWindow()
{
    QMainWindow* window = MainFrame();
    if (!window)
        return;
    const int w = window->width();
    const int h = window->height();
    const int menuBar = window->menuBar()->height();
    const int statusBar = window->statusBar()->height();
    if (QWidget* area = Gadget(kGadgetZoneArea))
        area->setGeometry(8, 165 + g_layoutShift, w - 16, h - menuBar - statusBar - 175 - g_layoutShift);
    if (QWidget* options = Gadget(kGadgetFrameOptions))
        options->setGeometry(650, 65 + g_layoutShift, w - 660, 85);
}

QWidget* ZoneAreaInner()
{
    auto* area = GadgetAs<QScrollArea>(kGadgetZoneArea);
    return area ? area->widget() : nullptr;
}

void SetZoneAreaInnerWidth(int width)
{
    if (QWidget* inner = ZoneAreaInner())
        inner->resize(width, inner->height());
}

void PaintBackgroundColor(const QColor& color)
{
    auto paint = [&color](QWidget* widget) {
        if (!widget)
            return;
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, color);
        widget->setPalette(palette);
    };
    if (auto* area = GadgetAs<QScrollArea>(kGadgetZoneArea)) {
        paint(area->viewport());
        paint(area->widget());
    }
    paint(Gadget(kGadgetColorSwatch));
    // Set only when changed: each change is announced to assistive technology.
    const QString description = QStringLiteral("The strip's background: ") + color.name().toUpper();
    if (QWidget* swatch = Gadget(kGadgetColorSwatch); swatch && swatch->accessibleDescription() != description)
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
