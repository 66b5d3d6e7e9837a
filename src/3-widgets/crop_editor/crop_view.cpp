/*
 * Shows the picture with its crop and turns left-button drags into new crops. A press records what
 * it grabbed, the crop and the pointer position; each move works out the whole crop again from
 * that record, and the release just clears the drag. The crop is held in picture pixels and
 * converted through shownRect() at each use, so resizing the widget needs no update of it.
 */
#include "crop_editor/crop_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Must exceed kGrab and half of kHandle (3.5), or grabs and marks on the picture's border would
// fall outside the widget.
constexpr int kRoom = 12;       // around the picture, so its edges and corners can be grabbed
constexpr qreal kGrab = 6.0;    // how near an edge a press grabs it
constexpr qreal kHandle = 7.0;  // the side of the marks at the corners and the edges' middles

Qt::CursorShape CursorFor(CropHandle handle)
{
    switch (handle) {
    case CropHandle::Inside: return Qt::SizeAllCursor;
    case CropHandle::Left:
    case CropHandle::Right: return Qt::SizeHorCursor;
    case CropHandle::Top:
    case CropHandle::Bottom: return Qt::SizeVerCursor;
    case CropHandle::TopLeft:
    case CropHandle::BottomRight: return Qt::SizeFDiagCursor;
    case CropHandle::TopRight:
    case CropHandle::BottomLeft: return Qt::SizeBDiagCursor;
    case CropHandle::None: break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

// The crop starts as the whole picture, with no aspect kept.
CropView::CropView(QSize picture, QWidget* parent)
    : QWidget(parent)
    , picture_(picture)
    , crop_(QPoint(0, 0), picture)
{
    setObjectName(QStringLiteral("CropView"));
    // Without tracking, Qt sends moves only while a button is down, and the cursor would not
    // change on hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CropView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void CropView::setCrop(const QRect& crop)
{
    const QRect clamped = ClampedCrop(crop, picture_);
    if (clamped == crop_)
        return;
    crop_ = clamped;
    update();
}

QRectF CropView::shownRect() const
{
    // A 664 x 504 widget leaves 640 x 480 for the picture.
    return FittedPictureRect(picture_, QRectF(rect()).adjusted(kRoom, kRoom, -kRoom, -kRoom));
}

QSize CropView::sizeHint() const
{
    return {640, 480};
}

QSize CropView::minimumSizeHint() const
{
    return {200, 150};
}

void CropView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRectF shown = shownRect();
    if (shown.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole image is stretched over `shown`, so a thumbnail covers the same area as a sharper
    // one.
    if (!image_.isNull())
        painter.drawImage(shown, image_, QRectF(image_.rect()));
    const QRectF crop = ViewRect(crop_, shown, picture_);
    QPainterPath outside;
    outside.addRect(shown);
    QPainterPath kept;
    kept.addRect(crop);
    painter.fillPath(outside.subtracted(kept), QColor(0, 0, 0, 140));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The white line drawn over this wider dark one leaves a dark rim, so the frame shows on light
    // and dark pictures.
    painter.setPen(QPen(QColor(0, 0, 0, 160), 3));
    painter.drawRect(crop);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(crop);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    for (const qreal fx : {0.0, 0.5, 1.0}) {
        for (const qreal fy : {0.0, 0.5, 1.0}) {
            // The centre gets no mark: the eight others match the edge and corner handles.
            if (fx == 0.5 && fy == 0.5)
                continue;
            const QPointF at(crop.left() + fx * crop.width(), crop.top() + fy * crop.height());
            painter.drawRect(QRectF(at - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle)));
        }
    }
}

void CropView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragged_ = HandleAt(ViewRect(crop_, shownRect(), picture_), event->position(), kGrab);
    // The handle is tried first, so a press just outside an edge resizes. Off the picture neither
    // state is set, and moves only update the cursor.
    drawing_ = dragged_ == CropHandle::None && shownRect().contains(event->position());
    dragStart_ = crop_;
    pressAt_ = event->position();
    event->accept();
}

void CropView::mouseMoveEvent(QMouseEvent* event)
{
    if (drawing_) {
        // A click leaves the crop as it is; a drag past the system's drag distance draws one.
        if ((event->position() - pressAt_).manhattanLength() < QApplication::startDragDistance())
            return;
    } else if (dragged_ == CropHandle::None) {
        setCursor(CursorFor(HandleAt(ViewRect(crop_, shownRect(), picture_), event->position(), kGrab)));
        return;
    }
    const QRectF shown = shownRect();
    // Measured from the press, not the last move, so rounding doesn't add up: 30 pixels out and
    // back restores the starting crop.
    const QRect moved = drawing_ ? DrawnCrop(PicturePoint(pressAt_, shown, picture_),
                                             PicturePoint(event->position(), shown, picture_), picture_, aspect_)
                                 : DraggedCrop(dragStart_, dragged_, PictureDelta(event->position() - pressAt_, shown, picture_),
                                               picture_, aspect_);
    // Moves too small to change a pixel neither repaint nor signal.
    if (moved == crop_)
        return;
    crop_ = moved;
    update();
    emit cropDragged(crop_);
}

void CropView::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button leaves the drag running.
    if (event->button() == Qt::LeftButton) {
        dragged_ = CropHandle::None;
        drawing_ = false;
    }
    QWidget::mouseReleaseEvent(event);
}
