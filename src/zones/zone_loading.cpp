#include "zones/zone_loading.h"

#include "app/app_state.h"
#include "imageio/thumbnail_loader.h"
#include "ui/busy_cursor.h"
#include "ui/image_gadget.h"
#include "ui/status_bar.h"
#include "zones/zone_gadgets.h"
#include "zones/zone_texts.h"

#include <QFileInfo>

ZoneLoadResult LoadImageIntoZone(int zone, const QString& path)
{
    ImageGadget* gadget = ZoneGadgetOf(zone);
    if (!gadget)
        return {QStringLiteral("There is no zone %1").arg(zone), QString()};

    LoadedThumbnail loaded;
    {
        BusyCursor busy;
        loaded = LoadThumbnail(path);
    }
    if (!loaded.ok()) {
        // The zone keeps its path too: it goes on showing, and the strip goes on using, the
        // picture the user sees.
        SetStatusText(0, CantLoadText(path));
        return {loaded.error.isEmpty() ? QStringLiteral("The picture could not be decoded") : loaded.error,
                CantLoadText(path)};
    }

    Zone& record = State().zones[zone];
    record.file = path;
    record.width = loaded.fullSize.width();
    record.height = loaded.fullSize.height();
    gadget->showImage(loaded.thumbnail);
    gadget->setToolTip(path);
    SetStatusText(0, LoadedText(path));
    return {{}, LoadedText(path)};
}

ZoneLoadResult LoadDroppedFile(int zone, const QString& path)
{
    State().unsaved = 1;
    return LoadImageIntoZone(zone, path);
}

ZoneLoadResult LoadFileIntoZone(int zone, const QString& path)
{
    State().unsaved = 1;
    return LoadImageIntoZone(zone, path);
}

void LoadCommandLineFile()
{
    // A missing file, a folder or an empty file: no load and no message, zone 1 stays free.
    const QFileInfo file(State().commandLineFile);
    if (!file.isFile() || file.size() <= 0)
        return;
    LoadImageIntoZone(1, file.absoluteFilePath());
}
