// The window's settings for rows, spacing, the header and file names as captions, answered offscreen
// through their dialogs: each answer becomes the document's setting as one undo step.
#include "support/modal_answers.h"
#include "support/program_test.h"
#include "support/running_program.h"

#include "base/gadgets.h"
#include "base/numbers.h"
#include "base/strip_document.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Types `text` into the dialog's line edit and presses the button labelled `button`.
ModalAnswers::Answer TypeAndPress(const QString& text, const QString& button)
{
    return [text, button](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        if (edit) {
            edit->selectAll();
            edit->del();
            QTest::keyClicks(edit, text);
        }
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text().remove(QLatin1Char('&')) == button) {
                b->click();
                return;
            }
        }
        qWarning("no button %s", qPrintable(button));
    };
}

}  // namespace

class TestGridDialogs : public ProgramTest {
    Q_OBJECT

private slots:
    void init() { StartProgram(); }
    void cleanup() { StopProgram(); }

    void wrapAfter()
    {
        QString title;
        int shown = -1;
        {
            ModalAnswers answer({AnswerAs<QInputDialog>([&](QInputDialog* dialog) {
                title = dialog->windowTitle();
                shown = dialog->intValue();
                dialog->setIntValue(4);
                dialog->accept();
            })});
            MenuItem(kMenuWrapAfter)->trigger();
            QVERIFY(answer.done());
            QCOMPARE(answer.unexpected(), 0);
        }
        QCOMPARE(title, QStringLiteral("Wrap After"));
        QCOMPARE(shown, 0);
        QCOMPARE(MainDocument().settings().wrap, 4);
        // Cancel changes nothing; Undo takes the step back.
        {
            ModalAnswers cancel({RejectDialog()});
            MenuItem(kMenuWrapAfter)->trigger();
            QVERIFY(cancel.done());
        }
        QCOMPARE(MainDocument().settings().wrap, 4);
        MenuItem(kMenuUndo)->trigger();
        QCOMPARE(MainDocument().settings().wrap, 0);
    }

    // The spacing follows the margin until it is set; its text is read as the margin box's is, and
    // "Same as margin" makes it follow again.
    void spacing()
    {
        QCOMPARE(StripSpacing(MainDocument().settings()), MainDocument().settings().margin);
        QString shown;
        {
            ModalAnswers answer({[&](QWidget* dialog) {
                shown = dialog->findChild<QLineEdit*>()->text();
                TypeAndPress(QStringLiteral("24px"), QStringLiteral("OK"))(dialog);
            }});
            MenuItem(kMenuSpacing)->trigger();
            QVERIFY(answer.done());
            QCOMPARE(answer.unexpected(), 0);
        }
        QCOMPARE(shown, QString::number(MainDocument().settings().margin));
        QVERIFY(!MainDocument().settings().spacingFollowsMargin);
        QCOMPARE(StripSpacing(MainDocument().settings()), 24);

        {
            ModalAnswers same({TypeAndPress(QStringLiteral("3"), QStringLiteral("Same as margin"))});
            MenuItem(kMenuSpacing)->trigger();
            QVERIFY(same.done());
            QCOMPARE(same.unexpected(), 0);
        }
        QVERIFY(MainDocument().settings().spacingFollowsMargin);
        QCOMPARE(StripSpacing(MainDocument().settings()), MainDocument().settings().margin);
    }

    void mainHeader()
    {
        ModalAnswers answer({AnswerAs<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("  Summer 2026 "));
            dialog->accept();
        })});
        MenuItem(kMenuMainHeader)->trigger();
        QVERIFY(answer.done());
        QCOMPARE(MainDocument().settings().header, QStringLiteral("Summer 2026"));
    }

    void fileNameAsCaption()
    {
        auto* box = GadgetAs<QCheckBox>(kGadgetFileNameCaption);
        QVERIFY(box && box->isEnabled());
        box->click();
        QCOMPARE(MainDocument().settings().captionNames, CaptionNames::FileNames);
        QVERIFY(box->isChecked());
        box->click();
        QCOMPARE(MainDocument().settings().captionNames, CaptionNames::Off);
        QVERIFY(!box->isChecked());
    }
};

QTEST_MAIN(TestGridDialogs)
#include "test_grid_dialogs.moc"
