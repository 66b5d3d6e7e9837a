#pragma once

#include "imageio/picture_edits.h"
#include "pipeline/placed_layout.h"

#include <QRgb>
#include <QSize>
#include <QString>

#include <memory>

struct StitchedPicture;  // pipeline/stitch_pictures.h

enum class Orientation { Landscape, Portrait };  // side by side, or one above the other

// Where a picture thinner than the strip stands across it: at the top (Landscape) or left
// (Portrait) edge, in the middle, or at the bottom or right edge.
enum class Alignment { Start, Center, End };

// Which pictures without a caption of their own get one made for them while captions are on.
enum class CaptionNames {
    Off,
    FileNames,  // the file's name without its extension
    Numbers,    // the picture's place in the strip: "1", "2", ...
};

// How the pictures are laid out: the strip of rows or columns (wrapped or not) with every picture
// at its own size (or Same size, or its tile), justified rows (columns in Portrait) of one height
// each as wide as the strip's inside, or a slicing layout filling the canvas.
enum class StripLayoutKind { Strip, Justified, Fill };

// How a picture meets its tile: whole inside it, centred, background around (Fit), or filling it,
// centre-cropped (Fill).
enum class TileMode { Fit, Fill };

// An exact size for the saved strip, and the resolution its files record (0: none recorded; a PDF
// page is then at the PDF's own default). Empty: the strip has its own size.
struct CanvasSize {
    QSize size;
    int dpi = 0;

    bool isNull() const { return size.isEmpty(); }
    bool operator==(const CanvasSize&) const = default;
};

// One filled zone as the strip sees it: where its picture is, what to print above it, and how it
// is turned, mirrored and cropped.
struct StripPicture {
    QString file;
    QString caption;
    // Screenshots of one page stitched into one picture: the row (or column) ranges of the files it
    // is made of, `file` being the first (see StitchPictures). Null for a picture that is its file.
    std::shared_ptr<const StitchedPicture> stitched = nullptr;
    // The picture as the strip shows it (the file is never changed): every rule sees the edited
    // picture, its size and its pixels. A stitched picture's edits are its shots' (in its slices).
    PictureEdits edits = {};
};

// The user's choices for the strip: what the document, its undo steps and projects keep, and what
// the tool's options set. Nothing here depends on where the strip is drawn; what one rendering
// derives from these (the caption font and its pixels, the fitted scale, the page length) is a
// StripRendering (pipeline/strip_rendering.h).
struct StripSettings {
    Orientation orientation = Orientation::Landscape;
    int margin = 10;  // any integer the margin box gives, negative ones included
    // The colour of the margins, the spacing and every area no picture covers; kNoBackground (alpha
    // 0) leaves them transparent and keeps the pictures' own alpha (see TransparentBackground).
    QRgb background = qRgb(255, 255, 255);
    bool frames = false;    // drawn only from a margin of 2
    bool captions = false;  // drawn only from a margin of 20
    // Every picture scaled down, keeping its proportions, to the lowest picture's height
    // (Landscape) or the narrowest one's width (Portrait).
    bool sameSize = false;
    Alignment alignment = Alignment::Start;
    // The caption size as a multiple of the caption font (1, 2, 4 or 8): a multiple, so the strip
    // looks the same at another screen density.
    int captionScale = 1;
    // An exact caption size in pixels (the tool's --caption-size), over captionScale; 0: none.
    int captionPixels = 0;
    // Pictures in a row (Landscape) or column (Portrait) before the next one starts below (to the
    // right); 0 or fewer: one row, never wrapped.
    int wrap = 0;
    // The gap between pictures and between rows or columns; the margin stays the border around
    // everything. While spacingFollowsMargin is set the gap is the margin, whatever `spacing` says.
    int spacing = 10;
    bool spacingFollowsMargin = true;
    // A title above the pictures, centred, in the caption font at twice the caption size, drawn
    // whether or not captions are on. Empty: none.
    QString header;
    CaptionNames captionNames = CaptionNames::Off;
    // Screenshots of one long page joined where they continue each other (see StitchPictures),
    // before anything else is laid out.
    bool stitch = false;
    // The saved strip exactly this size: the strip laid out (Strip layout) scaled by one factor to
    // fit inside it, centred; justified rows span its inside and their height fills it; Fill
    // covers it. Null: the strip's own size.
    CanvasSize canvas;
    // Every picture scaled to a cell of this size (Strip layout); empty: each at its own size.
    QSize tile;
    TileMode tileMode = TileMode::Fit;
    StripLayoutKind layout = StripLayoutKind::Strip;
    // Justified rows: the thickness rows aim at (Portrait: the columns' width), and the length they
    // span without a canvas (Portrait: the columns' height), the margins included; 0: none given.
    int rowHeight = int(kDefaultRowHeight);
    int rowLength = 0;
    // Filling a canvas: how much of its width or height a picture may lose to a centred crop, percent.
    int maxCrop = kDefaultMaxCropPercent;
    // Each picture (with its frame) drawn with its corners rounded by this many pixels; 0: square.
    int cornerRadius = 0;
    // Each picture casts a soft shadow down and to the right, into the spacing and the margin (see
    // strip_looks.h).
    bool shadow = false;
    // The colour of the captions and the header; alpha 0: black on a light background, white on a
    // dark one (see CaptionColour).
    QRgb captionColor = 0;
    // The font family captions and the header are drawn in; empty: the program's own face.
    QString captionFont;

    bool operator==(const StripSettings&) const = default;
};

// The largest corner radius the settings take, in pixels (the tool's, the window's and projects').
inline constexpr int kMaxCornerRadius = 100000;

// The background of a transparent strip.
inline constexpr QRgb kNoBackground = 0;

inline bool TransparentBackground(const StripSettings& settings)
{
    return qAlpha(settings.background) == 0;
}

// The gap between pictures these settings give.
inline int StripSpacing(const StripSettings& settings)
{
    return settings.spacingFollowsMargin ? settings.margin : settings.spacing;
}
