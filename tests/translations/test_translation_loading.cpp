// InstallTranslations in the program's own process, as the window program calls it: with French
// asked for before the application starts, the program's catalogue and Qt's own are installed.
#include "translations/translations.h"
#include "sentences/failure_sentence.h"

#include <QCoreApplication>
#include <QtTest>

class TestTranslationLoading : public QObject {
    Q_OBJECT

private slots:
    void programAndQtTextsInFrench()
    {
        QCOMPARE(FailureSentence(Failure::Of(FailureKind::NotFound)), QStringLiteral("Le fichier n'existe pas"));
        // Qt's standard buttons come from Debian's qt6-translations-l10n (qtbase_fr.qm).
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    }
};

int main(int argc, char** argv)
{
    // Read by QLocale when the application starts, as a user's session sets them.
    qputenv("LANGUAGE", "fr");
    qputenv("LANG", "C");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    QCoreApplication app(argc, argv);
    InstallTranslations();
    TestTranslationLoading test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_translation_loading.moc"
