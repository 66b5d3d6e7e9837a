#pragma once

#include <QAbstractSpinBox>

class QLineEdit;

// The margin spin box: a text box that accepts any typed text (the margin is read from it by
// ParseMarginText, so "150", "-5" and "12px" all mean something) with arrows that step the number
// by 1 within 0-100. Unlike QSpinBox it never rewrites what the user typed, not even when it loses
// the focus.
class MarginBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 100;

    explicit MarginBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    QLineEdit* edit() const { return lineEdit(); }

    // The arrows, Up and Down and the wheel: the number in the text, brought into 0-100, plus the
    // steps, kept within 0-100, written back as the text.
    void stepBy(int steps) override;

signals:
    void textChanged(const QString& text);  // every typed or deleted character and every step

protected:
    // Undo and Redo belong to the document, not to the box's text: their keys pass the box by.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
};
