#pragma once

#include "ui/image_gadget.h"

// A zone's picture gadget: an image gadget that also takes file drops and zone drags, both with
// the copy action. A drop is not handled inside the drag: it is posted as a drop event naming this
// gadget, so the handler runs once the drag has ended (and may then ask questions).
class ZoneDropGadget : public ImageGadget {
    Q_OBJECT

public:
    ZoneDropGadget(int zone, QWidget* parent = nullptr);

    int zone() const { return m_zone; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int m_zone;  // 1 to ZoneCount
};
