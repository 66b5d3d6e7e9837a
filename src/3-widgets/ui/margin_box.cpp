/*
 * Implements a spin box whose text is free and whose number is worked out only when needed. Each
 * step parses the text, clamps it and writes a plain number back; every text change, typed or
 * stepped, leaves through textChanged.
 */
#include "ui/margin_box.h"

#include "pipeline/margin_text.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y: the document's Undo and Redo.
bool IsDocumentStepKey(const QEvent* event)
{
    // Qt sends ShortcutOverride before the key press to ask whether the focused widget wants the
    // key; a line edit would claim Undo and Redo for its own text.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const QKeyCombination combination = key->keyCombination();
    return combination == (Qt::CTRL | Qt::Key_Z) || combination == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z) ||
           combination == (Qt::CTRL | Qt::Key_Y);
}

int CurrentStep(const QString& text)
{
    return std::clamp(ParseMarginText(text), MarginBox::kMinimum, MarginBox::kMaximum);
}

}  // namespace

MarginBox::MarginBox(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &MarginBox::textChanged);
    // The line edit has the keys sent to it as well, so event() alone would not be enough.
    lineEdit()->installEventFilter(this);
}

bool MarginBox::event(QEvent* event)
{
    // Left unaccepted, the override lets the window's shortcut have the key.
    if (IsDocumentStepKey(event))
        return true;
    return QAbstractSpinBox::event(event);
}

bool MarginBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && IsDocumentStepKey(event))
        return true;
    return QAbstractSpinBox::eventFilter(watched, event);
}

void MarginBox::setText(const QString& text)
{
    lineEdit()->setText(text);
}

void MarginBox::stepBy(int steps)
{
    // Clamped before and after stepping: a text read as 150 counts as 100, so one step down gives
    // 99, not 149.
    const int next = std::clamp(CurrentStep(text()) + steps, kMinimum, kMaximum);
    setText(QString::number(next));
}

QAbstractSpinBox::StepEnabled MarginBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const int current = CurrentStep(text());
    StepEnabled enabled = StepNone;
    if (current < kMaximum)
        enabled |= StepUpEnabled;
    if (current > kMinimum)
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State MarginBox::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}
