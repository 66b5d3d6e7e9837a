#include "document/strip_document.h"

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
        , m_document(document)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_mergeId(mergeId)
    {
    }

    // Only the state: the document tells of the change once the stack has moved its index (see
    // the constructor).
    void redo() override { m_document.m_state = m_after; }
    void undo() override { m_document.m_state = m_before; }
    int id() const override { return m_mergeId; }

    bool mergeWith(const QUndoCommand* other) override
    {
        if (other->id() != m_mergeId)
            return false;
        m_after = static_cast<const DocumentStep*>(other)->m_after;
        // A merged run that ends where it began is no step at all.
        setObsolete(m_after == m_before);
        return true;
    }

private:
    StripDocument& m_document;
    DocumentState m_before;
    DocumentState m_after;
    int m_mergeId;
};

StripDocument::StripDocument(QObject* parent)
    : QObject(parent)
{
    // The stack runs a step before it moves its index, so the document says it changed only once
    // the index has moved: whoever shows it then reads the right Undo and Redo steps.
    connect(&m_stack, &QUndoStack::indexChanged, this, &StripDocument::changed);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &StripDocument::changed);
}

void StripDocument::Apply(const QString& name, const DocumentState& after, int mergeId)
{
    if (after == m_state)
        return;
    m_stack.push(new DocumentStep(*this, name, m_state, after, mergeId));
}

void StripDocument::Reset(const DocumentState& state)
{
    emit replacing();
    m_stack.clear();
    Set(state);
    m_stack.setClean();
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
    m_state = state;
    emit changed();
}

StripDocument* DocumentOf(QObject* window)
{
    return window ? window->findChild<StripDocument*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
