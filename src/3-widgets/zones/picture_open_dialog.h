#pragma once

#include <QStringList>

struct WindowOptions;

// The open dialog of "Add File..." and "Add Pictures..." (titled after the command, `title`): the
// system's own where it offers one, Qt's otherwise. It opens in the folder where pictures were last
// chosen (kept in `options`, the Pictures folder the first time), with the types "All pictures"
// (every format the program reads, chosen when it opens), "Fichier JPG", "Fichier PNG" and "Fichier
// BMP". Several files may be chosen; in Qt's dialog a typed name is taken even when no such file
// exists (its load then fails with the usual message). Returns the chosen files in the dialog's
// order, or nothing on Cancel; a choice remembers its folder in `options` and the settings.
QStringList AskForPictures(WindowOptions& options, const QString& title);
