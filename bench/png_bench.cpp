// The strip's PNG encoder against zlib alone: compress2 at level 9 on the same rows as the PNG
// holds them (each row a filter byte 0, then red, green, blue, alpha). Our encoder compresses
// pieces of the rows on every core (libdeflate, or zlib where the rows compress a
// thousandfold): the file size shows what the pieces and the compressors give against the single
// stream, the processor time of the whole process what they cost, and the wall time what the
// cores give back.
//   png_bench PICTURE [ROUNDS [ROWS]]      ROWS: only the picture's first ROWS rows
#include "imageio/decode.h"
#include "pipeline/encoders.h"
#include "sentences/failure_sentence.h"
#include "bench/bench_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <zlib.h>

namespace {

// Takes every byte and keeps only the count, so no disk time is measured.
class CountingDevice : public QIODevice {
public:
    CountingDevice() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    qint64 count = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        count += size;
        return size;
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: png_bench PICTURE [ROUNDS [ROWS]]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const DecodedImage decoded = DecodeImageFile(QString::fromLocal8Bit(argv[1]));
    if (!decoded.ok()) {
        std::fprintf(stderr, "png_bench: %s\n", qPrintable(FailureSentence(decoded.failure())));
        return 1;
    }
    QImage strip = decoded->image.convertToFormat(QImage::Format_RGB32);
    if (argc > 3 && std::atoi(argv[3]) > 0 && std::atoi(argv[3]) < strip.height())
        strip = strip.copy(0, 0, strip.width(), std::atoi(argv[3]));
    const int width = strip.width();
    const int height = strip.height();

    const std::size_t rowBytes = 1 + std::size_t(width) * 4;
    std::vector<Bytef> rows(rowBytes * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        Bytef* row = rows.data() + std::size_t(y) * rowBytes;
        row[0] = 0;  // filter type None
        const auto* pixels = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[1 + x * 4] = Bytef(qRed(pixels[x]));
            row[2 + x * 4] = Bytef(qGreen(pixels[x]));
            row[3 + x * 4] = Bytef(qBlue(pixels[x]));
            row[4 + x * 4] = 255;
        }
    }
    std::vector<Bytef> compressed(compressBound(uLong(rows.size())));

    std::printf("png_bench: %d x %d, %.1f MB of rows\n", width, height, double(rows.size()) / 1e6);
    std::vector<double> ours, oursCpu, zlibAlone, zlibCpu;
    qint64 pngBytes = 0;
    uLongf zlibBytes = 0;
    const auto timeOurs = [&] {
        CountingDevice device;
        QElapsedTimer timer;
        timer.start();
        const double cpu = bench::ProcessSeconds();
        const EncodeResult result = EncodePng(strip, device);
        oursCpu.push_back(bench::ProcessSeconds() - cpu);
        ours.push_back(double(timer.nsecsElapsed()) / 1e9);
        pngBytes = device.count;
        if (!result.ok())
            std::fprintf(stderr, "png_bench: %s\n", qPrintable(FailureSentence(result.failure())));
        return result.ok();
    };
    const auto timeZlib = [&] {
        zlibBytes = uLongf(compressed.size());
        QElapsedTimer timer;
        timer.start();
        const double cpu = bench::ProcessSeconds();
        const int status = compress2(compressed.data(), &zlibBytes, rows.data(), uLong(rows.size()), 9);
        zlibCpu.push_back(bench::ProcessSeconds() - cpu);
        zlibAlone.push_back(double(timer.nsecsElapsed()) / 1e9);
        if (status != Z_OK)
            std::fprintf(stderr, "png_bench: compress2 failed (%d)\n", status);
        return status == Z_OK;
    };
    for (int round = 1; round <= rounds; ++round) {
        // Alternating which goes first, so neither always meets a busier or a quieter machine.
        const bool done = round % 2 == 1 ? timeOurs() && timeZlib() : timeZlib() && timeOurs();
        if (!done)
            return 1;
        std::printf("round %d: EncodePng %.2f s wall, %.2f s processor (%lld bytes); "
                    "compress2 level 9 %.2f s wall, %.2f s processor (%lu bytes)\n",
                    round, ours.back(), oursCpu.back(), static_cast<long long>(pngBytes),
                    zlibAlone.back(), zlibCpu.back(), static_cast<unsigned long>(zlibBytes));
    }
    const double wallRatio = bench::Median(ours) / bench::Median(zlibAlone);
    const double cpuRatio = bench::Median(oursCpu) / bench::Median(zlibCpu);
    std::printf("PNG median: EncodePng %.2f s wall, %.2f s processor; zlib alone %.2f s wall, %.2f s "
                "processor; ratio %.3f wall, %.3f processor (goal <= 1.15): %s\n",
                bench::Median(ours), bench::Median(oursCpu), bench::Median(zlibAlone), bench::Median(zlibCpu), wallRatio, cpuRatio,
                cpuRatio <= 1.15 ? "met" : "MISSED");
    // The PNG adds its signature, IHDR, IEND and 12 bytes per IDAT chunk to the zlib stream.
    const double sizeOverhead = double(pngBytes) / double(zlibBytes) - 1;
    std::printf("PNG size: %lld bytes against %lu of one zlib stream: %+.3f %% (goal <= +0.5 %%): %s\n",
                static_cast<long long>(pngBytes), static_cast<unsigned long>(zlibBytes),
                sizeOverhead * 100, sizeOverhead <= 0.005 ? "met" : "MISSED");
    return 0;
}
