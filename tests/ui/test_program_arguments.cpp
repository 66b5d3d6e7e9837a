// pictanza's command line by table: the picture for zone 1, --help, --version and usage errors.
#include "shell/program_arguments.h"

#include <QTest>

// Runs ParseProgramArguments over a table of argument lists and flattens the result into one
// string, which is compared with the expected one. parse_data() fills the table, and Qt Test then
// calls parse() once per row. The string shows just the first of error, help, version and picture
// that is set, so a row can't tell whether a later one was set too. Nothing here needs a window,
// hence the guiless main.
class TestProgramArguments : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("result");  // "help", "version", "error: ...", "no picture" or "picture [file]"

        QTest::newRow("nothing") << QStringList{} << "no picture";
        // A first -- just ends the options and is no picture itself, unlike the second one in
        // "second -- is a picture".
        QTest::newRow("only --") << QStringList{"--"} << "no picture";
        QTest::newRow("one picture") << QStringList{"a.jpg"} << "picture [a.jpg]";
        QTest::newRow("only the first picture counts") << QStringList{"a.jpg", "b.png"} << "picture [a.jpg]";
        // An empty first word is the picture (it loads nothing), not a reason to take the second.
        QTest::newRow("empty first word") << QStringList{"", "b.png"} << "picture []";
        QTest::newRow("lone dash is a file") << QStringList{"-"} << "picture [-]";
        QTest::newRow("dash file after --") << QStringList{"--", "-x.jpg"} << "picture [-x.jpg]";
        // After -- nothing is read as an option: --help becomes the picture, and --version is a
        // second word and ignored.
        QTest::newRow("options after --") << QStringList{"--", "--help", "--version"} << "picture [--help]";
        QTest::newRow("second -- is a picture") << QStringList{"--", "--"} << "picture [--]";
        QTest::newRow("quoted name kept for StartUp") << QStringList{"\"a b.jpg\""} << "picture [\"a b.jpg\"]";
        QTest::newRow("help") << QStringList{"--help"} << "help";
        // Words after the picture are still checked for options, so -h wins over a.jpg.
        QTest::newRow("short help after a picture") << QStringList{"a.jpg", "-h"} << "help";
        QTest::newRow("version") << QStringList{"--version"} << "version";
        QTest::newRow("first of help and version wins") << QStringList{"--version", "--help"} << "version";
        QTest::newRow("unknown short option") << QStringList{"-x"} << "error: unknown option '-x'";
        QTest::newRow("unknown long option") << QStringList{"--bogus", "a.jpg"} << "error: unknown option '--bogus'";
        QTest::newRow("dash file without --") << QStringList{"-x.jpg"} << "error: unknown option '-x.jpg'";
        QTest::newRow("Qt's own option") << QStringList{"-platform", "xcb"} << "error: unknown option '-platform'";
        QTest::newRow("unknown option after a picture") << QStringList{"a.jpg", "-v"} << "error: unknown option '-v'";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, result);
        const ProgramArguments p = ParseProgramArguments(arguments);
        QString described;
        // An empty picture name is still a picture and gives "picture []"; "no picture" needs the
        // optional itself to be unset.
        if (!p.ok())
            described = QStringLiteral("error: ") + p.error;
        else if (p.help)
            described = QStringLiteral("help");
        else if (p.version)
            described = QStringLiteral("version");
        else if (!p.picture)
            described = QStringLiteral("no picture");
        else
            described = QStringLiteral("picture [%1]").arg(*p.picture);
        QCOMPARE(described, result);
    }
};

QTEST_GUILESS_MAIN(TestProgramArguments)
#include "test_program_arguments.moc"
