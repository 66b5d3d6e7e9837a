#pragma once

#include "app/numbers.h"
#include "imageio/thumbnail_rule.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

inline constexpr int ZoneCount = 25;

// One drop zone. A zone is free exactly when `file` is empty.
struct Zone {
    int gadget = kNoGadget;  // identifier of the zone's picture gadget (from kFirstZoneGadget up)
    QString file;            // full path as given to the loader
    QString caption;
    int width = 0;   // size of the picture as decoded at its last load, not the thumbnail's
    int height = 0;
};

// The one state record of the program. Every handler reads and writes it through State().
struct AppState {
    std::array<Zone, ::ZoneCount + 1> zones{};  // numbered 1 to ZoneCount; index 0 is never used
    int ZoneCount = ::ZoneCount;
    quint16 ZoneSize = quint16(::ZoneSize);
    int margin = 10;
    QColor backgroundColor = QColor(255, 255, 255);
    int unsaved = 0;  // 1 once a file was dropped or added, 0 again after a successful save
    QImage placeholderImage;
    std::optional<QImage> stripImage;
    int activeZoneGadget = kNoGadget;  // last right-clicked zone gadget, or where a zone drag began
    int dropTargetGadget = kNoGadget;  // zone gadget a zone drag was dropped on
    int contextZone = 0;               // zone whose menu was opened last
    QString appTitle;
    QString versionLine;
    QString aboutText;
    QString architecture = QStringLiteral("x86");
    QString commandLineFile;
};

AppState& State();

// Puts every field back to its initial value (a new run, or the next test).
void ResetState();

// The zone of a gadget: the first zone, 1 to ZoneCount, whose gadget matches; 0 when none does.
int ZoneOfGadget(int gadget);
