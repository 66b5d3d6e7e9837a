// Paste: the clipboard's copied files, or its picture, into zones.
#include "document/strip_document.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"
#include "zones/zone_actions.h"
#include "zones/zone_loading.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <QCoreApplication>

#include <vector>

namespace {

// What the clipboard offers: a file manager's copied files take precedence over picture data,
// since a browser offers both and the file is the picture itself, unconverted.
struct ClipboardContent {
    QStringList files;
    QByteArray png;
};

ClipboardContent ReadClipboard()
{
    ClipboardContent content;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime)
        return content;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            content.files << url.toLocalFile();
    }
    if (!content.files.isEmpty() || !mime->hasImage())
        return content;
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    if (image.isNull())
        return content;
    QBuffer buffer(&content.png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        content.png.clear();
    return content;
}

// Pastes into `first` (0: the first free zone), then each further file into the next free zone.
void Paste(const MainWindow& window, StripDocument& document, int first)
{
    const ClipboardContent content = ReadClipboard();
    if (content.files.isEmpty() && content.png.isEmpty()) {
        SetStatusText(0, QCoreApplication::translate("ZonePaste", "Nothing to paste: the clipboard holds no picture"));
        return;
    }
    // Free zones that are loading are taken already.
    const int zone = first != 0 ? first : FirstZoneFreeToLoad(document);

    if (content.png.isEmpty()) {
        // Files: planned before anything is loaded, asking about `first` when it holds a picture.
        ReportFilesWithoutFreeZone(PlaceAndLoadFiles(window, document, zone, NextZone::Free, content.files,
                                                     QCoreApplication::translate("UndoSteps", "Paste"))
                                       .noZone);
        return;
    }
    if (zone == 0) {
        ShowMessage(QCoreApplication::translate("ZonePaste", "Attention"),
                    QCoreApplication::translate("ZonePaste", "Every zone is filled: the picture was left out."));
        return;
    }
    if (first != 0 && document.options().confirmWhenDrop && !document.zone(zone).isFree() && !AskOverwrite())
        return;
    LoadPastedPictureIntoZone(document, zone, content.png);
    ShowAddedZones(window, zone, zone);
}

}  // namespace

void PasteIntoFreeZones(const MainWindow& window, StripDocument& document)
{
    Paste(window, document, 0);
}

void PasteIntoZone(const MainWindow& window, StripDocument& document, int zone)
{
    if (zone < 1 || zone > ZoneCount)
        return;
    Paste(window, document, zone);
}
