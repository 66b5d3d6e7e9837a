#pragma once

#include "imageio/picture_edits.h"
#include "document/zone_reorder.h"
#include "imageio/thumbnail_rule.h"
#include "pipeline/strip_settings.h"
#include "settings/program_settings.h"  // WindowOptions

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUndoStack>

#include <array>

class QObject;

inline constexpr int ZoneCount = 25;

// One drop zone of the strip. A zone is free exactly when `file` is empty.
struct DocumentZone {
    QString file;          // full path as given to the loader; for a pasted picture, its temporary file
    QString caption;
    QSize size;            // the picture's full size as decoded at its last load, not the thumbnail's
    QByteArray pastedPng;  // the picture's PNG bytes when it came from the clipboard
    QImage thumbnail;      // null while the picture cannot be read (a project's missing picture)
    // How the strip turns, mirrors and crops the picture (the file is never changed); `size` and
    // `thumbnail` stay the upright picture's. A new picture in the zone starts without edits.
    PictureEdits edits;

    bool isFree() const { return file.isEmpty(); }
    bool isPasted() const { return !pastedPng.isEmpty(); }
    bool operator==(const DocumentZone&) const = default;
};

// Everything the strip is made of: the zones and every choice of the strip. A plain value, cheap to
// copy (the pictures and texts are shared), so an undo step keeps the whole document before and after.
struct DocumentState {
    std::array<DocumentZone, ZoneCount> zones{};  // zone 1 at index 0
    // The user's choices only: what a composition derives from them (the caption font of the
    // screen and its pixels, a fitted scale) is its own (see StripRenderingOf).
    StripSettings settings;

    DocumentZone& zone(int number) { return zones[size_t(number - 1)]; }
    // The first free zone from `from` on, or 0 when every one is filled.
    int FirstFreeZone(int from = 1) const;
    const DocumentZone& zone(int number) const { return zones[size_t(number - 1)]; }
    bool operator==(const DocumentState&) const = default;
};

// The one record of the strip behind the main window, which owns it and hands it to every handler.
// Every change goes through Apply as one undo step; widgets only show the document.
class StripDocument : public QObject {
    Q_OBJECT

public:
    explicit StripDocument(QObject* parent = nullptr);

    const DocumentState& state() const { return state_; }
    const DocumentZone& zone(int number) const { return state_.zone(number); }
    const StripSettings& settings() const { return state_.settings; }

    // One undo step named `name` ("Delete", "Caption", ...) that turns the document into `after`;
    // nothing happens when `after` is the document as it is. Consecutive steps with the same
    // `mergeId` (not -1) become one step, keeping the first one's "before".
    void Apply(const QString& name, const DocumentState& after, int mergeId = -1);

    // Zone `source` dragged onto zone `target` as `how` says, as one undo step ("Move",
    // "Insert Picture", "Swap Pictures"). Returns whether anything changed.
    bool ReorderZones(ZoneReorder how, int source, int target);
    // Move Left (`step` -1) or Move Right (+1) of zone `zone`'s picture, as one undo step named
    // after it. Returns the zone the picture is in now, or 0 when it could not move.
    int MoveZoneBy(int zone, int step);

    // Replaces the whole document with no undo step and an empty, clean stack (start-up, Open
    // Project).
    void Reset(const DocumentState& state);

    // The work differs from what was last saved, or from start-up. Once the work has a project
    // file, that file is what it is compared with: saving the strip alone does not count.
    bool unsaved() const { return !stack_.isClean(); }
    // The project file was written with (or opened as) the document as it is.
    void MarkSaved() { stack_.setClean(); }
    // The strip was saved: the work counts as saved only while it has no project file.
    void MarkStripSaved()
    {
        if (projectPath_.isEmpty())
            stack_.setClean();
    }

    // The project file the work is kept in (opened or saved in this run); empty: none.
    const QString& projectPath() const { return projectPath_; }
    void SetProjectPath(const QString& path);

    QUndoStack& undoStack() { return stack_; }
    const QUndoStack& undoStack() const { return stack_; }
    WindowOptions& options() { return options_; }
    const WindowOptions& options() const { return options_; }

signals:
    // After every change of the state, by a step, its undo or redo, or Reset.
    void changed();
    // Reset is about to replace the whole document: whatever was under way for the old one ends.
    void replacing();
    // The project file changed (SetProjectPath), or whether the work is saved (unsaved()).
    void savedStateChanged();

private:
    friend class DocumentStep;
    void Set(const DocumentState& state);

    DocumentState state_;
    QUndoStack stack_;
    WindowOptions options_;
    QString projectPath_;
};

// The document of the main window `window` (nullptr when there is none).
StripDocument* DocumentOf(QObject* window);

// Merge ids of the steps that merge while repeated.
inline constexpr int kMarginStepId = 1;
// The pictures one load call puts into zones arrive one by one; each call's arrivals merge under an
// id of their own, from this one up.
inline constexpr int kFirstLoadStepId = 1000;
