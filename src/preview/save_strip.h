#pragma once

#include <QDateTime>

#include <functional>

class StripDocument;

// The Save command (menu 3, toolbar 29, Ctrl+S, the preview's "Save", and Yes when quitting with
// unsaved work): proposes "Image_" + the date stamp, lets the user choose the file and its type in
// the save dialog (save_target_dialog.h, which also asks before replacing anything), composes the
// strip and writes it. A successful save marks the document saved and, when "View File after Save"
// is checked, hands the file to the default viewer. A failed save says so in the status bar and in
// a warning box, and keeps the document unsaved. True when the file was written.
bool SaveStrip(StripDocument& document);

// The clock that dates the default name; tests replace it with a fixed time. An empty function
// puts the local clock back. Returns the previous one.
using SaveClock = std::function<QDateTime()>;
SaveClock ReplaceSaveClock(SaveClock clock);
