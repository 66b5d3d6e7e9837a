#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

enum class Orientation { Landscape, Portrait };  // side by side, or one above the other

// Where a picture thinner than the strip stands across it: at the top (Landscape) or left
// (Portrait) edge, in the middle, or at the bottom or right edge.
enum class Alignment { Start, Center, End };

// One filled zone as the strip sees it: where its picture is and what to print above it.
struct StripPicture {
    QString file;
    QString caption;
};

struct StripSettings {
    Orientation orientation = Orientation::Landscape;
    int margin = 10;  // any integer the margin box gives, negative ones included
    QRgb background = qRgb(255, 255, 255);
    bool frames = false;    // drawn only from a margin of 2
    bool captions = false;  // drawn only from a margin of 20
    QFont captionFont;      // UiFont
    // Every picture scaled down, keeping its proportions, to the lowest picture's height
    // (Landscape) or the narrowest one's width (Portrait).
    bool sameSize = false;
    Alignment alignment = Alignment::Start;
    // 0: captionFont as it is. Otherwise the caption's pixel size; the margin captions need and
    // their distance above the picture grow with it (see CaptionMarginNeeded).
    int captionPixels = 0;
    // Below 1: every picture drawn this much smaller, margins unchanged, so that the strip fits
    // its file format (see FitStripScale). 1 draws the pictures at full size.
    double fitScale = 1;

    bool operator==(const StripSettings&) const = default;
};
