#include "app/lifecycle.h"

#include "app/about_text.h"
#include "app/app_state.h"
#include "app/dispatch.h"
#include "app/gadgets.h"
#include "app/numbers.h"
#include "app/program_arguments.h"
#include "pictanza_version.h"
#include "strip/save_strip.h"
#include "ui/about_window.h"
#include "ui/font_set.h"
#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/margin_box.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"
#include "ui/window_placement.h"
#include "zones/zone_actions.h"
#include "zones/zone_gadgets.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

bool g_running = false;

// The first command-line argument, without the double quotes a caller may have put around it.
QString Unquoted(QString argument)
{
    if (argument.size() >= 2 && argument.startsWith(QLatin1Char('"')) && argument.endsWith(QLatin1Char('"')))
        argument = argument.mid(1, argument.size() - 2);
    return argument;
}

// Keeps the splash on screen for `duration`: windows get painted, but no input is handled.
void Wait(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

int Main(int argc, char** argv)
{
    // The arguments are read before QApplication exists: --help and --version then need no
    // display, and Qt does not take out the options it knows (-platform, -reverse, ...), which
    // after "--" are file names.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ProgramArguments parsed = ParseProgramArguments(arguments);
    if (!parsed.ok()) {
        std::fputs(qPrintable(QStringLiteral("pictanza: %1\n").arg(parsed.error) + ProgramUsageText()), stderr);
        return 2;
    }
    if (parsed.help || parsed.version) {
        std::fputs(qPrintable(parsed.help ? ProgramHelpText() : ProgramVersionText()), stdout);
        return 0;
    }

    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    // The program ends only through QuitApplication, never because its last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    PrepareProgram();
    StartUp(parsed.picture ? QStringList{*parsed.picture} : QStringList());
    return QApplication::exec();  // QuitApplication ends it with 0
}

void PrepareProgram()
{
    // The window manager matches the windows with the installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PICTANZA_APP_ID));
    // The decoders of every picture format are built in (imageio), so nothing is registered here.

    // Built-in pictures and fonts, before any window; UiFont then becomes every gadget's font.
    const qreal dpi = ScreenDpi();
    LoadMenuIcons();
    LoadPanelIcons();
    LoadFont(FontName::Margin, dpi);
    LoadAboutLogo();
    LoadFont(FontName::AboutTitle, dpi);
    LoadFont(FontName::AboutText, dpi);
    LoadFont(FontName::Ui, dpi);
    SetDefaultGadgetFont(FontName::Ui);
    LoadAppIcon();

    // The defaults: 25 empty zones, ZoneSize 150, margin 10, a white background.
    ResetState();
    AppState& state = State();
    state.appTitle = QString::fromLatin1(kAppTitle);
    state.versionLine = BuildVersionLine(state.appTitle, BuildStamp());
    state.architecture = BuildArchitecture();
    state.aboutText = BuildAboutText(ProgramAboutFacts(state.versionLine, state.architecture));
    state.placeholderImage = QImage(state.ZoneSize, state.ZoneSize, QImage::Format_ARGB32);
    state.placeholderImage.fill(QColor(255, 255, 255));
}

void StartUp(const QStringList& arguments)
{
    g_running = true;
    SetDispatchEnabled(true);
    AppState& state = State();

    // The splash.
    OpenAboutWindow(0, 0, 500, 200);
    SetAboutWindowText(state.aboutText);
    SetStayOnTop(Window(kAboutWindow), true);

    OpenMainWindow(0, 100, 830, 410);
    LoadToolbarIcons();
    CreateMainToolbar();
    LimitMainWindowSize(830, 410, 1900, 410);  // only the width can change
    Window(kMainWindow)->setWindowTitle(state.appTitle);
    if (auto* box = GadgetAs<MarginBox>(kGadgetMarginBox))
        box->setText(QString::number(state.margin));
    // Computed here only: a later margin does not change the zone area's inner width.
    SetZoneAreaInnerWidth(state.ZoneSize * state.ZoneCount + state.margin * (state.ZoneCount + 1));
    SetStatusText(0, QStringLiteral("Images Types: Jpg, Jpg2000, Png, Bmp, Tga, Tiff"));
    SetStatusText(1, state.versionLine);

    CreateZones();
    CreateZoneMenu();

    for (int command : {kMenuPrint, kToolPrint, kToolSend}) {
        if (QAction* action = MenuItem(command))
            action->setEnabled(false);
    }

    // On top before it is first shown: the window is shown once and keeps its native window.
    SetStayOnTop(Window(kMainWindow), true);
    if (QAction* item = MenuItem(kMenuStayOnTop))
        item->setChecked(true);
    if (QAction* toggle = MenuItem(kToolTop))
        toggle->setChecked(true);
    ShowMainWindow();

    if (!arguments.isEmpty()) {
        state.commandLineFile = Unquoted(arguments.first());
        LoadCommandLineFile();
    }

    // The main window, shown and put on top after the splash, would cover it; and the splash is on
    // the screen, painted, before its time starts.
    if (QWidget* splash = Window(kAboutWindow)) {
        splash->raise();
        WaitUntilOnScreen(splash);
        splash->repaint();
    }
    Wait(kStartUpWait);
    if (Window(kAboutWindow))
        CloseAboutWindow();
    if (QWidget* main = Window(kMainWindow))
        main->activateWindow();
}

void ShutDown()
{
    if (!g_running)
        return;
    g_running = false;
    SetDispatchEnabled(false);
    CloseWindow(kPreviewWindow);
    CloseWindow(kAboutWindow);
    CloseWindow(kMainWindow);  // with its menus, toolbar, zones and zone menu
    ClearRegistry();
    AppState& state = State();
    state.stripImage.reset();
    state.placeholderImage = QImage();
    ReleaseIcons();
    ReleaseFonts();
}

void QuitApplication()
{
    if (!g_running)
        return;
    if (State().unsaved != 0 &&
        AskYesNo(QStringLiteral("Attention"), QStringLiteral("A file was created but not saved\r\nSave before quit ?")))
        SaveStrip();
    ShutDown();
    QCoreApplication::exit(0);
}

bool IsRunning()
{
    return g_running;
}
