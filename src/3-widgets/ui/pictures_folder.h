#pragma once

#include <QString>

// The folder the open and save dialogs start in: the user's Pictures folder, or the home folder
// when there is none (a fresh account may lack it).
QString PicturesFolderOrHome();
