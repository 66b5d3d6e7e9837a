#include "shell/lifecycle.h"

#include "base/about_text.h"
#include "base/strip_document.h"
#include "projects/project_commands.h"
#include "ui/main_window_commands.h"
#include "zones/zone_loading.h"
#include "base/events.h"
#include "base/gadgets.h"
#include "base/numbers.h"
#include "base/running_job.h"
#include "imageio/picture_formats.h"
#include "shell/program_arguments.h"
#include "pictanza_version.h"
#include "preview/save_strip.h"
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

#include "translations/translations.h"
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

bool g_running = false;
bool g_quitAfterJob = false;  // a quit waits for the running job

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
    InstallTranslations();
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
}

void StartUp(const QStringList& arguments)
{
    g_running = true;
    SetDispatchEnabled(true);

    // The splash.
    OpenAboutWindow(0, 0, 500, 200);
    SetAboutWindowText(ProgramAboutText());
    SetStayOnTop(Window(kAboutWindow), true);

    // The main window and the document it owns, with its defaults: 25 empty zones, margin 10, a
    // white background.
    OpenMainWindow(0, 100, 830, 410);
    StripDocument* document = DocumentOf(Window(kMainWindow));
    const int margin = document->settings().margin;
    LoadToolbarIcons();
    CreateMainToolbar();
    LimitMainWindowSize(830, 410, 1900, 410);  // only the width can change
    Window(kMainWindow)->setWindowTitle(ProgramTitle());
    if (auto* box = GadgetAs<MarginBox>(kGadgetMarginBox))
        box->setText(QString::number(margin));
    // Computed here only: a later margin does not change the zone area's inner width.
    SetZoneAreaInnerWidth(ZoneSize * ZoneCount + margin * (ZoneCount + 1));
    SetStatusText(0, StartupFormatsText());
    SetStatusText(1, ProgramVersionLine());

    CreateZones(margin);
    CreateZoneMenu();
    // From here on the widgets show the document after every change.
    QObject::connect(document, &StripDocument::changed, document, [document] {
        ShowZones(*document);
        ShowSettings(*document);
    });
    ShowSettings(*document);

    if (QAction* send = MenuItem(kToolSend))
        send->setEnabled(false);

    // On top before it is first shown: the window is shown once and keeps its native window.
    SetStayOnTop(Window(kMainWindow), true);
    if (QAction* item = MenuItem(kMenuStayOnTop))
        item->setChecked(true);
    if (QAction* toggle = MenuItem(kToolTop))
        toggle->setChecked(true);
    ShowMainWindow();

    if (!arguments.isEmpty()) {
        const QString file = Unquoted(arguments.first());
        if (IsProjectFileName(file))
            OpenProjectFile(*document, file);
        else
            LoadCommandLineFile(*document, file);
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
    // A picture arriving now would find the zones gone.
    if (StripDocument* document = DocumentOf(Window(kMainWindow)))
        CancelZoneLoads(*document);
    CloseWindow(kPreviewWindow);
    CloseWindow(kAboutWindow);
    CloseWindow(kMainWindow);  // with its menus, toolbar, zones and zone menu
    ClearRegistry();
    ReleaseIcons();
    ReleaseFonts();
}

void QuitApplication(StripDocument& document)
{
    if (!g_running)
        return;
    if (const std::optional<JobKind> job = RunningJob()) {
        // A save is what keeps the work: it is waited for (its own Cancel still stops it). A strip
        // drawn only to be shown or copied is stopped. Then quitting starts again from the top,
        // asking about unsaved work if there still is some.
        if (*job == JobKind::Compose)
            StopRunningJob();
        if (!g_quitAfterJob) {
            g_quitAfterJob = true;
            WhenJobEnds([] {
                g_quitAfterJob = false;
                PostEventWhenIdle(MenuEvent(kMenuQuit));
            });
        }
        return;
    }
    if (document.unsaved()) {
        // Only No quits without saving. Yes quits once the strip is saved; a cancelled or failed save,
        // and Escape or the close box on the question, go back to the window with the work as it was.
        switch (AskYesNoOrCancel(QStringLiteral("Attention"),
                                 QStringLiteral("A file was created but not saved\r\nSave before quit ?"))) {
        case Answer::Yes:
            if (!SaveStrip(document))
                return;
            break;
        case Answer::No:
            break;
        case Answer::Cancel:
            return;
        }
    }
    ShutDown();
    QCoreApplication::exit(0);
}

bool IsRunning()
{
    return g_running;
}
