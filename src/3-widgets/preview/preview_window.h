#pragma once

#include <QImage>
#include <QSize>

class MainWindow;
class QWidget;
class StripDocument;

// Window 1, "Pictanza - Preview": the composed strip in a scroll area, with "Save", "Close" and the
// "Adjust to window" check box. It opens centred over the main window, shaped like the strip within
// 90 % of the screen, the strip fitted to it at an exact scale; the strip is drawn at the size it is
// shown (see ComposeStrip's display scale), and zoomed in past that the view draws only what it
// shows, in tiles at the scale shown (see PreviewView); the zoom is shown as a percentage. Keys: Ctrl+wheel, + (or =) and - zoom around the mouse, 1 shows 100 %, 0 fits again,
// Escape closes; dragging the strip pans it.

// The Preview command (menu 1, toolbar 26, Ctrl+W): offers to raise the margin to 20 when captions
// are wanted, composes the strip, then opens the window with it, or closes an open window (composing
// nothing). A strip that cannot be made, or that the user declined or stopped, opens no window.
void TogglePreview(MainWindow& main, StripDocument& document);

// Builds window 1 with gadgets 21-25 at the given inner size, centred over the main window `main`,
// which owns it (MainWindow::preview; x and y have no effect), and shows it; an open window 1 is
// closed first.
void OpenPreviewWindow(MainWindow& main, int x, int y, int width, int height);

// "Close" and the close box: closes the main window's preview and releases its strip.
void ClosePreviewWindow(MainWindow& main);

// Check box 25 changed: checked, the strip fits the window and follows its size; unchecked, it is
// shown at 100 %.
void OnAdjustToWindowChanged(MainWindow& main);

// Every size change of window 1: the scroll area follows the window's inner size, and with "Adjust
// to window" the strip is fitted to it again.
void ResizePreviewWindow(MainWindow& main);

// "Copy Image" (menu 6, Ctrl+C): composes the full strip and puts it on the clipboard as an image
// (and, with alpha, as PNG bytes too: see strip_clipboard.h).
void CopyImage(const StripDocument& document);

// What the open preview holds (a null picture, 0 and an empty size when it is not open): the picture
// of the strip it first showed and its scale (1: the full strip), the full strip's size, and the
// zoom it is shown at (1: 100 %).
QImage PreviewStrip(const MainWindow& main);
double PreviewStripScale(const MainWindow& main);
QSize PreviewStripSize(const MainWindow& main);
double PreviewZoom(const MainWindow& main);
// The largest picture the open preview holds (what it first showed, or a tile); an empty size when
// it is not open.
QSize PreviewLargestPicture(const MainWindow& main);
// The scale the open preview draws its tiles at for the zoom shown (0: none, the picture first
// shown is fine enough), and whether some it shows, or its margin, are still being drawn.
double PreviewTileScale(const MainWindow& main);
bool PreviewTilesPending(const MainWindow& main);
