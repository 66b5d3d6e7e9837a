#include "ui/image_gadget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>

ImageGadget::ImageGadget(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ImageGadget::showImage(const QImage& image)
{
    image_ = image;
    if (image.isNull()) {
        clear();
        return;
    }
    setPixmap(QPixmap::fromImage(image));
    // An image drawn for a sharper screen says so in its device pixel ratio: the gadget takes its
    // logical size, and Qt paints its pixels one to one there.
    resize(image.deviceIndependentSize().toSize());
}

void ImageGadget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        emit rightClicked();
    } else if (event->button() == Qt::LeftButton) {
        leftHeld_ = true;
        dragReported_ = false;
        pressPos_ = event->position().toPoint();
    }
    event->accept();
}

void ImageGadget::mouseMoveEvent(QMouseEvent* event)
{
    if (!leftHeld_ || dragReported_ || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance())
        return;
    dragReported_ = true;
    emit dragStarted();
}

void ImageGadget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftHeld_ = false;
    event->accept();
}
