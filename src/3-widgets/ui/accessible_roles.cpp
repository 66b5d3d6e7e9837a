#include "ui/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class SettingsGroupAccessible : public QAccessibleWidget {
public:
    explicit SettingsGroupAccessible(SettingsFrame* frame)
        : QAccessibleWidget(frame, QAccessible::Grouping)
    {
    }

    // The frame is the label of each gadget in it ("label for", from the frame).
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
        auto* frame = qobject_cast<SettingsFrame*>(widget());
        if (!frame || !(match & QAccessible::Labelled))
            return found;
        for (QWidget* member : frame->members()) {
            if (QAccessibleInterface* other = QAccessible::queryAccessibleInterface(member))
                found.append({other, QAccessible::Labelled});
        }
        return found;
    }
};

QAccessibleInterface* RoleFactory(const QString& key, QObject* object)
{
    if (key == QLatin1String("SettingsFrame"))
        return new SettingsGroupAccessible(static_cast<SettingsFrame*>(object));
    if (key == QLatin1String("ColorSwatch"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // The About window is the one ReportingWindow without a title bar.
    if (key == QLatin1String("ReportingWindow") && object->objectName() == QLatin1String("AboutWindow"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles()
{
    QAccessible::installFactory(RoleFactory);  // Qt keeps a factory once, however often it is given
}

QList<QWidget*> SettingsFrame::members() const
{
    QList<QWidget*> found;
    const QWidget* parent = parentWidget();
    if (!parent)
        return found;
    for (QObject* child : parent->children()) {
        auto* gadget = qobject_cast<QWidget*>(child);
        if (gadget && gadget != this && !qobject_cast<SettingsFrame*>(gadget) && !gadget->isHidden() &&
            geometry().contains(gadget->geometry()))
            found << gadget;
    }
    return found;
}
