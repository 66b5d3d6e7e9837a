#pragma once

#include "ui/icon_list.h"

#include <QIcon>
#include <QImage>

// The built-in pictures, decoded once from the compiled-in files and kept for the whole run, each
// at its size and drawn at twice its size for screens of two device pixels a logical pixel. Each
// group is loaded where it is first needed: menu and panel pictures and the logo before any window,
// the toolbar's once the main window exists, the zone menu's when that menu is built.

void LoadMenuIcons();      // the fifteen menu-bar pictures
void LoadPanelIcons();     // the five option-panel pictures
void LoadAboutLogo();
void LoadToolbarIcons();   // the seven toolbar pictures
void LoadZoneMenuIcons();  // the four zone-menu pictures
void LoadAppIcon();        // also makes it the icon of every window

// The decoded picture (32-bit RGBA), or a null image when it was not loaded or did not decode; the
// item that shows it then shows no picture.
const QImage& Icon(IconName name);

// The picture drawn at twice its size, its device pixel ratio 2 (so of the same logical size), or
// a null image.
const QImage& DoubleSizeIcon(IconName name);

// The picture for the screens' pixels (ScreenPixelRatio), for an image gadget: at a ratio of 1 the
// stored picture, at 2 and above the double-size one, between them the double-size one scaled down
// to the ratio; its device pixel ratio says which, so its logical size is the stored picture's.
QImage IconForScreen(IconName name);

// The icons below hold the picture at its size and at twice its size; Qt shows the one drawn for
// the screen's pixels.

// The picture as a menu shows it, scaled to 16x16 where it is larger (IconAbout).
QIcon MenuIcon(IconName name);

// The same for a menu item with a check mark: checked, the picture shows a bold tick over its lower
// right (without a picture, the tick alone).
QIcon CheckableMenuIcon(IconName name);

// The picture at its own size, for a toolbar button or an image gadget.
QIcon PlainIcon(IconName name);

void ReleaseIcons();
