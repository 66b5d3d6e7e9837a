#pragma once

#include <QString>
#include <QStringList>

// The texts the zones show in the status bar, the zone menu and their message boxes. Numbers are
// plain decimal; "\r\n" breaks a line.

struct DocumentZone;

// What the zones call a picture that came from the clipboard, in place of its path.
inline constexpr char kPastedPictureName[] = QT_TRANSLATE_NOOP("ZoneTexts", "Pasted picture");

// The zone's picture as the user knows it: its path, or "Pasted picture".
QString ZoneDisplayName(const DocumentZone& zone);

// "Image: <path> Loaded" and "Error - Can't load image <path>".
QString LoadedText(const QString& path);
QString CantLoadText(const QString& path);

// The file-name part of a path: the text after the last "\" or "/", extension included.
QString FileNamePart(const QString& path);

// The first item of the zone menu: "#7 - Free", or "#3 - photo.jpg (800x600)" for a filled zone.
QString ZoneMenuTitle(int zone, const QString& file, int width, int height);

// The text of the Informations box: "Image #3(ID: 102)\r\nFile: ...\r\nSize: WxH\r\nCaption: ...",
// then a line of the picture's edits when it has some (PictureEditsText), and for a picture of a
// stitched run a last line "\r\nStitched: rows 97–2231 kept".
QString ZoneInformationText(int zone, int gadgetId, const QString& file, int width, int height,
                            const QString& caption, const QString& kept = {}, const QString& edits = {});

// The question before deleting a zone's picture.
QString DeleteQuestion(int zone, const QString& file);

// The message box after loads that failed: one line a file, "<path>: <reason>".
QString LoadFailureLine(const QString& path, const QString& reason);
QString LoadFailuresText(const QStringList& lines);

// What a drop of more files than zones from the target to the last one says about the rest.
QString LeftOutText(int count, int lastZone);

// What assistive technology says of zone `zone` (1-25): its name, "Zone 3: Storm.jpg, 1920 × 1280,
// caption "Day 1"" ("Zone 3: free" for a free zone, "..., not found" for a picture that cannot be
// read), and its description: the picture's full path, its edits and the keys that act on the zone.
QString ZoneAccessibleName(int zone, const DocumentZone& record);
QString ZoneAccessibleDescription(const DocumentZone& record);
