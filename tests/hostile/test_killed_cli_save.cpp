// The real command-line tool, killed with SIGKILL while it makes and saves a large strip: the
// target afterwards holds the old file or the whole new one, never a part, and no temporary file
// is left in the folder but, after a kill between linking and renaming, one holding the whole new
// strip. (tests/encode kills a forked copy of the test itself; this kills the
// program as users run it.)
#include "hostile_support.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const QString kTool = QStringLiteral(PICTANZA_BINARY_DIR "/bin/pictanza-strip");

// Noise does not compress, so the PNG encoder works for a good part of a second on two of these.
QImage NoisePicture(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y)
        random.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), width);
    return image;
}

}  // namespace

class TestKilledCliSave : public QObject {
    Q_OBJECT

private slots:
    void killedSaveLeavesTheOldOrTheWholeNewFile();
};

void TestKilledCliSave::killedSaveLeavesTheOldOrTheWholeNewFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.bmp"));
    const QString second = dir.filePath(QStringLiteral("second.bmp"));
    QVERIFY(NoisePicture(1400, 1000, 1).save(first, "BMP"));
    QVERIFY(NoisePicture(1400, 1000, 2).save(second, "BMP"));
    const QString target = dir.filePath(QStringLiteral("strip.png"));
    const QStringList arguments{QStringLiteral("-o"), target, QStringLiteral("--"), first, second};
    const QStringList entries{QStringLiteral("first.bmp"), QStringLiteral("second.bmp"), QStringLiteral("strip.png")};

    // One whole run gives the new file and the time a run takes.
    QElapsedTimer timer;
    timer.start();
    QProcess whole;
    whole.start(kTool, arguments);
    QVERIFY(whole.waitForFinished(120000));
    const qint64 runMs = std::max<qint64>(timer.elapsed(), 50);
    QCOMPARE(whole.exitStatus(), QProcess::NormalExit);
    QCOMPARE(whole.exitCode(), 0);
    const QByteArray newBytes = FileBytes(target);
    QVERIFY(newBytes.startsWith("\x89PNG") && newBytes.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)));
    const QByteArray oldBytes("the old strip, which must survive a killed save\n");

    // Kills from the start of the run to past its end, thickest around the end, where the file
    // is written, synced and put in place.
    int killedRunning = 0;
    int endedOld = 0;
    int endedNew = 0;
    int killedBetweenLinkAndRename = 0;
    for (const double when : {0.02, 0.3, 0.6, 0.8, 0.9, 0.95, 0.98, 1.0, 1.05, 1.3}) {
        QVERIFY(WriteFileBytes(target, oldBytes));
        QProcess run;
        timer.restart();
        run.start(kTool, arguments);
        QVERIFY(run.waitForStarted());
        const qint64 waitMs = qint64(when * double(runMs)) - timer.elapsed();
        if (waitMs > 0)
            QThread::msleep(quint64(waitMs));
        if (run.state() == QProcess::Running)
            killedRunning++;
        run.kill();  // SIGKILL
        QVERIFY(run.waitForFinished(120000));

        const QByteArray found = FileBytes(target);
        QVERIFY2(found == oldBytes || found == newBytes,
                 qPrintable(QStringLiteral("killed at %1 of the run: %2 bytes, neither the old file nor the new one")
                                .arg(when)
                                .arg(found.size())));
        (found == oldBytes ? endedOld : endedNew)++;
        // The one moment a name is left behind: the finished file is linked to a temporary name
        // and then renamed over the target (no call replaces a name with an unnamed file), and
        // SIGKILL may land between the two calls, more often when a loaded disk holds the tool in
        // them. That leftover holds the whole new strip while the target still holds the old
        // one; any other file, or a part of the strip, is a fault.
        QStringList foundEntries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : QStringList(foundEntries)) {
            if (name.startsWith(QStringLiteral(".pictanza-")) && name.endsWith(QStringLiteral(".tmp")) &&
                found == oldBytes && FileBytes(dir.filePath(name)) == newBytes) {
                QVERIFY(QFile::remove(dir.filePath(name)));
                foundEntries.removeOne(name);
                killedBetweenLinkAndRename++;
            }
        }
        QCOMPARE(foundEntries, entries);
    }
    qInfo("a run took %lld ms; %d kills hit a running tool; %d left the old file, %d the new one, %d of them "
          "the whole new one under a temporary name",
          runMs, killedRunning, endedOld, endedNew, killedBetweenLinkAndRename);
    QVERIFY(killedRunning > 0);
}

QTEST_GUILESS_MAIN(TestKilledCliSave)
#include "test_killed_cli_save.moc"
