#pragma once

#include "pipeline/encoders.h"

#include <QDateTime>
#include <QString>

#include <optional>

// "Image_" + the local time as year-month-day_hourminutesecond, every field zero-padded:
// 5 March 2024 14:07:09 gives Image_2024-03-05_140709. The time is a parameter so that tests fix it.
QString DefaultStripName(const QDateTime& localTime);

// ".jpg", ".png", ".bmp", ".webp" or ".pdf" (lossy and lossless alike).
QString StripFileExtension(StripFileType type);

// The save dialog's rule: the type's extension is always appended, whatever the name ends with
// (holiday.png saved as PNG becomes holiday.png.png).
QString AppendStripExtension(const QString& path, StripFileType type);

// The type named by a path's extension (.jpg/.jpeg, .png, .bmp, .webp, .pdf, any case), for the
// command line; .webp and .pdf name the lossy type, which --lossless turns into the lossless one.
std::optional<StripFileType> StripFileTypeFromPath(const QString& path);
// The extensions StripFileTypeFromPath knows, for the user: ".jpg, .jpeg, .png, .bmp, .webp or .pdf".
QString StripFileExtensionList();

// The name of part `number` of `count` (pages of a strip, or strips of a batch): the number, padded
// with zeros to the count's width, after a dash before the extension: holiday.png, 3 of 12, gives
// holiday-03.png. A name without an extension gets the number at its end.
QString PageFileName(const QString& path, int number, int count);

// The file page `number` of `count` is saved in: PageFileName's, or `path` itself when there is one
// page or the type holds every page in one file (PDF).
QString SavedPageFile(const QString& path, int number, int count, StripFileType type);
