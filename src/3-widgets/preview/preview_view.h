#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <vector>

class QScrollArea;

// Image view 22 of the preview, the inside of scroll area 21: the strip at the preview's zoom, as
// large as the full strip times the zoom. It keeps the pictures of the strip drawn so far (the
// strip drawn at the scale the window first showed it, and the full strip once the user zoomed past
// that) and paints each time from the coarsest one fine enough. Dragging it pans the scroll area.
class PreviewView : public QWidget {
    Q_OBJECT

public:
    explicit PreviewView(QScrollArea* area);

    // A strip of `fullSize` pixels; its pictures go (none shown until one is added).
    void setFullSize(QSize fullSize);
    QSize fullSize() const { return fullSize_; }
    // The strip drawn at `scale` (1: the full strip); a picture of a scale already held replaces it.
    void addPicture(const QImage& picture, double scale);

    // Takes the size of the full strip at `zoom` (at least one pixel each way) and paints it so.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    // The finest picture held and its scale (a null picture and 0 when there is none).
    QImage finestPicture() const;
    double finestScale() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Drawn {
        double scale = 1;
        QImage picture;
    };
    const Drawn* pictureFor(double devicePixels) const;

    QScrollArea* area_;
    QSize fullSize_;
    double zoom_ = 1;
    std::vector<Drawn> drawn_;  // by scale, coarsest first
    // A picture held, scaled down once for a zoom far below it (smooth scaling while painting
    // would skip most of its pixels).
    QImage reduced_;
    double reducedFor_ = 0;  // the device pixels per strip pixel it was made for
    qint64 reducedFrom_ = 0;  // the cache key of the picture it was made from
    bool panning_ = false;
    QPoint panStart_;   // global position of the press
    QPoint scrollStart_;
};
