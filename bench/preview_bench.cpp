// The preview against the full compose: the strip of the pictures given (landscape, margin 10),
// planned from the files' headers and then drawn whole, as Copy Image and Save draw it, or drawn at
// the scale the preview window shows it on a screen of the given size (the window's own rule,
// preview_fit.cpp), for several rounds, in turn. The preview is drawn twice a round: cold, every
// picture read from its file (nothing kept from loading them), and warm, after the pictures were
// loaded as the window's zones load them (the thumbnail loader on the loading threads, which keeps
// each picture as decoded for its thumbnail): what the user sees after dropping the photos. Prints
// each round, then the medians of wall time and their ratios; the last line is warm against full.
//   preview_bench [--rounds N] [--screen WxH] PICTURE...
#include "bench/bench_clock.h"
#include "imageio/pipeline_limits.h"
#include "imageio/reduced_picture_cache.h"
#include "imageio/thumbnail_loader.h"
#include "pipeline/render_strip.h"
#include "pipeline/strip_plan.h"
#include "imageio/worker_threads.h"
#include "loading/load_limits.h"
#include "preview/preview_fit.h"

#include <QGuiApplication>

#include <atomic>

#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Plans and draws the strip at `scale`: what the window's compose does, without the window. Wall
// time in ms; the processor time of all threads is added to `processorMs`.
double ComposeMs(const std::vector<StripPicture>& pictures, double scale, QSize* drawn, std::vector<double>* processorMs)
{
    const double start = bench::WallMs();
    const double processorStart = bench::ProcessSeconds();
    const StripPlan plan = ProbeAndPlanStrip(pictures, StripSettings());
    const RenderResult result = RenderPlannedStrip(plan, {}, scale);
    const double ms = bench::WallMs() - start;
    processorMs->push_back((bench::ProcessSeconds() - processorStart) * 1e3);
    if (!result.ok() || !result.skipped.empty()) {
        std::fprintf(stderr, "preview_bench: %s\n",
                     qPrintable(result.ok() ? result.skipped.front().reason : result.failure));
        std::exit(1);
    }
    *drawn = QSize(int(result.width), int(result.height));
    return ms;
}

// Loads every picture's thumbnail as the window's zone loads do (ReadZonePicture), keeping what
// they decode, on at most kMaxZoneLoadsAtOnce threads.
void LoadAsZonesDo(const std::vector<StripPicture>& pictures)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    const int count = std::min<int>(WorkerThreads::CountFor(kMaxZoneLoadsAtOnce), int(pictures.size()));
    for (int t = 0; t < count; ++t) {
        threads.emplace_back([&] {
            for (size_t k = next++; k < pictures.size(); k = next++) {
                if (!LoadThumbnail(pictures[k].file, 1.0, &SharedReducedPictures()).ok()) {
                    std::fprintf(stderr, "preview_bench: cannot load %s\n", qPrintable(pictures[k].file));
                    std::exit(1);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    int rounds = 5;
    QSize screen(1920, 1080);
    std::vector<StripPicture> pictures;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
                screen = QSize(w, h);
        } else {
            pictures.push_back({QString::fromLocal8Bit(argv[i]), {}});
        }
    }
    if (pictures.empty()) {
        std::fprintf(stderr, "usage: preview_bench [--rounds N] [--screen WxH] PICTURE...\n");
        return 2;
    }
    const QSize full = ProbeAndPlanStrip(pictures, StripSettings()).size();
    // The window's rule: its size from the strip's shape, the strip fitted to what it has inside.
    const QSize chrome = PreviewChrome(2);
    const QSize window = PreviewWindowSize(full, screen, chrome);
    const double scale = PreviewDrawScale(PreviewFitZoom(full, window - chrome), 1, 0, false);
    std::printf("Strip %d x %d; preview window %d x %d on a %d x %d screen, strip drawn at %.4f\n", full.width(),
                full.height(), window.width(), window.height(), screen.width(), screen.height(), scale);

    // Reading the headers alone, which both include.
    std::vector<double> planning;
    for (int round = 0; round < rounds; ++round) {
        const double start = bench::WallMs();
        const StripPlan plan = ProbeAndPlanStrip(pictures, StripSettings());
        planning.push_back(bench::WallMs() - start);
    }
    std::printf("planning alone: %.1f ms\n", bench::Median(planning));

    // The zones' loads: at most as many files at once as the window reads.
    const double loadStart = bench::WallMs();
    LoadAsZonesDo(pictures);
    const double loadMs = bench::WallMs() - loadStart;
    std::printf("loading the thumbnails as the zones do: %.1f ms; %d pictures kept, %.1f MiB (limit %lld MiB)\n", loadMs,
                SharedReducedPictures().count(), double(SharedReducedPictures().bytes()) / (1 << 20),
                static_cast<long long>(kReducedPictureCacheBytes >> 20));

    std::vector<double> whole, cold, warm, wholeProcessor, coldProcessor, warmProcessor;
    QSize wholeSize, previewSize;
    for (int round = 0; round < rounds; ++round) {
        // In a different order each round, so none always runs on a cache another warmed.
        for (int step = 0; step < 3; ++step) {
            switch ((round + step) % 3) {
            case 0:
                whole.push_back(ComposeMs(pictures, 1, &wholeSize, &wholeProcessor));
                break;
            case 1: {
                // Cold: what was kept is set aside, then put back for the warm drawing.
                ReducedPictureCache& kept = SharedReducedPictures();
                kept.Clear();
                cold.push_back(ComposeMs(pictures, scale, &previewSize, &coldProcessor));
                LoadAsZonesDo(pictures);
                break;
            }
            default:
                warm.push_back(ComposeMs(pictures, scale, &previewSize, &warmProcessor));
                break;
            }
        }
        std::printf("  round %d: full %.1f ms, preview cold %.1f ms, warm %.1f ms\n", round + 1, whole.back(),
                    cold.back(), warm.back());
    }
    const double w = bench::Median(whole);
    const double c = bench::Median(cold);
    const double h = bench::Median(warm);
    std::printf("full %d x %d: %.1f ms (processor %.1f ms); preview %d x %d: cold %.1f ms (processor %.1f ms), "
                "warm %.1f ms (processor %.1f ms)\n",
                wholeSize.width(), wholeSize.height(), w, bench::Median(wholeProcessor), previewSize.width(),
                previewSize.height(), c, bench::Median(coldProcessor), h, bench::Median(warmProcessor));
    std::printf("preview cold / full: %.3f\n", c / w);
    // The last line: the warm preview's wall-time ratio, which the goal is about.
    std::printf("preview warm / full: %.3f\n", h / w);
    return 0;
}
