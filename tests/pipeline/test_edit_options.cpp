// The edits in the tool and in projects: --rotate, --flip and --crop for the next picture, in any
// order; bad values are usage errors and a crop outside its picture an error, with no file written;
// a hand-written project with edits gives the very strip the same options give; the project keeps
// edits only where there are some, reads them back, and refuses damaged ones.
#include "pictanza-strip/strip_arguments.h"
#include "pipeline/project_file.h"
#include "support/failure_text.h"
#include "support/file_bytes.h"
#include "support/picture_files.h"
#include "support/strip_tool_run.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Takes the edits along three routes: ParseStripArguments called directly, where the parsed
// pictures can be compared; RunStripTool, where the exit code, the messages and the files left
// behind are what counts; and the project functions, from JSON text to zones and back. The two
// pictures are written into a temporary folder before the tests and read by those that run the
// tool, so a test must not change them. Output files lie in the same folder under a name no other
// test uses, because a left-over file would upset the checks that none was written.
Q_DECLARE_METATYPE(PictureEdits)

namespace {

// A null QRect stands for no crop, so Edits(90) is a rotation and nothing else.
PictureEdits Edits(int rotation, PictureFlip flip = PictureFlip::None, QRect crop = QRect())
{
    return {rotation, flip, crop};
}

// Cuts at spaces and knows no quotes, so a value with a space in it cannot be given here. Paths
// inside the temporary folder, which may contain spaces, are therefore joined to the list as items
// of their own.
QStringList Words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

class TestEditOptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        a_ = WritePicture(dir_.path(), QStringLiteral("a.png"), PhotoLikePicture(QSize(60, 40), 1));
        b_ = WritePicture(dir_.path(), QStringLiteral("b.png"), PhotoLikePicture(QSize(50, 30), 2));
    }

    // Each option waits for the next picture; typed in any order, they are one set of edits.
    void optionsApplyToTheNextPicture_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<PictureEdits>("first");
        QTest::addColumn<PictureEdits>("second");
        QTest::newRow("none") << Words("-o s.png a.png b.png") << PictureEdits() << PictureEdits();
        QTest::newRow("rotate the second") << Words("-o s.png a.png --rotate 90 b.png") << PictureEdits() << Edits(90);
        // The parser has no picture to measure a crop against, so this large one passes here; the
        // bounds are checked when the tool runs.
        QTest::newRow("crop before rotate") << Words("--crop 0,100,1200,800 --rotate 270 a.png b.png -o s.png")
                                            << Edits(270, PictureFlip::None, QRect(0, 100, 1200, 800)) << PictureEdits();
        QTest::newRow("all three, both") << Words("--flip v a.png --rotate 180 --flip h --crop 1,2,3,4 b.png -o s.png")
                                         << Edits(0, PictureFlip::Vertical) << Edits(180, PictureFlip::Horizontal, QRect(1, 2, 3, 4));
        // The second --rotate replaces the first instead of adding to it: 90 then 0 ends at 0,
        // which equals no edits at all.
        QTest::newRow("the last one given wins") << Words("--rotate 90 --rotate 0 a.png -o s.png b.png") << PictureEdits()
                                                 << PictureEdits();
        QTest::newRow("with a caption") << Words("--caption Hi --flip h a.png -o s.png b.png") << Edits(0, PictureFlip::Horizontal)
                                        << PictureEdits();
    }
    void optionsApplyToTheNextPicture()
    {
        QFETCH(QStringList, arguments);
        QFETCH(PictureEdits, first);
        QFETCH(PictureEdits, second);
        const ParsedStripArguments parsed = ParseStripArguments(arguments);
        QVERIFY2(parsed.ok(), qPrintable(parsed.error + ErrorOf(parsed.failure)));
        QCOMPARE(parsed.command.pictures.size(), size_t(2));
        QCOMPARE(parsed.command.pictures[0].edits, first);
        QCOMPARE(parsed.command.pictures[1].edits, second);
    }

    // Exit 2 and no file, with a message saying what to give.
    void badValuesAreUsageErrors_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("rotate 45") << Words("--rotate 45") << QStringLiteral("bad rotation '45': give 0, 90, 180 or 270");
        // A value may begin with a dash: -90 is taken as the value of --rotate and refused as
        // such, not read as another option.
        QTest::newRow("rotate -90") << Words("--rotate -90") << QStringLiteral("bad rotation '-90'");
        // An integer conversion such as QString::toInt would accept +90, so the spelling is
        // checked too.
        QTest::newRow("rotate +90") << Words("--rotate +90") << QStringLiteral("bad rotation '+90'");
        QTest::newRow("rotate word") << Words("--rotate right") << QStringLiteral("bad rotation 'right'");
        QTest::newRow("flip x") << Words("--flip x") << QStringLiteral("bad flip 'x': give h");
        QTest::newRow("flip H") << Words("--flip H") << QStringLiteral("bad flip 'H'");
        QTest::newRow("crop of three") << Words("--crop 1,2,3") << QStringLiteral("bad crop '1,2,3': give X,Y,WIDTH,HEIGHT");
        QTest::newRow("crop without width") << Words("--crop 0,0,0,4") << QStringLiteral("bad crop '0,0,0,4'");
        QTest::newRow("crop left of the picture") << Words("--crop -1,0,4,4") << QStringLiteral("bad crop '-1,0,4,4'");
        QTest::newRow("crop of fractions") << Words("--crop 0,0,2.5,4") << QStringLiteral("bad crop '0,0,2.5,4'");
        QTest::newRow("no value") << Words("--crop") << QStringLiteral("--crop needs a value");
    }
    void badValuesAreUsageErrors()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const QString out = dir_.filePath(QStringLiteral("usage.png"));
        QStringList arguments = QStringList{QStringLiteral("-o"), out, a_} + options;
        // b_ gives the options a picture to wait for, so that the bad value is the one mistake in
        // the command. A lone --crop must stay last: followed by b_ it would take the path as its
        // value and be refused for another reason.
        if (options.size() > 1)
            arguments << b_;
        const StripToolRun run = RunStripTool(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(out));
    }

    void editsWithoutAPictureAfterThem()
    {
        const QString out = dir_.filePath(QStringLiteral("trailing.png"));
        const StripToolRun run = RunStripTool({QStringLiteral("-o"), out, a_, QStringLiteral("--rotate"), QStringLiteral("90")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("--rotate has no picture after it")), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(out));
    }

    // A crop outside the picture as rotated: exit 1, the picture, the crop and the size named.
    void cropOutsideItsPictureIsAnError()
    {
        const QString out = dir_.filePath(QStringLiteral("outside.png"));
        // Turned by 90, the 50 x 30 picture is 30 wide and 50 high. The crop spans columns 0 to
        // 40, past the 30, while its rows 10 to 40 fit. The size in the message shows that the
        // crop is measured after the turn.
        const StripToolRun run = RunStripTool({QStringLiteral("-o"), out, a_, QStringLiteral("--rotate"), QStringLiteral("90"),
                                               QStringLiteral("--crop"), QStringLiteral("0,10,40,30"), b_});
        // 1 and not 2: the command is well formed, and the fault shows once the picture's size is
        // known.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("cannot read '%1': the crop 0,10,40,30 reaches outside the picture, "
                                                 "which is 30 x 50").arg(b_)),
                 qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(out));
    }

    // A project written by hand with edits draws the strip the options draw, byte for byte.
    void projectEditsDrawWhatTheOptionsDraw()
    {
        const QString project = dir_.filePath(QStringLiteral("edited.pictanza"));
        // The file names are relative and are found beside the project, in the folder that also
        // holds a_ and b_. The second crop touches the far edges exactly: b_ turned by 270 is 30 x
        // 50, and 0 + 30 = 30 and 10 + 40 = 50, so it still fits.
        QVERIFY(WriteFileBytes(project, R"({"format": "pictanza-project", "version": 1,
            "settings": {"margin": 6, "frames": true, "sameSize": true, "background": "#204060"},
            "zones": [{"zone": 1, "file": "a.png", "crop": [5, 4, 30, 20], "flip": "v"},
                      {"zone": 2, "file": "b.png", "rotate": 270, "flip": "h", "crop": [0, 10, 30, 40]}]})"));
        const QString fromProject = dir_.filePath(QStringLiteral("project.png"));
        const StripToolRun projectRun = RunStripTool({QStringLiteral("--project"), project, QStringLiteral("-o"), fromProject});
        QVERIFY2(projectRun.exitCode == 0, qPrintable(projectRun.err));
        const QString fromOptions = dir_.filePath(QStringLiteral("options.png"));
        // The same settings and edits as in the project, with the edits in another order to show
        // that neither form depends on it.
        const StripToolRun optionsRun =
            RunStripTool(Words("--margin 6 --frames --same-size --background #204060 --flip v --crop 5,4,30,20")
                         + QStringList{a_} + Words("--crop 0,10,30,40 --flip h --rotate 270") + QStringList{b_}
                         + QStringList{QStringLiteral("-o"), fromOptions});
        QVERIFY2(optionsRun.exitCode == 0, qPrintable(optionsRun.err));
        // The two strips are saved under different names, so this holds as long as the printed
        // text does not name the file.
        QCOMPARE(optionsRun.out, projectRun.out);
        // Two empty results would compare equal, so the file must hold something first.
        QVERIFY(!FileBytes(fromProject).isEmpty());
        QCOMPARE(FileBytes(fromProject), FileBytes(fromOptions));
        // And the edits are there: without them the strip is another.
        const QString plain = dir_.filePath(QStringLiteral("plain.png"));
        QCOMPARE(RunStripTool(Words("--margin 6 --frames --same-size --background #204060") + QStringList{a_, b_, QStringLiteral("-o"), plain}).exitCode, 0);
        QVERIFY(FileBytes(plain) != FileBytes(fromOptions));
    }

    // Written only where there are edits, read back as written; an older project has none.
    void projectsKeepTheEdits()
    {
        const QString path = dir_.filePath(QStringLiteral("kept.pictanza"));
        StripProject project;
        project.zones.push_back({1, a_, QStringLiteral("plain"), {}, {}});
        project.zones.push_back({2, b_, {}, {}, Edits(90, PictureFlip::Vertical, QRect(1, 2, 3, 4))});
        project.zones.push_back({3, b_, {}, {}, Edits(0, PictureFlip::Horizontal)});
        const QByteArray json = ProjectJson(project, path);
        // Zone 2 is turned and cropped, and zones 2 and 3 are flipped, hence 1, 2 and 1. Zone 3's
        // rotation of 0 must not be written, or the first count would be 2.
        QCOMPARE(json.count("\"rotate\""), 1);
        QCOMPARE(json.count("\"flip\""), 2);
        QCOMPARE(json.count("\"crop\""), 1);
        const ProjectReadResult read = ParseProjectJson(json, path);
        QVERIFY2(read.ok(), qPrintable(ErrorOf(read)));
        QCOMPARE(read->zones.size(), size_t(3));
        for (size_t i = 0; i < 3; ++i)
            QCOMPARE(read->zones[i].edits, project.zones[i].edits);
        // The version is 1 with or without edits, so missing keys have to read as no edits and not
        // as damage.
        const ProjectReadResult older = ParseProjectJson(
            R"({"format": "pictanza-project", "version": 1, "zones": [{"zone": 1, "file": "a.png"}]})", path);
        QVERIFY(older.ok());
        QVERIFY(older->zones[0].edits.isEmpty());
    }

    void damagedEditsRefuseTheProject_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("message");
        QTest::newRow("rotate 45") << QByteArray(R"("rotate": 45)") << QStringLiteral("zone 1's \"rotate\" is not 0, 90, 180 or 270");
        QTest::newRow("rotate as text") << QByteArray(R"("rotate": "90")") << QStringLiteral("\"rotate\" is not");
        QTest::newRow("rotate 90.5") << QByteArray(R"("rotate": 90.5)") << QStringLiteral("\"rotate\" is not");
        QTest::newRow("flip x") << QByteArray(R"("flip": "x")") << QStringLiteral("zone 1's \"flip\" is not \"h\" or \"v\"");
        QTest::newRow("flip true") << QByteArray(R"("flip": true)") << QStringLiteral("\"flip\" is not");
        QTest::newRow("crop of three") << QByteArray(R"("crop": [1, 2, 3])") << QStringLiteral("zone 1's \"crop\" is not [x, y, width, height]");
        QTest::newRow("crop without height") << QByteArray(R"("crop": [1, 2, 3, 0])") << QStringLiteral("\"crop\" is not");
        QTest::newRow("crop negative") << QByteArray(R"("crop": [-1, 2, 3, 4])") << QStringLiteral("\"crop\" is not");
        // 1e12 is a whole number but beyond a 32-bit int, so it has to be refused and not narrowed
        // to some other width.
        QTest::newRow("crop huge") << QByteArray(R"("crop": [0, 0, 1e12, 4])") << QStringLiteral("\"crop\" is not");
        QTest::newRow("crop as text") << QByteArray(R"("crop": "0,0,3,4")") << QStringLiteral("\"crop\" is not");
    }
    void damagedEditsRefuseTheProject()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, message);
        const QString path = dir_.filePath(QStringLiteral("damaged.pictanza"));
        // The literal ends after a comma and the last piece closes the zone, the list and the
        // project, so the first row ends in "file": "a.png", "rotate": 45}]}. The rest is valid,
        // which leaves the edit as the cause of the refusal.
        QVERIFY(WriteFileBytes(path, R"({"format": "pictanza-project", "version": 1, "zones": [{"zone": 1, "file": "a.png", )"
                                         + zone + "}]}"));
        const ProjectReadResult read = ReadProjectFile(path);
        QVERIFY(!read.ok());
        const QString error = ErrorOf(read);
        QVERIFY2(error.startsWith(QStringLiteral("This is not a Pictanza project, or it is damaged")), qPrintable(error));
        QVERIFY2(error.contains(message), qPrintable(error));
        const QString out = dir_.filePath(QStringLiteral("damaged.png"));
        // The reader is asked first because it gives the message to compare; the tool then has to
        // turn the same file into exit code 1, without a strip.
        const StripToolRun run = RunStripTool({QStringLiteral("--project"), path, QStringLiteral("-o"), out});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFileInfo::exists(out));
    }

private:
    QTemporaryDir dir_;
    QString a_;
    QString b_;
};

QTEST_MAIN(TestEditOptions)
#include "test_edit_options.moc"
