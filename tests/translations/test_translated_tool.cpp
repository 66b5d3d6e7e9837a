// pictanza-strip in the user's language, as the locale variables choose it: the catalogue is
// found (it is embedded), the right one wins, Qt's own texts come with it, and the C or an English
// locale keeps the source texts exactly.
#include "sentences/failure_sentence.h"
#include "pictanza-strip/strip_arguments.h"
#include "support/strip_tool_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Only the variables QLocale reads, set as given: whatever the machine running the tests has.
QProcessEnvironment LocaleEnvironment(const QString& variables)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QLatin1String(name));
    for (const QString& pair : variables.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

const char kFrenchHelp[] = "Assemble des images en une seule bande";
const char kGermanHelp[] = "Fügt Bilder zu einem einzigen Streifen zusammen";
const char kEnglishHelp[] = "Joins pictures into one strip image";

}  // namespace

class TestTranslatedTool : public QObject {
    Q_OBJECT

private slots:
    void helpFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("variables");
        QTest::addColumn<QString>("expected");
        QTest::newRow("LANGUAGE over LANG=C") << "LANGUAGE=fr LANG=C" << kFrenchHelp;
        QTest::newRow("LANGUAGE de") << "LANGUAGE=de LANG=C" << kGermanHelp;
        QTest::newRow("LANG alone") << "LANG=fr_FR.UTF-8" << kFrenchHelp;
        QTest::newRow("LC_ALL over LANG") << "LC_ALL=de_DE.UTF-8 LANG=C" << kGermanHelp;
        QTest::newRow("LC_MESSAGES over LANG") << "LC_MESSAGES=de_DE.UTF-8 LANG=fr_FR.UTF-8" << kGermanHelp;
        QTest::newRow("a region of the language") << "LANG=fr_CA.UTF-8" << kFrenchHelp;
        QTest::newRow("first language without a catalogue") << "LANGUAGE=es:de LANG=C" << kGermanHelp;
        QTest::newRow("English before French") << "LANGUAGE=en_GB:fr LANG=C" << kEnglishHelp;
        QTest::newRow("English locale") << "LANG=en_US.UTF-8" << kEnglishHelp;
        QTest::newRow("C") << "LANG=C" << kEnglishHelp;
        QTest::newRow("nothing set") << "" << kEnglishHelp;
    }

    void helpFollowsTheLocale()
    {
        QFETCH(QString, variables);
        QFETCH(QString, expected);
        const StripToolRun run = RunStripTool({QStringLiteral("--help")}, {}, LocaleEnvironment(variables));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(expected), qPrintable(run.out.left(300)));
    }

    // The source texts stand byte for byte where no catalogue applies.
    void sourceTextsUnchangedInEnglish()
    {
        for (const QString& variables : {QStringLiteral("LANG=C"), QStringLiteral("LANG=en_US.UTF-8")}) {
            const StripToolRun run = RunStripTool({QStringLiteral("--help")}, {}, LocaleEnvironment(variables));
            QCOMPARE(run.out, StripHelpText());
            const StripToolRun bad = RunStripTool({QStringLiteral("--margin")}, {}, LocaleEnvironment(variables));
            QCOMPARE(bad.exitCode, 2);
            QCOMPARE(bad.err, QStringLiteral("pictanza-strip: --margin needs a value\n") + StripUsageText());
        }
    }

    // A failure sentence inside the tool's own message, both translated, in both ways the tool
    // runs: with a QCoreApplication, and with the QGuiApplication that captions need, which takes
    // its place after the catalogues were first installed.
    void failureSentencesTranslated_data()
    {
        QTest::addColumn<QString>("variables");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        const QStringList plain;
        const QStringList captions{QStringLiteral("--caption"), QStringLiteral("x")};
        QTest::newRow("fr") << "LANGUAGE=fr LANG=C" << plain
                            << QStringLiteral("pictanza-strip: impossible de lire « missing.jpg » : Le fichier n'existe pas\n");
        QTest::newRow("fr, captions") << "LANGUAGE=fr LANG=C" << captions
                                      << QStringLiteral("pictanza-strip: impossible de lire « missing.jpg » : Le fichier n'existe pas\n");
        QTest::newRow("de, captions") << "LANGUAGE=de LANG=C" << captions
                                      << QStringLiteral("pictanza-strip: „missing.jpg“ kann nicht gelesen werden: Die Datei existiert nicht\n");
        QTest::newRow("C") << "LANG=C" << plain
                           << QStringLiteral("pictanza-strip: cannot read 'missing.jpg': The file does not exist\n");
        QTest::newRow("C, captions") << "LANG=C" << captions
                                     << QStringLiteral("pictanza-strip: cannot read 'missing.jpg': The file does not exist\n");
    }

    void failureSentencesTranslated()
    {
        QFETCH(QString, variables);
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const StripToolRun run = RunStripTool(options + QStringList{QStringLiteral("missing.jpg"), QStringLiteral("-o"),
                                                                    QStringLiteral("out.png")},
                                              dir.path(), LocaleEnvironment(variables));
        QCOMPARE(run.exitCode, 1);
        // The French typography's no-break spaces read as spaces here; the last line is the tool's
        // (Qt may warn before it, e.g. of a missing XDG_RUNTIME_DIR).
        const QString err = QString(run.err).replace(QChar(0x00a0), QLatin1Char(' '));
        QVERIFY2(err == expected || err.endsWith(QLatin1Char('\n') + expected), qPrintable(err));
        QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("out.png"))));
    }
};

QTEST_GUILESS_MAIN(TestTranslatedTool)
#include "test_translated_tool.moc"
