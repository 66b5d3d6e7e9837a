/*
 * Gives Qt's accessibility layer its own interfaces for the objects whose stock description falls
 * short. InstallAccessibleRoles registers RoleFactory, which Qt then calls with a class name and
 * an object, and which answers with an interface or with null. MenuItemAccessible copies nothing
 * from its action: its queries read the action afresh and find the widget that holds it through
 * Owner. SettingsGroupAccessible likewise asks SettingsFrame::members at each query, so the
 * relations follow the gadgets' current places and visibility.
 */
#include "ui/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

#include <algorithm>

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
        // `match` is a set of flags, so the siblings are searched only when Labelled is among the
        // relations asked for.
        if (!frame || !(match & QAccessible::Labelled))
            return found;
        for (QWidget* member : frame->members()) {
            if (QAccessibleInterface* other = QAccessible::queryAccessibleInterface(member))
                found.append({other, QAccessible::Labelled});
        }
        return found;
    }
};

// A menu's item, or a menu bar's title, as Qt's own class shows it, but named by the text before the
// tab: the shortcut's label after it ("Control + N") is the item's accelerator, not its name.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* action)
        : action_(action)
    {
    }

    // False once the action is deleted or no menu or menu bar holds it any more. Most methods
    // below read action_ without a test of their own, so they count on a valid interface.
    bool isValid() const override { return action_ && Owner(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override
    {
        QWidget* owner = Owner();
        return owner ? owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Owner()); }
    QAccessibleInterface* child(int index) const override
    {
        // A submenu is the item's only child, at index 0; childCount, indexOfChild and childAt
        // keep to the same rule.
        return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int childCount() const override { return action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString text = action_->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        switch (kind) {
        case QAccessible::Name:
            return WithoutMnemonic(tab < 0 ? text : text.left(tab));
        case QAccessible::Accelerator:
            // A shortcut set on the action wins over the label after the tab. With the text
            // "&New\tControl + N" and no shortcut set, Name gives "New" and Accelerator gives
            // "Control + N".
            return !action_->shortcut().isEmpty() ? action_->shortcut().toString(QKeySequence::NativeText)
                   : tab >= 0                      ? text.mid(tab + 1)
                                                   : QString();
        case QAccessible::Description:
            return action_->statusTip();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        QWidget* owner = Owner();
        QRect area;
        if (auto* menu = qobject_cast<QMenu*>(owner))
            area = menu->actionGeometry(action_);
        else if (auto* bar = qobject_cast<QMenuBar*>(owner))
            area = bar->actionGeometry(action_);
        // actionGeometry is relative to the owner, while accessibility clients expect screen
        // coordinates. An item without an owner or a place in it gives an empty rectangle.
        return owner && !area.isEmpty() ? QRect(owner->mapToGlobal(area.topLeft()), area.size()) : QRect();
    }
    QAccessible::Role role() const override
    {
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        QWidget* owner = Owner();
        state.invisible = !owner || !owner->isVisible() || !action_->isVisible();
        if (auto* menu = qobject_cast<QMenu*>(owner))
            state.focused = menu->activeAction() == action_;
        else if (auto* bar = qobject_cast<QMenuBar*>(owner))
            state.focused = bar->activeAction() == action_;
        state.disabled = action_->isSeparator() || !action_->isEnabled();
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        state.hasPopup = action_->menu() != nullptr;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Clients reach actionNames, doAction and keyBindingsForAction through this cast; for
        // other interface types null says that they are not supported.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (action_->isSeparator() || !action_->isEnabled())
            return {};
        // An item with a submenu offers to show it instead of being pressed.
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        // Tested again here because the action may have been disabled since the client read
        // actionNames.
        if (!action_->isEnabled())
            return;
        if (name == pressAction()) {
            action_->trigger();
            return;
        }
        if (name != showMenuAction())
            return;
        // The same action name closes a submenu that is already open. Otherwise the item is made
        // the active one of its owner, a menu or a menu bar, as when the user moves to it.
        if (action_->menu() && action_->menu()->isVisible())
            action_->menu()->hide();
        else if (auto* menu = qobject_cast<QMenu*>(Owner()))
            menu->setActiveAction(action_);
        else if (auto* bar = qobject_cast<QMenuBar*>(Owner()))
            bar->setActiveAction(action_);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name != pressAction() || action_->shortcut().isEmpty())
            return {};
        return {action_->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    // "Save &As..." read as "Save As..."; "&&" is one "&".
    static QString WithoutMnemonic(const QString& text)
    {
        QString plain;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Skips the "&" and takes the next character as it is, so the second "&" of a pair is
            // kept. A lone "&" at the very end has nothing to mark and stays: "A&&B&" becomes
            // "A&B&".
            if (text[i] == QLatin1Char('&') && i + 1 < text.size())
                ++i;
            plain += text[i];
        }
        return plain;
    }

    // The menu showing the item now, else the menu bar holding it, else a menu holding it.
    QWidget* Owner() const
    {
        if (!action_)
            return nullptr;
        QWidget* bar = nullptr;
        QWidget* hidden = nullptr;
        // One action can sit in several menus, and also in widgets of other kinds such as a
        // toolbar, which are passed over. A visible menu ends the search at once; of the hidden
        // ones the first found is kept.
        for (QObject* holder : action_->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(holder)) {
                if (menu->isVisible())
                    return menu;
                hidden = hidden ? hidden : menu;
            } else if (qobject_cast<QMenuBar*>(holder)) {
                bar = static_cast<QWidget*>(holder);
            }
        }
        return bar ? bar : hidden;
    }

    // Becomes null when the action is deleted, which isValid and Owner test, as this interface
    // does not own the action.
    QPointer<QAction> action_;
};

QAccessibleInterface* RoleFactory(const QString& key, QObject* object)
{
    // Qt asks for an action's interface only where the action is a menu's item or a menu bar's title.
    if (key == QLatin1String("QAction")) {
        // The key names the object's own class or one of its bases, which is what makes the
        // static_casts here and below valid.
        auto* action = static_cast<QAction*>(object);
        const QObjectList holders = action->associatedObjects();
        const bool inMenu = std::any_of(holders.begin(), holders.end(), [](QObject* holder) {
            return qobject_cast<QMenu*>(holder) || qobject_cast<QMenuBar*>(holder);
        });
        return inMenu ? new MenuItemAccessible(action) : nullptr;
    }
    if (key == QLatin1String("SettingsFrame"))
        return new SettingsGroupAccessible(static_cast<SettingsFrame*>(object));
    if (key == QLatin1String("ColorSwatch"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // The About window is the one ReportingWindow without a title bar.
    if (key == QLatin1String("ReportingWindow") && object->objectName() == QLatin1String("AboutWindow"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    // Null lets Qt go on to other factories and then to the base classes' names.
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
    // Siblings share the parent's coordinates, so the geometries compare directly. A gadget must
    // lie wholly inside: a frame at x 10, 100 wide, covers 10 to 109, so a gadget at x 20 fits
    // when 80 wide (to 99) but not when 95 wide (to 114). isHidden, unlike !isVisible, does not
    // exclude gadgets merely because their window is not shown yet.
    for (QObject* child : parent->children()) {
        auto* gadget = qobject_cast<QWidget*>(child);
        if (gadget && gadget != this && !qobject_cast<SettingsFrame*>(gadget) && !gadget->isHidden() &&
            geometry().contains(gadget->geometry()))
            found << gadget;
    }
    return found;
}
