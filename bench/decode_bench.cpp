// Times decoding one picture file whole, as a picture is loaded for the strip, and prints the
// median wall time of the rounds in milliseconds (the last line, for the script) after each round.
//   decode_bench PICTURE [ROUNDS]
#include "imageio/decode.h"
#include "bench/bench_clock.h"
#include "sentences/failure_sentence.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: decode_bench PICTURE [ROUNDS]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<double> wall;
    for (int round = 0; round < rounds; ++round) {
        const double start = bench::WallMs();
        const DecodedImage decoded = DecodeImageFile(path);
        wall.push_back(bench::WallMs() - start);
        if (!decoded.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(FailureSentence(decoded.failure())));
            return 1;
        }
        std::printf("  round %d: %d x %d in %.1f ms\n", round + 1, decoded->image.width(), decoded->image.height(), wall.back());
    }
    std::sort(wall.begin(), wall.end());
    std::printf("%.1f\n", wall[wall.size() / 2]);
    return 0;
}
