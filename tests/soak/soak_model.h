#pragma once
// What the soak test expects of the document, worked out apart from the program: the zones and the
// settings as plain values, and an undo history kept the way the window's is (whole states before
// and after each step; steps of one merge id following each other become one step, except on top
// of the saved state; a run that ends where it began is no step).

#include <QRgb>
#include <QSize>
#include <QString>

#include <array>
#include <map>
#include <vector>

inline constexpr int kSoakZones = 25;

struct SoakZone {
    QString file;          // the picture's path; empty for a free zone or a pasted picture
    int pasted = 0;        // a pasted picture: its serial (every paste differs), 0 otherwise
    QRgb pastedColour = 0;  // the colour of the pasted picture's pixels
    QString caption;       // kept by a free zone too (New Image keeps captions)
    // The full size the zone records, its picture's: New Image frees the zone but keeps it, as it
    // keeps the caption. Empty: none.
    QSize sized;
    // How the picture is turned and mirrored as shown, as the matrix it applies to a direction
    // (x right, y down): {xx, xy, yx, yy}. The identity: unedited.
    std::array<int, 4> turn{1, 0, 0, 1};

    bool isFree() const { return file.isEmpty() && pasted == 0; }
    bool operator==(const SoakZone&) const = default;
};

// `change` done after `turn`.
inline std::array<int, 4> Turned(const std::array<int, 4>& change, const std::array<int, 4>& turn)
{
    return {change[0] * turn[0] + change[1] * turn[2], change[0] * turn[1] + change[1] * turn[3],
            change[2] * turn[0] + change[3] * turn[2], change[2] * turn[1] + change[3] * turn[3]};
}
inline constexpr std::array<int, 4> kTurnRight{0, -1, 1, 0};  // a quarter clockwise on the screen
inline constexpr std::array<int, 4> kTurnLeft{0, 1, -1, 0};
inline constexpr std::array<int, 4> kMirrorLeftRight{-1, 0, 0, 1};
inline constexpr std::array<int, 4> kMirrorTopBottom{1, 0, 0, -1};

struct SoakSettings {
    bool portrait = false;
    int margin = 10;
    QRgb background = qRgb(255, 255, 255);
    bool frames = false;
    bool captions = false;
    bool sameSize = false;
    int align = 0;  // 0 start, 1 centre, 2 end
    int captionScale = 1;
    int wrap = 0;
    int spacing = 10;
    bool spacingFollowsMargin = true;
    QString header;
    bool fileNames = false;  // "FileName as Caption"
    bool stitch = false;
    bool shadow = false;
    int cornerRadius = 0;
    // Alpha 0: no background (transparent), and for the captions' colour: automatic.
    QRgb captionColour = 0;
    QString captionFont;  // empty: the program's own face
    QSize canvas;         // empty: none, the strip's own size (the soak gives custom sizes, no dpi)
    QSize tile;           // empty: each picture at its own size
    bool tileFill = false;
    int layout = 0;  // 0 the plain strip, 1 justified rows, 2 fill the canvas
    int rowHeight = 300;
    int rowLength = 0;
    int maxCrop = 10;

    bool operator==(const SoakSettings&) const = default;
};

struct SoakState {
    std::array<SoakZone, kSoakZones> zones{};
    SoakSettings settings;

    SoakZone& zone(int number) { return zones[size_t(number - 1)]; }
    const SoakZone& zone(int number) const { return zones[size_t(number - 1)]; }
    int filledCount() const
    {
        int count = 0;
        for (const SoakZone& z : zones)
            count += z.isFree() ? 0 : 1;
        return count;
    }
    // The first free zone from `from` on, 0 when none.
    int firstFree(int from = 1) const
    {
        for (int number = from; number <= kSoakZones; ++number) {
            if (zone(number).isFree())
                return number;
        }
        return 0;
    }
    bool operator==(const SoakState&) const = default;
};

class SoakModel {
public:
    SoakState state;
    QString projectPath;  // the project the work is kept in; empty: none
    std::map<QString, SoakState> projects;  // what each project file written holds

    // A change as one step; `merge` (not -1) joins it to the step below it with the same id.
    void apply(const SoakState& after, int merge = -1)
    {
        if (after == state)
            return;
        const SoakState before = state;
        state = after;
        const bool hasBelow = index_ > 0;
        steps_.resize(size_t(index_));
        if (clean_ > index_)
            clean_ = -1;
        if (hasBelow && merge != -1 && steps_.back().merge == merge && index_ != clean_) {
            steps_.back().after = after;
            if (steps_.back().after == steps_.back().before) {
                steps_.pop_back();
                --index_;
            }
            return;
        }
        steps_.push_back({before, after, merge});
        ++index_;
    }
    void undo()
    {
        if (index_ > 0)
            state = steps_[size_t(--index_)].before;
    }
    void redo()
    {
        if (index_ < int(steps_.size()))
            state = steps_[size_t(index_++)].after;
    }
    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < int(steps_.size()); }
    bool unsaved() const { return index_ != clean_; }
    void markSaved() { clean_ = index_; }
    // The strip was saved: that counts only while the work has no project file.
    void markStripSaved()
    {
        if (projectPath.isEmpty())
            clean_ = index_;
    }
    // A project opened: its state, nothing to undo, saved.
    void reset(const SoakState& opened)
    {
        state = opened;
        steps_.clear();
        index_ = 0;
        clean_ = 0;
    }

private:
    struct Step {
        SoakState before;
        SoakState after;
        int merge;
    };
    std::vector<Step> steps_;
    int index_ = 0;
    int clean_ = 0;
};
