#pragma once

#include "pipeline/strip_settings.h"

// The commands of the main window that touch only the window and AppState.

// margin = the text of the margin box read by ParseMarginText; runs on every change of the box.
void ReadMargin();

// The colour chooser with the current background colour preselected; a chosen colour becomes
// backgroundColor and paints the zone area and the swatch at once. Cancel changes nothing.
void ChooseBackgroundColor();

// Flips the stay-on-top state: the check mark of menu item 4 says what it is, and the window flag
// and the pressed state of toolbar toggle 31 follow it.
void ToggleStayOnTop();

// Hands the maker's web address to the default browser.
void OpenWebsite();

// Menu items that repeat a setting of the window:
void SwitchOrientation();    // "Orientation": selects the option that is not selected
void FocusMarginBox();       // "Margins...": the margin box gets the focus, its text selected
void TogglePrintFrames();    // "Print Frames": flips the "Frames" check box
void TogglePrintCaptions();  // "Print Captions": flips the "Captions" check box

// The "&Image" menu's sizing items. Their check marks are the one record of these choices, which
// last until the program ends (nothing is stored between runs).
void ToggleSameSize();                 // "Same Size": flips its check mark
void ChooseAlignment(int command);     // "Align": checks that item of the submenu
void ChooseCaptionSize(int command);   // "Caption Size": checks that item of the submenu
void NameAlignmentItems();             // the Align items' texts for the selected orientation
bool SameSizeChosen();
Alignment ChosenAlignment();
int ChosenCaptionScale();  // 1, 2, 4 or 8 times UiFont
