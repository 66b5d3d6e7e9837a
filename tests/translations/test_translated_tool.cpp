// pictanza-strip in the user's language, as the locale variables choose it: the catalogue is
// found (it is embedded), the right one wins, Qt's own texts come with it, and the C or an English
// locale keeps the source texts exactly. The window program's command line too.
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

// The window program's --help and usage errors, which it prints without opening a window.
StripToolRun RunWindowProgram(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PICTANZA_BINARY_DIR "/bin/pictanza"), arguments);
    StripToolRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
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

    // The window program's help and a usage error follow the locale as the tool's do; the C locale
    // keeps the source texts.
    void windowCommandLineFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("variables");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("unknownOption");
        QTest::newRow("fr") << "LANGUAGE=fr LANG=C.UTF-8" << "Ouvre la fenêtre de Pictanza, qui assemble jusqu'à 25 images"
                            << "pictanza: option «\u00a0--bogus\u00a0» inconnue\nusage : pictanza [options] [IMAGE]\n";
        QTest::newRow("de") << "LANGUAGE=de LANG=C.UTF-8" << "Öffnet das Fenster von Pictanza, das bis zu 25 Bilder"
                            << "pictanza: unbekannte Option „--bogus“\nAufruf: pictanza [Optionen] [BILD]\n";
        QTest::newRow("C") << "LANG=C" << "Opens the Pictanza window, which joins up to 25 pictures"
                           << "pictanza: unknown option '--bogus'\nusage: pictanza [options] [PICTURE]\n";
    }

    void windowCommandLineFollowsTheLocale()
    {
        QFETCH(QString, variables);
        QFETCH(QString, help);
        QFETCH(QString, unknownOption);
        if (!QFileInfo::exists(QStringLiteral(PICTANZA_BINARY_DIR "/bin/pictanza")))
            QSKIP("the window program is not part of this build");
        // No display is needed for either: the platform is not even offscreen.
        QProcessEnvironment env = LocaleEnvironment(variables);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none-such"));
        const StripToolRun shown = RunWindowProgram({QStringLiteral("--help")}, env);
        QCOMPARE(shown.exitCode, 0);
        QVERIFY2(shown.out.contains(help), qPrintable(shown.out.left(300)));
        const StripToolRun bad = RunWindowProgram({QStringLiteral("--bogus")}, env);
        QCOMPARE(bad.exitCode, 2);
        QVERIFY2(bad.err.startsWith(unknownOption), qPrintable(bad.err));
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
