#pragma once
// Screenshots of long pages built by the tests: a page of text lines, ruled lines and smooth
// photographs that never repeats, and phone shots of it with a status bar whose clock changes, an
// app bar and a navigation bar, so every overlap and every bar is known exactly.
#include "imageio/decode.h"
#include "pipeline/encoders.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <random>
#include <span>

// A long page of text lines (random dark glyph cells on white, in words), ruled lines and now and
// then a smooth photograph: nothing repeats, and smooth parts test that a lossy match does not slip
// by a row.
inline QImage MakePage(int width, int height, unsigned seed)
{
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    // A stripe down the left edge whose colour follows the page's row: no row of content is ever
    // the same at the same place of two shots, so the fixed bars are exactly the phone's.
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < 6; ++x)
            page.setPixel(x, row, qRgb((row * 7) % 200 + 30, (row * 3) % 180 + 40, (row / 3) % 150 + 60));
    std::mt19937 random(seed);
    int y = 4;
    while (y < height) {
        const int kind = int(random() % 10);
        if (kind == 0) {  // a photograph: a gradient with a soft pattern
            const int rows = std::min(60 + int(random() % 60), height - y);
            const int hue = int(random() % 360);
            for (int r = 0; r < rows; ++r) {
                auto* line = reinterpret_cast<QRgb*>(page.scanLine(y + r));
                for (int x = 8; x < width - 8; ++x) {
                    const QColor c = QColor::fromHsv((hue + x / 3 + r / 2) % 360, 120 + (x * r) % 60, 150 + r % 80);
                    line[x] = c.rgb();
                }
            }
            y += rows + 6;
        } else if (kind == 1) {  // a ruled line
            for (int x = 0; x < width; ++x)
                page.setPixel(x, y, qRgb(200, 200, 210));
            y += 5;
        } else {  // a line of words: letters of two or three strokes
            const int rows = std::min(11, height - y);
            int x = 6 + int(random() % 10);
            QPainter painter(&page);
            const QColor ink(30, 30, 40);
            while (x < width - 12) {
                const int letters = 2 + int(random() % 7);
                for (int l = 0; l < letters && x < width - 7; ++l, x += 7) {
                    const unsigned strokes = unsigned(random()) | 1u;
                    if (strokes & 1u) painter.fillRect(x, y + 2, 1, rows - 2, ink);      // stem
                    if (strokes & 2u) painter.fillRect(x + 4, y + 4, 1, rows - 4, ink);  // right stem
                    if (strokes & 4u) painter.fillRect(x, y + 4, 5, 1, ink);             // top bar
                    if (strokes & 8u) painter.fillRect(x, y + rows - 1, 5, 1, ink);      // base
                    if (strokes & 16u) painter.fillRect(x + 1, y + 7, 3, 1, ink);        // middle
                    if (strokes & 32u) painter.fillRect(x + 2, y, 1, 3, ink);            // ascender
                }
                x += 7;
            }
            y += rows + 7;
        }
    }
    return page;
}

// A phone shot of the page from row `scroll`: a status bar with a clock that shows `minute`, an
// app bar, the page, a navigation bar.
inline constexpr int kStatusBar = 18;
inline constexpr int kAppBar = 22;
inline constexpr int kTopBars = kStatusBar + kAppBar;
inline constexpr int kBottomBar = 30;

inline QImage MakePhoneShot(const QImage& page, int scroll, int height, int minute)
{
    QImage shot(page.width(), height, QImage::Format_RGB32);
    QPainter painter(&shot);
    painter.fillRect(0, 0, page.width(), kStatusBar, QColor(20, 20, 20));
    // the clock: three digits of 1x8 pixels whose pattern changes with the minute (under 3% of a row)
    for (int d = 0; d < 3; ++d)
        painter.fillRect(6 + d * 3, 5, 1, 8, ((minute >> d) & 1) ? QColor(250, 250, 250) : QColor(20, 20, 20));
    painter.fillRect(0, kStatusBar, page.width(), kAppBar, QColor(40, 90, 200));
    painter.fillRect(20, kStatusBar + 6, 60, 10, Qt::white);
    const int content = height - kTopBars - kBottomBar;
    painter.drawImage(0, kTopBars, page, 0, scroll, page.width(), content);
    painter.fillRect(0, height - kBottomBar, page.width(), kBottomBar, QColor(240, 240, 240));
    painter.fillRect(page.width() / 2 - 10, height - 20, 20, 10, QColor(90, 90, 90));
    return shot;
}

// A shot at a phone's own scale: the bars three times as high (120 rows at the top, 90 at the
// bottom), their edges off JPEG's 16-row blocks, the clock's digits three pixels wide.
inline QImage MakePhoneScaleShot(const QImage& page, int scroll, int height, int minute)
{
    const int width = page.width();
    const QImage small = MakePhoneShot(page.scaled(width / 3, page.height() / 3), scroll / 3, height / 3, minute);
    QImage shot = MakePhoneShot(page, scroll, height, minute);
    QPainter bars(&shot);
    bars.drawImage(QRect(0, 0, width, kTopBars * 3), small, QRect(0, 0, width / 3, kTopBars));
    bars.drawImage(QRect(0, height - kBottomBar * 3, width, kBottomBar * 3), small,
                   QRect(0, height / 3 - kBottomBar, width / 3, kBottomBar));
    return shot;
}

inline QImage ThroughJpeg(const QImage& image, int quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EncodeOptions options;
    options.jpegQuality = quality;
    if (!EncodeJpeg(image, buffer, options).ok())
        qFatal("cannot encode a JPEG");
    const QByteArray& bytes = buffer.data();
    const DecodedImage decoded = DecodeImageData(std::as_bytes(std::span(bytes.constData(), size_t(bytes.size()))));
    if (!decoded.ok())
        qFatal("cannot decode the JPEG");
    return decoded->image.convertToFormat(QImage::Format_RGB32);
}

inline QImage Transposed(const QImage& image)
{
    QImage out(image.height(), image.width(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.setPixel(y, x, image.pixel(x, y));
    return out;
}


inline double Psnr(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += double(d) * d;
        }
    }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}
