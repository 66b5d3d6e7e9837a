#include "ui/image_gadget.h"

#include "base/events.h"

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
    m_image = image;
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
        Dispatch(GadgetEvent(m_number, GadgetEventType::RightClick));
    } else if (event->button() == Qt::LeftButton) {
        m_leftHeld = true;
        m_dragReported = false;
        m_pressPos = event->position().toPoint();
    }
    event->accept();
}

void ImageGadget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_leftHeld || m_dragReported || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragReported = true;
    Dispatch(GadgetEvent(m_number, GadgetEventType::DragStart));
}

void ImageGadget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_leftHeld = false;
    event->accept();
}
