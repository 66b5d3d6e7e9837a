// The largest single allocation while reading files that claim far more than they hold: a
// 57-byte PNG declaring a text chunk of 1 GiB made libpng allocate the whole GiB before it found
// the end of the file. Memory taken but never written does not show in the resident set the
// corpus test measures, so malloc is wrapped here, in this executable only, over glibc's own.
// AddressSanitizer owns malloc, so the sanitizer build skips the test.
#include "support/failure_text.h"
#include "hostile_support.h"

#include "imageio/decode.h"

#include <QTest>

#include <atomic>
#include <cstddef>

#ifndef PICTANZA_UNDER_ASAN
namespace {
std::atomic<size_t> largestRequest{0};
}

extern "C" void* __libc_malloc(size_t size);

extern "C" void* malloc(size_t size)
{
    size_t seen = largestRequest.load(std::memory_order_relaxed);
    while (size > seen && !largestRequest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
    return __libc_malloc(size);
}
#endif

class TestLargestAllocation : public QObject {
    Q_OBJECT

private slots:
    void neverTheSizeAChunkClaims_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* kind : {"tEXt", "zTXt", "iTXt", "pCAL", "sCAL", "sPLT", "eXIf", "iCCP"})
            QTest::newRow(kind) << QStringLiteral("png-%1-chunk-claims-1-gib.png").arg(QLatin1String(kind));
    }

    void neverTheSizeAChunkClaims()
    {
#ifdef PICTANZA_UNDER_ASAN
        QSKIP("AddressSanitizer owns malloc");
#else
        QFETCH(QString, file);
        const QByteArray bytes = FileBytes(hostile::CorpusPath(file));
        QCOMPARE(bytes.size(), 57);
        largestRequest = 0;
        const DecodedImage decoded = DecodeImageData(Bytes(bytes));
        const size_t largest = largestRequest;
        QCOMPARE(ErrorOf(decoded), QStringLiteral("The PNG file is truncated"));
        // Far below the claim: the reader's own buffers are tens of KiB.
        QVERIFY2(largest < 8 * 1024 * 1024, qPrintable(QStringLiteral("allocated %1 bytes at once").arg(largest)));
#endif
    }
};

QTEST_GUILESS_MAIN(TestLargestAllocation)
#include "test_largest_allocation.moc"
