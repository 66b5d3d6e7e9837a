// Times decoding a JPEG photo with an embedded ICC profile (converted to sRGB) against the same
// photo without one, side by side in one run, by the thread's processor time (which other
// programs on a busy machine hardly move) and by the wall clock.
//   profile_bench PHOTO.jpg PROFILE.icc [ROUNDS]
#include "imageio/decode.h"
#include "bench/bench_clock.h"
#include "sentences/failure_sentence.h"

#include "../tests/imageio/jpeg_segments.h"
#include "support/file_bytes.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One entry per round in each vector, pushed together, so the same index in both belongs to the
// same decode.
struct Timing {
    std::vector<double> processor;
    std::vector<double> wall;
};

// Runs the step once and appends its two times to timing. The result is held in a local until both
// clocks are read, so destroying it is never timed. ThreadMs counts the calling thread alone; work
// a step gave to other threads would show only in the wall time.
template <typename Step>
auto Timed(Timing& timing, Step step)
{
    const double processor = bench::ThreadMs();
    const double wall = bench::WallMs();
    auto result = step();
    timing.processor.push_back(bench::ThreadMs() - processor);
    timing.wall.push_back(bench::WallMs() - wall);
    return result;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: profile_bench PHOTO.jpg PROFILE.icc [ROUNDS]\n");
        return 2;
    }
    const QByteArray plain = FileBytes(QString::fromLocal8Bit(argv[1]));
    const QByteArray profile = FileBytes(QString::fromLocal8Bit(argv[2]));
    // atoi gives 0 for text that is no number, which becomes 1 round; at least one is needed
    // because Median indexes into its values.
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    if (plain.isEmpty() || profile.isEmpty()) {
        std::fprintf(stderr, "profile_bench: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    // Built once before the rounds, so making the tagged copy counts in neither timing.
    const QByteArray tagged = jpeg_segments::WithSegments(plain, jpeg_segments::IccSegments(profile));

    Timing without;
    Timing with;
    QImage plainImage;
    QImage taggedImage;
    for (int round = 0; round < rounds; ++round) {
        // Both decodes run in every round, so a slow drift of the machine falls on both series
        // alike.
        const DecodedImage a = Timed(without, [&] { return DecodeImageData(Bytes(plain)); });
        const DecodedImage b = Timed(with, [&] { return DecodeImageData(Bytes(tagged)); });
        if (!a.ok() || !b.ok()) {
            std::fprintf(stderr, "profile_bench: %s\n", qPrintable(FailureSentence(a.ok() ? b.failure() : a.failure())));
            return 1;
        }
        plainImage = a->image;
        taggedImage = b->image;
    }
    // With equal pictures the ratio would not show the cost of a conversion, so no figures are
    // printed.
    if (plainImage == taggedImage) {
        std::fprintf(stderr, "profile_bench: the profile changed no pixel (an sRGB profile?)\n");
        return 1;
    }
    // A ratio of two medians, not a median of per-round ratios: 125 ms against 100 ms gives 1.25,
    // met; 135 ms gives 1.35, missed.
    const double ratio = bench::Median(with.processor) / bench::Median(without.processor);
    std::printf("decode of %d x %d, median of %d rounds: without profile %.1f ms, with profile %.1f ms "
                "of processor time, ratio %.3f (goal <= 1.30): %s\n",
                plainImage.width(), plainImage.height(), rounds, bench::Median(without.processor),
                bench::Median(with.processor), ratio, ratio <= 1.30 ? "met" : "MISSED");
    std::printf("  wall clock: without %.1f ms, with %.1f ms, ratio %.3f\n", bench::Median(without.wall),
                bench::Median(with.wall), bench::Median(with.wall) / bench::Median(without.wall));
    // A missed goal is only printed; the exit status is still 0.
    return 0;
}
