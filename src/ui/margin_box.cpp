/*
 * Implements a spin box that accepts free text: only stepping reads the text as a number and
 * writes a clamped one back. Edits and steps both change the line edit, whose signal the
 * constructor passes on.
 */
#include "ui/margin_box.h"

#include "pipeline/margin_text.h"

#include <QLineEdit>

#include <algorithm>

namespace {

int CurrentStep(const QString& text)
{
    return std::clamp(ParseMarginText(text), MarginBox::kMinimum, MarginBox::kMaximum);
}

}  // namespace

MarginBox::MarginBox(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textChanged, this, &MarginBox::textChanged);
}

void MarginBox::setText(const QString& text)
{
    lineEdit()->setText(text);
}

void MarginBox::stepBy(int steps)
{
    // The current text is clamped before the step is added, so text above kMaximum steps down from
    // kMaximum, not from the typed number.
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
