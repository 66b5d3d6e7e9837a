#include "preview/preview_window.h"

#include "base/strip_document.h"
#include "base/events.h"
#include "base/dispatching_window.h"
#include "base/gadgets.h"
#include "base/numbers.h"
#include "imageio/pipeline_limits.h"
#include "pipeline/margin_text.h"
#include "pipeline/strip_layout.h"
#include "preview/compose_strip.h"
#include "preview/preview_fit.h"
#include "ui/busy_cursor.h"
#include "ui/font_set.h"
#include "ui/image_gadget.h"
#include "ui/main_window_commands.h"
#include "ui/message_box.h"
#include "ui/place_gadget.h"
#include "ui/window_placement.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr QSize kWideWindow(850, 350);
constexpr QSize kTallWindow(350, 850);
constexpr QSize kAreaInitialInner(300, 225);

// Window 1 is a tool window: a small caption bar with a close box, a sizing border and no task-bar
// entry. It belongs to the main window, so the window manager keeps it above the main window even
// when that one stays on top. It keeps the strip it shows, at full size, until it closes.
class PreviewFrame : public DispatchingWindow<QWidget> {
public:
    explicit PreviewFrame(QWidget* owner)
        : DispatchingWindow<QWidget>(kPreviewWindow, QStringLiteral("PreviewWindow"), FirstSize::Skip, owner,
                                     Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
    }
    QImage strip;
};

PreviewFrame* OpenPreviewFrame()
{
    return dynamic_cast<PreviewFrame*>(Window(kPreviewWindow));
}

QImage ShownStrip()
{
    PreviewFrame* frame = OpenPreviewFrame();
    return frame ? frame->strip : QImage();
}

QPushButton* Button(QWidget* window, int number, QRect geometry, const char* text, const char* tooltip)
{
    auto* button = Place(new QPushButton(QString::fromLatin1(text), window), number, geometry, tooltip);
    QObject::connect(button, &QPushButton::clicked,
                     [number] { Dispatch(GadgetEvent(number, GadgetEventType::Click)); });
    return button;
}

// Shows `picture` in image view 22 (which takes its size) and gives scroll area 21 that inner size.
void ShowInView(const QImage& picture, bool resizeInner)
{
    auto* view = GadgetAs<ImageGadget>(kGadgetPreviewImage);
    auto* area = GadgetAs<QScrollArea>(kGadgetPreviewArea);
    if (!view || !area)
        return;
    view->showImage(picture);
    if (resizeInner && area->widget() && !picture.isNull())
        area->widget()->resize(picture.size());
}

// Step 1 of the Preview command: captions need a margin of 20 above the pictures, more for the
// larger caption sizes.
void OfferCaptionMargin(StripDocument& document)
{
    const int needed = CaptionMarginNeeded(StripSettingsOf(document.state()).captionPixels);
    if (!document.settings().captions || document.settings().margin >= needed)
        return;
    if (!AskYesNo(QStringLiteral("Attention"),
                  QStringLiteral("To print caption text above image, Margins need to be set >= %1\r\n"
                                 "Set it now to %1 ?").arg(needed),
                  QMessageBox::Information))
        return;
    SetMargin(document, needed);
}

// Step 1 goes on for the spacing once it is set apart from the margin: the captions of a picture
// below another picture, row or the header sit in the spacing.
void OfferCaptionSpacing(StripDocument& document)
{
    const StripSettings& settings = document.settings();
    const int needed = CaptionMarginNeeded(StripSettingsOf(document.state()).captionPixels);
    const int pictures = int(ZonePictures(document.state()).size());
    if (!settings.captions || settings.spacingFollowsMargin || settings.spacing >= needed
        || !CaptionsInSpacing(pictures, settings))
        return;
    if (!AskYesNo(QStringLiteral("Attention"),
                  QStringLiteral("To print caption text above image, Spacing needs to be set >= %1\r\n"
                                 "Set it now to %1 ?").arg(needed),
                  QMessageBox::Information))
        return;
    SetSpacing(document, needed);
}

}  // namespace

void TogglePreview(StripDocument& document)
{
    if (Window(kPreviewWindow)) {
        CloseWindow(kPreviewWindow);
        return;
    }
    OfferCaptionMargin(document);
    OfferCaptionSpacing(document);
    const ComposedStrip strip = ComposeStrip(document.state());
    // A strip that cannot be made has said why; one declined or stopped closes quietly. Either way
    // no empty preview opens.
    if (!strip.ok())
        return;
    const bool tall = document.settings().orientation == Orientation::Portrait;
    OpenPreviewWindow(0, 0, kWideWindow.width(), kWideWindow.height());
    if (PreviewFrame* frame = OpenPreviewFrame())
        frame->strip = strip.image.value_or(QImage());
    const QSize finalSize = tall ? kTallWindow : kWideWindow;
    if (IsChecked(kGadgetPreviewAdjust)) {
        FitPreviewToWindow(PreviewViewSize(finalSize));
    } else if (strip.ok()) {
        ShowInView(*strip.image, true);
    }
    QWidget* window = Window(kPreviewWindow);
    window->resize(finalSize);
    // The frame goes to (10, 10), title bar included and on the screen: placed once the window
    // manager has framed the window, since before Qt would put the client area there.
    WaitUntilOnScreen(window);
    PlaceFrame(window, QPoint(10, 10));
}

void OpenPreviewWindow(int /*x*/, int /*y*/, int width, int height)
{
    auto* window = new PreviewFrame(Window(kMainWindow));
    OpenWindowUnder(kPreviewWindow, window);
    window->setWindowTitle(QStringLiteral("Pictanza - Preview"));
    window->resize(width, height);

    const QSize areaSize = PreviewAreaSize(QSize(width, height));
    auto* area = Place(new QScrollArea(window), kGadgetPreviewArea, QRect(QPoint(5, 35), areaSize));
    area->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->horizontalScrollBar()->setSingleStep(1);
    area->verticalScrollBar()->setSingleStep(1);
    auto* inner = new QWidget;
    inner->resize(kAreaInitialInner);
    area->setWidget(inner);

    auto* view = Place(new ImageGadget(inner), kGadgetPreviewImage,
                       QRect(QPoint(0, 0), PreviewViewSize(QSize(width, height))),
                       "Drop a file above each blue zone");
    view->setGadgetNumber(kGadgetPreviewImage);
    view->setAcceptDrops(false);  // whatever the tooltip says

    Button(window, kGadgetPreviewSave, QRect(5, 5, 80, 25), "Save", "Save Image as File");
    Button(window, kGadgetPreviewClose, QRect(90, 5, 80, 25), "Close", "Close Preview Window");
    auto* adjust = Place(new QCheckBox(QStringLiteral("Adjust to window"), window), kGadgetPreviewAdjust,
                         QRect(180, 5, 120, 25));
    adjust->setChecked(true);
    adjust->setEnabled(false);
    QObject::connect(adjust, &QCheckBox::toggled,
                     [] { Dispatch(GadgetEvent(kGadgetPreviewAdjust, GadgetEventType::Change)); });

    CentreOnScreen(window);
    window->show();
}

void FitPreviewToWindow(QSize room)
{
    const QImage strip = ShownStrip();
    if (strip.isNull())
        return;
    const int factor = PreviewScaleFactor(strip.size(), room);
    QImage shown = strip;
    if (factor > 1) {
        BusyCursor busy;
        shown = strip.scaled(ScaledPreviewSize(strip.size(), factor), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    if (shown.isNull())
        return;  // not enough memory for the copy: the view stays as it was
    ShowInView(shown, true);
}

void ClosePreviewWindow()
{
    CloseWindow(kPreviewWindow);
}

void OnAdjustToWindowChanged()
{
    QWidget* window = Window(kPreviewWindow);
    if (!window)
        return;
    if (IsChecked(kGadgetPreviewAdjust)) {
        FitPreviewToWindow(PreviewViewSize(window->size()));
        return;
    }
    // The full-size strip, in the scroll area's inner size as it is.
    ShowInView(ShownStrip(), false);
}

void ResizePreviewWindow()
{
    QWidget* window = Window(kPreviewWindow);
    QWidget* area = Gadget(kGadgetPreviewArea);
    QWidget* view = Gadget(kGadgetPreviewImage);
    if (!window || !area || !view)
        return;
    area->setGeometry(QRect(QPoint(5, 35), PreviewAreaSize(window->size())));
    view->setGeometry(QRect(QPoint(0, 0), PreviewViewSize(window->size())));
}

QImage PreviewStrip()
{
    return ShownStrip();
}

void CopyImage(const StripDocument& document)
{
    const ComposedStrip strip = ComposeStrip(document.state());
    if (strip.ok())
        QGuiApplication::clipboard()->setImage(*strip.image);
}
