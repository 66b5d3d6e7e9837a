#include "shell/lifecycle.h"

#include "pipeline/command_line.h"
#include "about/about_text.h"
#include "document/strip_document.h"
#include "project_dialogs/project_commands.h"
#include "ui/main_window_commands.h"
#include "zones/zone_loading.h"
#include "base/events.h"
#include "preview/preview_window.h"
#include "base/numbers.h"
#include "imageio/picture_formats.h"
#include "imageio/pipeline_limits.h"
#include "jobs/running_job.h"
#include "shell/command_table.h"
#include "shell/dispatch_table.h"
#include "shell/program_arguments.h"
#include "pictanza_version.h"
#include "preview/save_strip.h"
#include "ui/about_window.h"
#include "ui/accessible_roles.h"
#include "ui/font_set.h"
#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/margin_box.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"
#include "ui/window_placement.h"
#include "zones/zone_actions.h"
#include "zones/zone_gadgets.h"

#include "settings/program_settings.h"
#include "translations/translations.h"
#include <QApplication>
#include <QPointer>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <memory>
#include <optional>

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

// While the splash is on the screen the windows get painted, but the keys and the mouse reach none
// of them.
class InputHeldBack final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::ContextMenu:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

std::unique_ptr<InputHeldBack> g_splashShown;  // while the start-up splash is shown

// The start-up splash has had its time: it closes and the main window gets the keys.
void EndSplash(QWidget* main)
{
    if (!g_splashShown)
        return;
    g_splashShown.reset();
    if (TheAboutWindow())
        CloseAboutWindow();
    if (main)
        main->activateWindow();
}

}  // namespace

int Main(int argc, char** argv)
{
    // The arguments are read before QApplication exists: --help and --version then need no
    // display, and Qt does not take out the options it knows (-platform, -reverse, ...), which
    // after "--" are file names. The help and the usage errors are in the user's language: the
    // catalogues need an application, a QCoreApplication until the window's takes its place.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    std::optional<QCoreApplication> core;
    core.emplace(qtArgc, qtArgv);
    InstallTranslations();
    const ProgramArguments parsed = ParseProgramArguments(CommandLineArguments(argc, argv));
    if (!parsed.ok()) {
        std::fputs(qPrintable(QStringLiteral("pictanza: %1\n").arg(parsed.error) + ProgramUsageText()), stderr);
        return 2;
    }
    if (parsed.help || parsed.version) {
        std::fputs(qPrintable(parsed.help ? ProgramHelpText() : ProgramVersionText()), stdout);
        return 0;
    }
    core.reset();  // one application at a time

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
#if defined(__GLIBC__)
    // A fixed threshold: see kMappedAllocationBytes.
    mallopt(M_MMAP_THRESHOLD, kMappedAllocationBytes);
#endif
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
    InstallAccessibleRoles();
}

void StartUp(const QStringList& arguments)
{
    g_running = true;
    SetDispatchEnabled(true);

    // The splash.
    OpenAboutWindow(0, 0, 500, 200, nullptr);
    SetAboutWindowText(ProgramAboutText());
    SetStayOnTop(TheAboutWindow(), true);

    // The main window and the document it owns, with its defaults: 25 empty zones, margin 10, a
    // white background.
    MainWindow* window = &OpenMainWindow(0, 100, 830, 410, CreateCommandActions, Dispatch);
    StripDocument* document = DocumentOf(window);
    const int margin = document->settings().margin;
    // The options as the last run left them (a first run's defaults otherwise).
    document->options() = ReadRememberedOptions();
    ExplainStayOnTop(*window);
    LoadToolbarIcons();
    window->createToolbar();
    // The height grows for more rows of zones.
    LimitMainWindowSize(*window, 830, 410, 1900, kNoHeightLimit);
    // The title names the project, with the unsaved mark, once the work has one. The window owns
    // the document: it outlives the connections.
    const auto showTitle = [window, document] {
        window->setWindowTitle(MainWindowTitle(document->projectPath()));
        window->setWindowModified(!document->projectPath().isEmpty() && document->unsaved());
    };
    showTitle();
    QObject::connect(document, &StripDocument::savedStateChanged, document, showTitle);
    if (MarginBox* box = window->gadgets().marginBox)
        box->setText(QString::number(margin));
    SetStatusText(0, StartupFormatsText());
    SetStatusText(1, ProgramVersionLine());

    CreateZones(*window, margin);
    CreateZoneMenu(*window);
    // From here on the widgets show the document after every change.
    QObject::connect(document, &StripDocument::changed, document, [window, document] {
        ShowZones(*window, *document);
        ShowSettings(*window, *document);  // the window owns the document: it outlives the connection
    });
    ShowSettings(*window, *document);

    // On top before it is first shown: the window is shown once and keeps its native window.
    SetStayOnTop(window, document->options().stayOnTop);
    ShowMainWindow(*window, RememberedWindowGeometry());

    if (!arguments.isEmpty()) {
        const QString file = Unquoted(arguments.first());
        if (IsProjectFileName(file))
            OpenProjectFile(*document, file);
        else
            LoadCommandLineFile(*document, file);
    }

    // It stays kStartUpWait from when it is on the screen, painted, the event loop running; ShutDown
    // before then ends it too. The main window, shown and put on top after the splash, would cover it.
    g_splashShown = std::make_unique<InputHeldBack>();
    QCoreApplication::instance()->installEventFilter(g_splashShown.get());
    const auto end = [main = QPointer<QWidget>(window)] { EndSplash(main); };
    QWidget* splash = TheAboutWindow();
    if (!splash) {
        QTimer::singleShot(kStartUpWait, g_splashShown.get(), end);
        return;
    }
    splash->raise();
    WhenOnScreen(splash, [splash, end, held = QPointer<QObject>(g_splashShown.get())] {
        if (!held)
            return;
        splash->repaint();
        QTimer::singleShot(kStartUpWait, held, end);
    });
    // A splash closed before it was on the screen has had its time.
    QObject::connect(splash, &QObject::destroyed, g_splashShown.get(),
                     [end] { QTimer::singleShot(0, QCoreApplication::instance(), end); });
}

bool SplashShown()
{
    return g_splashShown != nullptr;
}

void ShutDown()
{
    if (!g_running)
        return;
    g_running = false;
    g_splashShown.reset();
    SetDispatchEnabled(false);
    // A picture arriving now would find the zones gone.
    if (StripDocument* document = DocumentOf(TheMainWindow()))
        CancelZoneLoads(*document);
    if (MainWindow* window = TheMainWindow())
        window->closePreview();
    CloseAboutWindow();
    // The next run opens the window where and as large as it is now.
    if (QWidget* main = TheMainWindow(); main && main->isVisible())
        RememberWindowGeometry(main->saveGeometry());
    CloseMainWindow();  // with its menus, toolbar, zones and zone menu
    ReleaseIcons();
    ReleaseFonts();
}

void QuitApplication(MainWindow& window, StripDocument& document)
{
    if (!g_running)
        return;
    if (const std::optional<JobKind> job = RunningJob()) {
        // A save is what keeps the work: it is waited for (its own Cancel still stops it). A strip
        // drawn only to be shown or copied, or a project being opened, is stopped. Then quitting
        // starts again from the top, asking about unsaved work if there still is some.
        if (*job != JobKind::Save)
            StopRunningJob();
        if (!g_quitAfterJob) {
            g_quitAfterJob = true;
            WhenJobEnds([owner = QPointer<MainWindow>(&window)] {
                g_quitAfterJob = false;
                if (owner)
                    PostEventWhenIdle(*owner, MenuEvent(kMenuQuit));
            });
        }
        return;
    }
    if (document.unsaved()) {
        // Only No quits without saving. Yes quits once the strip is saved; a cancelled or failed save,
        // and Escape or the close box on the question, go back to the window with the work as it was.
        switch (AskYesNoOrCancel(
            QCoreApplication::translate("Lifecycle", "Attention"),
            QCoreApplication::translate("Lifecycle", "A file was created but not saved\r\nSave before quit ?"))) {
        case Answer::Yes:
            // With a project file the project is the document: it is written in place, and a
            // failed write (said in its message) keeps the program and the work.
            if (!document.projectPath().isEmpty()) {
                if (!SaveProjectInPlace(document))
                    return;
                break;
            }
            // The save runs in a job: quitting ends once it has written the file.
            SaveStrip(document, [](bool saved) {
                if (saved && g_running) {
                    ShutDown();
                    QCoreApplication::exit(0);
                }
            });
            return;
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
