#pragma once

#include "document/strip_document.h"
#include "pipeline/strip_settings.h"

#include <QString>

class MainWindow;

// The commands of the main window that change the strip's settings or the window's options. Each
// setting changes only through its command, as one undo step; the widgets show the document.

// The document after `change` is made to a copy of its state, as one undo step named `name`
// (nothing when it changes nothing); consecutive steps with the same `mergeId` (not -1) merge.
template <class Change>
void ChangeSettings(StripDocument& document, const QString& name, Change change, int mergeId = -1)
{
    DocumentState after = document.state();
    change(after);
    document.Apply(name, after, mergeId);
}

// The margin box's text read by ParseMarginText, on every change of the box; consecutive edits
// merge into one step.
void ReadMargin(const MainWindow& window, StripDocument& document);
// Sets the margin to `margin` as an undo step of its own (the Preview's offer of a caption margin).
void SetMargin(StripDocument& document, int margin);

// The colour chooser with the current background colour preselected (white while it is
// transparent); a chosen colour becomes the background, and its "Transparent" button makes the
// background transparent. Cancel changes nothing.
void ChooseBackgroundColor(StripDocument& document);

// Flips the stay-on-top option: the check mark of its action (menu item 4 and toolbar toggle 31 are
// one action) and the window flag follow it. This option and the two below are remembered for the
// next run.
void ToggleStayOnTop(MainWindow& window, StripDocument& document);

// What Stay on Top's tooltip says on the platform named `platformName` (QGuiApplication's): under
// Wayland the compositor, not the program, keeps a window on top, and the tooltip says so after
// `toolTip`.
QString StayOnTopToolTip(const QString& platformName, const QString& toolTip);
// Gives Stay on Top's action (menu item and toolbar button) that tooltip, before the toolbar is built.
void ExplainStayOnTop(const MainWindow& window);

// Hands the maker's web address to the default browser.
void OpenWebsite();

void ChooseOrientation(const MainWindow& window, StripDocument& document, Orientation orientation);  // the two options
void SwitchOrientation(const MainWindow& window, StripDocument& document);  // "Orientation": the one that is not chosen
void FocusMarginBox(const MainWindow& window);  // "Margins...": focus, text selected
void TogglePrintFrames(StripDocument& document);  // "Print Frames" and the "Frames" box
void TogglePrintCaptions(StripDocument& document);  // "Print Captions" and the "Captions" box
void ToggleViewAfterSave(const MainWindow& window, StripDocument& document);
void ToggleConfirmWhenDrop(const MainWindow& window, StripDocument& document);

// The "&Image" menu's sizing items.
void ToggleSameSize(StripDocument& document);
void ChooseAlignment(const MainWindow& window, StripDocument& document, Alignment alignment);  // an item of "Align"
void ChooseCaptionSize(const MainWindow& window, StripDocument& document, int scale);  // an item of "Caption Size": 1, 2, 4 or 8
// "Wrap After...": how many pictures a row (a column in Portrait) holds, 0 for one row.
void AskWrapAfter(const MainWindow& window, StripDocument& document);
// "Spacing...": the gap between pictures and rows, read as the margin box reads its text; "Same as
// margin" makes it follow the margin again.
void AskSpacing(const MainWindow& window, StripDocument& document);
// Sets the spacing to `spacing`, no longer following the margin, as an undo step of its own (the
// Preview's offer of a caption spacing).
void SetSpacing(StripDocument& document, int spacing);
// "Main Header": the title above the pictures; an empty one takes it away.
void AskMainHeader(const MainWindow& window, StripDocument& document);
// "FileName as Caption": pictures without a caption of their own are captioned with their file's
// name while Captions is checked.
void ToggleFileNameCaptions(const MainWindow& window, StripDocument& document);
// "Stitch Overlaps": neighbouring screenshots that continue each other are joined into one picture.
void ToggleStitchOverlaps(StripDocument& document);

// Undo and Redo of the document's steps.
void UndoStep(StripDocument& document);
void RedoStep(StripDocument& document);

// Shows the document's settings and options in the window: the options, check boxes, margin box,
// background, the menus' check marks and texts, and the Undo and Redo items.
void ShowSettings(const MainWindow& window, const StripDocument& document);
