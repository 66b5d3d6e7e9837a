#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

class QScrollArea;
class RegionPictures;
struct RegionResult;
struct StripPlan;

// Image view 22 of the preview, the inside of scroll area 21: the strip at the preview's zoom, as
// large as the full strip times the zoom. It keeps the strip drawn at the scale the window first
// showed it, and paints from it while that is fine enough. Zoomed in past it, the view draws only
// what it shows, at the scale it shows it: tiles of the strip drawn from the plan at that scale on
// the preview's tile pool, those in sight first, then a margin around them; the picture first
// shown, scaled, stands in for a tile until it is drawn. Tiles are kept while they stay near (a
// pan draws only what it newly shows), those far away go once the kept tiles would pass their
// limit, and tiles no longer wanted are stopped. A transparent strip is shown over a checkerboard.
// Dragging it pans the scroll area.
class PreviewView : public QWidget {
    Q_OBJECT

public:
    explicit PreviewView(QScrollArea* area);
    ~PreviewView() override;

    // A strip of `fullSize` pixels; its pictures and tiles go (none shown until one is added).
    void setFullSize(QSize fullSize);
    QSize fullSize() const { return fullSize_; }
    // The plan tiles are drawn from; without one the view only scales the pictures added.
    void setPlan(std::shared_ptr<const StripPlan> plan);
    // The strip drawn at `scale` (1: the full strip); a picture of a scale already held replaces it.
    void addPicture(const QImage& picture, double scale);

    // Takes the size of the full strip at `zoom` (at least one pixel each way) and paints it so.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    // The finest picture added and its scale (a null picture and 0 when there is none).
    QImage finestPicture() const;
    double finestScale() const;

    // The scale tiles are drawn at for the zoom shown now: 0 while the pictures added are fine
    // enough and no tile is needed.
    double tileScale() const;
    // Whether tiles the view shows (or its margin) are still being drawn.
    bool tilesPending() const;
    // The largest picture the view holds (the one first shown or a tile), in pixels.
    QSize largestHeld() const;
    qint64 tileBytes() const { return tileBytes_; }

signals:
    // A tile at the zoom shown was drawn and is being painted.
    void tileShown();
    // Every tile in sight and in the margin at the zoom shown is drawn (and painted).
    void tilesShown();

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
    // A tile: its column and row in the grid of the strip drawn at a scale, the scale in millionths.
    struct TileKey {
        qint64 scale = 0;
        int column = 0;
        int row = 0;
        auto operator<=>(const TileKey&) const = default;
    };
    using StopFlagPtr = std::shared_ptr<std::atomic_bool>;

    const Drawn* pictureFor(double devicePixels) const;
    void paintPicture(QPainter& painter, const QRect& exposed, const Drawn& drawn, double devicePixels);
    void paintTiles(QPainter& painter, const QRect& exposed, double scale);
    // The part of the strip drawn at `scale` the view shows now, in that strip's pixels.
    QRect shownAt(double scale) const;
    QRect tileRect(const TileKey& key, double scale) const;
    void requestTiles();
    void startTile(const TileKey& key, double scale);
    void tileDrawn(const TileKey& key, const StopFlagPtr& stop, const RegionResult& result);
    void dropFarTiles(double scale, const QRect& wanted);
    void stopTiles();

    QScrollArea* area_;
    QSize fullSize_;
    double zoom_ = 1;
    std::vector<Drawn> drawn_;  // by scale, coarsest first
    // A picture held, scaled down once for a zoom far below it (smooth scaling while painting
    // would skip most of its pixels).
    QImage reduced_;
    double reducedFor_ = 0;  // the device pixels per strip pixel it was made for
    qint64 reducedFrom_ = 0;  // the cache key of the picture it was made from
    std::shared_ptr<const StripPlan> plan_;
    std::shared_ptr<RegionPictures> kept_;  // the plan's pictures at the tiles' scale
    bool transparent_ = false;
    std::map<TileKey, QImage> tiles_;
    qint64 tileBytes_ = 0;
    std::map<TileKey, StopFlagPtr> pending_;
    bool panning_ = false;
    QPoint panStart_;   // global position of the press
    QPoint scrollStart_;
};
