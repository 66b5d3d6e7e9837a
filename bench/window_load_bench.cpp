// Times loading pictures into the window's zones (offscreen): the same files loaded one after the
// other on the window's thread, against one load of them all on the loading threads, until every
// zone shows its thumbnail; and meanwhile the longest time the window's event loop was blocked,
// measured as the lateness of a timer due every 5 ms.
//   window_load_bench [--rounds N] PICTURE...   (at most 25 pictures, one a zone)
#include "document/strip_document.h"
#include "base/numbers.h"
#include "bench/bench_clock.h"
#include "shell/lifecycle.h"
#include "ui/image_gadget.h"
#include "zones/zone_gadgets.h"
#include "ui/main_window.h"
#include "zones/zone_loading.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kProbeMs = 5;

// The longest the event loop went without running a timer due every kProbeMs, beyond kProbeMs.
class BlockProbe {
public:
    BlockProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kProbeMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }
    void Start()
    {
        longestMs_ = 0;
        last_ = bench::WallMs();
        timer_.start();
    }
    double Stop()
    {
        Tick();
        timer_.stop();
        return longestMs_;
    }

private:
    void Tick()
    {
        const double now = bench::WallMs();
        longestMs_ = std::max(longestMs_, now - last_ - kProbeMs);
        last_ = now;
    }
    QTimer timer_;
    double last_ = 0;
    double longestMs_ = 0;
};

bool EveryZoneShowsItsPicture(const StripDocument& document, int count)
{
    for (int zone = 1; zone <= count; ++zone) {
        const MainWindow* window = TheMainWindow();
        const ImageGadget* gadget = window ? window->zoneGadget(zone) : nullptr;
        if (document.zone(zone).thumbnail.isNull() || !gadget ||
            gadget->image().cacheKey() == PlaceholderImage().cacheKey())
            return false;
    }
    return true;
}

void Empty(StripDocument& document)
{
    document.Reset(DocumentState{});
    QCoreApplication::processEvents();
}

// The loads one after the other on the window's thread, each shown before the next begins.
double LoadOneAfterTheOther(StripDocument& document, const QStringList& files)
{
    const double start = bench::WallMs();
    for (int i = 0; i < files.size(); ++i) {
        DocumentState after = document.state();
        if (!LoadIntoZone(after, i + 1, files[i]).ok()) {
            std::fprintf(stderr, "window_load_bench: can't load %s\n", qPrintable(files[i]));
            std::exit(1);
        }
        document.Apply(QStringLiteral("Load Picture"), after);
        QCoreApplication::processEvents();
    }
    return bench::WallMs() - start;
}

struct ThreadedRun {
    double ms;
    double blockedMs;
};

// One call loading every file on the loading threads; the event loop runs until every zone shows
// its thumbnail.
ThreadedRun LoadOnThreads(StripDocument& document, const QStringList& files, BlockProbe& probe)
{
    std::vector<ZoneFile> planned;
    for (int i = 0; i < files.size(); ++i)
        planned.push_back({i + 1, files[i]});
    QEventLoop loop;
    const QMetaObject::Connection watch = QObject::connect(&document, &StripDocument::changed, &loop, [&] {
        if (!ZonesLoading(document) && EveryZoneShowsItsPicture(document, int(files.size())))
            loop.quit();
    });
    probe.Start();
    const double start = bench::WallMs();
    // Started from inside the loop, as a drop is: the call itself counts as blocking.
    QTimer::singleShot(0, &loop, [&] { LoadFilesIntoZones(document, planned, QStringLiteral("Load Pictures")); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] { loop.exit(1); });
    guard.start(120000);
    if (loop.exec() != 0) {
        std::fprintf(stderr, "window_load_bench: the zones were not filled within 120 s\n");
        std::exit(1);
    }
    const double ms = bench::WallMs() - start;
    QObject::disconnect(watch);
    return {ms, probe.Stop()};
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 3;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--rounds") && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            files << argument;
    }
    if (files.isEmpty() || files.size() > ZoneCount) {
        std::fprintf(stderr, "usage: window_load_bench [--rounds N] PICTURE... (1 to %d pictures)\n", ZoneCount);
        return 2;
    }

    PrepareProgram();
    StartUp({});
    StripDocument* document = DocumentOf(TheMainWindow());
    if (!document) {
        std::fprintf(stderr, "window_load_bench: no main window\n");
        return 1;
    }
    BlockProbe probe;
    std::vector<double> oneByOne;
    std::vector<double> threaded;
    double blocked = 0;
    for (int round = 1; round <= rounds; ++round) {
        // Alternating which comes first, so neither always finds the files fresh in the cache.
        const bool threadsFirst = round % 2 == 0;
        if (threadsFirst) {
            const ThreadedRun run = LoadOnThreads(*document, files, probe);
            threaded.push_back(run.ms);
            blocked = std::max(blocked, run.blockedMs);
            Empty(*document);
        }
        oneByOne.push_back(LoadOneAfterTheOther(*document, files));
        Empty(*document);
        if (!threadsFirst) {
            const ThreadedRun run = LoadOnThreads(*document, files, probe);
            threaded.push_back(run.ms);
            blocked = std::max(blocked, run.blockedMs);
            Empty(*document);
        }
        std::printf("  round %d: one after the other %.0f ms, on the loading threads %.0f ms\n", round,
                    oneByOne.back(), threaded.back());
    }
    ShutDown();

    const double ratio = bench::Median(threaded) / bench::Median(oneByOne);
    std::printf("%d pictures into the zones: one after the other on the window's thread %.0f ms, "
                "on the loading threads %.0f ms (medians)\n",
                int(files.size()), bench::Median(oneByOne), bench::Median(threaded));
    std::printf("threads / one after the other: %.3f (goal <= 0.6): %s\n", ratio, ratio <= 0.6 ? "met" : "MISSED");
    std::printf("longest block of the event loop while loading: %.1f ms (goal <= 50): %s\n", blocked,
                blocked <= 50 ? "met" : "MISSED");
    return 0;
}
