#pragma once
// The crop editor's picture: the picture as shown (rotated and flipped), fitted to the widget,
// with the crop over it, the area outside dimmed. Dragging inside the crop moves it, dragging its
// edges and corners resizes it (keeping the chosen aspect), and dragging across the picture outside
// it draws a new one.
#include "crop_editor/crop_geometry.h"

#include <QImage>
#include <QWidget>

class CropView : public QWidget {
    Q_OBJECT

public:
    // `picture` is the size of the picture the crop is counted in (the rotated and flipped one).
    CropView(QSize picture, QWidget* parent = nullptr);

    // What is drawn for the picture: any size of it (a thumbnail at first, then a sharper one).
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

    QRect crop() const { return crop_; }
    void setCrop(const QRect& crop);
    void setAspect(CropAspect aspect) { aspect_ = aspect; }

    // Where the picture is drawn in the widget.
    QRectF shownRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The crop was dragged (not when set).
    void cropDragged(const QRect& crop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize picture_;
    QImage image_;
    QRect crop_;
    CropAspect aspect_;
    CropHandle dragged_ = CropHandle::None;
    bool drawing_ = false;  // pressed on the picture outside the crop: a drag draws a new one
    QRect dragStart_;
    QPointF pressAt_;
};
