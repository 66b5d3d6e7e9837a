// Saving the strip to a file: the file appears whole or not at all, failures name their reason,
// and neither a temporary file nor a damaged old file is ever left behind.
#include "support/failure_text.h"
#include "encode_test_support.h"
#include "support/file_bytes.h"

#include "pipeline/atomic_file.h"
#include "pipeline/save_strip_image.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Tests the saving of a strip by running real saves in a fresh temporary folder and comparing the
// folder and the file's bytes before and after. Failures come from hooks that stand in for the
// open and write calls, from a stop flag, from a locked folder, from a tiny mounted disk or from
// killing a child process. Tests of a failed save follow one order: put an old file in place,
// record the folder's state, save, check the message, then compare the state again. Successful
// saves are compared with the same picture encoded in memory, so the encoders have to give the
// same bytes on each run.
Q_DECLARE_METATYPE(StripFileType)

namespace {

// Keeps the permission bits with setuid, setgid and sticky, and drops the file type bits. A failed
// stat gives 0, which matches none of the modes expected here, so a missing file fails the
// comparison.
mode_t ModeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The write system call, failing with `error` once `limit` bytes went through, as a filling disk
// does: the write that crosses the limit is cut short, the next one fails.
FileWriteHooks FailWritesAfter(qint64 limit, int error)
{
    FileWriteHooks hooks;
    // The running total lives inside the lambda, which is why it is mutable. It starts at 0 for
    // each call of FailWritesAfter, so one test row does not use up the limit of the next.
    hooks.write = [written = qint64(0), limit, error](int fd, const void* data, size_t size) mutable -> ssize_t {
        if (written >= limit) {
            // As with the real system call, the reason travels in errno and -1 only says that
            // there is one.
            errno = error;
            return -1;
        }
        const ssize_t done = ::write(fd, data, size_t(std::min<qint64>(qint64(size), limit - written)));
        // A real write error returns -1, which must not be taken off the total.
        if (done > 0)
            written += done;
        return done;
    };
    return hooks;
}

// No descriptor is ever opened, so the save has to fail before its first byte and report the given
// errno.
FileWriteHooks FailOpen(int error)
{
    FileWriteHooks hooks;
    hooks.open = [error](const char*, int, mode_t) {
        errno = error;
        return -1;
    };
    return hooks;
}

// Sets the umask for the life of the object.
class ScopedUmask {
public:
    // umask() sets the new mask and returns the old one in the same call, so nothing else is
    // needed to remember it.
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }

private:
    mode_t previous_;
};

// A small tmpfs mounted on a folder while the object lives; empty() when mounting is not allowed.
class SmallTmpfs {
public:
    SmallTmpfs(const QString& folder, int kibibytes) : folder_(QFile::encodeName(folder))
    {
        // For 64 this gives "size=64k,mode=0777".
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0777";
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    // MNT_DETACH takes the mount off the folder at once even if something still has it open. The
    // object must go before the folder around it is deleted, since a mount point cannot be
    // removed.
    ~SmallTmpfs()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly()
    {
        // MS_REMOUNT changes the flags of the existing mount, so the files already on it stay and
        // can still be compared.
        return ::mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// What a folder holds, to compare before and after a failed save.
struct FolderState {
    QStringList entries;
    QByteArray targetHash;  // empty when there was no target
};

FolderState StateOf(const QString& folder, const QString& target)
{
    return {FolderEntries(folder), QFile::exists(target) ? Sha256(FileBytes(target)) : QByteArray()};
}

}  // namespace

// QTest runs init() before each test function and again before each row of its table, so no row
// sees files from another. A slot ending in _data fills the table for the slot of the same name.
class TestSaveStrip : public QObject {
    Q_OBJECT

private slots:
    void init();
    void savesEachTypeWhole_data();
    void savesEachTypeWhole();
    void newFileGetsTheUsualPermissions_data();
    void newFileGetsTheUsualPermissions();
    void replacedFileKeepsItsMode_data();
    void replacedFileKeepsItsMode();
    void unusableTargets_data();
    void unusableTargets();
    void injectedFailuresLeaveTheFolderAsItWas_data();
    void injectedFailuresLeaveTheFolderAsItWas();
    void shortWritesAreCompleted();
    void encoderErrorIsTheReason_data();
    void encoderErrorIsTheReason();
    void stoppedWhileEncoding_data();
    void stoppedWhileEncoding();
    void readOnlyFolder();
    void fullAndReadOnlyDisk();
    void killedSaveLeavesTheOldOrTheNewFile();
    void awkwardNamesSave_data();
    void awkwardNamesSave();
    void linkTargetReplacesTheFileItPointsTo();

private:
    // Replacing or destroying this pointer deletes the folder with all it holds, so a test needs
    // no cleanup of its own.
    std::unique_ptr<QTemporaryDir> dir_;
    QString path(const QString& name) const { return dir_->filePath(name); }
};

void TestSaveStrip::init()
{
    // The new folder is made before the assignment deletes the previous one. If it is not valid,
    // the check fails and QTest does not run the row.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestSaveStrip::savesEachTypeWhole_data()
{
    // A column of this type works only because the enum is declared as a metatype at the top.
    QTest::addColumn<StripFileType>("type");
    QTest::addColumn<bool>("namedTemporary");
    QTest::addColumn<bool>("replace");
    const std::pair<const char*, StripFileType> types[] = {
        {"jpeg", StripFileType::Jpeg}, {"png", StripFileType::Png}, {"bmp", StripFileType::Bmp},
        {"pdf", StripFileType::Pdf}, {"lossless pdf", StripFileType::PdfLossless}};
    // Five types, two kinds of temporary file and new or replacing give 20 rows, with names such
    // as "png named temporary replacing".
    for (const auto& [name, type] : types) {
        for (const bool named : {false, true}) {
            for (const bool replace : {false, true}) {
                const QByteArray row = QByteArray(name) + (named ? " named temporary" : " unnamed temporary")
                                       + (replace ? " replacing" : " new");
                QTest::newRow(row.constData()) << type << named << replace;
            }
        }
    }
}

void TestSaveStrip::savesEachTypeWhole()
{
    QFETCH(StripFileType, type);
    QFETCH(bool, namedTemporary);
    QFETCH(bool, replace);
    const QImage strip = TestStrip(120, 45);
    // The ending names no picture format, so the type argument alone has to decide what is
    // written.
    const QString target = path(QStringLiteral("strip.out"));
    if (replace)
        QVERIFY(WriteFileBytes(target, QByteArray(100000, 'x')));  // longer than the new file

    FileWriteHooks hooks;
    hooks.namedTemporary = namedTemporary;
    const SaveResult result = SaveStripImageWith(strip, target, type, {}, hooks);
    QVERIFY2(result.ok(), qPrintable(ErrorOf(result)));
    QCOMPARE(FileBytes(target), Encode(strip, type));
    // The target is the only entry, so the temporary file is gone after a success too.
    QCOMPARE(FolderEntries(dir_->path()), QStringList{"strip.out"});
}

void TestSaveStrip::newFileGetsTheUsualPermissions_data()
{
    QTest::addColumn<bool>("namedTemporary");
    QTest::addColumn<int>("umask");
    QTest::newRow("unnamed, umask 022") << false << 022;
    QTest::newRow("unnamed, umask 077") << false << 077;
    QTest::newRow("named, umask 022") << true << 022;
    QTest::newRow("named, umask 027") << true << 027;
}

void TestSaveStrip::newFileGetsTheUsualPermissions()
{
    QFETCH(bool, namedTemporary);
    QFETCH(int, umask);
    // The braces matter: with round brackets this line would declare a function named mask with a
    // parameter named umask, and the process umask would stay unchanged.
    const ScopedUmask mask{mode_t(umask)};
    FileWriteHooks hooks;
    hooks.namedTemporary = namedTemporary;
    const QString target = path(QStringLiteral("new.bmp"));
    QVERIFY(SaveStripImageWith(TestStrip(4, 4), target, StripFileType::Bmp, {}, hooks).ok());
    // A new file gets what an ordinary open with 0666 would give: 0644 under umask 022, 0600 under
    // 077 and 0640 under 027. A temporary file kept at a private mode would show here.
    QCOMPARE(ModeOf(target), mode_t(0666 & ~umask));
}

void TestSaveStrip::replacedFileKeepsItsMode_data()
{
    QTest::addColumn<bool>("namedTemporary");
    QTest::addColumn<int>("mode");
    QTest::newRow("unnamed, 0640") << false << 0640;
    QTest::newRow("unnamed, 0604") << false << 0604;
    QTest::newRow("named, 0660") << true << 0660;
}

void TestSaveStrip::replacedFileKeepsItsMode()
{
    QFETCH(bool, namedTemporary);
    QFETCH(int, mode);
    // Under this umask a new file would get 0644, which is none of the modes in the table, so a
    // match can only come from the old file. The 0660 row also fails if the umask is applied to
    // the copied mode, as that gives 0640.
    const ScopedUmask mask(022);
    const QString target = path(QStringLiteral("old.png"));
    QVERIFY(WriteFileBytes(target, "old"));
    // chmod is not subject to the umask, so the old file has exactly the mode of the row.
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);

    FileWriteHooks hooks;
    hooks.namedTemporary = namedTemporary;
    QVERIFY(SaveStripImageWith(TestStrip(4, 4), target, StripFileType::Png, {}, hooks).ok());
    QCOMPARE(ModeOf(target), mode_t(mode));
    // The mode alone would also match if the old file had never been replaced, so the PNG
    // signature shows that new content arrived.
    QVERIFY(FileBytes(target).startsWith("\x89PNG"));
}

void TestSaveStrip::unusableTargets_data()
{
    QTest::addColumn<QString>("name");       // in the test folder
    QTest::addColumn<StripFileType>("type");
    QTest::addColumn<QImage>("strip");
    // A part of the message is enough, since the full text can hold the path of the temporary
    // folder, which differs from run to run.
    QTest::addColumn<QString>("error");
    const QImage small = TestStrip(8, 8);
    QTest::newRow("a folder with the target's name")
        << "taken.png" << StripFileType::Png << small << "taken.png is a folder, not a file.";
    QTest::newRow("a folder name with a slash")
        << "taken.png/" << StripFileType::Png << small << "is a folder, not a file.";
    QTest::newRow("a folder that does not exist")
        << "missing/strip.png" << StripFileType::Png << small << "/missing does not exist.";
    // The parent path exists here but is a plain file, and it is reported in the same words as a
    // missing folder.
    QTest::newRow("a file used as a folder")
        << "plain/strip.bmp" << StripFileType::Bmp << small << "/plain does not exist.";
    // 65501 still fits the 16-bit size fields of a JPEG file, so the refusal comes from a tighter
    // limit. One row of pixels keeps the picture small in memory.
    QTest::newRow("a side too long for JPEG")
        << "wide.jpg" << StripFileType::Jpeg << TestStrip(65501, 1) << "too large for JPEG";
    QTest::newRow("no picture") << "empty.bmp" << StripFileType::Bmp << QImage() << "no picture";
}

void TestSaveStrip::unusableTargets()
{
    QFETCH(QString, name);
    QFETCH(StripFileType, type);
    QFETCH(QImage, strip);
    QFETCH(QString, error);
    // Both obstacles are made for each row, before the entries are recorded, so they count as part
    // of the state that must not change.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("taken.png")));
    QVERIFY(WriteFileBytes(path(QStringLiteral("plain")), "a file"));
    const QStringList before = FolderEntries(dir_->path());

    const SaveResult result = SaveStripImage(strip, path(name), type);
    QVERIFY2(ErrorOf(result).contains(error), qPrintable(ErrorOf(result)));
    QCOMPARE(FolderEntries(dir_->path()), before);
    // Looked at separately, because a temporary file could have been put inside the folder that
    // has the target's name.
    QVERIFY(FolderEntries(path(QStringLiteral("taken.png"))).isEmpty());
}

void TestSaveStrip::injectedFailuresLeaveTheFolderAsItWas_data()
{
    QTest::addColumn<StripFileType>("type");
    QTest::addColumn<bool>("namedTemporary");
    QTest::addColumn<bool>("replace");
    // A row fails either in the open or in a write. When this is not 0, the two write columns are
    // not used.
    QTest::addColumn<int>("openError");       // 0: the open succeeds
    QTest::addColumn<double>("writtenBefore");  // failing writes: this fraction of the file first
    QTest::addColumn<int>("writeError");
    QTest::addColumn<QString>("error");

    const QString full = QStringLiteral("The disk is full: ");
    const std::pair<const char*, StripFileType> types[] = {
        {"jpeg", StripFileType::Jpeg}, {"png", StripFileType::Png}, {"bmp", StripFileType::Bmp},
        {"pdf", StripFileType::Pdf}, {"lossless pdf", StripFileType::PdfLossless}};
    // Three rows for each type and kind of temporary file make 30, and the loop below adds 10 more
    // for the other errors.
    for (const auto& [name, type] : types) {
        for (const bool named : {false, true}) {
            const QByteArray route = named ? " named" : " unnamed";
            QTest::newRow((QByteArray(name) + route + " full at once, new file").constData())
                << type << named << false << 0 << 0.0 << ENOSPC << full;
            QTest::newRow((QByteArray(name) + route + " full in the middle of the rows, replacing").constData())
                << type << named << true << 0 << 0.5 << ENOSPC << full;
            // Nearly all of the file is written by then, so this catches an error that comes only
            // with the last write or flush and could be mistaken for a finished save.
            QTest::newRow((QByteArray(name) + route + " full at the last bytes, replacing").constData())
                << type << named << true << 0 << 0.999 << ENOSPC << full;
        }
    }
    for (const bool named : {false, true}) {
        const QByteArray route = named ? "named" : "unnamed";
        QTest::newRow((route + " open: permission denied").constData())
            << StripFileType::Png << named << true << EACCES << 0.0 << 0
            << "Permission denied: strip.out cannot be written in the folder";
        QTest::newRow((route + " open: read-only disk").constData())
            << StripFileType::Png << named << true << EROFS << 0.0 << 0 << "is on a read-only disk.";
        // ENOSPC from the open has to give the same message as from a write, although no byte was
        // written.
        QTest::newRow((route + " open: no room for a new file").constData())
            << StripFileType::Png << named << false << ENOSPC << 0.0 << 0 << full;
        // EDQUOT also means that there is no room, but it has a sentence of its own, apart from
        // the full disk.
        QTest::newRow((route + " write: quota").constData())
            << StripFileType::Bmp << named << true << 0 << 0.3 << EDQUOT << "The disk quota is used up";
        // EIO has no special sentence, so the system's own text for the error is expected after
        // the general one.
        QTest::newRow((route + " write: input/output error").constData())
            << StripFileType::Jpeg << named << true << 0 << 0.3 << EIO
            << "strip.out could not be saved: Input/output error.";
    }
}

void TestSaveStrip::injectedFailuresLeaveTheFolderAsItWas()
{
    QFETCH(StripFileType, type);
    QFETCH(bool, namedTemporary);
    QFETCH(bool, replace);
    QFETCH(int, openError);
    QFETCH(double, writtenBefore);
    QFETCH(int, writeError);
    QFETCH(QString, error);
    // Big enough for every encoder to write many times before and after the failure.
    const QImage strip = TestStrip(1000, 700, 256);
    const QString target = path(QStringLiteral("strip.out"));
    if (replace)
        QVERIFY(WriteFileBytes(target, Encode(TestStrip(30, 20), type)));
    const FolderState before = StateOf(dir_->path(), target);

    // The limit is the fraction of the real encoded size, rounded down: 0.5 of 1001 bytes is 500.
    // As the fractions in the table are below 1, the limit is less than the whole file and a
    // complete save cannot slip through.
    FileWriteHooks hooks = openError != 0
                               ? FailOpen(openError)
                               : FailWritesAfter(qint64(Encode(strip, type).size() * writtenBefore), writeError);
    // Set after the choice above, because that assigns the whole hooks object.
    hooks.namedTemporary = namedTemporary;
    const SaveResult result = SaveStripImageWith(strip, target, type, {}, hooks);
    QVERIFY2(ErrorOf(result).contains(error), qPrintable(ErrorOf(result)));
    const FolderState after = StateOf(dir_->path(), target);
    // For a new file this also means that no target was created: the name would appear in the
    // entries and the hash would no longer be empty.
    QCOMPARE(after.entries, before.entries);
    QCOMPARE(after.targetHash, before.targetHash);
}

void TestSaveStrip::shortWritesAreCompleted()
{
    // A write call may take fewer bytes than offered without failing; the rest follows.
    FileWriteHooks hooks;
    // The count returned is what really went through, at most 1000, so the writer has to go on
    // from there. Dropping the rest or starting over would give different bytes.
    hooks.write = [](int fd, const void* data, size_t size) { return ::write(fd, data, std::min<size_t>(size, 1000)); };
    const QImage strip = TestStrip(300, 200, 256);
    const QString target = path(QStringLiteral("slow.png"));
    const SaveResult result = SaveStripImageWith(strip, target, StripFileType::Png, {}, hooks);
    QVERIFY2(result.ok(), qPrintable(ErrorOf(result)));
    QCOMPARE(FileBytes(target), Encode(strip, StripFileType::Png));
}

void TestSaveStrip::encoderErrorIsTheReason_data()
{
    QTest::addColumn<bool>("namedTemporary");
    QTest::newRow("unnamed temporary") << false;
    QTest::newRow("named temporary") << true;
}

void TestSaveStrip::encoderErrorIsTheReason()
{
    QFETCH(bool, namedTemporary);
    const QString target = path(QStringLiteral("strip.jpg"));
    QVERIFY(WriteFileBytes(target, "the old picture"));
    const FolderState before = StateOf(dir_->path(), target);

    // An encoder that gives up in the middle of its rows, after writing half of them.
    FileWriteHooks hooks;
    hooks.namedTemporary = namedTemporary;
    // Calls the writing step directly with a function in the encoder's place, so the failure comes
    // at a known point and no picture is needed.
    const SaveResult result = WriteFileAtomically(
        target,
        [](QIODevice& out) {
            out.write(QByteArray(300000, 'h'));
            return EncodeResult(Failure::Of(FailureKind::EncoderFailed, ImageFormat::Jpeg).said(QStringLiteral("Bogus marker length")));
        },
        hooks);
    // Compared in full, so the encoder's own text has to reach the user without being replaced by
    // a file error.
    QCOMPARE(ErrorOf(result), QStringLiteral("The JPEG encoder failed: Bogus marker length"));
    const FolderState after = StateOf(dir_->path(), target);
    QCOMPARE(after.entries, before.entries);
    QCOMPARE(after.targetHash, before.targetHash);
}

// Cancel while the encoder runs: the stop is set from the encoder's own progress once it is past
// half of its work (for WebP that is inside libwebp's encoding, after the last row came in, where
// its progress hook is the only place that looks), as the window's Cancel button sets it from
// another thread. The encoder gives up there (its progress never reaches the end), the save fails
// as stopped, the old file keeps its bytes and no temporary file stays.
void TestSaveStrip::stoppedWhileEncoding_data()
{
    QTest::addColumn<StripFileType>("type");
    QTest::addColumn<bool>("namedTemporary");
    QTest::newRow("jpeg") << StripFileType::Jpeg << false;
    QTest::newRow("png") << StripFileType::Png << true;
    QTest::newRow("bmp") << StripFileType::Bmp << false;
    QTest::newRow("webp lossy") << StripFileType::Webp << false;
    QTest::newRow("webp lossless") << StripFileType::WebpLossless << true;
    QTest::newRow("pdf") << StripFileType::Pdf << false;
    QTest::newRow("pdf lossless") << StripFileType::PdfLossless << true;
}

void TestSaveStrip::stoppedWhileEncoding()
{
    QFETCH(StripFileType, type);
    QFETCH(bool, namedTemporary);
    // Several batches of rows (RowsPerBatch: 218 rows of this width), so the stop comes between two.
    const QImage strip = TestStrip(1200, 1000);
    const QString target = path(QStringLiteral("strip.out"));
    // These bytes are no picture of any type, which does not matter, as only their hash is
    // compared.
    QVERIFY(WriteFileBytes(target, "the old picture"));
    const FolderState before = StateOf(dir_->path(), target);

    StopFlag stop{false};
    int reports = 0;
    int lastRows = 0;
    int rowsAtStop = 0;
    EncodeOptions options;
    // The options hold a pointer, so the flag has to outlive the save, and clearing it later also
    // applies to the second save.
    options.stop = &stop;
    options.progress = [&](int rows, int total) {
        ++reports;
        lastRows = rows;
        // With 1000 rows reported in batches of 218, the reports are 218, 436 and 654, and the
        // stop is set at 654, the first past 500. The last report is left out because a stop set
        // at the end would prove nothing. Once the flag is set, rowsAtStop keeps its value.
        if (!stop.load() && rows > total / 2 && rows < total) {
            stop.store(true);
            rowsAtStop = rows;
        }
    };
    FileWriteHooks hooks;
    hooks.namedTemporary = namedTemporary;
    const SaveResult result = SaveStripImageWith(strip, target, type, options, hooks);
    QCOMPARE(ErrorOf(result), FailureSentence(StoppedReason()));
    QVERIFY2(rowsAtStop > 0, "the encoder reported no progress past half of its work");
    // An encoder that noticed the stop only after finishing would have reported all the rows, even
    // if the save then failed with the right message.
    QVERIFY2(lastRows < strip.height(),
             qPrintable(QStringLiteral("the encoder ran to its end (%1 reports, stop set at %2 of %3 rows)")
                            .arg(reports)
                            .arg(rowsAtStop)
                            .arg(strip.height())));
    const FolderState after = StateOf(dir_->path(), target);
    QCOMPARE(after.entries, before.entries);
    QCOMPARE(after.targetHash, before.targetHash);

    // Not stopped, the same save writes the file.
    stop.store(false);
    // The flag is false again, so the old callback would set it a second time and stop this save
    // too.
    options.progress = {};
    QVERIFY(SaveStripImageWith(strip, target, type, options, hooks).ok());
    QCOMPARE(FileBytes(target), Encode(strip, type));
}

void TestSaveStrip::readOnlyFolder()
{
    // Root ignores folder permissions, so as root the save runs in a child that drops to "nobody".
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0755) == 0);
    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("locked")));
    const QString target = folder + QStringLiteral("/strip.png");
    QVERIFY(WriteFileBytes(target, "the old picture"));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0666) == 0);  // the file is writable,
    // Putting a new file in place of the old one needs write permission on the folder, so the save
    // must fail here although the old file itself could be written.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);  // its folder is not
    const FolderState before = StateOf(folder, target);

    // The child's memory is its own, so the error text comes back through a pipe.
    int pipeEnds[2];
    QVERIFY(::pipe(pipeEnds) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child leaves through _exit on each path. A normal return would run the rest of the tests
    // a second time and delete the temporary folder under the parent.
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The groups go first and the user last, because a process that has given up root may no
        // longer change its groups. When not started as root, the first condition is false and
        // nothing is dropped.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0
                                 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(2);
        const QByteArray error = ErrorOf(SaveStripImage(TestStrip(20, 10), target, StripFileType::Png)).toUtf8();
        const bool sent = ::write(pipeEnds[1], error.constData(), size_t(error.size())) == error.size();
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    QByteArray error;
    char buffer[512];
    // Reads until the end of the pipe, which comes only when no write end is open, so the parent
    // closes its own first. Reading before waitpid also means that the child cannot hang on a full
    // pipe.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, got);
    ::close(pipeEnds[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    // Exit code 2 means that the privileges could not be dropped, and 3 that the message was not
    // sent whole. The folder is writable again by now, so it can be deleted even if a check below
    // returns early.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        QSKIP("cannot drop root's privileges here");
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY2(error.startsWith("Permission denied: strip.png cannot be written in the folder"), error.constData());
    const FolderState after = StateOf(folder, target);
    QCOMPARE(after.entries, before.entries);
    QCOMPARE(after.targetHash, before.targetHash);
}

void TestSaveStrip::fullAndReadOnlyDisk()
{
    const QString folder = path(QStringLiteral("disk"));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("disk")));
    // Declared after the folder is made and destroyed when the test returns, so the mount is gone
    // before the temporary folder is deleted.
    SmallTmpfs disk(folder, 64);
    if (!disk.mounted())
        QSKIP("cannot mount a small tmpfs here (needs root)");
    const QString target = folder + QStringLiteral("/strip.png");
    QVERIFY(WriteFileBytes(target, Encode(TestStrip(30, 20), StripFileType::Png)));
    const FolderState before = StateOf(folder, target);

    // About 1.2 MB of noise does not fit in 64 KiB.
    const QImage strip = TestStrip(600, 500, 256);
    // The second round starts from the state the first one left, so room not given back by a
    // failed save would also show up in the comparison.
    for (const bool named : {false, true}) {
        FileWriteHooks hooks;
        hooks.namedTemporary = named;
        const SaveResult result = SaveStripImageWith(strip, target, StripFileType::Png, {}, hooks);
        QVERIFY2(ErrorOf(result).startsWith(QLatin1String("The disk is full: ")), qPrintable(ErrorOf(result)));
        const FolderState after = StateOf(folder, target);
        QCOMPARE(after.entries, before.entries);
        QCOMPARE(after.targetHash, before.targetHash);
    }

    // A read-only disk refuses root as well, unlike folder permissions, so no child process is
    // needed here.
    QVERIFY(disk.makeReadOnly());
    const SaveResult result = SaveStripImage(TestStrip(5, 5), target, StripFileType::Png);
    QVERIFY2(ErrorOf(result).endsWith(QLatin1String("/disk is on a read-only disk.")), qPrintable(ErrorOf(result)));
    QCOMPARE(StateOf(folder, target).targetHash, before.targetHash);
}

void TestSaveStrip::killedSaveLeavesTheOldOrTheNewFile()
{
    const QImage oldStrip = TestStrip(40, 30, 256);
    const QImage newStrip = TestStrip(1400, 1000, 256);
    const QByteArray oldBytes = Encode(oldStrip, StripFileType::Png);
    QElapsedTimer timer;
    timer.start();
    const QByteArray newBytes = Encode(newStrip, StripFileType::Png);
    // The encoding time stands for the time of the whole save. The minimum of 10 ms keeps the kill
    // times apart when the encoding is very quick.
    const qint64 saveMs = std::max<qint64>(timer.elapsed(), 10);
    const QString target = path(QStringLiteral("strip.png"));

    // Kills from before the save starts to after it ends, spread over the encoding and the commit.
    int endedOld = 0;
    int endedNew = 0;
    // The factors are multiples of the measured time: at 200 ms, 0.5 kills after 100 ms and 1.5
    // after 300 ms. They lie closer together around 1.0, where the new file is expected to take
    // the old one's place.
    for (const double when : {0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 0.95, 1.0, 1.05, 1.2, 1.5}) {
        // An earlier round may have left the new file, so each one starts again from the old.
        QVERIFY(WriteFileBytes(target, oldBytes));
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0)
            ::_exit(SaveStripImage(newStrip, target, StripFileType::Png).ok() ? 0 : 1);
        ::usleep(useconds_t(when * double(saveMs) * 1000));
        ::kill(child, SIGKILL);
        // A child that ended before the kill stays a zombie until waitpid, so its process number
        // cannot have passed to another process and the signal hits nothing else.
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // Both a killed child and one that finished in time are fine. Exit code 1 is a save that
        // failed by itself, which no kill explains.
        QVERIFY(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

        const QByteArray found = FileBytes(target);
        QVERIFY2(found == oldBytes || found == newBytes,
                 qPrintable(QStringLiteral("killed at %1 ms: %2 bytes, neither file")
                                .arg(when * double(saveMs))
                                .arg(found.size())));
        (found == oldBytes ? endedOld : endedNew)++;
        // SIGKILL leaves the child no chance to clean up, so after a kill in the middle of a save
        // this holds only if the unfinished file had no name in the folder.
        QCOMPARE(FolderEntries(dir_->path()), QStringList{"strip.png"});
    }
    // The counts are only printed, since they depend on the speed of the machine. If all came out
    // on one side, the kill times would have missed the change from old to new.
    qInfo("saving took about %lld ms; %d kills left the old file, %d the new one", saveMs, endedOld, endedNew);
}

void TestSaveStrip::awkwardNamesSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("spaces") << QStringLiteral("my strip  2024.png");
    QTest::newRow("quotes") << QStringLiteral("it's a \"strip\".png");
    QTest::newRow("newline") << QStringLiteral("two\nlines.png");
    QTest::newRow("leading dash") << QStringLiteral("-rf.png");
    QTest::newRow("non-ASCII letters") << QStringLiteral("Été à Zürich – Ωμέγα 日本.png");
    // 246 letters and ".png" make 250 bytes, close to the usual limit of 255 for a name on Linux.
    // A temporary name made by adding more than 5 bytes to the target's would not fit.
    QTest::newRow("250 characters") << QString(246, QLatin1Char('n')) + QStringLiteral(".png");
}

void TestSaveStrip::awkwardNamesSave()
{
    QFETCH(QString, name);
    const QImage strip = TestStrip(10, 6);
    // The folder stays the same for both rounds, so the first creates the file and the second
    // replaces it.
    for (const bool named : {false, true}) {
        FileWriteHooks hooks;
        hooks.namedTemporary = named;
        const SaveResult result = SaveStripImageWith(strip, path(name), StripFileType::Png, {}, hooks);
        QVERIFY2(result.ok(), qPrintable(ErrorOf(result)));
        QCOMPARE(FileBytes(path(name)), Encode(strip, StripFileType::Png));
        // The name has to come back exactly as given, with nothing escaped, shortened or changed
        // in its encoding.
        QCOMPARE(FolderEntries(dir_->path()), QStringList{name});
    }
}

void TestSaveStrip::linkTargetReplacesTheFileItPointsTo()
{
    const QString real = path(QStringLiteral("real.bmp"));
    const QString link = path(QStringLiteral("link.bmp"));
    QVERIFY(WriteFileBytes(real, "old"));
    QVERIFY(QFile::link(real, link));
    const QImage strip = TestStrip(3, 3);
    QVERIFY(SaveStripImage(strip, link, StripFileType::Bmp).ok());
    // Renaming the new file over the link's own path would turn the link into a plain file and
    // leave real.bmp old. The save has to follow the link first and replace the file behind it.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(FileBytes(real), Encode(strip, StripFileType::Bmp));
}

// Starts the tests without a GUI application, so they run on machines with no display. The moc
// file is included because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestSaveStrip)
#include "test_save_strip.moc"
