#pragma once

#include "imageio/pipeline_limits.h"
#include "pipeline/encoders.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <optional>

// The window's options, which are no part of the strip: not undone, not kept in projects, but kept
// from one run to the next in the program's settings. The values here are a first run's.
struct WindowOptions {
    bool viewAfterSave = true;
    bool confirmWhenDrop = true;
    bool stayOnTop = true;
    QString lastSaveFolder;  // where the strip was last saved; empty: none yet (the Pictures folder)
    QString pictureFolder;   // where pictures were last chosen; empty: none yet (the Pictures folder)
    std::optional<StripFileType> saveType;  // the type the strip was last saved as; none: the dialog's own
    // The save dialog's choices, kept for this run only (not in the settings file): the lossy
    // types' quality, and its size limit.
    int saveQuality = kDefaultJpegQuality;
    bool limitSize = false;
    double limitMegabytes = 2;
    bool operator==(const WindowOptions&) const = default;
};

// The program's settings file, pictanza.ini in the user's configuration folder (QSettings'
// IniFormat and UserScope, so QSettings::setPath moves it, as the tests do).
QSettings ProgramSettings();

// The options kept by the last run. A first run, a settings file that cannot be read as settings
// and a value that is not one the program writes give the defaults (each value its own).
WindowOptions ReadRememberedOptions();
void RememberOptions(const WindowOptions& options);

// The main window's place and size, as QWidget::saveGeometry gives them; empty when none is kept
// (or the file is damaged).
QByteArray RememberedWindowGeometry();
void RememberWindowGeometry(const QByteArray& geometry);
