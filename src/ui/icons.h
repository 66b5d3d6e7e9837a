#pragma once

#include "ui/icon_list.h"

#include <QIcon>
#include <QImage>

// The built-in pictures, decoded once from the compiled-in files and kept for the whole run. Each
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

// The picture as a menu shows it, scaled to 16x16 where it is larger (IconAbout).
QIcon MenuIcon(IconName name);

// The same for a menu item with a check mark: checked, the picture shows a bold tick over its lower
// right (without a picture, the tick alone).
QIcon CheckableMenuIcon(IconName name);

// The picture at its own size, for a toolbar button or an image gadget.
QIcon PlainIcon(IconName name);

void ReleaseIcons();
