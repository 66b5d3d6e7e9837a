#pragma once

// Drives the zones as a user does, on the offscreen platform: real drag-enter and drop events on
// the zone gadgets, real mouse presses and moves, the real zone menu, and answers to the message
// boxes and dialogs the handlers open.

#include "support/modal_answers.h"
#include "support/file_bytes.h"
#include "support/picture_files.h"
#include "support/program_test.h"
#include "support/running_program.h"
#include "support/window_gadgets.h"
#include "support/zone_loads.h"

#include "document/strip_document.h"
#include "base/events.h"
#include "base/numbers.h"
#include "ui/image_gadget.h"
#include "ui/status_bar.h"
#include "zones/zone_drag.h"
#include "zones/zone_gadgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

inline const DocumentZone& ZoneRecord(int zone)
{
    return MainDocument().zone(zone);
}

// Whether the zone's gadget shows the shared placeholder (the very image, not a copy).
inline bool ShowsPlaceholder(int zone)
{
    return ZoneGadget(zone)->image().cacheKey() == PlaceholderImage().cacheKey();
}

// Gives zone `zone` a caption as the Caption command would, as an undo step.
inline void SetCaption(int zone, const QString& caption)
{
    DocumentState after = MainDocument().state();
    after.zone(zone).caption = caption;
    MainDocument().Apply(QStringLiteral("Caption"), after);
}

// Clicks the "Confirm when Drop" box until it says `on`, as the user does.
inline void SetConfirmWhenDrop(bool on)
{
    auto* box = FindGadgetAs<QCheckBox>(kGadgetConfirmDrop);
    if (box->isChecked() != on)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(MainDocument().options().confirmWhenDrop, on);
}

// The message box that lists failed loads, for files and their reasons in the order of the files.
inline QString LoadFailuresBoxText(const QList<QPair<QString, QString>>& failures)
{
    QString text = failures.size() == 1 ? QStringLiteral("This picture could not be loaded; its zone is unchanged:")
                                        : QStringLiteral("These pictures could not be loaded; their zones are unchanged:");
    for (const auto& [path, reason] : failures)
        text += QStringLiteral("\r\n") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
    return text;
}

inline QString WriteText(const QString& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(dir).filePath(name);
    if (!WriteFileBytes(path, bytes))
        qFatal("could not write %s", qPrintable(path));
    return path;
}

// Sends a drag entering zone `zone`'s gadget and a drop on it, as the window system does, then lets
// the drop event the gadget posted run; the pictures it loads may still be on their way. Returns
// whether the gadget took the drop, as a copy.
inline bool SendDrop(int zone, const QMimeData& mime, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    QWidget* gadget = ZoneGadget(zone);
    const QPointF at(20, 20);
    QDragEnterEvent enter(at.toPoint(), offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(gadget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(gadget, &drop);
    const bool taken = drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    QCoreApplication::processEvents();  // the drop runs as its own event, after the drag
    return taken;
}

// The same, once every picture the drop loads is in its zone.
inline bool DropMime(int zone, const QMimeData& mime, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    const bool taken = SendDrop(zone, mime, offered);
    return WaitForZoneLoads() && taken;
}

inline bool DropUrls(int zone, const QList<QUrl>& urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    return DropMime(zone, mime);
}

inline bool DropFiles(int zone, const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    return DropUrls(zone, urls);
}

// A drop of files whose pictures are left to arrive while the test goes on.
inline bool SendFilesDrop(int zone, const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    QMimeData mime;
    mime.setUrls(urls);
    return SendDrop(zone, mime);
}

// Presses the left button on zone `zone`'s gadget and moves the mouse `distance` pixels to the right
// with the button held, as real mouse events.
inline void PressAndMove(int zone, int distance)
{
    QWidget* gadget = ZoneGadget(zone);
    const QPointF from(10, 10);
    const QPointF to = from + QPointF(distance, 0);
    QMouseEvent press(QEvent::MouseButtonPress, from, gadget->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(gadget, &press);
    QMouseEvent move(QEvent::MouseMove, to, gadget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(gadget, &move);
}

// Drags zone `source` onto zone `target`: a drag start beyond the system's drag distance, then the
// drop of the drag's payload on the target (the drag itself returns at once offscreen).
inline bool DragZone(int source, int target)
{
    PressAndMove(source, QApplication::startDragDistance() + 1);
    std::unique_ptr<QMimeData> payload(ZoneDragMimeData(source));
    return DropMime(target, *payload);
}

// Answers the next pop-up menu: keeps the texts of its items (separators as empty texts) and
// whether they are enabled, then
// chooses the item of `command` with the keyboard, or closes the menu with Escape when `command`
// is negative.
class PopupAnswer {
public:
    explicit PopupAnswer(int command)
        : m_command(command)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    bool shown = false;
    QStringList texts;
    QList<bool> enabled;  // whether each item could be chosen, in the order of `texts`

private:
    void poll()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || shown)
            return;
        shown = true;
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QString() : action->text());
            enabled << action->isEnabled();
        }
        if (m_command >= 0) {
            menu->setActiveAction(CommandAction(m_command));
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    }

    int m_command;
    QTimer m_timer;
};

// Right-clicks zone `zone` with the real mouse button, answers its menu with `command` (or Escape)
// and lets the chosen command's event run. Returns the menu's item texts; `enabled`, when given,
// gets whether each item was enabled.
inline QStringList RightClickZone(int zone, int command = -1, QList<bool>* enabled = nullptr)
{
    PopupAnswer popup(command);
    QTest::mouseClick(ZoneGadget(zone), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();  // the chosen command arrives as its own event
    WaitForZoneLoads();                 // Add File and Paste load their pictures
    if (enabled)
        *enabled = popup.enabled;
    return popup.texts;
}
