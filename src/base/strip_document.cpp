#include "base/strip_document.h"

#include <QUndoCommand>
#include <QWidget>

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

    void redo() override { m_document.Set(m_after); }
    void undo() override { m_document.Set(m_before); }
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
    m_stack.clear();
    Set(state);
    m_stack.setClean();
}

int StripDocument::FirstFreeZone(int from) const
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

StripDocument* DocumentOf(QWidget* window)
{
    return window ? window->findChild<StripDocument*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
