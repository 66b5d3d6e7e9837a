#include "document/strip_document.h"

#include "document/zone_order.h"

#include <QUndoCommand>
#include <QObject>

#include <algorithm>

// One undo step: the whole document before and after. Both are shared copies, so a step costs a few
// pointers however many pictures the strip holds.
class DocumentStep : public QUndoCommand {
public:
    DocumentStep(StripDocument& document, const QString& name, DocumentState before, DocumentState after,
                 int mergeId)
        : QUndoCommand(name)
        , document_(document)
        , before_(std::move(before))
        , after_(std::move(after))
        , mergeId_(mergeId)
    {
    }

    // Only the state: the document tells of the change once the stack has moved its index (see
    // the constructor).
    void redo() override { document_.state_ = after_; }
    void undo() override { document_.state_ = before_; }
    int id() const override { return mergeId_; }

    bool mergeWith(const QUndoCommand* other) override
    {
        if (other->id() != mergeId_)
            return false;
        after_ = static_cast<const DocumentStep*>(other)->after_;
        // A merged run that ends where it began is no step at all.
        setObsolete(after_ == before_);
        return true;
    }

private:
    StripDocument& document_;
    DocumentState before_;
    DocumentState after_;
    int mergeId_;
};

StripDocument::StripDocument(QObject* parent)
    : QObject(parent)
{
    // The stack runs a step before it moves its index, so the document says it changed only once
    // the index has moved: whoever shows it then reads the right Undo and Redo steps.
    connect(&stack_, &QUndoStack::indexChanged, this, &StripDocument::changed);
    connect(&stack_, &QUndoStack::cleanChanged, this, &StripDocument::changed);
    connect(&stack_, &QUndoStack::cleanChanged, this, &StripDocument::savedStateChanged);
}

void StripDocument::SetProjectPath(const QString& path)
{
    if (path == projectPath_)
        return;
    projectPath_ = path;
    emit savedStateChanged();
}

void StripDocument::Apply(const QString& name, const DocumentState& after, int mergeId)
{
    if (after == state_)
        return;
    stack_.push(new DocumentStep(*this, name, state_, after, mergeId));
}

bool StripDocument::ReorderZones(ZoneReorder how, int source, int target)
{
    DocumentState after = state_;
    after.zones = ReorderedZones(state_.zones, how, source, target);
    if (after == state_)
        return false;
    switch (how) {
    case ZoneReorder::Replace: Apply(tr("Move"), after); break;
    case ZoneReorder::Insert: Apply(tr("Insert Picture"), after); break;
    case ZoneReorder::Swap: Apply(tr("Swap Pictures"), after); break;
    }
    return true;
}

int StripDocument::MoveZoneBy(int zone, int step)
{
    const int target = MoveTarget(state_.zones, zone, step);
    if (!target)
        return 0;
    DocumentState after = state_;
    after.zones = ReorderedZones(state_.zones, ZoneReorder::Swap, zone, target);
    Apply(step < 0 ? tr("Move Left") : tr("Move Right"), after);
    return target;
}

void StripDocument::Reset(const DocumentState& state)
{
    emit replacing();
    stack_.clear();
    Set(state);
    stack_.setClean();
}

int DocumentState::FirstFreeZone(int from) const
{
    for (int number = std::max(from, 1); number <= ZoneCount; ++number) {
        if (zone(number).isFree())
            return number;
    }
    return 0;
}

void StripDocument::Set(const DocumentState& state)
{
    state_ = state;
    emit changed();
}

StripDocument* DocumentOf(QObject* window)
{
    return window ? window->findChild<StripDocument*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
