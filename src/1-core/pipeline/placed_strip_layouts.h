#pragma once
// The layouts of ComputeStripLayout beyond the plain strip: justified rows and filling a canvas
// made into a StripLayout (with the header above the pictures and the decorations decided as for
// any strip), tiles, and placing a strip on a canvas.
#include "pipeline/strip_layout.h"
#include "pipeline/strip_rendering.h"
#include "pipeline/strip_settings.h"

#include <QSize>

#include <vector>

// What the settings lack for a layout: justified rows span a canvas or else rowLength (the length
// given), filling needs a canvas; the plain strip needs nothing. The layouts refuse what lacks one.
enum class LayoutNeed { Nothing, Length, Canvas };
LayoutNeed MissingForLayout(const StripSettings& settings, StripLayoutKind layout);

// Justified rows (columns in Portrait) of the pictures (see JustifiedRows): as long as
// settings.rowLength less the margins, at settings.rowHeight, or with a canvas spanning it and
// filling its height (see JustifiedRowsOnCanvas). A header takes its height and a spacing above
// them, out of the canvas or the columns' length. Drawn smaller by the fit, the rows' length and
// height shrink with it, the margins do not; a canvas is never shrunk.
StripLayout JustifiedStripLayout(const std::vector<QSize>& sizes, const StripSettings& settings,
                                 const StripRendering& rendering);

// The pictures filling settings.canvas (see FillCanvas), a header taking its height and a spacing
// out of it above them.
StripLayout FilledStripLayout(const std::vector<QSize>& sizes, const StripSettings& settings,
                              const StripRendering& rendering);

// Each picture of layout.sizes' cells given its place in its cell: scaled to fit inside it, its
// shape kept, centred (Fit), or filling it, the centred part of the picture of the cell's shape
// shown (Fill).
void FitPicturesToCells(StripLayout& layout, const std::vector<QSize>& sizes, TileMode mode);

// The largest scale at which the laid out strip fits inside `canvas`, the strip centred on it (see
// CanvasPlacement); the layout's size becomes the canvas's.
void PlaceOnCanvas(StripLayout& layout, QSize canvas);

// The picture of size `picture` scaled to fit inside `cell`, its shape kept, each side rounded
// and at least one pixel.
QSize FittedInside(QSize picture, QSize cell);
