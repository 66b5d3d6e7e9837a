// ParallelDeflate: the stream it writes inflates to exactly its input, with zlib's own checks, on
// every size that meets a chunk boundary; the bytes do not depend on the threads or on how the
// input is handed over; the size stays that of one zlib stream; a failing sink stops it.
#include "pipeline/parallel_deflate.h"
#include "imageio/usable_cores.h"
#include "imageio/worker_threads.h"

#include <QByteArray>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include <zlib.h>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

using Bytes = std::vector<unsigned char>;

enum class Content { Rows, Random, RepeatedBlock };

// Rows: like unfiltered picture rows, a filter byte and smooth pixels with some noise.
// Random: incompressible. RepeatedBlock: 16 KiB of noise over and over, which compresses well
// only when each chunk sees the input before it.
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
DeflateRun Deflate(const Bytes& input, int threads, std::size_t chunkSize, std::size_t piece = 0,
                   int failAtCall = -1)
{
    DeflateRun run;
    ParallelDeflate deflate(9, threads, [&](const unsigned char* data, std::size_t size) {
        if (run.sinkCalls++ == failAtCall)
            return false;
        run.stream.insert(run.stream.end(), data, data + size);
        return true;
    }, chunkSize);
    bool ok = true;
    const std::size_t step = piece == 0 ? std::max<std::size_t>(input.size(), 1) : piece;
    for (std::size_t at = 0; at < input.size() && ok; at += step)
        ok = deflate.Append(input.data() + at, std::min(step, input.size() - at));
    run.ok = ok && deflate.Finish();
    run.error = deflate.error();
    return run;
}

// Inflates a whole zlib stream; zlib checks the header and the Adler-32 at the end. Empty when
// the stream is damaged, ends early or has bytes after its end.
std::optional<Bytes> Inflate(const Bytes& stream)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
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
        QTest::addColumn<qulonglong>("chunkSize");
        QTest::addColumn<Content>("content");
        const qulonglong mib = 1048576;
        QTest::newRow("nothing") << 0ull << mib << Content::Rows;
        QTest::newRow("one byte") << 1ull << mib << Content::Rows;
        QTest::newRow("a chunk less one byte") << mib - 1 << mib << Content::Rows;
        QTest::newRow("exactly one chunk") << mib << mib << Content::Rows;
        QTest::newRow("one chunk and one byte") << mib + 1 << mib << Content::Rows;
        QTest::newRow("exactly three chunks") << 3 * mib << mib << Content::Rows;
        QTest::newRow("three and a half chunks") << 3 * mib + mib / 2 << mib << Content::Rows;
        QTest::newRow("incompressible, several chunks") << 2 * mib + 12345 << mib << Content::Random;
        QTest::newRow("repeats across chunks") << 3 * mib << mib << Content::RepeatedBlock;
        // Chunks smaller than the 32 KiB window: the dictionary gathers several of them.
        QTest::newRow("chunks of 1000 bytes") << 100000ull << 1000ull << Content::RepeatedBlock;
        QTest::newRow("chunks of 40000 bytes") << 200001ull << 40000ull << Content::Rows;
        QTest::newRow("chunks of one byte") << 3000ull << 1ull << Content::Rows;
    }

    void inflatesToTheInput()
    {
        QFETCH(qulonglong, size);
        QFETCH(qulonglong, chunkSize);
        QFETCH(Content, content);
        const Bytes input = MakeInput(size, content);
        const DeflateRun run = Deflate(input, 3, chunkSize);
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
        const Bytes input = MakeInput(300000, Content::Rows);
        const DeflateRun reference = Deflate(input, 1, 65536);
        const DeflateRun run = Deflate(input, threads, 65536, piece);
        QVERIFY(reference.ok && run.ok);
        QVERIFY(run.stream == reference.stream);
    }

    // Each chunk starts from the 32 KiB before it, so the stream is hardly larger than zlib's
    // single stream; without that every chunk would store the repeated 16 KiB block anew.
    void sizeCloseToOneZlibStream_data()
    {
        QTest::addColumn<Content>("content");
        QTest::newRow("rows") << Content::Rows;
        QTest::newRow("repeats across chunks") << Content::RepeatedBlock;
        QTest::newRow("incompressible") << Content::Random;
    }

    void sizeCloseToOneZlibStream()
    {
        QFETCH(Content, content);
        const Bytes input = MakeInput(4 * 1048576 + 777, content);
        const DeflateRun run = Deflate(input, 2, 1048576);
        const Bytes single = SingleStream(input);
        QVERIFY(run.ok && !single.empty());
        const double overhead = double(run.stream.size()) / double(single.size()) - 1;
        QVERIFY2(overhead < 0.005, qPrintable(QStringLiteral("%1 bytes against %2")
                                                  .arg(run.stream.size())
                                                  .arg(single.size())));
    }

    void failingSinkStopsTheStream_data()
    {
        QTest::addColumn<int>("failAtCall");
        QTest::newRow("the header") << 0;
        QTest::newRow("the first chunk") << 1;
        QTest::newRow("a middle chunk") << 3;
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
