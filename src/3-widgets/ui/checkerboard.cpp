#include "ui/checkerboard.h"

#include <cmath>

namespace {

constexpr QRgb kLightSquare = qRgb(255, 255, 255);
constexpr QRgb kDarkSquare = qRgb(204, 204, 204);

}  // namespace

void FillCheckerboard(QImage& image)
{
    const double square = kCheckerSquare * image.devicePixelRatio();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int rowSquare = int(std::floor(y / square));
        for (int x = 0; x < image.width(); ++x)
            row[x] = ((int(std::floor(x / square)) + rowSquare) % 2) ? kDarkSquare : kLightSquare;
    }
}

const QBrush& CheckerboardBrush()
{
    // Two squares a side: the tile repeats the pattern seamlessly. An image brush, made once (it
    // paints every tile of the preview), needs no pixmap and so no display.
    static const QBrush brush = [] {
        QImage tile(2 * kCheckerSquare, 2 * kCheckerSquare, QImage::Format_RGB32);
        FillCheckerboard(tile);
        return QBrush(tile);
    }();
    return brush;
}

void FillBackdrop(QImage& image, QRgb background)
{
    if (qAlpha(background) == 0)
        FillCheckerboard(image);
    else
        image.fill(background | 0xff000000u);
}
