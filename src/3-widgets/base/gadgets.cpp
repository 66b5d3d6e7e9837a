#include "base/gadgets.h"

#include "base/numbers.h"

#include <QAbstractButton>
#include <QPointer>

#include <map>

namespace {

// QPointer, so a widget deleted behind the registry's back reads as absent instead of dangling.
std::map<int, QPointer<QWidget>> g_windows;
std::map<int, QPointer<QWidget>> g_gadgets;
int g_nextZoneGadget = kFirstZoneGadget;

// True when `object` is `owner` or lies under it in the object tree (menus are windows of their
// own, so QWidget::isAncestorOf would stop at them).
bool OwnedBy(const QObject* object, const QObject* owner)
{
    for (; object; object = object->parent()) {
        if (object == owner)
            return true;
    }
    return false;
}

template <class T>
T* Lookup(const std::map<int, QPointer<T>>& map, int number)
{
    const auto it = map.find(number);
    return it == map.end() ? nullptr : it->second.data();
}

}  // namespace

void RegisterWindow(int number, QWidget* window)
{
    g_windows[number] = window;
}

QWidget* Window(int number)
{
    return Lookup(g_windows, number);
}

void CloseWindow(int number)
{
    QWidget* window = Window(number);
    g_windows.erase(number);
    if (!window)
        return;
    for (auto it = g_gadgets.begin(); it != g_gadgets.end();) {
        if (!it->second || OwnedBy(it->second, window))
            it = g_gadgets.erase(it);
        else
            ++it;
    }
    window->hide();
    // Deleted later: the close may be running inside one of the window's own signals.
    window->deleteLater();
}

void OpenWindowUnder(int number, QWidget* window)
{
    CloseWindow(number);
    RegisterWindow(number, window);
}

void RegisterGadget(int number, QWidget* gadget)
{
    g_gadgets[number] = gadget;
}

QWidget* Gadget(int number)
{
    return Lookup(g_gadgets, number);
}

bool IsChecked(int number, bool whenMissing)
{
    auto* button = GadgetAs<QAbstractButton>(number);
    return button ? button->isChecked() : whenMissing;
}

int RegisterZoneGadget(QWidget* gadget)
{
    const int id = g_nextZoneGadget++;
    g_gadgets[id] = gadget;
    return id;
}

void ClearRegistry()
{
    g_windows.clear();
    g_gadgets.clear();
    g_nextZoneGadget = kFirstZoneGadget;
}
