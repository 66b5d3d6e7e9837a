#pragma once

#include <QImage>
#include <QString>
#include <QCoreApplication>

class ImageGadget;
class MainWindow;
class StripDocument;

// The zone table's gadgets: the placeholder every free zone shows and the 25 picture gadgets in
// the zone area, one per zone.

inline constexpr char kZoneTooltip[] = QT_TRANSLATE_NOOP("ZoneGadgets", "Drop an image file here, or Right Click");

// Draws the placeholder's outline and texts on `image` (ZoneSize x ZoneSize logical pixels, white,
// its pixels those of the screen): a 149 x 149 outline, so column and row 149 stay white, and three
// grey lines of text in the UI font.
void DrawPlaceholder(QImage& image);

// The placeholder every free zone shows, drawn once in the UI font.
const QImage& PlaceholderImage();

// A zone whose picture cannot be read (a project's missing picture): the placeholder with the file's
// name at its foot.
QImage MissingPicturePlaceholder(const QString& fileName);

// Creates the window's 25 zone gadgets in its zone area, spaced by `margin` (their gap for good,
// whatever the margin later), in the rows its view holds (PlaceZones, again at each size of the
// window); the window keeps them (MainWindow::zoneGadget).
void CreateZones(MainWindow& window, int margin);

// The zone of a gadget identifier: 1-25, or 0 when it names no zone gadget.
int ZoneOfGadget(int gadget);

// Shows the document's zones in the window: each gadget its zone's thumbnail or the placeholder, a
// tooltip naming its caption or picture, and its accessible name and description.
void ShowZones(const MainWindow& window, const StripDocument& document);
