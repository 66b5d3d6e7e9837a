// Times loading a zone's thumbnail (LoadThumbnail: JPEG decoded at a reduced DCT scale) against
// decoding the same picture at full size.
//   thumbnail_bench PICTURE [ROUNDS]
#include "imageio/decode.h"
#include "imageio/thumbnail_loader.h"
#include "sentences/failure_sentence.h"
#include "bench/bench_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>


// Each round times LoadThumbnail and DecodeImageFile back to back on the same file and adds the
// milliseconds to one list for each. After the last round the two medians are divided and printed
// with the sizes. A picture that fails to load ends the run with 1, while a missed goal is only
// printed and still returns 0.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: thumbnail_bench PICTURE [ROUNDS]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // Text that is not a number reads as 0 and is raised to 1, so the medians always have a value.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    std::vector<double> thumbnail;
    std::vector<double> full;
    QSize fullSize;
    QSize thumbnailSize;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const LoadedThumbnail loaded = LoadThumbnail(path);
        thumbnail.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        const DecodedImage decoded = DecodeImageFile(path);
        full.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Checked after both timings, so the error output is never timed.
        if (!loaded.ok() || !decoded.ok()) {
            std::fprintf(stderr, "thumbnail_bench: %s\n",
                         qPrintable(FailureSentence(loaded.ok() ? decoded.failure() : loaded.failure())));
            return 1;
        }
        fullSize = decoded->image.size();
        thumbnailSize = loaded->thumbnail.size();
    }
    // Medians of 12 ms and 80 ms give 0.15, which meets the goal.
    const double ratio = bench::Median(thumbnail) / bench::Median(full);
    std::printf("thumbnail of %d x %d (%d x %d): LoadThumbnail %.1f ms, full decode %.1f ms, "
                "ratio %.3f (goal <= 0.2): %s\n",
                fullSize.width(), fullSize.height(), thumbnailSize.width(), thumbnailSize.height(),
                bench::Median(thumbnail), bench::Median(full), ratio, ratio <= 0.2 ? "met" : "MISSED");
    return 0;
}
