#pragma once

#include <QStringList>

// The open dialog of "Add File..." and "Add Pictures...": no title, the Pictures folder, and the
// types "All pictures" (every format the program reads, chosen when it opens), "Fichier JPG",
// "Fichier PNG" and "Fichier BMP". Several files may be chosen in its list; a typed name is taken
// even when no such file exists (its load then fails with the usual message). Returns the chosen
// files in the dialog's order, or nothing on Cancel.
QStringList AskForPictures();
