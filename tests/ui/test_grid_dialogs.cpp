// The window's settings for rows, spacing, the header and file names as captions, answered offscreen
// through their dialogs: each answer becomes the document's setting as one undo step.
#include "support/job_results.h"
#include "support/modal_answers.h"
#include "support/program_test.h"
#include "support/running_program.h"

#include "base/numbers.h"
#include "document/strip_document.h"
#include "preview/preview_window.h"
#include "preview/save_strip.h"
#include "support/picture_files.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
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

// Types `path` into the save dialog's file-name field and presses Save.
ModalAnswers::Answer SaveAs(const QString& path)
{
    return [path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        auto* edit = files ? files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        auto* buttons = files ? files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")) : nullptr;
        if (!edit || !buttons) {
            qWarning("the save dialog was expected");
            return;
        }
        edit->setText(path);
        buttons->button(QDialogButtonBox::Save)->click();
    };
}

// Presses the message box's button whose text starts with `text`.
ModalAnswers::Answer PressInMessageBox(const QString& text, QString* question = nullptr)
{
    return [text, question](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box)
            return;
        if (question)
            *question = box->text();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove(QLatin1Char('&')).startsWith(text)) {
                button->click();
                return;
            }
        }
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
            CommandAction(kMenuWrapAfter)->trigger();
            QVERIFY(answer.done());
            QCOMPARE(answer.unexpected(), 0);
        }
        QCOMPARE(title, QStringLiteral("Wrap After"));
        QCOMPARE(shown, 0);
        QCOMPARE(MainDocument().settings().wrap, 4);
        // Cancel changes nothing; Undo takes the step back.
        {
            ModalAnswers cancel({RejectDialog()});
            CommandAction(kMenuWrapAfter)->trigger();
            QVERIFY(cancel.done());
        }
        QCOMPARE(MainDocument().settings().wrap, 4);
        CommandAction(kMenuUndo)->trigger();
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
            CommandAction(kMenuSpacing)->trigger();
            QVERIFY(answer.done());
            QCOMPARE(answer.unexpected(), 0);
        }
        QCOMPARE(shown, QString::number(MainDocument().settings().margin));
        QVERIFY(!MainDocument().settings().spacingFollowsMargin);
        QCOMPARE(StripSpacing(MainDocument().settings()), 24);

        {
            ModalAnswers same({TypeAndPress(QStringLiteral("3"), QStringLiteral("Same as margin"))});
            CommandAction(kMenuSpacing)->trigger();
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
        CommandAction(kMenuMainHeader)->trigger();
        QVERIFY(answer.done());
        QCOMPARE(MainDocument().settings().header, QStringLiteral("Summer 2026"));
    }

    void fileNameAsCaption()
    {
        auto* box = FindGadgetAs<QCheckBox>(kGadgetFileNameCaption);
        QVERIFY(box && box->isEnabled());
        box->click();
        QCOMPARE(MainDocument().settings().captionNames, CaptionNames::FileNames);
        QVERIFY(box->isChecked());
        box->click();
        QCOMPARE(MainDocument().settings().captionNames, CaptionNames::Off);
        QVERIFY(!box->isChecked());
    }

    // A strip too wide for any file type is offered scaled down or split into pages; split, its
    // pages are written one after the other, and saving again asks once about all of them.
    void splitIntoFiles()
    {
        const QString wide = WriteSolidPicture(m_dir.path(), QStringLiteral("wide.png"), {40000, 4}, Qt::red);
        DocumentState state = MainDocument().state();
        state.zones[0].file = wide;
        state.zones[1].file = wide;
        MainDocument().Apply(QStringLiteral("Load"), state);
        if (auto* view = FindGadgetAs<QAbstractButton>(kGadgetViewAfterSave); view->isChecked())
            view->click();  // no viewer starts offscreen, which the window would say
        const QString target = m_dir.filePath(QStringLiteral("strip"));
        QString question;
        {
            ModalAnswers answers({SaveAs(target), PressInMessageBox(QStringLiteral("Split into 2 files"), &question)});
            QVERIFY(SaveAndWait(MainDocument()));
            QVERIFY(answers.done());
            QCOMPARE(answers.unexpected(), 0);
        }
        QVERIFY2(question.contains(QLatin1String("Scale the pictures down")), qPrintable(question));
        QStringList pages = QDir(m_dir.path()).entryList({QStringLiteral("strip-*")}, QDir::Files, QDir::Name);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].startsWith(QLatin1String("strip-1.")) && pages[1].startsWith(QLatin1String("strip-2.")));
        const QImage first(m_dir.filePath(pages[0]));
        const QImage second(m_dir.filePath(pages[1]));
        QCOMPARE(first.width() + second.width(), 80030);
        QVERIFY(first.width() <= 65500 && second.width() <= 65500);

        QString again;
        {
            ModalAnswers answers({SaveAs(target), PressInMessageBox(QStringLiteral("Split into 2 files")),
                                  PressInMessageBox(QStringLiteral("Yes"), &again)});
            QVERIFY(SaveAndWait(MainDocument()));
            QVERIFY(answers.done());
            QCOMPARE(answers.unexpected(), 0);
        }
        QCOMPARE(again, QStringLiteral("Files with these names exist in this folder. Overwrite them all?"));
    }

    // Preview asks for the margin captions need, then for the spacing when a row of captions sits in
    // it; either answer is one undo step.
    void previewOffersACaptionSpacing()
    {
        const QString photo = WriteSolidPicture(m_dir.path(), QStringLiteral("small.png"), {30, 20}, Qt::blue);
        DocumentState state = MainDocument().state();
        state.zones[0].file = photo;
        state.zones[1].file = photo;
        state.settings.captions = true;
        state.settings.wrap = 1;  // two rows: the second one's caption is in the spacing
        state.settings.spacing = 6;
        state.settings.spacingFollowsMargin = false;
        MainDocument().Apply(QStringLiteral("Load"), state);
        QString marginQuestion, spacingQuestion;
        {
            ModalAnswers answers({PressInMessageBox(QStringLiteral("Yes"), &marginQuestion),
                                  PressInMessageBox(QStringLiteral("Yes"), &spacingQuestion)});
            TogglePreview(*TheMainWindow(), MainDocument());
            QVERIFY(answers.done());
            QCOMPARE(answers.unexpected(), 0);
        }
        QVERIFY(marginQuestion.startsWith(QLatin1String("To print caption text above image, Margins")));
        QCOMPARE(spacingQuestion, QStringLiteral("To print caption text above image, Spacing needs to be set >= 20\r\n"
                                                 "Set it now to 20 ?"));
        QCOMPARE(MainDocument().settings().margin, 20);
        QCOMPARE(MainDocument().settings().spacing, 20);
        ClosePreviewWindow();

        // One row: every caption is in the margin, and the spacing is not asked about.
        state = MainDocument().state();
        state.settings.wrap = 0;
        state.settings.spacing = 6;
        MainDocument().Apply(QStringLiteral("One row"), state);
        {
            ModalAnswers none;
            TogglePreview(*TheMainWindow(), MainDocument());
            QCOMPARE(none.unexpected(), 0);
        }
        QCOMPARE(MainDocument().settings().spacing, 6);
        ClosePreviewWindow();
    }
};

QTEST_MAIN(TestGridDialogs)
#include "test_grid_dialogs.moc"
