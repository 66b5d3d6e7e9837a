#pragma once

#include "pipeline/atomic_file.h"
#include "pipeline/strip_settings.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A saved strip: a ".pictanza" file, JSON with a format version, holding the filled zones and every
// setting. Read by the window (Open Project...) and by pictanza-strip --project.
//
//   {"format": "pictanza-project", "version": 1,
//    "settings": {"orientation": "landscape", "margin": 10, "background": "#ffffff", ...},
//    "zones": [{"zone": 1, "file": "photos/a.jpg", "caption": "Day 1"},
//              {"zone": 2, "pastedPng": "<base64>"},
//              {"zone": 3, "file": "b.jpg", "rotate": 90, "flip": "h", "crop": [0, 100, 1200, 800]}]}
//
// The layout's settings are kept only where they differ from the plain strip's: "canvas"
// ("WIDTHxHEIGHT", "@DPI" added when it has a resolution), "tile" ("WIDTHxHEIGHT"), "tileMode"
// ("fit" or "fill"), "layout" ("strip", "justified" or "fill"), "rowHeight", "width" (the
// length justified rows span) and "maxCrop" (percent); a damaged one refuses the project.
//
// A zone's edits (see PictureEdits) are kept only where there are some: "rotate" (90, 180 or 270
// degrees clockwise), "flip" ("h" or "v") and "crop" ([x, y, width, height] in the rotated and
// flipped picture). An older program ignores them and shows the pictures unedited.
//
// Picture paths are written relative to the project file's folder where the picture lies in it or
// below it, absolute otherwise. The format grows without breaking: unknown keys are ignored,
// missing keys take their defaults, and the version rises only for a change older programs would
// read wrongly.

inline constexpr int kProjectFormatVersion = 1;
inline constexpr char kProjectFileExtension[] = ".pictanza";
inline constexpr char kProjectMimeType[] = "application/x-pictanza-project";

struct ProjectZone {
    int zone = 0;          // 1 to the zone count
    QString file;          // absolute once read; empty for a pasted picture
    QString caption;
    QByteArray pastedPng;  // the picture's PNG bytes when it came from the clipboard
    PictureEdits edits = {};
};

struct StripProject {
    std::vector<ProjectZone> zones;  // filled zones only, in zone order
    // Every choice of the strip but captionPixels, which only the tool's --caption-size sets: the
    // caption size is kept as captionScale, so the strip looks the same at another screen density.
    // What a rendering derives (the font, a fitted scale) is chosen again for each save.
    StripSettings settings;
};

// A project read from its file, or why it could not be.
using ProjectReadResult = Result<StripProject>;

// The JSON text of a project saved at `projectPath` (relative paths are made against its folder).
QByteArray ProjectJson(const StripProject& project, const QString& projectPath);
// Reads the JSON text of a project found at `projectPath`. A damaged file, or one of a newer
// format version, is refused (NotAProject, NewerProject).
ProjectReadResult ParseProjectJson(const QByteArray& json, const QString& projectPath);

SaveResult WriteProjectFile(const StripProject& project, const QString& path, const FileWriteHooks& hooks = {});
ProjectReadResult ReadProjectFile(const QString& path);

// The file a pasted picture is drawn from: its PNG bytes written once into this process's temporary
// folder, named by their hash. Empty when it cannot be written.
QString PastedPictureFile(const QByteArray& png);
