#include "ui/about_window.h"

#include "about/about_text.h"
#include "base/events.h"
#include "base/reporting_window.h"
#include "base/window_slot.h"
#include "base/numbers.h"
#include "ui/font_set.h"
#include "ui/gadget_events.h"
#include "ui/icons.h"
#include "ui/image_gadget.h"
#include "ui/main_window.h"
#include "ui/text_contrast.h"
#include "ui/window_placement.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>

namespace {

// Window 2 has no title bar; a close request (Alt+F4) goes to the dispatch table, which leaves the
// window open: only "OK" closes it.
class AboutFrame : public ReportingWindow {
public:
    AboutFrame()
        : ReportingWindow(QStringLiteral("AboutWindow"), nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
    }
    QLabel* text = nullptr;  // gadget 30
};

WindowSlot g_aboutWindow;

AboutFrame* OpenAboutFrame()
{
    return dynamic_cast<AboutFrame*>(g_aboutWindow.window());
}

QWidget* Container(QWidget* parent, const char* name, QRect geometry, const QColor& background)
{
    auto* container = new QWidget(parent);
    container->setGeometry(geometry);
    container->setAutoFillBackground(true);
    QPalette palette = container->palette();
    palette.setColor(QPalette::Window, background);
    container->setPalette(palette);
    container->setObjectName(QString::fromLatin1(name));
    return container;
}

// The texts' colour: grey, between the palette's text and its background (128, 128, 128 for black
// on white), readable on a dark palette too.
QLabel* CentredText(QWidget* parent, const char* name, QRect geometry, const QString& text, FontName font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(Font(font));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     SoftTextColor(palette.color(QPalette::Text), palette.color(QPalette::Base)));
    label->setPalette(palette);
    return label;
}

}  // namespace

void OpenAboutWindow(int /*x*/, int /*y*/, int width, int height, MainWindow* reportTo)
{
    auto* window = new AboutFrame;
    g_aboutWindow.open(window);
    const QPointer<MainWindow> to(reportTo);
    const auto report = [to](const Event& event) {
        if (to)
            to->handle(event);
    };
    QObject::connect(window, &ReportingWindow::closeRequested, window,
                     [report] { report(WindowEvent(EventKind::WindowClose, kAboutWindow)); });
    QObject::connect(window, &ReportingWindow::resized, window,
                     [report] { report(WindowEvent(EventKind::WindowSize, kAboutWindow)); });
    window->setWindowTitle(QString());
    // Untitled on the screen, named for a screen reader.
    window->setAccessibleName(QCoreApplication::translate("AboutWindow", "About Pictanza"));
    window->setFixedSize(width, height);
    // The palette's text background and a line in its text colour: white with a black line on a
    // light desktop, dark with a light line on a dark one.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    const QColor background = palette.color(QPalette::Base);
    palette.setColor(QPalette::Window, background);
    window->setPalette(palette);

    QWidget* outer = Container(window, "AboutOuter", QRect(1, 1, 498, 198), palette.color(QPalette::Text));
    QWidget* inner = Container(outer, "AboutInner", QRect(1, 1, 496, 196), background);
    CentredText(inner, "AboutTitle", QRect(10, 5, 480, 55), QStringLiteral("Pictanza"), FontName::AboutTitle);
    auto* logo = new ImageGadget(inner);
    logo->setGeometry(10, 20, 32, 32);
    logo->setGadgetNumber(kGadgetAboutLogo);
    ReportImageGadgetEvents(logo, reportTo);
    logo->showImage(IconForScreen(IconName::AboutLogo));
    logo->setObjectName(QStringLiteral("AboutLogo"));
    window->text = CentredText(inner, "AboutText", QRect(10, 63, 480, 95), QString(), FontName::AboutText);
    auto* ok = new QPushButton(QCoreApplication::translate("AboutWindow", "OK"), inner);
    ok->setObjectName(QStringLiteral("AboutOk"));
    UseGadgetFont(ok);
    ok->setGeometry(200, 165, 100, 25);
    QObject::connect(ok, &QPushButton::clicked, window,
                     [report] { report(GadgetEvent(kGadgetAboutOk, GadgetEventType::Click)); });

    CentreOnScreen(window);  // no frame: the position is the window's own
    window->show();
}

void ShowAboutWindow(MainWindow& main)
{
    OpenAboutWindow(0, 0, 500, 200, &main);
    if (QWidget* window = TheAboutWindow()) {
        SetStayOnTop(window, true);
        // A window put on top after it was shown goes to the bottom of the windows kept on top, so
        // under a main window that stays on top: it is raised over it.
        window->raise();
    }
    SetAboutWindowText(ProgramAboutText());
}

void CloseAboutWindow()
{
    g_aboutWindow.close();
}

void SetAboutWindowText(const QString& text)
{
    if (AboutFrame* frame = OpenAboutFrame())
        frame->text->setText(text);
}

QWidget* TheAboutWindow()
{
    return g_aboutWindow.window();
}
