// The preview against the full compose: the strip of the pictures given (landscape, margin 10),
// planned from the files' headers and then drawn whole, as Copy Image and Save draw it, or drawn at
// the scale the preview window shows it on a screen of the given size (the window's own rule,
// preview_fit.cpp), alternating, for several rounds. Prints each round, then the medians of wall
// time and their ratio.
//   preview_bench [--rounds N] [--screen WxH] PICTURE...
#include "bench/bench_clock.h"
#include "pipeline/render_strip.h"
#include "pipeline/strip_plan.h"
#include "preview/preview_fit.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Plans and draws the strip at `scale`: what the window's compose does, without the window. Wall
// time in ms; the processor time of all threads is added to `processorMs`.
double ComposeMs(const std::vector<StripPicture>& pictures, double scale, QSize* drawn, std::vector<double>* processorMs)
{
    const double start = bench::WallMs();
    const double processorStart = bench::ProcessSeconds();
    const StripPlan plan = PlanStrip(pictures, StripSettings());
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
    const QSize full = PlanStrip(pictures, StripSettings()).size();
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
        const StripPlan plan = PlanStrip(pictures, StripSettings());
        planning.push_back(bench::WallMs() - start);
    }
    std::printf("planning alone: %.1f ms\n", bench::Median(planning));

    std::vector<double> whole, preview, wholeProcessor, previewProcessor;
    QSize wholeSize, previewSize;
    for (int round = 0; round < rounds; ++round) {
        // Alternating, so neither always runs on a cache the other warmed.
        if (round % 2 == 0) {
            whole.push_back(ComposeMs(pictures, 1, &wholeSize, &wholeProcessor));
            preview.push_back(ComposeMs(pictures, scale, &previewSize, &previewProcessor));
        } else {
            preview.push_back(ComposeMs(pictures, scale, &previewSize, &previewProcessor));
            whole.push_back(ComposeMs(pictures, 1, &wholeSize, &wholeProcessor));
        }
        std::printf("  round %d: full %.1f ms, preview %.1f ms\n", round + 1, whole.back(), preview.back());
    }
    const double w = bench::Median(whole);
    const double p = bench::Median(preview);
    const double wp = bench::Median(wholeProcessor);
    const double pp = bench::Median(previewProcessor);
    std::printf("full %d x %d: %.1f ms (processor %.1f ms); preview %d x %d: %.1f ms (processor %.1f ms)\n",
                wholeSize.width(), wholeSize.height(), w, wp, previewSize.width(), previewSize.height(), p, pp);
    std::printf("preview / full, processor: %.3f\n", pp / wp);
    // The last line: the wall-time ratio, which the goal is about.
    std::printf("preview / full: %.3f\n", p / w);
    return 0;
}
