#pragma once

// Answers the modal dialog a handler opens (a message box, the colour chooser) from inside the
// dialog's own event loop: while it lives, a timer looks for QApplication::activeModalWidget()
// every few milliseconds and hands the first one it finds within the time limit to the test's
// answer. Any other dialog (a second one, or one that comes too late) is rejected, so a test can
// never hang on a dialog.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

class ModalAnswer {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    explicit ModalAnswer(Answer answer, int timeoutMs = 5000)
        : m_answer(std::move(answer))
        , m_timeoutMs(timeoutMs)
    {
        m_timer.setInterval(kPollMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    // Whether a dialog came up and was handed to the answer.
    bool answered() const { return m_answered; }

private:
    static constexpr int kPollMs = 5;

    void poll()
    {
        m_waitedMs += kPollMs;
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        if (m_answered || m_waitedMs > m_timeoutMs) {
            if (auto* unexpected = qobject_cast<QDialog*>(dialog))
                unexpected->reject();
            return;
        }
        m_answered = true;
        m_answer(dialog);
    }

    Answer m_answer;
    int m_timeoutMs;
    int m_waitedMs = 0;
    bool m_answered = false;
    QTimer m_timer;
};
