// Awkward names: pictures and strips whose folder and file names hold spaces, quotes, newlines, a
// leading dash, percent signs, shell characters, letters outside ASCII or 250 characters load and
// save through every entry point and through the command-line tool (run in that folder with the
// bare names, so a leading dash really leads). Names the file system or Qt cannot hold fail with
// a reason and leave nothing behind. (tests/encode and tests/pipeline cover plain folders; these add
// the odd folders, the other characters and the tool end to end.)
#include "support/failure_text.h"
#include "hostile_support.h"

#include "imageio/decode.h"
#include "imageio/thumbnail_loader.h"
#include "pipeline/encoders.h"
#include "pipeline/save_strip_image.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

extern char** environ;

namespace {

const QString kTool = QStringLiteral(PICTANZA_BINARY_DIR "/bin/pictanza-strip");
const QString kPicture = QStringLiteral(PICTANZA_TEST_DATA "/imageio/png-rgb.png");  // 16 x 12
const QSize kPictureSize(16, 12);
const QSize kStripSize(16 + 2 * 10, 12 + 2 * 10);  // one picture, the default margin of 10

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run RunTool(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(kTool, arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}  // namespace

class TestHostileNames : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void loadAndSave_data();
    void loadAndSave();
    void namesTooLongFailWithAReason();
    void namesThatAreNotUtf8AreRefusedCleanly();
};

void TestHostileNames::loadAndSave_data()
{
    QTest::addColumn<QString>("name");  // of the folder, and of the files in it with an extension
    QTest::newRow("spaces, leading and trailing") << QStringLiteral("  holiday  photo  ");
    QTest::newRow("quotes") << QStringLiteral("it's \"quoted\" `twice`");
    QTest::newRow("newline") << QStringLiteral("two\nlines");
    QTest::newRow("tab and backslash") << QStringLiteral("tab\there back\\slash");
    QTest::newRow("leading dash") << QStringLiteral("-rf");
    QTest::newRow("looks like an option") << QStringLiteral("--frames");
    QTest::newRow("percent signs") << QStringLiteral("100% %1 %2 %L1 %n");
    QTest::newRow("shell characters") << QStringLiteral("$HOME *?[a] ; | & > < ~");
    QTest::newRow("non-ASCII letters") << QStringLiteral("Été à Zürich – Ωμέγα 日本 😀");
    QTest::newRow("250 characters") << QString(246, QLatin1Char('n'));  // 250 with ".png"
}

void TestHostileNames::loadAndSave()
{
    QFETCH(QString, name);
    QVERIFY(QDir(dir_.path()).mkdir(name));
    const QString folder = dir_.filePath(name);
    const QString picture = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    QVERIFY(QFile::copy(kPicture, picture));

    const DecodedImage decoded = DecodeImageFile(picture);
    QVERIFY2(decoded.ok(), qPrintable(ErrorOf(decoded)));
    QCOMPARE(decoded->image.size(), kPictureSize);
    QCOMPARE(ReadImageSizeFile(picture)->size, kPictureSize);
    const LoadedThumbnail thumbnail = LoadThumbnail(picture);
    QVERIFY2(thumbnail.ok(), qPrintable(ErrorOf(thumbnail)));
    QCOMPARE(thumbnail->fullSize, kPictureSize);
    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QVERIFY(DrawImageFileOnto(canvas, QPoint(2, 2), picture).ok());
    QCOMPARE(canvas.pixel(2, 2), decoded->image.pixel(0, 0));

    const QString saved = folder + QLatin1Char('/') + name + QStringLiteral(".bmp");
    const SaveResult save = SaveStripImage(decoded->image, saved, StripFileType::Bmp);
    QVERIFY2(save.ok(), qPrintable(ErrorOf(save)));
    QCOMPARE(DecodeImageFile(saved)->image, decoded->image);

    // The tool, in the folder, with the bare names; "--" lets a picture start with a dash.
    const QString output = name + QStringLiteral(".jpg");
    const Run run = RunTool(folder, {QStringLiteral("-o"), output, QStringLiteral("--"), name + QStringLiteral(".png")});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(run.out, QByteArray("Full image size: 36 x 32\n"));
    QCOMPARE(ReadImageSizeFile(folder + QLatin1Char('/') + output)->size, kStripSize);
    const QStringList expected{name + QStringLiteral(".bmp"), output, name + QStringLiteral(".png")};
    QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList sorted = expected;
    entries.sort();
    sorted.sort();
    QCOMPARE(entries, sorted);
}

// 256 characters: one more than a file name may have on Linux file systems.
void TestHostileNames::namesTooLongFailWithAReason()
{
    const QString name = QString(252, QLatin1Char('x'));
    const QString path = dir_.filePath(name + QStringLiteral(".png"));
    QCOMPARE(ErrorOf(DecodeImageFile(path)), QStringLiteral("The file does not exist"));
    QCOMPARE(ErrorOf(LoadThumbnail(path)), QStringLiteral("The file does not exist"));

    QImage strip(8, 8, QImage::Format_RGB32);
    strip.fill(Qt::red);
    const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const SaveResult save = SaveStripImage(strip, path, StripFileType::Png);
    QVERIFY(!save.ok());
    QVERIFY2(!ErrorOf(save).isEmpty(), "no reason");
    QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

    QVERIFY(QFile::copy(kPicture, dir_.filePath(QStringLiteral("short.png"))));
    const Run run = RunTool(dir_.path(), {QStringLiteral("-o"), name + QStringLiteral(".png"), QStringLiteral("short.png")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("pictanza-strip: cannot save '" + name.toUtf8()), run.err.constData());
    QVERIFY(!QFile::exists(path));
}

// Qt holds file names as Unicode and reads the bytes of a name as UTF-8, so a file whose name is
// not valid UTF-8 (say "café" written in Latin-1 by an old program) cannot be opened by name. The
// tool then says it cannot read the picture, writes nothing and exits with 1.
void TestHostileNames::namesThatAreNotUtf8AreRefusedCleanly()
{
    const QByteArray folder = QFile::encodeName(dir_.path());
    const QByteArray latin1Name("caf\xe9.png");
    QVERIFY(QFile::copy(kPicture, dir_.filePath(QStringLiteral("plain.png"))));
    QVERIFY(::rename((folder + "/plain.png").constData(), (folder + '/' + latin1Name).constData()) == 0);

    // QProcess would pass the name through Unicode; posix_spawn hands over the raw bytes.
    const QByteArray tool = QFile::encodeName(kTool);
    const QByteArray output = folder + "/latin1.png";
    const QByteArray picture = folder + '/' + latin1Name;
    char* argv[] = {const_cast<char*>(tool.constData()), const_cast<char*>("-o"), const_cast<char*>(output.constData()),
                    const_cast<char*>(picture.constData()), nullptr};
    QTemporaryFile errors;
    QVERIFY(errors.open());
    const QByteArray errorsPath = QFile::encodeName(errors.fileName());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.constData(), O_WRONLY | O_TRUNC, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, tool.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    QCOMPARE(spawned, 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 1);
    const QByteArray printed = errors.readAll();
    QVERIFY2(printed.contains("pictanza-strip: cannot read '"), printed.constData());
    QVERIFY(!QFile::exists(QFile::decodeName(output)));
    QVERIFY(::unlink(picture.constData()) == 0);  // QTemporaryDir cannot name it either
}

QTEST_GUILESS_MAIN(TestHostileNames)
#include "test_hostile_names.moc"
