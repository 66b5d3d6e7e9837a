// Draws the program's built-in pictures and writes them into a folder (resources/icons/):
// PNG files (8-bit RGBA, not interlaced, soft edges on a transparent surround), the About logo as
// an opaque PNG, and IconAbout and AppIcon as 32x32 32-bit icon files. Every picture is drawn a
// second time at twice its size, for screens of two device pixels a logical pixel, into
// "<name>@2x.png" (an opaque PNG for the three opaque pictures). Given a second folder and sizes,
// it also draws the application icon for the desktop's menus there, one opaque PNG "<size>.png"
// per size, each drawn for its size.
//
//   make_icons <output folder> [<app icon folder> SIZE...]
//   (the CMake target "icons" runs it on resources/icons/ and resources/app-icon/)
//
// Every built-in picture is drawn on a 24-unit grid scaled to its size, so the 16x16, 24x24 and
// double-size versions of one subject are the same drawing, each drawn for its own pixels.
#include "ui/icon_list.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// The colours of the set.
const QColor kOutline(110, 110, 110);
const QColor kPaper(255, 255, 255);
const QColor kFold(215, 215, 215);
const QColor kBlue(36, 110, 200);
const QColor kDarkBlue(20, 60, 130);
const QColor kLightBlue(170, 205, 240);
const QColor kGreen(50, 160, 60);
const QColor kDarkGreen(30, 110, 40);
const QColor kOrange(240, 140, 30);
const QColor kRed(210, 40, 40);
const QColor kGrey(150, 150, 150);
const QColor kDarkGrey(90, 90, 90);
const QColor kYellow(250, 210, 40);
const QColor kBrown(140, 90, 40);
const QColor kLime(190, 236, 9);

QPen Line(const QColor& colour, qreal width = 1.0)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A sheet of paper; with `folded` its upper right corner is turned down.
void Page(QPainter& p, QRectF r, bool folded)
{
    const qreal f = folded ? r.width() * 0.35 : 0;
    QPolygonF outline;
    outline << r.topLeft() << QPointF(r.right() - f, r.top()) << QPointF(r.right(), r.top() + f)
            << r.bottomRight() << r.bottomLeft();
    p.setPen(Line(kOutline));
    p.setBrush(kPaper);
    p.drawPolygon(outline);
    if (folded) {
        QPolygonF fold;
        fold << QPointF(r.right() - f, r.top()) << QPointF(r.right() - f, r.top() + f)
             << QPointF(r.right(), r.top() + f);
        p.setBrush(kFold);
        p.drawPolygon(fold);
    }
}

void UpArrow(QPainter& p, QPointF tip, qreal size, const QColor& colour)
{
    QPolygonF arrow;
    const qreal h = size / 2;
    arrow << tip << QPointF(tip.x() + h, tip.y() + h) << QPointF(tip.x() + h * 0.45, tip.y() + h)
          << QPointF(tip.x() + h * 0.45, tip.y() + size) << QPointF(tip.x() - h * 0.45, tip.y() + size)
          << QPointF(tip.x() - h * 0.45, tip.y() + h) << QPointF(tip.x() - h, tip.y() + h);
    p.setPen(Line(colour.darker(130), 0.8));
    p.setBrush(colour);
    p.drawPolygon(arrow);
}

// A round badge with a white plus.
void PlusBadge(QPainter& p, QPointF centre, qreal radius)
{
    p.setPen(Line(kDarkGreen, 0.8));
    p.setBrush(kGreen);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Line(Qt::white, radius * 0.45));
    const qreal a = radius * 0.55;
    p.drawLine(QPointF(centre.x() - a, centre.y()), QPointF(centre.x() + a, centre.y()));
    p.drawLine(QPointF(centre.x(), centre.y() - a), QPointF(centre.x(), centre.y() + a));
}

void QuestionBadge(QPainter& p, QPointF centre, qreal radius)
{
    p.setPen(Line(kDarkBlue, 0.8));
    p.setBrush(kBlue);
    p.drawEllipse(centre, radius, radius);
    QPainterPath hook;
    const qreal r = radius * 0.38;
    hook.arcMoveTo(QRectF(centre.x() - r, centre.y() - radius * 0.65, 2 * r, 2 * r), 160);
    hook.arcTo(QRectF(centre.x() - r, centre.y() - radius * 0.65, 2 * r, 2 * r), 160, -250);
    hook.lineTo(centre.x(), centre.y() + radius * 0.2);
    p.setPen(Line(Qt::white, radius * 0.28));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(centre.x(), centre.y() + radius * 0.58), radius * 0.16, radius * 0.16);
}

// A blue pen lying from lower left to upper right, its tip at `tip`.
void BluePen(QPainter& p, QPointF tip, qreal length)
{
    p.save();
    p.translate(tip);
    p.rotate(-45);
    const qreal w = length * 0.28;
    QPolygonF nib;
    nib << QPointF(0, 0) << QPointF(w * 0.9, -w / 2) << QPointF(w * 0.9, w / 2);
    p.setPen(Line(kDarkGrey, 0.6));
    p.setBrush(QColor(235, 200, 150));
    p.drawPolygon(nib);
    p.setPen(Line(kDarkBlue, 0.8));
    p.setBrush(kBlue);
    p.drawRect(QRectF(w * 0.9, -w / 2, length - w * 0.9, w));
    p.restore();
}

void Magnifier(QPainter& p, QPointF centre, qreal radius)
{
    p.setPen(Line(kDarkBlue, radius * 0.55));
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.9, radius * 1.9));
    p.setPen(Line(kBlue, radius * 0.35));
    p.setBrush(QColor(200, 225, 250, 200));
    p.drawEllipse(centre, radius, radius);
}

void Printer(QPainter& p)
{
    p.setPen(Line(kDarkBlue, 0.8));
    p.setBrush(kLightBlue);
    p.drawRect(QRectF(7, 3, 10, 8));  // paper
    p.setPen(Line(kDarkGrey));
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(2, 10, 20, 9), 2, 2);
    p.setBrush(kDarkGrey);
    p.drawRect(QRectF(6, 17, 12, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(18.5, 13), 1, 1);
    UpArrow(p, QPointF(12, 2), 8, kBlue);
}

void Floppy(QPainter& p, QRectF r)
{
    p.setPen(Line(kDarkBlue));
    p.setBrush(kBlue);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(Line(kOutline, 0.6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + 1, r.width() * 0.6, r.height() * 0.42));
    p.setBrush(kDarkBlue);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(r.left() + r.width() * 0.3, r.bottom() - r.height() * 0.32, r.width() * 0.4,
                      r.height() * 0.32 - 1));
}

void Pushpin(QPainter& p)
{
    p.setPen(Line(kDarkGrey, 1.4));
    p.drawLine(QPointF(11, 13), QPointF(3, 21));  // the needle
    p.save();
    p.translate(14, 10);
    p.rotate(45);
    p.setPen(Line(kDarkBlue));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(-6, -3, 12, 3), 1, 1);   // the plate
    p.drawRect(QRectF(-3, -9, 6, 7));                 // the body
    p.drawRoundedRect(QRectF(-5, -12, 10, 3.5), 1.5, 1.5);  // the head
    p.restore();
}

void DoorWithArrow(QPainter& p)
{
    p.setPen(Line(kDarkGrey));
    p.setBrush(kGrey);
    p.drawRect(QRectF(3, 2, 12, 20));
    p.setBrush(QColor(185, 185, 185));
    p.drawRect(QRectF(5, 4, 8, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(kDarkGrey);
    p.drawEllipse(QPointF(11.5, 12), 0.9, 0.9);
    // The red arrow points in, from the right.
    QPolygonF arrow;
    arrow << QPointF(9, 12) << QPointF(15, 6.5) << QPointF(15, 9.5) << QPointF(22, 9.5)
          << QPointF(22, 14.5) << QPointF(15, 14.5) << QPointF(15, 17.5);
    p.setPen(Line(kRed.darker(140), 0.8));
    p.setBrush(kRed);
    p.drawPolygon(arrow);
}

void Clipboard(QPainter& p)
{
    p.setPen(Line(kBrown));
    p.setBrush(kOrange);
    p.drawRoundedRect(QRectF(3, 3, 16, 19), 2, 2);
    p.setPen(Line(kOutline, 0.7));
    p.setBrush(kPaper);
    p.drawRect(QRectF(5.5, 6, 11, 14));
    p.setPen(Line(kDarkGrey));
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(7, 1.5, 8, 3.5), 1, 1);
    UpArrow(p, QPointF(18, 9), 12, kBlue);
}

// One or two circular arrows around `centre`.
void CircularArrows(QPainter& p, QPointF centre, qreal radius, int count, const QColor& colour)
{
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    for (int i = 0; i < count; ++i) {
        const qreal start = count == 1 ? 30 : 30 + 180 * i;
        const qreal span = count == 1 ? 280 : 130;
        p.setPen(Line(colour, radius * 0.38));
        p.setBrush(Qt::NoBrush);
        p.drawArc(circle, int(start * 16), int(span * 16));
        // The arrowhead at the end of the arc, pointing along it.
        const qreal end = qDegreesToRadians(start + span);
        const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
        const QPointF along(-std::sin(end), -std::cos(end));  // direction of travel
        const QPointF out(std::cos(end), -std::sin(end));
        const qreal h = radius * 0.6;
        QPolygonF head;
        head << tip + along * h << tip + out * h * 0.9 << tip - out * h * 0.9;
        p.setPen(Line(colour.darker(130), 0.6));
        p.setBrush(colour);
        p.drawPolygon(head);
    }
}

void SmallTable(QPainter& p, QRectF r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setBrush(kBlue);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() / 3));
    p.setPen(Line(kGrey, 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 3), QPointF(r.right(), r.top() + r.height() * i / 3));
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(r.left() + r.width() * i / 3, r.top()), QPointF(r.left() + r.width() * i / 3, r.bottom()));
}

void Paintbrush(QPainter& p)
{
    p.save();
    p.translate(15, 11);
    p.rotate(45);
    p.setPen(Line(kBrown.darker(130), 0.7));
    p.setBrush(kBrown);
    p.drawRoundedRect(QRectF(-1.6, -11, 3.2, 11), 1.2, 1.2);  // handle
    p.setBrush(kGrey);
    p.drawRect(QRectF(-2, 0, 4, 3));  // ferrule
    QPainterPath tip;
    tip.moveTo(-2, 3);
    tip.cubicTo(-2.5, 7, -0.5, 9, 0, 10);
    tip.cubicTo(0.5, 9, 2.5, 7, 2, 3);
    tip.closeSubpath();
    p.setPen(Line(kOrange.darker(140), 0.6));
    p.setBrush(kOrange);
    p.drawPath(tip);
    p.restore();
}

void MonitorWithArrow(QPainter& p)
{
    p.setPen(Line(kDarkGrey));
    p.setBrush(kGrey);
    p.drawRect(QRectF(9, 19, 6, 2));
    p.drawRect(QRectF(6, 21, 12, 1.5));
    p.setPen(Line(kDarkBlue, 1.2));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(1.5, 5, 21, 14), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kLightBlue);
    p.drawRect(QRectF(3.5, 7, 17, 10));
    UpArrow(p, QPointF(12, 3), 13, kGreen);
}

void FourSquaresWithBadge(QPainter& p)
{
    p.setPen(Line(kDarkBlue, 0.8));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(2, 2, 9, 9), 2.2, 2.2);
    p.drawRoundedRect(QRectF(13, 2, 9, 9), 2.2, 2.2);
    p.drawRoundedRect(QRectF(2, 13, 9, 9), 2.2, 2.2);
    PlusBadge(p, QPointF(17.5, 17.5), 5.2);
}

void FieldWithCursor(QPainter& p)
{
    p.setPen(Line(kGrey, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 6, 21, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(QRectF(4, 9.5, 10, 5));
    p.setPen(Line(Qt::black, 1.1));
    p.drawLine(QPointF(17.5, 4), QPointF(17.5, 20));
    p.drawLine(QPointF(15.5, 4), QPointF(19.5, 4));
    p.drawLine(QPointF(15.5, 20), QPointF(19.5, 20));
}

void Star(QPainter& p, QPointF centre, qreal radius, const QColor& colour)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? radius : radius * 0.45;
        const qreal a = qDegreesToRadians(-90 + 36.0 * i);
        star << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.setPen(Line(colour.darker(140), 0.6));
    p.setBrush(colour);
    p.drawPolygon(star);
}

void GlobeWithStar(QPainter& p)
{
    const QPointF c(11, 13);
    p.setPen(Line(kDarkBlue, 1.0));
    p.setBrush(kBlue);
    p.drawEllipse(c, 9.5, 9.5);
    p.setPen(Line(kLightBlue, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 4.2, 9.5);
    p.drawLine(QPointF(c.x(), c.y() - 9.5), QPointF(c.x(), c.y() + 9.5));
    p.drawLine(QPointF(c.x() - 9.5, c.y()), QPointF(c.x() + 9.5, c.y()));
    p.drawLine(QPointF(c.x() - 8.2, c.y() - 4.7), QPointF(c.x() + 8.2, c.y() - 4.7));
    p.drawLine(QPointF(c.x() - 8.2, c.y() + 4.7), QPointF(c.x() + 8.2, c.y() + 4.7));
    Star(p, QPointF(18.5, 5.5), 5.2, kOrange);
}

void Cloud(QPainter& p, QPointF at, qreal scale)
{
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);  // the overlapping puffs make one shape, not holes
    cloud.addEllipse(QPointF(at.x(), at.y()), 3.2 * scale, 2.6 * scale);
    cloud.addEllipse(QPointF(at.x() + 3.2 * scale, at.y() - 1.6 * scale), 3.4 * scale, 3.2 * scale);
    cloud.addEllipse(QPointF(at.x() + 6.4 * scale, at.y()), 3.0 * scale, 2.6 * scale);
    cloud.addRect(QRectF(at.x(), at.y() - 0.5 * scale, 6.4 * scale, 3.1 * scale));
    p.setPen(Line(kDarkBlue, 0.8));
    p.setBrush(kBlue);
    p.drawPath(cloud.simplified());
}

void CloudsWithArrow(QPainter& p)
{
    Cloud(p, QPointF(3.5, 8), 0.85);
    Cloud(p, QPointF(9, 16), 1.1);
    UpArrow(p, QPointF(19.5, 3), 12, kOrange);
}

// The small framed landscape of the zone menu, with room for a badge at the lower right.
void Landscape(QPainter& p)
{
    const QRectF frame(1.5, 2.5, 19, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 230, 250));
    p.drawRect(frame);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(15.5, 7), 2.6, 2.6);
    QPainterPath hills;
    hills.moveTo(frame.left(), 14);
    hills.cubicTo(5, 8, 8, 9, 11, 13);
    hills.cubicTo(13, 10, 17, 10, frame.right(), 13.5);
    hills.lineTo(frame.right(), frame.bottom());
    hills.lineTo(frame.left(), frame.bottom());
    hills.closeSubpath();
    p.setBrush(kGreen);
    p.drawPath(hills);
    p.setPen(Line(kDarkGrey, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
}

void WasteBin(QPainter& p, QRectF r)
{
    p.setPen(Line(kDarkGrey, 0.8));
    p.setBrush(kGrey);
    QPolygonF body;
    body << QPointF(r.left() + 1, r.top() + 2.5) << QPointF(r.right() - 1, r.top() + 2.5)
         << QPointF(r.right() - 2, r.bottom()) << QPointF(r.left() + 2, r.bottom());
    p.drawPolygon(body);
    p.setPen(Line(kDarkGrey, 0.6));
    for (int i = 1; i < 3; ++i) {
        const qreal x = r.left() + r.width() * i / 3;
        p.drawLine(QPointF(x, r.top() + 4), QPointF(x, r.bottom() - 1.5));
    }
    p.setPen(Line(kDarkBlue, 0.8));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), 2.6), 1, 1);
}

// The pixel digits of the logo, 3 x 5 cells each, row by row.
const std::map<char, const char*>& LogoDigits()
{
    static const std::map<char, const char*> digits = {
        {'2', "111001111100111"}, {'3', "111001111001111"}, {'4', "101101111001001"},
        {'6', "111100111101111"},
    };
    return digits;
}

// The same digits as strokes through the centres of their cells, for the large sizes: each
// stroke is a list of (column, row) points.
const std::map<char, std::vector<std::vector<QPointF>>>& LogoDigitStrokes()
{
    static const std::map<char, std::vector<std::vector<QPointF>>> strokes = {
        {'2', {{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 4}, {2, 4}}}},
        {'3', {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}, {{0, 2}, {2, 2}}}},
        {'4', {{{0, 0}, {0, 2}, {2, 2}}, {{2, 0}, {2, 4}}}},
        {'6', {{{2, 0}, {0, 0}, {0, 4}, {2, 4}, {2, 2}, {0, 2}}}},
    };
    return strokes;
}

// A square outline `width` pixels thick inside `r`.
void Outline(QPainter& p, const QRect& r, int width)
{
    const QColor black(0, 0, 0);
    p.fillRect(QRect(r.left(), r.top(), r.width(), width), black);
    p.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), black);
    p.fillRect(QRect(r.left(), r.top(), width, r.height()), black);
    p.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), black);
}

// The logo, drawn for `size` pixels rather than scaled: a lime square with a black border, a
// staircase of six outlined squares (three, two, one) in the upper left, and the digits 32 over 64
// at the lower right. The design sits on a 32-pixel grid; at 32 pixels it is the About logo pixel
// for pixel. Every size keeps its lines whole pixels (one pixel up to 95, thicker only in the
// large sizes, and thinner than the grid would make them), so no size is a blurred copy of
// another. The pixel digits need 24 pixels: the 16-pixel icon has the staircase alone. From 64
// pixels up the digits are smooth strokes instead of blocks. With `ratio` 2 the design of `size`
// pixels is drawn on twice as many, every line and block twice as thick: the double-size picture
// of the 32-pixel logo is that logo with each pixel made four, not the 64-pixel icon.
QImage AppIconImage(int size, int ratio = 1)
{
    const int pixels = size * ratio;
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(kLime);
    QPainter p(&image);
    const qreal unit = pixels / 32.0;
    const int line = std::max(1, size / 48) * ratio;
    Outline(p, QRect(0, 0, pixels, pixels), line);

    // Neighbouring squares share their edge lines.
    const int origin = int(std::lround(3 * unit));
    const int step = int(std::lround(5 * unit));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3 - row; ++column)
            Outline(p, QRect(origin + column * step, origin + row * step, step + line, step + line), line);
    }

    // "32" over "64", in 3 x 5 cells with one cell between the digits and two between the rows.
    const std::pair<char, QPoint> digits[] = {{'3', {0, 0}}, {'2', {4, 0}}, {'6', {0, 7}}, {'4', {4, 7}}};
    if (size >= 24 && size < 64) {
        // Blocks of whole pixels, one pixel a cell up to 32 pixels; at 48 the cells are one or two
        // pixels wide by turns, which keeps their edges sharp. As far from the lower right corner
        // as in the 32-pixel logo.
        const qreal cell = std::max<qreal>(ratio, unit);
        const QPoint at(pixels - int(std::lround(10 * cell)), pixels - int(std::lround(14 * cell)));
        auto edge = [&](int cells) { return int(std::lround(cells * cell)); };
        for (const auto& [digit, offset] : digits) {
            const char* bits = LogoDigits().at(digit);
            for (int j = 0; j < 5; ++j) {
                for (int i = 0; i < 3; ++i) {
                    if (bits[j * 3 + i] != '1')
                        continue;
                    const QPoint from = at + QPoint(edge(offset.x() + i), edge(offset.y() + j));
                    const QPoint to = at + QPoint(edge(offset.x() + i + 1), edge(offset.y() + j + 1));
                    p.fillRect(QRect(from, to - QPoint(1, 1)), Qt::black);
                }
            }
        }
    } else if (size >= 64) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, unit * 0.85, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF at(22 * unit, 18 * unit);
        for (const auto& [digit, offset] : digits) {
            for (const std::vector<QPointF>& stroke : LogoDigitStrokes().at(digit)) {
                QPolygonF polyline;
                for (const QPointF& cell : stroke)
                    polyline << at + (QPointF(offset) + cell + QPointF(0.5, 0.5)) * unit;
                p.drawPolyline(polyline);
            }
        }
    }
    p.end();
    return image;
}

QImage AboutLogoImage(int ratio = 1)
{
    return AppIconImage(32, ratio);
}

// A hooked arrow turning back over a page, for Undo (pointing left) and Redo (mirrored).
void StepArrow(QPainter& p, bool redo)
{
    if (redo) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    QPainterPath hook;
    hook.moveTo(19, 19);
    hook.cubicTo(21, 11, 16, 7, 8, 8);
    p.setPen(Line(kDarkBlue, 3.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Line(kBlue, 2.0));
    p.drawPath(hook);
    QPolygonF head;
    head << QPointF(2.5, 8) << QPointF(10, 2.5) << QPointF(10, 13.5);
    p.setPen(Line(kDarkBlue, 1.0));
    p.setBrush(kBlue);
    p.drawPolygon(head);
}

using Drawing = std::function<void(QPainter&)>;

const std::map<IconName, Drawing>& Drawings()
{
    static const std::map<IconName, Drawing> drawings = {
        {IconName::IconNewImage,
         [](QPainter& p) {
             Page(p, QRectF(4, 2, 15, 20), false);
             p.setPen(Line(kBlue, 2.2));
             p.drawLine(QPointF(13, 21), QPointF(22, 12));
         }},
        {IconName::IconPreview,
         [](QPainter& p) {
             Page(p, QRectF(3, 1.5, 15, 20), true);
             Magnifier(p, QPointF(13, 13), 4.5);
         }},
        {IconName::IconPrint, Printer},
        {IconName::IconSaveImage,
         [](QPainter& p) {
             Floppy(p, QRectF(1.5, 1.5, 18, 18));
             PlusBadge(p, QPointF(17.5, 17.5), 5.5);
         }},
        {IconName::IconStayOnTop, Pushpin},
        {IconName::IconQuit, DoorWithArrow},
        {IconName::IconCopyImage, Clipboard},
        {IconName::IconOrientation,
         [](QPainter& p) {
             Page(p, QRectF(3, 1.5, 15, 20), true);
             CircularArrows(p, QPointF(14, 15), 6, 2, kGreen);
         }},
        {IconName::IconMargins,
         [](QPainter& p) {
             Page(p, QRectF(2, 1.5, 16, 21), false);
             SmallTable(p, QRectF(10, 12, 12, 10));
         }},
        {IconName::IconColorBackground,
         [](QPainter& p) {
             Page(p, QRectF(2, 1.5, 15, 20), false);
             Paintbrush(p);
         }},
        {IconName::IconMainHeader, MonitorWithArrow},
        {IconName::IconPrintFrames, FourSquaresWithBadge},
        {IconName::IconPrintCaptions, FieldWithCursor},
        {IconName::IconOpenWebsite, GlobeWithStar},
        {IconName::PanelIconBackground,
         [](QPainter& p) {
             Page(p, QRectF(2, 1.5, 15, 20), false);
             Paintbrush(p);
         }},
        {IconName::PanelIconMargins, MonitorWithArrow},
        {IconName::PanelIconOrientation,
         [](QPainter& p) {
             Page(p, QRectF(3, 1.5, 15, 20), true);
             CircularArrows(p, QPointF(14, 15), 6, 1, kBlue);
         }},
        {IconName::PanelIconCaptions,
         [](QPainter& p) {
             Page(p, QRectF(2, 1.5, 15, 20), false);
             BluePen(p, QPointF(9, 19), 15);
         }},
        {IconName::PanelIconFrames,
         [](QPainter& p) {
             Page(p, QRectF(2, 1.5, 16, 21), false);
             SmallTable(p, QRectF(5, 5, 10, 9));
         }},
        {IconName::ToolIconPreview,
         [](QPainter& p) {
             Page(p, QRectF(3, 1.5, 15, 20), true);
             Magnifier(p, QPointF(13, 13), 4.5);
         }},
        {IconName::ToolIconTop, Pushpin},
        {IconName::ToolIconPrint, Printer},
        {IconName::ToolIconSend, CloudsWithArrow},
        {IconName::ToolIconNewImage, FourSquaresWithBadge},
        {IconName::ToolIconSaveImage,
         [](QPainter& p) {
             Floppy(p, QRectF(1.5, 1.5, 18, 18));
             PlusBadge(p, QPointF(17.5, 17.5), 5.5);
         }},
        {IconName::ToolIconExit, DoorWithArrow},
        {IconName::ToolIconUndo, [](QPainter& p) { StepArrow(p, false); }},
        {IconName::ToolIconRedo, [](QPainter& p) { StepArrow(p, true); }},
        {IconName::IconUndo, [](QPainter& p) { StepArrow(p, false); }},
        {IconName::IconRedo, [](QPainter& p) { StepArrow(p, true); }},
        {IconName::ZoneIconInformations,
         [](QPainter& p) {
             Landscape(p);
             QuestionBadge(p, QPointF(17.5, 17.5), 6);
         }},
        {IconName::ZoneIconAddFile,
         [](QPainter& p) {
             Landscape(p);
             PlusBadge(p, QPointF(17.5, 17.5), 6);
         }},
        {IconName::ZoneIconCaption,
         [](QPainter& p) {
             Landscape(p);
             BluePen(p, QPointF(12, 22.5), 13);
         }},
        {IconName::ZoneIconDelete,
         [](QPainter& p) {
             Landscape(p);
             WasteBin(p, QRectF(13, 12, 10, 11));
         }},
    };
    return drawings;
}

QImage Draw(const Drawing& drawing, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    drawing(painter);
    painter.end();
    return image;
}

void Put16(QByteArray& out, quint16 value)
{
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 2);
}

void Put32(QByteArray& out, quint32 value)
{
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 4);
}

// An icon file with one 32-bit entry: the bitmap header (height doubled for the mask), the BGRA
// rows from the bottom up, and an all-zero AND mask (the alpha channel says what is transparent).
QByteArray IcoFile(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int maskRowBytes = ((w + 31) / 32) * 4;
    const quint32 pixelBytes = quint32(w * h * 4);
    const quint32 maskBytes = quint32(maskRowBytes * h);
    const quint32 entryBytes = 40 + pixelBytes + maskBytes;

    QByteArray out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // type: icon
    Put16(out, 1);  // one image
    out.append(char(w));
    out.append(char(h));
    out.append(char(0));  // no palette
    out.append(char(0));
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, entryBytes);
    Put32(out, 6 + 16);  // the entry follows the directory

    Put32(out, 40);
    Put32(out, quint32(w));
    Put32(out, quint32(h * 2));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);  // no compression
    Put32(out, pixelBytes + maskBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    out.append(QByteArray(int(maskBytes), '\0'));
    return out;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WritePng(const QString& path, QImage image)
{
    // 8-bit RGBA without extra chunks: no resolution, no colour space.
    image = image.convertToFormat(QImage::Format_ARGB32);
    image.setDotsPerMeterX(0);
    image.setDotsPerMeterY(0);
    return image.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2 || argc == 3) {
        std::fprintf(stderr, "usage: make_icons <output folder> [<app icon folder> SIZE...]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    int failures = 0;
    for (const IconEntry& entry : kIconEntries) {
        const QString path = folder + QString::fromLatin1(entry.file);
        const QString doublePath = folder + QString::fromStdString(DoubleSizeFileOf(entry));
        bool written = false;
        bool doubleWritten = false;
        if (entry.name == IconName::IconAbout) {
            const auto lime = [](int side) {
                QImage image(side, side, QImage::Format_ARGB32);
                image.fill(kLime);
                return image;
            };
            written = WriteFile(path, IcoFile(lime(entry.size)));
            doubleWritten = WritePng(doublePath, lime(2 * entry.size));
        } else if (entry.name == IconName::AppIcon) {
            written = WriteFile(path, IcoFile(AboutLogoImage()));
            doubleWritten = WritePng(doublePath, AboutLogoImage(2));
        } else if (entry.name == IconName::AboutLogo) {
            written = WritePng(path, AboutLogoImage());
            doubleWritten = WritePng(doublePath, AboutLogoImage(2));
        } else {
            const auto it = Drawings().find(entry.name);
            written = it != Drawings().end() && WritePng(path, Draw(it->second, entry.size));
            doubleWritten = it != Drawings().end() && WritePng(doublePath, Draw(it->second, 2 * entry.size));
        }
        for (const auto& [ok, file] : {std::pair{written, path}, std::pair{doubleWritten, doublePath}}) {
            if (!ok) {
                std::fprintf(stderr, "make_icons: could not write %s\n", qPrintable(file));
                ++failures;
            }
        }
    }
    for (int i = 3; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/') + QString::fromLocal8Bit(argv[i]) +
                             QStringLiteral(".png");
        bool sizeOk = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&sizeOk);
        if (!sizeOk || size < 16 || size > 1024 || !WritePng(path, AppIconImage(size))) {
            std::fprintf(stderr, "make_icons: could not write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
