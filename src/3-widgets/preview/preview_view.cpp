#include "preview/preview_view.h"

#include "ui/checkerboard.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSame = 1e-6;  // scales this close are one scale

// A picture shown smaller is painted from a copy scaled down once to the view's size, with every
// one of its pixels counted: below this many device pixels per picture pixel always, since
// sampling it as it is painted would skip most of its pixels; above it while the copy stays small.
constexpr double kReduceBelow = 0.5;
constexpr qint64 kSmallCopy = qint64(16) << 20;  // pixels

}  // namespace

PreviewView::PreviewView(QScrollArea* area)
    : QWidget(nullptr), area_(area)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
    resize(1, 1);
}

void PreviewView::setFullSize(QSize fullSize)
{
    fullSize_ = fullSize;
    drawn_.clear();
    reduced_ = QImage();
    reducedFrom_ = 0;
    setZoom(zoom_);
}

void PreviewView::addPicture(const QImage& picture, double scale)
{
    if (picture.isNull())
        return;
    auto same = std::find_if(drawn_.begin(), drawn_.end(),
                             [&](const Drawn& d) { return std::abs(d.scale - scale) < kSame; });
    if (same != drawn_.end())
        same->picture = picture;
    else
        drawn_.push_back({scale, picture});
    std::sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) { return a.scale < b.scale; });
    update();
}

void PreviewView::setZoom(double zoom)
{
    zoom_ = zoom;
    const int width = std::max(1, int(std::lround(fullSize_.width() * zoom)));
    const int height = std::max(1, int(std::lround(fullSize_.height() * zoom)));
    resize(width, height);
    update();
}

QImage PreviewView::finestPicture() const
{
    return drawn_.empty() ? QImage() : drawn_.back().picture;
}

double PreviewView::finestScale() const
{
    return drawn_.empty() ? 0 : drawn_.back().scale;
}

const PreviewView::Drawn* PreviewView::pictureFor(double devicePixels) const
{
    for (const Drawn& drawn : drawn_) {
        if (drawn.scale >= devicePixels * (1 - kSame))
            return &drawn;
    }
    return drawn_.empty() ? nullptr : &drawn_.back();
}

void PreviewView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    const double ratio = devicePixelRatioF();
    const double devicePixels = zoom_ * ratio;  // device pixels per pixel of the full strip
    const Drawn* drawn = pictureFor(devicePixels);
    if (!drawn || fullSize_.isEmpty()) {
        painter.fillRect(exposed, palette().window());
        return;
    }
    // A transparent strip shows over squares, as the zones show it.
    if (drawn->picture.hasAlphaChannel())
        painter.fillRect(exposed, CheckerboardBrush());
    const double perPicturePixel = devicePixels / drawn->scale;
    const qint64 copyPixels = qint64(width() * ratio) * qint64(height() * ratio);
    if (perPicturePixel < kReduceBelow || (perPicturePixel < 1 - kSame && copyPixels <= kSmallCopy)) {
        if (reducedFrom_ != drawn->picture.cacheKey() || std::abs(reducedFor_ - devicePixels) > kSame * devicePixels) {
            const QSize size(std::max(1, int(std::lround(width() * ratio))), std::max(1, int(std::lround(height() * ratio))));
            reduced_ = drawn->picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            reduced_.setDevicePixelRatio(ratio);
            reducedFor_ = devicePixels;
            reducedFrom_ = drawn->picture.cacheKey();
        }
        painter.drawImage(QRectF(rect()), reduced_);
        return;
    }
    // Picture pixels per pixel of the view: the part of the picture under the exposed rectangle.
    const double across = double(drawn->picture.width()) / width();
    const double down = double(drawn->picture.height()) / height();
    const QRectF source(exposed.x() * across, exposed.y() * down, exposed.width() * across, exposed.height() * down);
    // Up to twice enlarged the picture is smoothed; closer, its pixels are shown as squares.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, perPicturePixel < 2);
    painter.drawImage(QRectF(exposed), drawn->picture, source);
}

void PreviewView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    panning_ = true;
    panStart_ = event->globalPosition().toPoint();
    scrollStart_ = QPoint(area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value());
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PreviewView::mouseMoveEvent(QMouseEvent* event)
{
    if (!panning_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint moved = event->globalPosition().toPoint() - panStart_;
    area_->horizontalScrollBar()->setValue(scrollStart_.x() - moved.x());
    area_->verticalScrollBar()->setValue(scrollStart_.y() - moved.y());
    event->accept();
}

void PreviewView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && panning_) {
        panning_ = false;
        setCursor(Qt::OpenHandCursor);
    }
    event->accept();
}
