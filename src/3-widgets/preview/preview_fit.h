#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

// The preview window's size and zoom: it takes at most this share of the screen each way, and at
// least this inner size (its buttons' row); each zoom step scales by kPreviewZoomStep, down to a
// quarter of the fitted (or, for a strip smaller than the window, the full) size and up to
// kPreviewMaxZoom times the full size.
inline constexpr double kPreviewScreenShare = 0.9;
inline constexpr int kPreviewMinWidth = 320;
inline constexpr int kPreviewMinHeight = 160;
inline constexpr double kPreviewZoomStep = 1.25;
inline constexpr double kPreviewMinZoomOfFit = 0.25;
inline constexpr double kPreviewMaxZoom = 16;
// Shown at more than half its size, the strip is drawn in full and scaled as it is painted: each
// JPEG would be decoded in full all the same, and resizing every picture costs more than the
// decoding saves.
inline constexpr double kPreviewDrawnInFullAbove = 0.5;
// Zoomed in past the picture first shown, the view draws the strip in square tiles of this many
// pixels of the strip at the scale shown, those in sight and a margin of one tile around them, and
// keeps at most this many bytes of them (or twice what it shows with its margin, on a screen so large
// that this would not hold it).
inline constexpr int kPreviewTileSide = 256;
inline constexpr qint64 kPreviewTileBytes = qint64(32) << 20;

// The preview's layout and zoom rules. "Zoom" is how many pixels of the window show one pixel of
// the full strip: 1 is 100 %.

// Scroll area 21 lies at (5, 35) and leaves 5 pixels on the left, right and bottom of the window.
QSize PreviewAreaSize(QSize windowInner);

// What the window has around the strip: the scroll area's place in it (see PreviewAreaSize) and
// the area's own frame, `areaFrame` pixels wide.
QSize PreviewChrome(int areaFrame);

// "Adjust to window": the exact zoom at which the whole strip fits `room` (the scroll area's
// inside), keeping its proportions; never above 1, so a small strip is shown at 100 %.
double PreviewFitZoom(QSize strip, QSize room);

// The window's inner size for a strip: the strip's shape at the zoom that fits it within
// kPreviewScreenShare of `screen` (the screen's available size) with `chrome` around it, never
// below kPreviewMinWidth x kPreviewMinHeight nor above that share of the screen. So a long strip
// gets a window as wide as that share allows, low in proportion, and fills its width.
QSize PreviewWindowSize(QSize strip, QSize screen, QSize chrome);

// The frame's top-left corner that puts a window frame of `frameSize` centred over `owner` (the main
// window's frame), as far as `available` (the screen's available area) lets it stay in sight.
QPoint PreviewFramePosition(QSize frameSize, QRect owner, QRect available);

// The zoom `steps` zoom steps from `zoom` (negative: out), between the limits for a strip of
// `strip` pixels that fits at `fit` (see the constants in numbers.h). A step that passes 100 % or
// the fitted zoom stops there, so both can be reached by steps.
double SteppedPreviewZoom(double zoom, int steps, double fit, QSize strip);

// The scroll bars' values that keep the strip's point under `anchor` (viewport coordinates) where it
// is while the zoom goes from `from` to `to`; `viewOrigin` is where the view's top-left corner was
// in the viewport (minus the scroll bars' values, or the offset of a view smaller than it).
QPoint PreviewScrollAfterZoom(QPoint viewOrigin, QPointF anchor, double from, double to);

// The scale the preview's strip must be drawn at (1: the full strip) to be shown at `zoom` on a
// screen with `pixelRatio` device pixels per pixel, when it is drawn at `drawn` now: `drawn` while
// that is fine enough. Otherwise the full strip when the user zooms past it (`zooming`), or the
// strip drawn again at the new fit when the window grew. Shown at more than half its size
// (kPreviewDrawnInFullAbove), the strip is drawn in full.
double PreviewDrawScale(double zoom, double pixelRatio, double drawn, bool zooming);

// The zoom as the preview's status shows it: "25 %", "100 %", "1600 %"; below 10 % with one decimal
// ("2.6 %"), so that the small steps of a long strip's fit stay apart.
QString PreviewZoomText(double zoom);
