#pragma once

#include <functional>

class QDialog;
class QWidget;

// Every modal dialog of the program belongs to one of its windows: the preview for the preview's
// "Save", the main window for everything else. A dialog made a child of that window is transient
// for it, so window managers keep it above that window, also while the window stays on top of
// other windows; a dialog without a parent would belong to Qt's hidden group leader and could open
// underneath.

// The window the dialog opened now belongs to: the window of the event being handled when it is
// shown, otherwise the main window (nullptr when neither is open).
QWidget* DialogOwner();

// Runs `dialog` (made with DialogOwner() as its parent) as a modal dialog, above its owner and with
// the keyboard focus, and gives the focus back to its owner once it has closed. Returns exec()'s result.
int RunDialog(QDialog& dialog);

// What runs a dialog in place of its own modal loop: tests that send thousands of commands answer
// every dialog at once through it. An empty function puts exec() back. Returns the previous one.
using DialogRunner = std::function<int(QDialog&)>;
DialogRunner ReplaceDialogRunner(DialogRunner runner);
