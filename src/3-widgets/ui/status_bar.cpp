/*
 * Builds the two-label status bar and keeps its labels in file-wide pointers, through which the
 * text functions reach them without the window.
 */
#include "ui/status_bar.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

#include <array>

namespace {
// QPointer turns null when Qt deletes a label with its window, so later calls find no field
// instead of a dangling pointer.
std::array<QPointer<QLabel>, 2> g_fields;
QPointer<QStatusBar> g_bar;
}  // namespace

void CreateMainStatusBar(QMainWindow* window)
{
    auto* bar = new QStatusBar(window);
    auto* field0 = new QLabel(bar);
    field0->setFixedWidth(kStatusField0Width);
    auto* field1 = new QLabel(bar);
    // The fields show paths and captions as they are: a name like "<b>x</b>.png" is not markup.
    field0->setTextFormat(Qt::PlainText);
    field1->setTextFormat(Qt::PlainText);
    bar->addWidget(field0);
    // Stretch 1 gives this field the width that field 0 leaves over.
    bar->addWidget(field1, 1);
    window->setStatusBar(bar);
    g_fields = {field0, field1};
    g_bar = bar;
}

void SetStatusText(int field, const QString& text)
{
    if (field >= 0 && field < int(g_fields.size()) && g_fields[field])
        g_fields[field]->setText(text);
}

QString StatusText(int field)
{
    if (field >= 0 && field < int(g_fields.size()) && g_fields[field])
        return g_fields[field]->text();
    return {};
}


