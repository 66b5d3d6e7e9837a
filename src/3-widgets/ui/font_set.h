#pragma once

#include <QFont>

class QWidget;

// The program's four fonts, all "Verdana" (or the face the font matcher puts in its place).
enum class FontName {
    Margin = 0,      // 10 pt: the margin box
    AboutTitle = 1,  // 36 pt: the About window's title
    AboutText = 2,   // 8 pt: the About window's text
    Ui = 3,          // 8 pt: every other gadget, the placeholder's text, the strip's captions
};

// Creates one font at the size its points give at `dpi` (see MakeVerdanaFont).
void LoadFont(FontName name, qreal dpi);

// The font, or the system's default font when it was never created (or already released).
QFont Font(FontName name);

// The font every gadget created from now on receives through UseGadgetFont.
void SetDefaultGadgetFont(FontName name);

// Gives a new gadget the default gadget font. Gadgets get it one by one rather than through
// QApplication::setFont, because menus, toolbar labels and the status bar keep the system's font.
void UseGadgetFont(QWidget* gadget);

// The screen's logical vertical dots per inch, 96 when there is no screen to ask.
qreal ScreenDpi();

void ReleaseFonts();
