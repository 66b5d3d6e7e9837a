#pragma once
// Answers the modal dialogs a call opens (message boxes, the file and colour dialogs, input
// boxes), from inside the dialog's own event loop: while it lives, a timer looks for
// QApplication::activeModalWidget() every 5 ms and hands each new dialog to the next answer, in the
// order the dialogs come up, after keeping what it showed. A dialog beyond the answers, or one
// its answer left open for 3 s, is rejected and counted as unexpected, so a test never hangs on a
// dialog and sees every question it did not expect.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

class ModalAnswers {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    // What a dialog showed when it came up; text, icon and buttons only for a message box.
    struct Seen {
        QString type;  // the dialog's class: "QMessageBox", "QFileDialog", ...
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };

    explicit ModalAnswers(std::vector<Answer> answers = {})
        : m_answers(answers.begin(), answers.end())
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    int answered() const { return m_answered; }      // dialogs handed to an answer
    int unexpected() const { return m_unexpected; }  // dialogs rejected: beyond the answers, or stuck
    bool done() const { return m_answers.empty(); }  // every answer was used
    const std::vector<Seen>& seen() const { return m_seen; }  // every dialog that came up, in order

private:
    void poll()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog == m_current) {
            // An answer that did not close its dialog: give up on it rather than hang.
            if (++m_pollsOnCurrent == kGiveUpPolls) {
                ++m_unexpected;
                if (auto* stuck = qobject_cast<QDialog*>(dialog))
                    stuck->reject();
            }
            return;
        }
        m_current = dialog;
        m_pollsOnCurrent = 0;
        m_seen.push_back(SeenIn(dialog));
        if (m_answers.empty()) {
            ++m_unexpected;
            if (auto* unwanted = qobject_cast<QDialog*>(dialog))
                unwanted->reject();
            return;
        }
        Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        ++m_answered;
        answer(dialog);
    }

    static Seen SeenIn(QWidget* dialog)
    {
        Seen seen{QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(), {}, {}, {}};
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
        }
        return seen;
    }

    static constexpr int kGiveUpPolls = 600;  // 3 s

    std::deque<Answer> m_answers;
    std::vector<Seen> m_seen;
    QPointer<QWidget> m_current;
    int m_pollsOnCurrent = 0;
    int m_answered = 0;
    int m_unexpected = 0;
    QTimer m_timer;
};

// Clicks `button` of the message box that comes up.
inline ModalAnswers::Answer ClickInMessageBox(QMessageBox::StandardButton button)
{
    return [button](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY2(box, "a message box was expected");
        QAbstractButton* clicked = box->button(button);
        QVERIFY2(clicked, "the message box has no such button");
        clicked->click();
    };
}

// Rejects the dialog that comes up, as Escape does.
inline ModalAnswers::Answer RejectDialog()
{
    return [](QWidget* dialog) {
        auto* rejected = qobject_cast<QDialog*>(dialog);
        QVERIFY2(rejected, "a dialog was expected");
        rejected->reject();
    };
}

// Hands the dialog that comes up to `answer` as a T; another kind of dialog is rejected and fails
// the test.
template <class T>
ModalAnswers::Answer AnswerAs(std::function<void(T*)> answer)
{
    return [answer](QWidget* widget) {
        auto* dialog = qobject_cast<T*>(widget);
        if (auto* other = qobject_cast<QDialog*>(widget); !dialog && other)
            other->reject();
        QVERIFY2(dialog, qPrintable(QStringLiteral("a %1 was expected, not a %2")
                                        .arg(QLatin1String(T::staticMetaObject.className()),
                                             QLatin1String(widget->metaObject()->className()))));
        answer(dialog);
    };
}

// Types `path` into a file dialog's name field and accepts it (the open and save dialogs alike).
inline ModalAnswers::Answer ChooseFile(const QString& path)
{
    return AnswerAs<QFileDialog>([path](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
}
