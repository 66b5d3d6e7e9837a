// The window in the user's language, as a French or German user starts it: the menus, the
// toolbar, the settings, the zones, a dialog and a question come from the program's catalogue, the
// standard buttons from Qt's own, and the shortcut labels after the tab are translated with their
// items. Run once per language: `test_translated_window fr` and `test_translated_window de`.
#include "support/modal_answers.h"
#include "support/program_test.h"
#include "support/running_program.h"

#include "base/numbers.h"
#include "translations/translations.h"
#include "ui/status_bar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstring>

namespace {

// What the user reads in one language.
struct WindowTexts {
    QStringList menus;           // the menu bar's titles
    QString newImageItem;        // File > New Image, with its shortcut's label
    QString saveButton;          // the toolbar's Save Image, text and tooltip
    QString saveTooltip;
    QString framesBox;           // the Frames box
    QString optionsFrame;        // the Program Options frame
    QString zoneTooltip;         // a free zone
    QString freeZoneName;        // zone 1's accessible name
    QString statusStart;         // how the status bar's first field begins at start-up
    QString captionTitle;        // the zone's Caption dialog
    QString captionLabel;
    QString undoCaption;         // Edit > Undo once a caption was set
    QString replaceQuestion;     // New Image over unsaved work
    QString yesButton;           // Qt's own Yes
    QString printMessage;        // how the message of Print without pictures begins
    QString alignTop;            // Image > Align's first item (Landscape)
};

const WindowTexts kFrench = {
    {QStringLiteral("&Fichier"), QStringLiteral("É&dition"), QStringLiteral("&Image"), QStringLiteral("&Aide")},
    QStringLiteral("&Nouvelle image\tCtrl + N"),
    QStringLiteral("Enregistrer  "),
    QStringLiteral("Enregistrer l'image dans un fichier (PNG, JPG, BMP)"),
    QStringLiteral("Cadres"),
    QStringLiteral("Options du programme"),
    QStringLiteral("Déposez un fichier image ici, ou faites un clic droit"),
    QStringLiteral("Zone 1\u00a0: libre"),
    QStringLiteral("Types d'images\u00a0: "),
    QStringLiteral("Texte à imprimer"),
    QStringLiteral("Écrivez ci-dessous le texte à imprimer pour cette image"),
    QStringLiteral("Annuler\u00a0: Légende\tCtrl + Z"),
    QStringLiteral("L'image précédente n'a pas été enregistrée\r\nContinuer sans enregistrer l'image actuelle\u00a0?"),
    QStringLiteral("&Oui"),
    QStringLiteral("Impossible d'imprimer la bande"),
    QStringLiteral("Haut"),
};

const WindowTexts kGerman = {
    {QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"), QStringLiteral("B&ild"), QStringLiteral("&Hilfe")},
    QStringLiteral("&Neues Bild\tStrg + N"),
    QStringLiteral("Speichern  "),
    QStringLiteral("Bild als Datei speichern (PNG, JPG, BMP)"),
    QStringLiteral("Rahmen"),
    QStringLiteral("Programmoptionen"),
    QStringLiteral("Legen Sie hier eine Bilddatei ab, oder klicken Sie mit der rechten Maustaste"),
    QStringLiteral("Zone 1: frei"),
    QStringLiteral("Bildtypen: "),
    QStringLiteral("Zu druckender Text"),
    QStringLiteral("Geben Sie unten den zu druckenden Text für dieses Bild ein"),
    QStringLiteral("Rückgängig: Bildtext\tStrg + Z"),
    QStringLiteral("Das vorherige Bild wurde nicht gespeichert\r\nOhne Speichern des aktuellen Bildes fortfahren?"),
    QStringLiteral("&Ja"),
    QStringLiteral("Der Streifen kann nicht gedruckt werden"),
    QStringLiteral("Oben"),
};

const WindowTexts* g_texts = nullptr;

}  // namespace

class TestTranslatedWindow : public ProgramTest {
    Q_OBJECT

private slots:
    void menusToolbarAndSettings()
    {
        const WindowTexts& t = *g_texts;
        QStringList menus;
        for (QAction* menu : ProgramWindow().menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus, t.menus);
        QCOMPARE(CommandAction(kMenuNewImage)->text(), t.newImageItem);
        QCOMPARE(CommandAction(kMenuAlignStart)->text(), t.alignTop);

        QToolButton* save = CommandButton(kToolSaveImage);
        QVERIFY(save);
        QCOMPARE(save->text(), t.saveButton);
        QCOMPARE(save->toolTip(), t.saveTooltip);

        QCOMPARE(FindGadgetAs<QCheckBox>(kGadgetFrames)->text(), t.framesBox);
        QCOMPARE(FindGadgetAs<QGroupBox>(kGadgetFrameOptions)->title(), t.optionsFrame);
        QCOMPARE(ZoneGadget(1)->toolTip(), t.zoneTooltip);
        QCOMPARE(ZoneGadget(1)->accessibleName(), t.freeZoneName);
        QVERIFY2(StatusText(0).startsWith(t.statusStart), qPrintable(StatusText(0)));
    }

    // A dialog of the program, the undo step it makes (named inside the translated Undo item), and a
    // question whose buttons are Qt's.
    void dialogStepAndQuestion()
    {
        const WindowTexts& t = *g_texts;
        QString title;
        QString label;
        QString yes;
        QString question;
        {
            ModalAnswers answers({AnswerAs<QInputDialog>([&](QInputDialog* dialog) {
                title = dialog->windowTitle();
                label = dialog->labelText();
                dialog->setTextValue(QStringLiteral("Plage"));
                dialog->accept();
            })});
            DispatchAndWait(MenuEvent(kZoneMenuCaption, 1));
            QVERIFY(answers.done());
            QCOMPARE(answers.unexpected(), 0);
        }
        QCOMPARE(title, t.captionTitle);
        QCOMPARE(label, t.captionLabel);
        QCOMPARE(MainDocument().zone(1).caption, QStringLiteral("Plage"));
        QCOMPARE(CommandAction(kMenuUndo)->text(), t.undoCaption);

        {
            ModalAnswers answers({AnswerAs<QMessageBox>([&](QMessageBox* box) {
                question = box->text();
                QAbstractButton* button = box->button(QMessageBox::Yes);
                QVERIFY(button);
                yes = button->text();
                box->button(QMessageBox::No)->click();
            })});
            DispatchAndWait(MenuEvent(kMenuNewImage));
            QVERIFY(answers.done());
            QCOMPARE(answers.unexpected(), 0);
        }
        QCOMPARE(question, t.replaceQuestion);
        QCOMPARE(yes, t.yesButton);
    }

    void messageOfAFailure()
    {
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
        DispatchAndWait(MenuEvent(kMenuPrint));
        QVERIFY(answers.done());
        QCOMPARE(answers.seen().size(), size_t(1));
        const QString text = answers.seen().front().text;
        QVERIFY2(text.startsWith(g_texts->printMessage), qPrintable(text));
        // The reason after it is translated too: no English word of it is left.
        QVERIFY2(!text.contains(QStringLiteral("nothing to print")), qPrintable(text));
    }
};

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "fr") != 0 && std::strcmp(argv[1], "de") != 0)) {
        std::fputs("usage: test_translated_window fr|de [Qt Test options]\n", stderr);
        return 2;
    }
    g_texts = std::strcmp(argv[1], "fr") == 0 ? &kFrench : &kGerman;
    // Read by QLocale when the application starts, as a user's session sets them.
    qputenv("LANGUAGE", argv[1]);
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    argv[1] = argv[0];
    int qtArgc = argc - 1;
    QApplication app(qtArgc, argv + 1);
    InstallTranslations();
    TestTranslatedWindow test;
    return QTest::qExec(&test, qtArgc, argv + 1);
}
#include "test_translated_window.moc"
