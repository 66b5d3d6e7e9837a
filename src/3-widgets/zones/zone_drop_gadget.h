#pragma once

#include "document/zone_reorder.h"
#include "imageio/picture_edits.h"
#include "ui/image_gadget.h"

#include <QImage>

class QDropEvent;
class QPainter;

// A zone's picture gadget: an image gadget that also takes file drops (with the copy action) and
// zone drags (with the action that tells what the drop does, see DropActionOf), and signals them;
// the zones post them as drop events naming this gadget, so the
// handler runs once the drag has ended (and may then ask questions).
//
// The zones take the keyboard focus as one row: Tab enters the row at the zone last focused (zone 1
// at first) and leaves it again, the arrow keys, Home and End move between the zones, and the row
// scrolls to the focused zone, which is marked by a frame. While a zone has the focus, its keys are
// its own, before any shortcut of the window: Delete, F2 (Caption), Return (Informations), the
// Menu key (the zone menu, at the zone), Ctrl+R and Ctrl+Shift+R (Rotate Right and Left),
// Ctrl+Shift+X (Crop...) and Ctrl+Left and Ctrl+Right (Move Left, Move Right), each signalled as
// that zone's command.
//
// While a zone drag is over the zone, the zone shows what a drop would do: no mark for a plain
// drop (it replaces), a bar at the edge the picture would be inserted at for Ctrl, a two-way mark
// for Shift (a swap).
class ZoneDropGadget : public ImageGadget {
    Q_OBJECT

public:
    ZoneDropGadget(int zone, QWidget* parent = nullptr);

    int zone() const { return zone_; }

    // Shows `picture` (the zone's thumbnail or a placeholder) over the strip's `background` (see
    // ThumbnailOverBackground), composed again only when the picture or the background has changed.
    void showPicture(const QImage& picture, QRgb background);

    // Whether the focus mark is shown: the zone has the focus, and got it from the keyboard (a click
    // focuses a zone without marking it).
    bool showsFocusMark() const { return hasFocus() && keyboardFocus_; }

    // The zone's thumbnail (of a picture `fullSize` upright) as `edits` show it; made again only
    // when the thumbnail or the edits change, so showing the zones again shows the same image.
    QImage editedThumbnail(const QImage& thumbnail, QSize fullSize, const PictureEdits& edits);

    // What the zone shows of the zone drag over it.
    enum class DropMark { None, InsertBefore, InsertAfter, Swap };
    DropMark dropMark() const { return dropMark_; }

signals:
    // A zone key: Delete, F2, Return, an edit's key, Ctrl+Left or Ctrl+Right, as the zone command
    // it stands for.
    void commandKeyPressed(int command);
    // The Menu key, or Shift+F10.
    void menuKeyPressed();
    // Files dropped, their full paths in order; or zone `source` dragged here, to land as `how`
    // says.
    void filesDropped(const QStringList& paths);
    void zoneDropped(int source, ZoneReorder how);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void focusZone(int zone);
    void showDropMark(const QDropEvent* event);
    void paintDropMark(QPainter& painter) const;

    int zone_;  // 1 to ZoneCount
    // What the gadget shows was composed from: the picture's cache key and the background.
    qint64 shownPicture_ = 0;
    QRgb shownBackground_ = 0;
    // What editedThumbnail made last, and from what.
    qint64 editedFrom_ = 0;
    QSize editedFullSize_;
    PictureEdits editedBy_;
    QImage edited_;
    bool keyboardFocus_ = false;
    DropMark dropMark_ = DropMark::None;
};
