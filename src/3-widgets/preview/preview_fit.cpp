/*
 * Works out the preview window's size and place, its zoom and its scroll position as plain
 * arithmetic, holding no state between calls. The fitted zoom is the root of it: the window is
 * sized around the strip at that zoom, and zoom steps use it as a stop and as the base of their
 * lower limit. Sizes are clamped before they divide, so tiny or negative room still gives a zoom
 * above zero.
 */
#include "preview/preview_fit.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

QSize PreviewAreaSize(QSize windowInner)
{
    return {windowInner.width() - 10, windowInner.height() - 40};
}

QSize PreviewChrome(int areaFrame)
{
    return {10 + 2 * areaFrame, 40 + 2 * areaFrame};
}

double PreviewFitZoom(QSize strip, QSize room)
{
    if (strip.isEmpty())
        return 1;
    const double across = double(std::max(room.width(), 1)) / strip.width();
    const double down = double(std::max(room.height(), 1)) / strip.height();
    return std::min({1.0, across, down});
}

QSize PreviewWindowSize(QSize strip, QSize screen, QSize chrome)
{
    const QSize share(int(screen.width() * kPreviewScreenShare), int(screen.height() * kPreviewScreenShare));
    const QSize room = share - chrome;
    // A 3436 x 400 strip on a 1920 x 1080 screen with 10 x 40 chrome: the share is 1728 x 972, the
    // room 1718 x 932, the zoom 0.5 and the window 1728 x 240.
    const double zoom = PreviewFitZoom(strip, room);
    // Up to the whole pixel, but not for the rounding error of the product.
    const QSize shown(int(std::ceil(strip.width() * zoom - 1e-6)), int(std::ceil(strip.height() * zoom - 1e-6)));
    const QSize wanted = shown + chrome;
    // The smallest size wins over the screen: the buttons' row must stay whole.
    return {std::max(kPreviewMinWidth, std::min(wanted.width(), share.width())),
            std::max(kPreviewMinHeight, std::min(wanted.height(), share.height()))};
}

QPoint PreviewFramePosition(QSize frameSize, QRect owner, QRect available)
{
    QRect frame(QPoint(0, 0), frameSize);
    frame.moveCenter(owner.center());
    if (available.isEmpty())
        return frame.topLeft();
    // In sight where it fits; a frame larger than the screen starts at its top-left corner.
    const auto within = [](int wanted, int length, int first, int room) {
        return std::max(first, std::min(wanted, first + room - length));
    };
    return {within(frame.left(), frame.width(), available.left(), available.width()),
            within(frame.top(), frame.height(), available.top(), available.height())};
}

double SteppedPreviewZoom(double zoom, int steps, double fit, QSize strip)
{
    const double lowest = std::min(fit, 1.0) * kPreviewMinZoomOfFit;
    // A view side stays within what a widget may be (2^24 - 1 pixels).
    constexpr double kLongestView = double((1 << 24) - 1);
    const int longest = std::max({strip.width(), strip.height(), 1});
    const double highest = std::max(std::min(kPreviewMaxZoom, kLongestView / longest), 1.0);
    double next = zoom * std::pow(kPreviewZoomStep, steps);
    // Stop at 100 % and at the fitted zoom on the way.
    for (const double stop : {1.0, fit}) {
        // The tolerance lets a zoom resting on a stop leave it: 0.9 steps up to 1.125 and is held
        // at 1, while 1 goes on to 1.25.
        const bool passesUp = zoom < stop * (1 - 1e-9) && next > stop;
        const bool passesDown = zoom > stop * (1 + 1e-9) && next < stop;
        if (passesUp || passesDown)
            next = stop;
    }
    // The limits stretch to include the present zoom, so a step from outside them does not jump
    // back in.
    return std::clamp(next, std::min(lowest, zoom), std::max(highest, zoom));
}

QPoint PreviewScrollAfterZoom(QPoint viewOrigin, QPointF anchor, double from, double to)
{
    // With the origin at -100, the anchor at 50 and the zoom going from 0.5 to 1, the point is 300
    // on the strip and the scroll value becomes 250.
    const QPointF onStrip = (anchor - QPointF(viewOrigin)) / from;
    const QPointF scroll = onStrip * to - anchor;
    return {int(std::lround(scroll.x())), int(std::lround(scroll.y()))};
}

double PreviewDrawScale(double zoom, double pixelRatio, double drawn, bool zooming)
{
    double needed = std::min(1.0, zoom * std::max(pixelRatio, 1.0));
    if (needed > kPreviewDrawnInFullAbove)
        needed = 1;
    if (drawn >= needed * (1 - 1e-6))
        return drawn;
    return zooming ? 1.0 : needed;
}

QString PreviewZoomText(double zoom)
{
    const double percent = zoom * 100;
    // From 9.95 on, one decimal would round to 10.0, so whole percents start there.
    const QString number = percent < 9.95 ? QString::number(percent, 'f', 1) : QString::number(std::lround(percent));
    return QCoreApplication::translate("PreviewWindow", "%1 %").arg(number);
}
