#pragma once

#include <QImage>
#include <QSize>

class StripDocument;

// Window 1, "Pictanza - Preview": the composed strip in a scroll area, with "Save", "Close" and the
// "Adjust to window" check box (always checked and disabled, so the strip is always shown scaled
// to fit the window).

// The Preview command (menu 1, toolbar 26, Ctrl+W): offers to raise the margin to 20 when captions
// are wanted, composes the strip, then opens the window with it, or closes an open window (composing
// nothing). A strip that cannot be made, or that the user declined or stopped, opens no window.
void TogglePreview(StripDocument& document);

// Builds window 1 with gadgets 21-25 at the given inner size, centred on the screen (x and y have no
// effect), and shows it; an open window 1 is closed first.
void OpenPreviewWindow(int x, int y, int width, int height);

// Shows the window's strip in image view 22 divided by the smallest whole factor that makes it fit within
// `room` (the image view's size in the window the user gets); the scroll area's inner size becomes
// the shown picture's size. Does nothing when there is no strip.
void FitPreviewToWindow(QSize room);

// "Close" and the close box: closes window 1 and releases its strip.
void ClosePreviewWindow();

// Check box 25 changed: checked, the strip fits the window; unchecked, it is shown at full size.
void OnAdjustToWindowChanged();

// Every size change of window 1: the scroll area and the image view follow the window's inner size.
// The picture shown and the scroll area's inner size stay as they are.
void ResizePreviewWindow();

// "Copy Image" (menu 6, Ctrl+C): composes the strip and puts it on the clipboard as an image.
void CopyImage(const StripDocument& document);

// The full-size strip the open preview shows (a null image when it is not open).
QImage PreviewStrip();
