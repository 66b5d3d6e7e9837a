#include "preview/preview_window.h"
#include "preview/strip_clipboard.h"

#include "document/strip_document.h"
#include "base/events.h"
#include "base/reporting_window.h"
#include "base/numbers.h"
#include "pipeline/margin_text.h"
#include "pipeline/strip_layout.h"
#include "preview/compose_strip.h"
#include "preview/preview_fit.h"
#include "preview/preview_view.h"
#include "ui/main_window.h"
#include "ui/main_window_commands.h"
#include "ui/message_box.h"
#include "ui/place_gadget.h"
#include "ui/window_placement.h"

#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoreApplication>

#include <memory>

namespace {

// The window's inner size while there is no strip to take the shape of.
constexpr QSize kEmptyWindow(850, 350);

class PreviewFrame;
void HandlePreviewKey(PreviewFrame& window, QKeyEvent* event);
bool ZoomOnWheel(PreviewFrame& window, QWheelEvent* event);

// Window 1 is a tool window: a small caption bar with a close box, a sizing border and no task-bar
// entry. It belongs to the main window, so the window manager keeps it above the main window even
// when that one stays on top. Its view keeps the plan of the strip it shows, to draw what it shows
// finer when the user zooms in, until it closes.
class PreviewFrame : public ReportingWindow {
public:
    explicit PreviewFrame(QWidget* owner)
        : ReportingWindow(QStringLiteral("PreviewWindow"), owner,
                            Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
    }
    int wheelPending = 0;  // a touchpad's wheel deltas short of a notch, kept for the next ones
    // Its gadgets: the scroll area (21) with the strip's view (22), "Save" (23), "Close" (24),
    // "Adjust to window" (25) and the zoom shown.
    QScrollArea* area = nullptr;
    PreviewView* view = nullptr;
    QPushButton* save = nullptr;
    QPushButton* close = nullptr;
    QCheckBox* adjust = nullptr;
    QLabel* zoomText = nullptr;  // the zoom shown, as a percentage

protected:
    // The zoom keys belong to the whole window: whichever of its gadgets has the focus lets them by.
    void keyPressEvent(QKeyEvent* event) override { HandlePreviewKey(*this, event); }
    // Ctrl+wheel over the scroll area's inside zooms; the plain wheel scrolls as ever.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel && ZoomOnWheel(*this, static_cast<QWheelEvent*>(event)))
            return true;
        return ReportingWindow::eventFilter(watched, event);
    }
};

// The main window's open preview, or nullptr.
PreviewFrame* PreviewOf(const MainWindow& main)
{
    return dynamic_cast<PreviewFrame*>(main.preview());
}

// The preview is a window of the main window's, which handles its events.
void Report(QWidget* preview, const Event& event)
{
    if (MainWindow* main = OwningMainWindow(preview))
        main->handle(event);
}

QPushButton* Button(QWidget* window, int number, const char* name, QRect geometry, const char* text,
                    const char* tooltip)
{
    // The texts are QT_TRANSLATE_NOOP("PreviewWindow", ...), shown translated.
    auto* button = Place(new QPushButton(QCoreApplication::translate("PreviewWindow", text), window), name, geometry,
                         QCoreApplication::translate("PreviewWindow", tooltip));
    QObject::connect(button, &QPushButton::clicked, window,
                     [window, number] { Report(window, GadgetEvent(number, GadgetEventType::Click)); });
    return button;
}

// The room the strip has: the scroll area's inside without scroll bars.
QSize StripRoom(const PreviewFrame& frame)
{
    return frame.area->maximumViewportSize();
}

// Sets "Adjust to window" without the change event: the zoom keys and the fit say what it shows.
void ShowAdjusted(PreviewFrame& frame, bool adjusted)
{
    const QSignalBlocker quiet(frame.adjust);
    frame.adjust->setChecked(adjusted);
}

// Sets the view's zoom, the strip's point under `anchor` (viewport coordinates) staying there.
void ShowZoom(PreviewFrame& frame, double zoom, QPointF anchor)
{
    PreviewView* view = frame.view;
    QScrollArea* area = frame.area;
    const QPoint origin = view->pos();
    const double from = view->zoom();
    view->setZoom(zoom);
    const QPoint scroll = PreviewScrollAfterZoom(origin, anchor, from, zoom);
    area->horizontalScrollBar()->setValue(scroll.x());
    area->verticalScrollBar()->setValue(scroll.y());
    frame.zoomText->setText(PreviewZoomText(zoom));
}

// Shows the strip at `zoom`, the strip's point under `anchor` (viewport coordinates) staying there.
// The view draws what it then shows itself (see PreviewView): nothing is composed here.
void ZoomTo(PreviewFrame& frame, double zoom, QPointF anchor)
{
    if (frame.view->fullSize().isEmpty())
        return;
    ShowZoom(frame, zoom, anchor);
}

QPointF ViewportCentre(const PreviewFrame& frame)
{
    return QRectF(frame.area->viewport()->rect()).center();
}

// Where the keys zoom around: the mouse, while it is over the strip's room, else the room's middle.
QPointF KeyAnchor(const PreviewFrame& frame)
{
    const QWidget* viewport = frame.area->viewport();
    const QPoint mouse = viewport->mapFromGlobal(QCursor::pos());
    return viewport->rect().contains(mouse) ? QPointF(mouse) : ViewportCentre(frame);
}

void FitToWindow(PreviewFrame& frame)
{
    const PreviewView* view = frame.view;
    if (view->fullSize().isEmpty())
        return;
    ZoomTo(frame, PreviewFitZoom(view->fullSize(), StripRoom(frame)), ViewportCentre(frame));
}

// Zoom steps in (positive) or out, as the user asked: the fit no longer holds.
void StepZoom(PreviewFrame& frame, int steps, QPointF anchor)
{
    const PreviewView* view = frame.view;
    if (view->fullSize().isEmpty())
        return;
    const double fit = PreviewFitZoom(view->fullSize(), StripRoom(frame));
    ShowAdjusted(frame, false);
    ZoomTo(frame, SteppedPreviewZoom(view->zoom(), steps, fit, view->fullSize()), anchor);
}

void HandlePreviewKey(PreviewFrame& window, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:  // as the close box
        emit window.closeRequested();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        StepZoom(window, 1, KeyAnchor(window));
        break;
    case Qt::Key_Minus:
        StepZoom(window, -1, KeyAnchor(window));
        break;
    case Qt::Key_1:
        ShowAdjusted(window, false);
        ZoomTo(window, 1, KeyAnchor(window));
        break;
    case Qt::Key_0:
        ShowAdjusted(window, true);
        FitToWindow(window);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

bool ZoomOnWheel(PreviewFrame& frame, QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    // A notch is 120; a touchpad's small deltas add up to whole steps.
    frame.wheelPending += event->angleDelta().y();
    const int steps = frame.wheelPending / 120;
    frame.wheelPending -= steps * 120;
    if (steps != 0)
        StepZoom(frame, steps, event->position());
    event->accept();
    return true;
}

// Step 1 of the Preview command: captions need a margin of 20 above the pictures, more for the
// larger caption sizes.
void OfferCaptionMargin(StripDocument& document)
{
    const int needed = CaptionMarginNeeded(StripRenderingOf(document.state()).captionPixels);
    if (!document.settings().captions || document.settings().margin >= needed)
        return;
    if (!AskYesNo(QCoreApplication::translate("PreviewWindow", "Attention"),
                  QCoreApplication::translate("PreviewWindow",
                                              "To print caption text above image, Margins need to be set >= %1\r\n"
                                              "Set it now to %1 ?")
                      .arg(needed),
                  QMessageBox::Information))
        return;
    SetMargin(document, needed);
}

// Step 1 goes on for the spacing once it is set apart from the margin: the captions of a picture
// below another picture, row or the header sit in the spacing.
void OfferCaptionSpacing(StripDocument& document)
{
    const StripSettings& settings = document.settings();
    const int needed = CaptionMarginNeeded(StripRenderingOf(document.state()).captionPixels);
    const int pictures = int(ZonePictures(document.state()).size());
    if (!settings.captions || settings.spacingFollowsMargin || settings.spacing >= needed
        || !CaptionsInSpacing(pictures, settings))
        return;
    if (!AskYesNo(QCoreApplication::translate("PreviewWindow", "Attention"),
                  QCoreApplication::translate("PreviewWindow",
                                              "To print caption text above image, Spacing needs to be set >= %1\r\n"
                                              "Set it now to %1 ?")
                      .arg(needed),
                  QMessageBox::Information))
        return;
    SetSpacing(document, needed);
}

}  // namespace

namespace {

// Centres the window's frame over the main window's, on the screen. Before the window manager has
// framed it, its frame is its client area: placed once more afterwards.
void PlaceOverMainWindow(QWidget* window, const QWidget* main)
{
    if (main)
        window->move(PreviewFramePosition(window->frameGeometry().size(), main->frameGeometry(), AvailableArea(main)));
}

// The window's inner size for a strip of this size, on the main window's screen.
QSize WindowSizeFor(const QWidget* main, QSize strip, int areaFrame)
{
    if (strip.isEmpty())
        return kEmptyWindow;
    return PreviewWindowSize(strip, AvailableArea(main).size(), PreviewChrome(areaFrame));
}

// The scale to draw a strip at for a window of `inner` size: what fitting it there shows.
double DrawScaleFor(const QWidget* main, QSize strip, QSize inner, int areaFrame)
{
    if (strip.isEmpty())
        return 1;
    const QSize room = inner - PreviewChrome(areaFrame);
    return PreviewDrawScale(PreviewFitZoom(strip, room), main ? main->devicePixelRatioF() : 1.0, 0, false);
}

// Opens the preview of a composed strip, its window of `inner` size.
void OpenPreviewOf(MainWindow& main, const ComposedStrip& strip, QSize inner)
{
    // A strip that cannot be made has said why; one declined or stopped closes quietly. Either way
    // no empty preview opens.
    if (!strip.ok())
        return;
    // The plan drawn is the one the window's size was found for, already scaled down when it had to
    // fit: its size is the full strip's.
    const QSize full = strip.plan ? strip.plan->size() : QSize();
    OpenPreviewWindow(main, 0, 0, inner.width(), inner.height());
    PreviewFrame* window = PreviewOf(main);
    window->view->setFullSize(full);
    window->view->setPlan(strip.plan);
    window->view->addPicture(*strip.image, strip.displayScale);
    if (window->adjust->isChecked())
        FitToWindow(*window);
    else
        ZoomTo(*window, 1, QPointF());
    // Centred over the main window, its title bar included and on the screen: placed once the
    // window manager has framed the window, since before Qt would put the client area there. The
    // preview is the main window's: it goes first.
    WhenOnScreen(window, [window, &main] {
        PlaceOverMainWindow(window, &main);
        // The keys are the preview's from the start (Escape, the zoom keys): a window manager need
        // not focus a new tool window by itself.
        window->raise();
        window->activateWindow();
    });
}

}  // namespace

void TogglePreview(MainWindow& main, StripDocument& document)
{
    if (main.preview()) {
        main.closePreview();
        return;
    }
    OfferCaptionMargin(document);
    OfferCaptionSpacing(document);
    // The strip is drawn at the size the window will show it: the planned strip's size (from the
    // files' headers, after any scaling down to fit) gives the window's, and that the scale.
    const int areaFrame = QScrollArea().frameWidth();  // the frame scroll area 21 will have
    auto inner = std::make_shared<QSize>();
    // The main window may close while the strip is composed: the preview then has no owner to open over.
    const QPointer<MainWindow> owner(&main);
    const auto scaleFor = [areaFrame, inner, owner](QSize planned) {
        *inner = WindowSizeFor(owner, planned, areaFrame);
        return DrawScaleFor(owner, planned, *inner, areaFrame);
    };
    ComposeStrip(document.state(), [inner, owner](ComposedStrip strip) {
        if (owner)
            OpenPreviewOf(*owner, strip, *inner);
    }, std::nullopt, scaleFor);
}

void OpenPreviewWindow(MainWindow& main, int /*x*/, int /*y*/, int width, int height)
{
    auto* window = new PreviewFrame(&main);
    main.openPreview(window);
    QObject::connect(window, &ReportingWindow::closeRequested, window,
                     [window] { Report(window, WindowEvent(EventKind::WindowClose, kPreviewWindow)); });
    QObject::connect(window, &ReportingWindow::resized, window,
                     [window] { Report(window, WindowEvent(EventKind::WindowSize, kPreviewWindow)); });
    window->setWindowTitle(QCoreApplication::translate("PreviewWindow", "Pictanza - Preview"));
    window->resize(width, height);

    const QSize areaSize = PreviewAreaSize(QSize(width, height));
    auto* area = Place(new QScrollArea(window), "PreviewArea", QRect(QPoint(5, 35), areaSize));
    area->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->horizontalScrollBar()->setSingleStep(1);
    area->verticalScrollBar()->setSingleStep(1);
    area->setAlignment(Qt::AlignCenter);  // a strip smaller than the window stands in its middle
    area->viewport()->installEventFilter(window);

    auto* view = Place(new PreviewView(area), "PreviewImage", QRect(0, 0, 1, 1),
                       QCoreApplication::translate("PreviewWindow", "Drop a file above each blue zone"));
    view->setAcceptDrops(false);  // whatever the tooltip says
    area->setWidget(view);

    QPushButton* save =
        Button(window, kGadgetPreviewSave, "PreviewSave", QRect(5, 5, 80, 25),
               QT_TRANSLATE_NOOP("PreviewWindow", "Save"), QT_TRANSLATE_NOOP("PreviewWindow", "Save Image as File"));
    QPushButton* close =
        Button(window, kGadgetPreviewClose, "PreviewClose", QRect(90, 5, 80, 25),
               QT_TRANSLATE_NOOP("PreviewWindow", "Close"), QT_TRANSLATE_NOOP("PreviewWindow", "Close Preview Window"));
    auto* adjust = Place(new QCheckBox(QCoreApplication::translate("PreviewWindow", "Adjust to window"), window),
                         "PreviewAdjust", QRect(180, 5, 120, 25));
    adjust->setChecked(true);
    QObject::connect(adjust, &QCheckBox::toggled, window,
                     [window] { Report(window, GadgetEvent(kGadgetPreviewAdjust, GadgetEventType::Change)); });
    // Over the strip's top-left corner, as viewers show it: the row of buttons has no room left in
    // a window as narrow as a long portrait strip gets.
    auto* zoomText = Place(new QLabel(window), "PreviewZoomText",
                           QRect(QPoint(5 + area->frameWidth() + 2, 35 + area->frameWidth() + 2), QSize(52, 18)));
    zoomText->setAlignment(Qt::AlignCenter);
    zoomText->setAutoFillBackground(true);
    zoomText->raise();
    window->area = area;
    window->zoomText = zoomText;
    window->view = view;
    window->save = save;
    window->close = close;
    window->adjust = adjust;

    PlaceOverMainWindow(window, &main);
    window->show();
}

void ClosePreviewWindow(MainWindow& main)
{
    main.closePreview();
}

void OnAdjustToWindowChanged(MainWindow& main)
{
    PreviewFrame* window = PreviewOf(main);
    if (!window)
        return;
    if (window->adjust->isChecked())
        FitToWindow(*window);
    else
        ZoomTo(*window, 1, ViewportCentre(*window));  // the strip itself, at 100 %
}

void ResizePreviewWindow(MainWindow& main)
{
    PreviewFrame* window = PreviewOf(main);
    if (!window || !window->area)  // the first sizes come while the window is being built
        return;
    window->area->setGeometry(QRect(QPoint(5, 35), PreviewAreaSize(window->size())));
    if (window->adjust->isChecked())
        FitToWindow(*window);
}

QImage PreviewStrip(const MainWindow& main)
{
    const PreviewFrame* window = PreviewOf(main);
    return window ? window->view->finestPicture() : QImage();
}

double PreviewStripScale(const MainWindow& main)
{
    const PreviewFrame* window = PreviewOf(main);
    return window ? window->view->finestScale() : 0;
}

QSize PreviewStripSize(const MainWindow& main)
{
    const PreviewFrame* window = PreviewOf(main);
    return window && !window->view->finestPicture().isNull() ? window->view->fullSize() : QSize();
}

double PreviewZoom(const MainWindow& main)
{
    const PreviewFrame* window = PreviewOf(main);
    return window ? window->view->zoom() : 0;
}

void CopyImage(const StripDocument& document)
{
    ComposeStrip(document.state(), [](ComposedStrip strip) {
        if (strip.ok())
            CopyStripToClipboard(*strip.image);
    });
}


QSize PreviewLargestPicture(const MainWindow& main)
{
    const PreviewFrame* window = PreviewOf(main);
    return window ? window->view->largestHeld() : QSize();
}

double PreviewTileScale(const MainWindow& main)
{
    const PreviewFrame* window = PreviewOf(main);
    return window ? window->view->tileScale() : 0;
}

bool PreviewTilesPending(const MainWindow& main)
{
    const PreviewFrame* window = PreviewOf(main);
    return window && window->view->tilesPending();
}
