#pragma once
// What one rendering of a strip derives from the user's choices (StripSettings) and from where it
// is drawn: the caption font of the screen or of the tool, the caption and header sizes that
// follow from it, the scale a too-large strip is drawn at, the pages it is saved as. Made afresh
// for each composition or save and kept in its plan; never in the document, its undo steps or a
// project.
#include "pipeline/strip_settings.h"

#include <QFont>

struct StripRendering {
    QFont captionFont;  // the font captions are drawn in before captionPixels applies (UiFont)
    // 0: captionFont as it is. Otherwise the caption's pixel size; the margin captions need and
    // their distance above the picture grow with it (see CaptionMarginNeeded).
    int captionPixels = 0;
    // The header's text cell height in pixels (the header font's line height); 0: no header.
    int headerHeight = 0;
    // Below 1: every picture drawn this much smaller, margins unchanged, so that the strip fits
    // its file format (see FitStripScale). 1 draws the pictures at full size.
    double fitScale = 1;
    // 0: the strip is one file. Otherwise it is saved as pages no longer than this in the
    // direction it grows (see PagesGoDown), cut where PlanPages decides.
    int pageLength = 0;
};

// The font strips are captioned in where no screen gives one (the tool, and the tests): Verdana
// at the window's caption size for 96 dpi. Needs a QGuiApplication.
QFont DefaultCaptionFont();

// The rendering of a strip with these choices captioned in `captionFont`, at full size, as one
// file: the caption size captionPixels gives, or captionScale times the font's pixel size.
// Measuring the header needs a QGuiApplication.
StripRendering RenderingFor(const StripSettings& settings, const QFont& captionFont);
// The same in DefaultCaptionFont, made only where captions or a header need a font: without them
// no QGuiApplication is needed.
StripRendering RenderingFor(const StripSettings& settings);

// The colour captions and the header are drawn in: the chosen one, or black on a light (or
// transparent) background and white where the background's luma (Rec. 709 weights on its sRGB
// values) is below half.
QRgb CaptionColour(const StripSettings& settings);

// The caption's font as drawn, and the header's: the same font at twice the caption's size.
QFont StripCaptionFont(const StripRendering& rendering);
QFont StripHeaderFont(const StripRendering& rendering);
