#pragma once

#include "pipeline/atomic_file.h"

#include <QDateTime>

#include <functional>

class StripDocument;

// The Save command (menu 3, toolbar 29, Ctrl+S, the preview's "Save", and Yes when quitting with
// unsaved work): proposes "Image_" + the date stamp, lets the user choose the file and its type in
// the save dialog (save_target_dialog.h, which also asks before replacing anything), plans the
// strip (asking about one too large), then draws and writes it in bands in a job the user can stop
// (see SaveInJob), as the command-line tool does, at the dialog's quality and within its size limit
// (the status bar then says which quality and scale the file took; a PDF holds every page in one
// file). A successful save marks the document saved, names
// any picture left out because it can no longer be read and, when "View File after Save" is
// checked, hands the file to the default viewer (saying so when none starts). A failed save says so
// in the status bar and in a warning box with the file and the reason, and keeps the document
// unsaved; a stopped save writes nothing. The save goes on in its job after SaveStrip has returned;
// `then` hears, on the window's thread, whether the file was written (false at once when nothing
// is written: cancelled, declined, refused).
using SavedThen = std::function<void(bool saved)>;
void SaveStrip(StripDocument& document, SavedThen then = {});

// The clock that dates the default name; tests replace it with a fixed time. An empty function
// puts the local clock back. Returns the previous one.
using SaveClock = std::function<QDateTime()>;
SaveClock ReplaceSaveClock(SaveClock clock);

// The file system calls the save writes through; tests make them fail (a refused rename). Empty
// hooks put the system's calls back. Returns the previous ones.
FileWriteHooks ReplaceSaveWriteHooks(FileWriteHooks hooks);
