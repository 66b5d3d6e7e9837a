// The preview's zoom, in the window program (offscreen): the strip of the pictures given, one above
// the other (Portrait), opened in the preview window, then zoomed in step by step ("+") from the fit
// to 100 %, then panned down at 100 % a viewport at a time. For each step: the time from the key (or
// the scroll) to the first tile drawn and painted, and to every tile in sight and in its margin; and
// the resident memory after it, against the program's before the preview opened.
// Goals: each step <= 100 ms to the first tile; resident memory <= before + 150 MiB at every step.
//   preview_zoom_bench [--pans N] PICTURE...   (at most 25 pictures, one a zone)
#include "bench/bench_clock.h"
#include "document/strip_document.h"
#include "jobs/running_job.h"
#include "preview/preview_view.h"
#include "preview/preview_window.h"
#include "shell/lifecycle.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

MainWindow* g_main = nullptr;

QWidget* Preview()
{
    return g_main ? g_main->preview() : nullptr;
}

// This process's resident memory and its peak, in MiB.
double StatusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

// The largest resident size seen while the event loop ran (RunUntil), in MiB.
double g_sampledMiB = 0;

// Runs the event loop until `done` holds, checked whenever the view shows a tile and every 5 ms,
// sampling the resident size each time.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000)
{
    const double start = bench::WallMs();
    while (!done()) {
        g_sampledMiB = std::max(g_sampledMiB, StatusMiB("VmRSS:"));
        if (bench::WallMs() - start > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        if (auto* view = Preview() ? Preview()->findChild<PreviewView*>() : nullptr)
            QObject::connect(view, &PreviewView::tileShown, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

struct Step {
    QString what;
    double firstMs = -1;  // to the first tile (0: none needed, the picture first shown is fine)
    double allMs = -1;    // to every tile in sight and in the margin
    double residentMiB = 0;
    double sampledMiB = 0;  // the largest resident size sampled during the step
};

// Does `act` and times the view's answer to it.
Step Time(const QString& what, const std::function<void()>& act)
{
    PreviewView* view = Preview()->findChild<PreviewView*>();
    Step step{what};
    int shown = 0;
    const QMetaObject::Connection counting = QObject::connect(view, &PreviewView::tileShown, [&] {
        if (shown++ == 0)
            step.firstMs = -2;  // set below, once painted
    });
    g_sampledMiB = 0;
    const double start = bench::WallMs();
    act();
    const bool needed = view->tilesPending();
    if (needed) {
        RunUntil([&] { return shown > 0; });
        QCoreApplication::sendPostedEvents();  // the paint the tile asked for
        step.firstMs = bench::WallMs() - start;
        RunUntil([&] { return !view->tilesPending(); });
    } else {
        step.firstMs = 0;
    }
    step.allMs = bench::WallMs() - start;
    QObject::disconnect(counting);
    step.residentMiB = StatusMiB("VmRSS:");
    step.sampledMiB = std::max(g_sampledMiB, step.residentMiB);
    return step;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int pans = 6;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--pans") && i + 1 < argc)
            pans = std::max(1, std::atoi(argv[++i]));
        else
            files << argument;
    }
    if (files.isEmpty() || files.size() > 25) {
        std::fprintf(stderr, "usage: preview_zoom_bench [--pans N] PICTURE... (1 to 25 pictures)\n");
        return 2;
    }
    PrepareProgram();
    StartUp({});
    // The splash takes the first key; it closes by itself a moment after the start.
    const auto splashShown = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->objectName() == QLatin1String("AboutWindow"))
                return true;
        return false;
    };
    RunUntil([&] { return !splashShown(); });
    MainWindow* main = TheMainWindow();
    g_main = main;
    StripDocument* document = main ? DocumentOf(main) : nullptr;
    if (!document) {
        std::fprintf(stderr, "preview_zoom_bench: no main window\n");
        return 1;
    }
    // The zones filled as loading them would (their thumbnails aside), Portrait.
    DocumentState after = document->state();
    for (int i = 0; i < files.size(); ++i) {
        QImageReader reader(files[i]);
        DocumentZone& zone = after.zone(i + 1);
        zone.file = files[i];
        zone.size = reader.size();
        zone.thumbnail = QImage(32, 32, QImage::Format_RGB32);
        zone.thumbnail.fill(Qt::gray);
    }
    after.settings.orientation = Orientation::Portrait;
    document->Apply(QStringLiteral("Load Pictures"), after);
    QCoreApplication::processEvents();
    const double before = StatusMiB("VmRSS:");

    const double openStart = bench::WallMs();
    TogglePreview(*main, *document);
    if (!RunUntil([] { return Preview() != nullptr && !RunningJob(); })) {
        std::fprintf(stderr, "preview_zoom_bench: the preview did not open\n");
        return 1;
    }
    const double openMs = bench::WallMs() - openStart;
    const QSize full = PreviewStripSize(*main);
    QWidget* window = Preview();
    auto* area = window->findChild<QScrollArea*>();
    std::printf("strip %d x %d; preview opened in %.0f ms at %.2f %%, viewport %d x %d; resident before %.0f MiB, "
                "after opening %.0f MiB\n",
                full.width(), full.height(), openMs, PreviewZoom(*main) * 100, area->viewport()->width(),
                area->viewport()->height(), before, StatusMiB("VmRSS:"));

    std::vector<Step> steps;
    while (PreviewZoom(*main) < 1 - 1e-9) {
        steps.push_back(Time(QStringLiteral("+ to"), [window] {
            QTest::keyClick(window, Qt::Key_Plus);  // as the user's key reaches the window
        }));
        steps.back().what += QStringLiteral(" %1 %").arg(PreviewZoom(*main) * 100, 0, 'f', 2);
    }
    for (int pan = 1; pan <= pans; ++pan) {
        steps.push_back(Time(QStringLiteral("pan %1 down").arg(pan), [area] {
            QScrollBar* down = area->verticalScrollBar();
            down->setValue(down->value() + area->viewport()->height());
        }));
    }
    double worstFirst = 0;
    double worstResident = 0;
    for (const Step& step : steps) {
        std::printf("  %-16s first tile %6.1f ms, all in sight and margin %6.1f ms, resident after %.0f MiB (+%.0f), "
                    "at most %.0f MiB (+%.0f)\n",
                    qPrintable(step.what), step.firstMs, step.allMs, step.residentMiB, step.residentMiB - before,
                    step.sampledMiB, step.sampledMiB - before);
        worstFirst = std::max(worstFirst, step.firstMs);
        worstResident = std::max(worstResident, step.sampledMiB - before);
    }
    const double peak = StatusMiB("VmHWM:") - before;
    ClosePreviewWindow(*main);
    ShutDown();
    std::printf("slowest step to the first tile: %.1f ms (goal <= 100): %s\n", worstFirst,
                worstFirst <= 100 ? "met" : "MISSED");
    std::printf("resident memory over the program's before the preview, the most sampled during a step: %.0f MiB "
                "(goal <= 150): %s; the process's peak (VmHWM) %.0f MiB over\n",
                worstResident, worstResident <= 150 ? "met" : "MISSED", peak);
    return 0;
}
