// ParallelDeflate: the stream it writes inflates to exactly its input, with zlib's own checks, on
// every size that meets a piece boundary, and says level 9 in its header; the bytes do not depend
// on the threads or on how the input is handed over; the file is no larger than zlib's level 9
// makes it by more than 0.5 %, on a photograph's rows and on rows of few colours; libdeflate's
// streams join into one whatever bit their final block ends on; only a few pieces wait for the sink
// at a time; a failing sink stops it.
#include "support/failure_text.h"
#include "support/inflated_end.h"
#include "pipeline/parallel_deflate.h"
#include "imageio/decode.h"
#include "imageio/usable_cores.h"
#include "imageio/worker_threads.h"

#include <QByteArray>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include <libdeflate.h>
#include <zlib.h>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

using Bytes = std::vector<unsigned char>;

enum class Content { Rows, Random, RepeatedBlock, Mixed };

// Rows: like unfiltered picture rows, a filter byte and smooth pixels with some noise.
// Random: incompressible. RepeatedBlock: 16 KiB of noise over and over, matches reaching back
// across piece boundaries (where each piece starts afresh). Mixed: stretches of 40 to 300 KB,
// in turn flat (pieces for zlib, in runs), noise of two byte values (libdeflate's level 11) and
// random bytes (its level 9, stored), so the pieces' ways follow one another in every order.
Bytes MakeInput(std::size_t size, Content content)
{
    Bytes bytes(size);
    std::mt19937 random(12345);
    switch (content) {
    case Content::Rows:
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = i % 4001 == 0 ? 0 : static_cast<unsigned char>((i / 97) % 256 + random() % 5);
        break;
    case Content::Random:
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(random());
        break;
    case Content::Mixed:
        for (std::size_t at = 0, stretch = 0; at < size; ++stretch) {
            const std::size_t end = std::min(size, at + 40000 + random() % 260000);
            const int kind = int(stretch % 5) % 3;  // flat, two values, random, flat, two values, ...
            for (; at < end; ++at)
                bytes[at] = static_cast<unsigned char>(kind == 0 ? 17 : kind == 1 ? (random() % 2) * 255 : random());
        }
        break;
    case Content::RepeatedBlock: {
        Bytes block(16 * 1024);
        for (unsigned char& b : block)
            b = static_cast<unsigned char>(random());
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = block[i % block.size()];
        break;
    }
    }
    return bytes;
}

struct DeflateRun {
    Bytes stream;
    bool ok = false;
    int sinkCalls = 0;
    QString error;
};

// Runs ParallelDeflate over `input`, handed over in pieces of `piece` bytes (0: all at once).
DeflateRun Deflate(const Bytes& input, int threads, std::size_t pieceSize, std::size_t piece = 0,
                   int failAtCall = -1)
{
    DeflateRun run;
    ParallelDeflate deflate(9, threads, [&](const unsigned char* data, std::size_t size) {
        if (run.sinkCalls++ == failAtCall)
            return false;
        run.stream.insert(run.stream.end(), data, data + size);
        return true;
    }, pieceSize);
    bool ok = true;
    const std::size_t step = piece == 0 ? std::max<std::size_t>(input.size(), 1) : piece;
    for (std::size_t at = 0; at < input.size() && ok; at += step)
        ok = deflate.Append(input.data() + at, std::min(step, input.size() - at));
    run.ok = ok && deflate.Finish();
    run.error = ErrorOf(deflate.error());
    return run;
}

// Inflates a whole zlib stream (or, with `raw`, a bare deflate stream); zlib checks the header and
// the Adler-32 at the end. Empty when the stream is damaged, ends early or has bytes after its end.
std::optional<Bytes> Inflate(const Bytes& stream, bool raw = false)
{
    z_stream z{};
    if (inflateInit2(&z, raw ? -15 : 15) != Z_OK)
        return std::nullopt;
    Bytes out;
    unsigned char buffer[65536];
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    }
    const bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return whole ? std::optional<Bytes>(out) : std::nullopt;
}

// Unfiltered PNG rows of `picture`: each a filter byte 0, then red, green, blue and alpha.
Bytes PngRows(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    Bytes rows;
    for (int y = 0; y < rgb.height(); ++y) {
        rows.push_back(0);
        const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const unsigned char rgba[4] = {static_cast<unsigned char>(qRed(pixels[x])),
                                           static_cast<unsigned char>(qGreen(pixels[x])),
                                           static_cast<unsigned char>(qBlue(pixels[x])), 255};
            rows.insert(rows.end(), rgba, rgba + 4);
        }
    }
    return rows;
}

// Like a photograph as the rows see it: smooth shading, edges and the sensor's noise in every sample.
QImage PhotographLike(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0, 3);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double shade = 110 + 60 * std::sin(x / 97.0) * std::cos(y / 61.0) + ((x / 150 + y / 90) % 2) * 40;
            const auto sample = [&](double offset) { return std::clamp(int(shade + offset + noise(random)), 0, 255); };
            row[x] = qRgb(sample(20), sample(0), sample(-30));
        }
    }
    return picture;
}

// Two colours in patches that follow the row above or the pixel before: libdeflate's level 10
// made these 13 % larger than zlib's level 9, its level 11 makes them 3 % smaller.
QImage TwoColourPatches(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::mt19937 random(15);
    const QRgb colours[2] = {qRgb(200, 40, 90), qRgb(30, 160, 220)};
    std::vector<int> above(std::size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int colour = random() % 8 == 0 ? int(random() % 2) : x > 0 ? above[std::size_t(x - 1)] : 0;
            if (y > 0 && random() % 2)
                colour = above[std::size_t(x)];
            above[std::size_t(x)] = colour;
            row[x] = colours[colour];
        }
    }
    return picture;
}

// A scanned page of two levels: black strokes of a few pixels on white, rows much like the row above.
QImage TwoLevelScan(int width, int height)
{
    QImage page(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    std::vector<int> ink(std::size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(page.scanLine(y));
        int run = 0;
        for (int x = 0; x < width; ++x) {
            if (random() % 2)
                ink[std::size_t(x)] = run;  // follows the row above, or else the pixel before
            if (random() % 8 == 0)
                run = random() % 5 == 0;
            row[x] = ink[std::size_t(x)] ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            run = ink[std::size_t(x)];
        }
    }
    return page;
}

Bytes SingleStream(const Bytes& input)
{
    uLongf size = compressBound(uLong(input.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, input.data(), uLong(input.size()), 9) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(Content)

class TestParallelDeflate : public QObject {
    Q_OBJECT

private slots:
    void inflatesToTheInput_data()
    {
        QTest::addColumn<qulonglong>("size");
        QTest::addColumn<qulonglong>("pieceSize");
        QTest::addColumn<Content>("content");
        const qulonglong mib = 1048576;
        QTest::newRow("nothing") << 0ull << mib << Content::Rows;
        QTest::newRow("one byte") << 1ull << mib << Content::Rows;
        QTest::newRow("a piece less one byte") << mib - 1 << mib << Content::Rows;
        QTest::newRow("exactly one piece") << mib << mib << Content::Rows;
        QTest::newRow("one piece and one byte") << mib + 1 << mib << Content::Rows;
        QTest::newRow("exactly three pieces") << 3 * mib << mib << Content::Rows;
        QTest::newRow("three and a half pieces") << 3 * mib + mib / 2 << mib << Content::Rows;
        QTest::newRow("incompressible, several pieces") << 2 * mib + 12345 << mib << Content::Random;
        QTest::newRow("repeats across pieces") << 3 * mib << mib << Content::RepeatedBlock;
        // Pieces smaller than the probe that picks their level, and than the window.
        QTest::newRow("pieces of 1000 bytes") << 100000ull << 1000ull << Content::RepeatedBlock;
        QTest::newRow("pieces of 40000 bytes") << 200001ull << 40000ull << Content::Rows;
        QTest::newRow("pieces of one byte") << 3000ull << 1ull << Content::Rows;
        QTest::newRow("each way of compressing after each") << 2000000ull << 65536ull << Content::Mixed;
    }

    void inflatesToTheInput()
    {
        QFETCH(qulonglong, size);
        QFETCH(qulonglong, pieceSize);
        QFETCH(Content, content);
        const Bytes input = MakeInput(size, content);
        const DeflateRun run = Deflate(input, 3, pieceSize);
        QVERIFY2(run.ok, qPrintable(run.error));
        QVERIFY(run.error.isEmpty());
        QVERIFY(run.stream.size() >= 6);
        // Deflate with a 32 KiB window, "maximum compression", no preset dictionary.
        QCOMPARE(int(run.stream[0]), 0x78);
        QCOMPARE(int(run.stream[1]), 0xDA);
        const std::optional<Bytes> inflated = Inflate(run.stream);
        QVERIFY(inflated.has_value());
        QVERIFY(*inflated == input);
    }

    void sameBytesWhateverTheThreadsAndPieces_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<qulonglong>("piece");
        QTest::newRow("1 thread, all at once") << 1 << 0ull;
        QTest::newRow("2 threads, rows of 4001 bytes") << 2 << 4001ull;
        QTest::newRow("5 threads, single bytes") << 5 << 1ull;
        QTest::newRow("one per core, pieces of 70000") << 0 << 70000ull;
    }

    void sameBytesWhateverTheThreadsAndPieces()
    {
        QFETCH(int, threads);
        QFETCH(qulonglong, piece);
        const Bytes input = MakeInput(1500000, Content::Mixed);
        const DeflateRun reference = Deflate(input, 1, 65536);
        const DeflateRun run = Deflate(input, threads, 65536, piece);
        QVERIFY(reference.ok && run.ok);
        QVERIFY(run.stream == reference.stream);
    }

    // The file against zlib's level 9 on the same rows, for each way a piece is compressed: rows
    // like a photograph's (libdeflate's level 9 makes them smaller); eight-colour noise with repeats
    // (the first 2,000 rows of a picture on which zlib took 46 s, where libdeflate's level 9 alone
    // made them 4 % larger); a smooth drawing and a two-level scan that compress a thousandfold,
    // where libdeflate loses 8 % and every piece's fresh start shows.
    void noLargerThanZlibsLevel9_data()
    {
        QTest::addColumn<QImage>("picture");
        const QString data = QStringLiteral(PICTANZA_TEST_DATA "/imageio/");
        const DecodedImage smooth = DecodeImageFile(data + QStringLiteral("jpeg-1600x1200.jpg"));
        const DecodedImage eightColours = DecodeImageFile(data + QStringLiteral("tiff-1bit-tall-slow-png.tif"));
        QVERIFY(smooth.ok() && eightColours.ok());
        QTest::newRow("like a photograph") << PhotographLike(1500, 1000);
        QTest::newRow("smooth drawing") << smooth->image;
        QTest::newRow("eight-colour noise") << eightColours->image.copy(0, 0, eightColours->image.width(), 2000);
        QTest::newRow("two-level scan") << TwoLevelScan(1200, 1000);
        QTest::newRow("two colours in patches") << TwoColourPatches(600, 1000);
    }

    void noLargerThanZlibsLevel9()
    {
        QFETCH(QImage, picture);
        const Bytes input = PngRows(picture);
        const DeflateRun run = Deflate(input, 0, ParallelDeflate::kDefaultPieceSize);
        const Bytes single = SingleStream(input);
        QVERIFY(run.ok && !single.empty());
        QVERIFY(Inflate(run.stream) == input);
        const double overhead = double(run.stream.size()) / double(single.size()) - 1;
        qInfo("%zu bytes, zlib's level 9 %zu: %+.2f %%", run.stream.size(), single.size(), overhead * 100);
        QVERIFY2(overhead <= 0.005, qPrintable(QStringLiteral("%1 bytes against %2")
                                                   .arg(run.stream.size())
                                                   .arg(single.size())));
    }

    // libdeflate's streams, each ending in a final block whose end falls on any bit of its last
    // byte (or a stored block, ending on a byte boundary), joined: the mended pieces and the last
    // one inflate as one stream to all their inputs, in order.
    void streamsJoinOnEveryBit()
    {
        std::mt19937 random(99);
        Bytes joined;
        Bytes inputs;
        std::vector<bool> endsSeen(8, false);
        bool storedSeen = false;
        const int levels[] = {1, 9, 11};
        const int count = 120;
        for (int i = 0; i < count; ++i) {
            // Sizes from nothing to 20 KB; every seventh incompressible, which libdeflate stores.
            const std::size_t size = i == 0 ? 0 : random() % 20000;
            const bool incompressible = i % 7 == 3;
            Bytes input(size);
            for (std::size_t k = 0; k < size; ++k)
                input[k] = static_cast<unsigned char>(incompressible ? random() : (k / 31) % 7 + random() % 3);
            libdeflate_compressor* compressor = libdeflate_alloc_compressor(levels[i % 3]);
            QVERIFY(compressor);
            Bytes stream(libdeflate_deflate_compress_bound(compressor, size));
            stream.resize(libdeflate_deflate_compress(compressor, input.data(), size, stream.data(), stream.size()));
            libdeflate_free_compressor(compressor);
            QVERIFY(!stream.empty());
            DeflateEnd end;
            QVERIFY(FindDeflateEnd(stream.data(), stream.size(), end));
            endsSeen[std::size_t(end.unusedBits)] = true;
            storedSeen = storedSeen || (incompressible && size > 1000);
            if (i + 1 < count)
                QVERIFY(MakeStreamContinue(stream));
            joined.insert(joined.end(), stream.begin(), stream.end());
            inputs.insert(inputs.end(), input.begin(), input.end());
        }
        QVERIFY(storedSeen);
        for (int bits = 0; bits < 8; ++bits)
            QVERIFY2(endsSeen[std::size_t(bits)], qPrintable(QStringLiteral("no stream ends with %1 bits unused").arg(bits)));
        QVERIFY(Inflate(joined, true) == inputs);

        // Not a whole stream: cut short, or with bytes after its end.
        Bytes cut(joined.begin(), joined.begin() + std::ptrdiff_t(joined.size() / 2));
        QVERIFY(!MakeStreamContinue(cut));
        Bytes trailing = joined;
        trailing.push_back(0);
        QVERIFY(!MakeStreamContinue(trailing));
    }

    // The block walker finds the ends zlib's inflate finds, on libdeflate's streams of every level
    // (stored, fixed and dynamic blocks, codes longer than its look-up table), and refuses every
    // stream cut short; damaged streams are read without harm and, when taken as whole, end where
    // zlib says.
    void blockWalkerFindsTheEndsZlibFinds()
    {
        std::mt19937 random(7);
        for (int level : {0, 1, 6, 9, 11, 12}) {
            for (std::size_t size : {std::size_t(1), std::size_t(40), std::size_t(5000), std::size_t(700000)}) {
                for (int content = 0; content < 3; ++content) {
                    Bytes input(size);
                    // Noise, skewed noise (long codes for rare bytes), repeating text.
                    for (std::size_t k = 0; k < size; ++k) {
                        const unsigned value = unsigned(random());
                        input[k] = static_cast<unsigned char>(
                            content == 0 ? value : content == 1 ? (value % 97 == 0 ? value >> 8 : value % 5) : "pictanza "[k % 9]);
                    }
                    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
                    QVERIFY(compressor);
                    Bytes stream(libdeflate_deflate_compress_bound(compressor, size));
                    stream.resize(libdeflate_deflate_compress(compressor, input.data(), size, stream.data(), stream.size()));
                    libdeflate_free_compressor(compressor);
                    const std::optional<DeflateEnd> expected = InflatedEnd(stream);
                    QVERIFY(expected);
                    DeflateEnd found;
                    QVERIFY2(FindDeflateEnd(stream.data(), stream.size(), found),
                             qPrintable(QStringLiteral("level %1, %2 bytes, content %3").arg(level).arg(size).arg(content)));
                    QCOMPARE(found.finalFlagBit, expected->finalFlagBit);
                    QCOMPARE(found.unusedBits, expected->unusedBits);
                    if (size > 5000)
                        continue;
                    for (std::size_t cut = 0; cut < stream.size(); cut += 1 + stream.size() / 64) {
                        const Bytes shorter(stream.begin(), stream.begin() + std::ptrdiff_t(cut));
                        QVERIFY(!FindDeflateEnd(shorter.data(), shorter.size(), found));
                    }
                    for (int flip = 0; flip < 64; ++flip) {
                        Bytes damaged = stream;
                        const std::size_t bit = random() % (damaged.size() * 8);
                        damaged[bit / 8] ^= static_cast<unsigned char>(1u << (bit % 8));
                        const std::optional<DeflateEnd> zlibEnd = InflatedEnd(damaged);
                        if (FindDeflateEnd(damaged.data(), damaged.size(), found) && zlibEnd) {
                            QCOMPARE(found.finalFlagBit, zlibEnd->finalFlagBit);
                            QCOMPARE(found.unusedBits, zlibEnd->unusedBits);
                        }
                    }
                }
            }
        }
    }

    void failingSinkStopsTheStream_data()
    {
        QTest::addColumn<int>("failAtCall");
        QTest::newRow("the header") << 0;
        QTest::newRow("the first piece") << 1;
        QTest::newRow("a middle piece") << 3;
    }

    void failingSinkStopsTheStream()
    {
        QFETCH(int, failAtCall);
        const Bytes input = MakeInput(600000, Content::Rows);
        const DeflateRun run = Deflate(input, 2, 65536, 10000, failAtCall);
        QVERIFY(!run.ok);
        QCOMPARE(run.error, QStringLiteral("the compressed data could not be written"));
        QCOMPARE(run.sinkCalls, failAtCall + 1);  // nothing offered after the refusal
    }

    // Memory stays flat: while the input comes, at most two pieces per thread wait for their turn
    // (and one is being filled), so what reached the sink follows what was appended. Incompressible
    // input, which comes out no smaller than it went in, so the bytes written count the pieces.
    void fewPiecesInFlight_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("one thread") << 1;
        QTest::newRow("three threads") << 3;
    }

    void fewPiecesInFlight()
    {
        QFETCH(int, threads);
        const std::size_t pieceSize = 65536;
        const Bytes input = MakeInput(40 * pieceSize, Content::Random);
        std::size_t written = 0;
        ParallelDeflate deflate(9, threads, [&](const unsigned char*, std::size_t size) {
            written += size;
            return true;
        }, pieceSize);
        const std::size_t held = (2 * std::size_t(threads) + 1) * pieceSize;
        for (std::size_t at = 0; at < input.size(); at += pieceSize) {
            QVERIFY(deflate.Append(input.data() + at, pieceSize));
            QVERIFY2(written + held >= at + pieceSize,
                     qPrintable(QStringLiteral("%1 bytes written of %2 appended").arg(written).arg(at + pieceSize)));
        }
        QVERIFY(deflate.Finish());
        QVERIFY(written >= input.size());
    }

    // Dropped half way (an encoder that stops on an error): the workers end without a Finish.
    void destroyedUnfinished()
    {
        const Bytes input = MakeInput(2 * 1048576, Content::Random);
        int calls = 0;
        {
            ParallelDeflate deflate(9, 4, [&](const unsigned char*, std::size_t) { ++calls; return true; },
                                    65536);
            QVERIFY(deflate.Append(input.data(), input.size()));
        }
        QVERIFY(calls > 0);
    }

    // Held to one core (as taskset or a container's CPU set holds a process), the workers and the
    // compressors count one core, not the machine's.
    void threadsFollowTheCoresAllowed()
    {
#ifdef __linux__
        cpu_set_t before;
        QCOMPARE(sched_getaffinity(0, sizeof(before), &before), 0);
        int first = 0;
        while (!CPU_ISSET(first, &before))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        QCOMPARE(sched_setaffinity(0, sizeof(one), &one), 0);
        const int usable = UsableCores();
        const int workers = WorkerThreads::CountFor(8);
        sched_setaffinity(0, sizeof(before), &before);
        QCOMPARE(usable, 1);
        QCOMPARE(workers, 1);
        QCOMPARE(UsableCores(), CPU_COUNT(&before));
#else
        QSKIP("CPU affinity is read on Linux only");
#endif
    }
};

QTEST_GUILESS_MAIN(TestParallelDeflate)
#include "test_parallel_deflate.moc"
