#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

enum class Orientation { Landscape, Portrait };  // side by side, or one above the other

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
};
