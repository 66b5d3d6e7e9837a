// Planning the layouts that size the pictures themselves, on sizes alone (no picture is read):
// 1,000 pictures of mixed shapes justified in rows 4,000 pixels wide, justified on an A4 canvas at
// 300 dpi, and filling that canvas; the median processor time of each over the rounds. Then, as a
// measure of quality rather than time, the share of the canvas left uncovered and the crop when
// filling canvases of the common shapes with seeded lists of 3 to 30 mixed pictures.
//   layout_bench [ROUNDS] [COUNT]
#include "bench/bench_clock.h"
#include "pipeline/fill_layout.h"
#include "pipeline/justified_rows.h"
#include "sentences/failure_sentence.h"
#include "tests/support/mixed_picture_sizes.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr QSize kA4(2480, 3508);

double MedianMs(int rounds, const std::function<PlacedLayout()>& plan)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const double start = bench::ThreadMs();
        const PlacedLayout layout = plan();
        times.push_back(bench::ThreadMs() - start);
        if (!layout.ok()) {
            std::fprintf(stderr, "layout_bench: %s\n", qPrintable(FailureSentence(layout.failure)));
            std::exit(1);
        }
    }
    return bench::Median(times);
}

// The share of the inside the pictures' bounding box leaves, and the largest crop.
void Quality(const PlacedLayout& layout, const FillOptions& options, double& uncovered, double& crop,
             const std::vector<QSize>& sizes)
{
    QRect box;
    crop = 0;
    for (size_t i = 0; i < layout.pictures.size(); ++i) {
        const PlacedPicture& p = layout.pictures[i];
        box = box.united(p.inStrip);
        crop = std::max({crop, 1 - double(p.ofPicture.width()) / sizes[i].width(),
                         1 - double(p.ofPicture.height()) / sizes[i].height()});
    }
    const double inside = double(options.canvas.width() - 2 * options.margin) * (options.canvas.height() - 2 * options.margin);
    uncovered = 1 - double(box.width()) * box.height() / inside;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    mixed_pictures::Sizes generator(1000);
    const std::vector<QSize> sizes = generator.list(count);

    JustifiedOptions rows;
    rows.length = 4000 - 20;
    rows.margin = 10;
    rows.spacing = 10;
    JustifiedOptions onCanvas = rows;
    FillOptions fill;
    fill.canvas = kA4;
    fill.margin = 10;
    fill.spacing = 10;
    std::printf("planning %d pictures, median of %d rounds (processor time of the planning thread; goal for\n"
                "1,000 pictures justified or filled: <= 50 ms):\n",
                count, rounds);
    std::printf("  justified, 4000 wide:   %8.3f ms\n", MedianMs(rounds, [&] { return JustifiedRows(sizes, rows); }));
    std::printf("  justified on a4@300:    %8.3f ms\n",
                MedianMs(rounds, [&] { return JustifiedRowsOnCanvas(sizes, kA4, onCanvas); }));
    std::printf("  fill a4@300:            %8.3f ms\n", MedianMs(rounds, [&] { return FillCanvas(sizes, fill); }));
    for (int n : {10, 20, 30, 40, 41, 60}) {
        const std::vector<QSize> few(sizes.begin(), sizes.begin() + std::min<int>(n, count));
        std::printf("  fill a4@300, %2d:        %8.3f ms\n", n, MedianMs(rounds, [&] { return FillCanvas(few, fill); }));
    }

    // Quality: every canvas shape, lists of 3 to 100, ten seeds each. Goal for lists of 3 to 30
    // that some arrangement can cover: <= 2% uncovered on average (lists of 3 to 5 drawn at random
    // often cannot be covered: three panoramas on a story).
    const QSize canvases[] = {{1080, 1080}, {1080, 1350}, {1080, 1920}, {1920, 1080}, {2480, 3508}, {3508, 2480}};
    std::printf("filling the canvases 1080x1080, 1080x1350, 1080x1920, 1920x1080, a4 and a4-landscape at 300 dpi with\n"
                "mixed lists (margin 10, spacing 10, crop up to 10%%), ten lists each:\n");
    std::printf("  pictures  uncovered(mean)  uncovered(worst)  crop(mean)  time(mean ms)\n");
    // Up to 40 pictures the fill searches slicing trees, beyond it fills with rows or columns.
    for (int n : {3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 35, 40, 41, 60, 100}) {
        double sumUncovered = 0, worst = 0, sumCrop = 0, sumMs = 0;
        int lists = 0;
        for (QSize canvas : canvases) {
            for (std::uint32_t seed = 1; seed <= 10; ++seed) {
                mixed_pictures::Sizes g(seed * 7919 + std::uint32_t(n));
                const std::vector<QSize> list = g.list(n);
                FillOptions o = fill;
                o.canvas = canvas;
                const double start = bench::ThreadMs();
                const PlacedLayout layout = FillCanvas(list, o);
                sumMs += bench::ThreadMs() - start;
                double uncovered = 1, crop = 0;
                if (layout.ok())
                    Quality(layout, o, uncovered, crop, list);
                sumUncovered += uncovered;
                worst = std::max(worst, uncovered);
                sumCrop += crop;
                ++lists;
            }
        }
        std::printf("  %8d  %14.2f%%  %15.2f%%  %9.2f%%  %8.2f\n", n, 100 * sumUncovered / lists, 100 * worst,
                    100 * sumCrop / lists, sumMs / lists);
    }
    return 0;
}
