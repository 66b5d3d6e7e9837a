// The fuzz targets' agreement checks (tests/support/decode_agreement.h) over every file of the
// public decoder suites at hand: the small selection committed in tests/data/public, each with the
// reference decoders' picture beside it (NAME.png, made by tools/check_public_suites.sh
// --references), which the decode must match within 2 levels; and, when PICTANZA_PUBLIC_SUITES
// names folders of fetched suites, every HEIF, AVIF, WebP and JPEG XL file in them (agreement only:
// tools/check_public_suites.sh compares those with the reference decoders).
#include "support/decode_agreement.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

QStringList PictureFilesIn(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.avif"), QStringLiteral("*.avifs"), QStringLiteral("*.heic"),
                             QStringLiteral("*.heif"), QStringLiteral("*.hif"), QStringLiteral("*.webp"),
                             QStringLiteral("*.jxl")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QString ReferenceOf(const QString& file)
{
    return file.section(QLatin1Char('.'), 0, -2) + QStringLiteral(".png");
}

}  // namespace

class TestPublicSuites : public QObject {
    Q_OBJECT

private slots:
    void readsAgree_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("committed");
        const QString committed = QStringLiteral(PICTANZA_TEST_DATA "/public");
        for (const QString& file : PictureFilesIn(committed))
            QTest::newRow(qPrintable(file.mid(committed.size() + 1))) << file << true;
        for (const QString& folder : qEnvironmentVariable("PICTANZA_PUBLIC_SUITES").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            for (const QString& file : PictureFilesIn(folder))
                QTest::newRow(qPrintable(file)) << file << false;
        }
    }

    void readsAgree()
    {
        QFETCH(QString, file);
        QFETCH(bool, committed);
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray content = in.readAll();
        const ImageBytes bytes = std::as_bytes(std::span(content.constData(), size_t(content.size())));
        const DecodedImage decoded = DecodeImageData(bytes);
        const QString disagreement = agreement::FileDisagreement(bytes, decoded);
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
        if (!committed)
            return;
        // Each committed file is one the reference decoders read, and so must we.
        const QImage reference(ReferenceOf(file));
        QVERIFY2(!reference.isNull(), "no reference picture beside it");
        QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
        QCOMPARE(decoded->image.size(), reference.size());
        const int difference = agreement::LargestDifference(decoded->image, reference);
        QVERIFY2(difference <= 2, qPrintable(QStringLiteral("%1 levels off the reference").arg(difference)));
    }
};

QTEST_GUILESS_MAIN(TestPublicSuites)
#include "test_public_suites.moc"
