#include "base/gadgets.h"

#include <QPointer>

#include <map>

namespace {

// QPointer, so a widget deleted behind the registry's back reads as absent instead of dangling.
std::map<int, QPointer<QWidget>> g_windows;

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
    window->hide();
    // Deleted later: the close may be running inside one of the window's own signals.
    window->deleteLater();
}

void OpenWindowUnder(int number, QWidget* window)
{
    CloseWindow(number);
    RegisterWindow(number, window);
}

void ClearRegistry()
{
    g_windows.clear();
}
