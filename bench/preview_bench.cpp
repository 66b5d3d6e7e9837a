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

// Plans and draws the strip at `scale`: what the window's compose does, without the window.
double ComposeMs(const std::vector<StripPicture>& pictures, double scale, QSize* drawn)
{
    const double start = bench::WallMs();
    const StripPlan plan = PlanStrip(pictures, StripSettings());
    const RenderResult result = RenderPlannedStrip(plan, {}, scale);
    const double ms = bench::WallMs() - start;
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

    std::vector<double> whole, preview;
    QSize wholeSize, previewSize;
    for (int round = 0; round < rounds; ++round) {
        // Alternating, so neither always runs on a cache the other warmed.
        if (round % 2 == 0) {
            whole.push_back(ComposeMs(pictures, 1, &wholeSize));
            preview.push_back(ComposeMs(pictures, scale, &previewSize));
        } else {
            preview.push_back(ComposeMs(pictures, scale, &previewSize));
            whole.push_back(ComposeMs(pictures, 1, &wholeSize));
        }
        std::printf("  round %d: full %.0f ms, preview %.0f ms\n", round + 1, whole.back(), preview.back());
    }
    const double w = bench::Median(whole);
    const double p = bench::Median(preview);
    std::printf("full %d x %d: %.0f ms; preview %d x %d: %.0f ms\n", wholeSize.width(), wholeSize.height(), w,
                previewSize.width(), previewSize.height(), p);
    std::printf("preview / full: %.3f\n", p / w);
    return 0;
}
