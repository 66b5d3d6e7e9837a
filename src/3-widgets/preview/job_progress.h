#pragma once

#include "jobs/strip_job.h"

// What the window shows of the running job: while it runs, the busy cursor, the commands that
// would change the document disabled (see AvailableDuringJob), status field 0 giving the progress
// text and, after kProgressDialogDelayMs, a progress dialog (object name "JobProgress") giving it
// too, with a Cancel button that stops the job. At the end status field 0 gets its text back, the
// commands show the document as it is now, and the rest of the command that started the job runs
// as that command did: over the same window, a handler still running for what waits for none.
JobDisplay& WindowJobDisplay();

// A long job (composing, saving) shows its progress dialog once it has run this long; shorter
// ones stay quiet.
inline constexpr int kProgressDialogDelayMs = 1000;
