#pragma once

#include <QFrame>
#include <QGroupBox>

// What Qt's own accessibility classes cannot tell a screen reader of our gadgets: a menu item's
// name is its text without the shortcut's label (which is its accelerator), the colour
// swatch is a picture (not a frame), the About window a dialog, and each captioned frame of the
// settings the label of the gadgets that lie inside it (they are its siblings, not its children:
// a gadget's position is fixed in the window, not in its frame). Qt asks the factories by the
// most derived class first, so these gadgets are classes of their own.

// Installed once, before any window.
void InstallAccessibleRoles();

// A captioned frame of the main window's settings: it only draws, beneath the gadgets it groups.
class SettingsFrame : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;
    // The gadgets it groups: its visible siblings within its bounds, other frames excepted.
    QList<QWidget*> members() const;
};

// The swatch that shows the strip's background colour.
class ColorSwatch : public QFrame {
    Q_OBJECT

public:
    using QFrame::QFrame;
};
