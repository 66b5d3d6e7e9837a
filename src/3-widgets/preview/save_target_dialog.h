#pragma once

#include "imageio/pipeline_limits.h"
#include "pipeline/encoders.h"

#include <QString>

#include <optional>
#include <vector>

class StripDocument;

// The save dialog of the strip: where to write it and as which type.

struct SaveTarget {
    QString path;  // the file to write, its extension included; empty on Cancel
    StripFileType type = StripFileType::Png;
    // The save's options, not the strip's: the lossy types' quality, and the file's size limit in
    // bytes (0: none).
    int quality = kDefaultJpegQuality;
    qint64 maxBytes = 0;
    bool chosen() const { return !path.isEmpty(); }
};

// Qt's own save dialog (the same on every desktop, and one that tests can answer), titled "Save
// Strip", opening in the folder of the last save (kept between runs; the Pictures folder the first
// time) with `defaultName` in its name field, and the types "Fichier JPG", "Fichier PNG" (chosen
// when it opens the first time; afterwards the type of the last save, while it is offered),
// "Fichier BMP", "Fichier WEBP", "Fichier WEBP lossless" and "Fichier PDF" — while the background
// is transparent only those that keep alpha (PNG, WebP, PDF). The chosen type follows a name typed
// with one of their extensions. Below the types, "Quality" (0-100, for JPEG, WebP and PDF) and
// "Limit size to ... MB" (1 MB = 1,000,000 bytes), both remembered for the run in the document's
// window options. When something is already at the target, "A file with this name exist in this
// folder. Overwrite?" is asked over the dialog, and No returns to the dialog with everything as it
// was. Returns the confirmed target, or an empty one on Cancel.
SaveTarget AskForSaveTarget(StripDocument& document, const QString& defaultName);

// The rules of the dialog, by themselves.

// The types the dialog offers, in its order: every one, or while the background is transparent
// only those that keep alpha.
std::vector<StripFileType> OfferedSaveTypes(bool transparent);

// The offered type a typed name stands for while `selected` is chosen: the one its extension names
// (.jpg or .jpeg, .png, .bmp, .webp, .pdf, any case), the chosen one when that has this extension
// too (.webp keeps "Fichier WEBP lossless"; otherwise .webp means "Fichier WEBP"). Nothing when the
// name ends in no offered type's extension (with `transparent`, .jpg and .bmp are not offered).
std::optional<StripFileType> TypeOfTypedName(const QString& name, StripFileType selected, bool transparent = false);

// The file a typed name writes: the name itself as its type when it ends in an offered type's
// extension ("eleph.jpg" is a JPEG, with no second extension); any other name with the selected
// type's extension appended ("scan.tif" as PNG is "scan.tif.png").
SaveTarget SaveTargetFor(const QString& typed, StripFileType selected, bool transparent = false);

// The size limit "Limit size to ... MB" gives, in bytes: a megabyte is 1,000,000 bytes, as upload
// limits count them.
qint64 MegabytesToBytes(double megabytes);

