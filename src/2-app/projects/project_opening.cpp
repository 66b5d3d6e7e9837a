/*
 * Turns a document into a project and a project back into a document. Opening runs as a job: the
 * job's thread fills in a document without pictures, hands the zones that have a file to the
 * reading pool, waits, then puts the results into the zones or lists them as problems. The job's
 * work and its ending share one OpenedProject, which is moved to the caller at the end.
 */
#include "projects/project_opening.h"

#include "loading/reading_pool.h"
#include "loading/zone_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>
#include <QCoreApplication>

#include <atomic>
#include <memory>
#include <vector>

StripProject ProjectOf(const DocumentState& state)
{
    StripProject project;
    project.settings = state.settings;
    for (int number = 1; number <= ZoneCount; ++number) {
        const DocumentZone& zone = state.zone(number);
        if (zone.isFree())
            continue;
        // A pasted picture's file name is left out because its bytes travel in the project;
        // opening makes a file from them again.
        project.zones.push_back({number, zone.isPasted() ? QString() : zone.file, zone.caption, zone.pastedPng,
                                 zone.edits});
    }
    return project;
}

namespace {

// The document a project describes, its pictures not yet read; `read` gets the zones to read.
OpenedProject UnreadDocument(const StripProject& project, std::vector<int>& read)
{
    OpenedProject opened;
    DocumentState& state = opened.state;
    state.settings = project.settings;
    for (const ProjectZone& entry : project.zones) {
        DocumentZone& zone = state.zone(entry.zone);
        zone.caption = entry.caption;
        zone.pastedPng = entry.pastedPng;
        zone.edits = entry.edits;
        // The pictures are read from files, so pasted bytes get a file first. An empty name means
        // that this failed.
        zone.file = entry.pastedPng.isEmpty() ? entry.file : PastedPictureFile(entry.pastedPng);
        if (zone.file.isEmpty()) {
            opened.problems << QCoreApplication::translate("ProjectOpening", "Can't keep the pasted picture of zone %1")
                                   .arg(entry.zone);
            // The made-up name gives the zone something to show. The zone is not added to `read`,
            // so it gets no second problem line.
            zone.file = QStringLiteral("zone-%1-pasted.png").arg(entry.zone);
            continue;
        }
        read.push_back(entry.zone);
    }
    return opened;
}

}  // namespace

void OpenProjectInJob(const StripProject& project, qreal pixelRatio, JobDisplay& display,
                      std::function<void(OpenedProject)> ended)
{
    // Shared because the work and the ending are separate callables and both need the document.
    auto opened = std::make_shared<OpenedProject>();
    const auto text = [](int done, int total) {
        return QCoreApplication::translate("StripJobs", "Opening project: %1 of %2 pictures").arg(done).arg(total);
    };
    StartJob(
        JobKind::Open, text, display,
        [opened, project, pixelRatio](JobControl& control) {
            std::vector<int> read;  // the zones whose pictures are read
            *opened = UnreadDocument(project, read);
            DocumentState& state = opened->state;
            const int total = int(read.size());
            control.Report(0, total);
            // Several pool threads finish pictures at the same time; the atomic counter gives each
            // of them its own number to report.
            std::atomic<int> done{0};
            // The job's thread waits here for the reading pool, never the window's.
            QFuture<ZonePicture> pictures =
                QtConcurrent::mapped(&ReadingPool(), read, [&state, &control, &done, total, pixelRatio](int number) {
                    // Zones still waiting when the job is stopped return at once instead of
                    // reading their files.
                    if (control.stop.load())
                        return ZonePicture{QImage(), QSize(), QStringLiteral("Stopped")};
                    ZonePicture picture = ReadZonePicture(state.zone(number).file, pixelRatio);
                    control.Report(++done, total);
                    return picture;
                });
            // The pool's function refers to locals of this block and reads zones of `state`, so
            // all of it must end before the zones are changed or the block is left.
            pictures.waitForFinished();
            for (int i = 0; i < total; ++i) {
                DocumentZone& zone = state.zone(read[size_t(i)]);
                // Results keep the order of `read`, whichever picture finished first: result 0
                // belongs to zone read[0].
                const ZonePicture picture = pictures.resultAt(i);
                if (picture.ok()) {
                    zone.thumbnail = picture.thumbnail;
                    zone.size = picture.fullSize;
                } else if (!QFileInfo::exists(zone.file)) {
                    opened->problems << QCoreApplication::translate("ProjectOpening", "Not found: %1")
                                            .arg(QDir::toNativeSeparators(zone.file));
                } else {
                    opened->problems << QCoreApplication::translate("ProjectOpening", "Can't load: %1 (%2)")
                                            .arg(QDir::toNativeSeparators(zone.file), picture.error);
                }
            }
        },
        [opened, ended = std::move(ended)](JobEnd end) {
            opened->end = end;
            ended(std::move(*opened));
        });
}
