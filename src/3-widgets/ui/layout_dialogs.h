#pragma once

#include "pipeline/strip_settings.h"

class MainWindow;
class StripDocument;

// The "&Image" menu's canvas and layout commands. Each dialog's OK is one undo step; Cancel, or OK
// with nothing changed, changes nothing. The dialogs' gadgets have object names (canvasChoice,
// canvasWidth, canvasHeight, canvasDpi; tileCells, tileWidth, tileHeight, tileFit, tileFill;
// rowHeight, rowLength, maxCrop) for the tests and screen readers.

// "Canvas...": None, a preset (a paper one at a resolution, 300 dpi unless changed), or a custom
// width x height. Removing the canvas from a layout that needs one takes the strip back to its
// plain layout in the same step.
void AskCanvas(const MainWindow& window, StripDocument& document);

// "Tile Size...": one cell of width x height for every picture, the picture fitted inside it or
// filling it; or none, each picture at its own size.
void AskTileSize(const MainWindow& window, StripDocument& document);

// An item of the "Layout" submenu. A layout that lacks what it needs asks for it first (justified
// rows without a canvas their width, filling a canvas the canvas), the answer and the layout one
// step; Cancel keeps the layout as it was.
void ChooseLayout(const MainWindow& window, StripDocument& document, StripLayoutKind layout);

// "Layout Options...": the justified rows' height and width (columns' width and height in
// Portrait) and how much a picture filling the canvas may be cropped.
void AskLayoutOptions(const MainWindow& window, StripDocument& document);
