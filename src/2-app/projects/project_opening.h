#pragma once

#include "document/strip_document.h"
#include "jobs/strip_job.h"
#include "pipeline/project_file.h"

#include <QStringList>

#include <functional>

// What a ".pictanza" project keeps of the document, and the document a project opens as.

// The settings and the filled zones of `state` (a pasted picture by its bytes, not its file).
StripProject ProjectOf(const DocumentState& state);

// A project's document with its pictures read.
struct OpenedProject {
    JobEnd end = JobEnd::Refused;
    DocumentState state;
    // The pictures that cannot be shown, one line each ("Not found: <path>", "Can't load: <path>
    // (<why>)"): their zones keep the path and caption, the placeholder shows the name.
    QStringList problems;
};

// Reads every picture of `project` for its thumbnail and size in a job ("Opening project: 3 of 12
// pictures"), as many at once as the zone loads read, each through ReadZonePicture (whose decoded
// picture is kept for the first preview, as every zone load's is); `pixelRatio` is the screen's,
// read by the caller on the window's thread. `ended` gets the document on the window's thread;
// a stopped job gives none (Stopped), and one refused because another runs, Refused.
void OpenProjectInJob(const StripProject& project, qreal pixelRatio, JobDisplay& display,
                      std::function<void(OpenedProject)> ended);
