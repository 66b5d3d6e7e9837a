#include "preview/preview_view.h"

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
    : QWidget(nullptr), m_area(area)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
    resize(1, 1);
}

void PreviewView::setFullSize(QSize fullSize)
{
    m_fullSize = fullSize;
    m_drawn.clear();
    m_reduced = QImage();
    m_reducedFrom = 0;
    setZoom(m_zoom);
}

void PreviewView::addPicture(const QImage& picture, double scale)
{
    if (picture.isNull())
        return;
    auto same = std::find_if(m_drawn.begin(), m_drawn.end(),
                             [&](const Drawn& d) { return std::abs(d.scale - scale) < kSame; });
    if (same != m_drawn.end())
        same->picture = picture;
    else
        m_drawn.push_back({scale, picture});
    std::sort(m_drawn.begin(), m_drawn.end(), [](const Drawn& a, const Drawn& b) { return a.scale < b.scale; });
    update();
}

void PreviewView::setZoom(double zoom)
{
    m_zoom = zoom;
    const int width = std::max(1, int(std::lround(m_fullSize.width() * zoom)));
    const int height = std::max(1, int(std::lround(m_fullSize.height() * zoom)));
    resize(width, height);
    update();
}

QImage PreviewView::finestPicture() const
{
    return m_drawn.empty() ? QImage() : m_drawn.back().picture;
}

double PreviewView::finestScale() const
{
    return m_drawn.empty() ? 0 : m_drawn.back().scale;
}

const PreviewView::Drawn* PreviewView::pictureFor(double devicePixels) const
{
    for (const Drawn& drawn : m_drawn) {
        if (drawn.scale >= devicePixels * (1 - kSame))
            return &drawn;
    }
    return m_drawn.empty() ? nullptr : &m_drawn.back();
}

void PreviewView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    const double ratio = devicePixelRatioF();
    const double devicePixels = m_zoom * ratio;  // device pixels per pixel of the full strip
    const Drawn* drawn = pictureFor(devicePixels);
    if (!drawn || m_fullSize.isEmpty()) {
        painter.fillRect(exposed, palette().window());
        return;
    }
    const double perPicturePixel = devicePixels / drawn->scale;
    const qint64 copyPixels = qint64(width() * ratio) * qint64(height() * ratio);
    if (perPicturePixel < kReduceBelow || (perPicturePixel < 1 - kSame && copyPixels <= kSmallCopy)) {
        if (m_reducedFrom != drawn->picture.cacheKey() || std::abs(m_reducedFor - devicePixels) > kSame * devicePixels) {
            const QSize size(std::max(1, int(std::lround(width() * ratio))), std::max(1, int(std::lround(height() * ratio))));
            m_reduced = drawn->picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_reduced.setDevicePixelRatio(ratio);
            m_reducedFor = devicePixels;
            m_reducedFrom = drawn->picture.cacheKey();
        }
        painter.drawImage(QRectF(rect()), m_reduced);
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
    m_panning = true;
    m_panStart = event->globalPosition().toPoint();
    m_scrollStart = QPoint(m_area->horizontalScrollBar()->value(), m_area->verticalScrollBar()->value());
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PreviewView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_panning || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint moved = event->globalPosition().toPoint() - m_panStart;
    m_area->horizontalScrollBar()->setValue(m_scrollStart.x() - moved.x());
    m_area->verticalScrollBar()->setValue(m_scrollStart.y() - moved.y());
    event->accept();
}

void PreviewView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_panning) {
        m_panning = false;
        setCursor(Qt::OpenHandCursor);
    }
    event->accept();
}
