#pragma once

// Finds the windows' gadgets as a user's tools see them: by the object names the windows give
// them. The numbers are the ones the program's documentation gives the gadgets (0-20 in the main
// window, 21-25 in the preview, 26-31 in the About window); zone gadgets are found by zone
// (ZoneGadget).

#include "base/events.h"
#include "base/numbers.h"
#include "preview/preview_window.h"
#include "ui/about_window.h"
#include "ui/image_gadget.h"
#include "ui/main_window.h"

#include <QString>
#include <QWidget>

#include <array>

inline QString GadgetObjectName(int number)
{
    static constexpr std::array<const char*, 32> kNames = {
        "ZoneArea",        "MarginBox",      "ChangeColor",     "ViewAfterSave",      "BackgroundFrame",
        "Landscape",       "Portrait",       "ColorSwatch",     "ConfirmDrop",        "Frames",
        "Captions",        "OptionsFrame",   "FileNameCaption", "BackgroundPicture",  "MarginsPicture",
        "OrientationPicture", "CaptionsPicture", "FramesPicture", "OrientationFrame", "MarginsFrame",
        "AddFrame",        "PreviewArea",    "PreviewImage",    "PreviewSave",        "PreviewClose",
        "PreviewAdjust",   "AboutOuter",     "AboutInner",      "AboutTitle",         "AboutLogo",
        "AboutText",       "AboutOk",
    };
    return number >= 0 && number < int(kNames.size()) ? QString::fromLatin1(kNames[size_t(number)]) : QString();
}

// The gadget of that number in the open window it belongs to, or nullptr.
template <class T = QWidget>
T* FindGadgetAs(int number)
{
    const int window = number >= kGadgetAboutOuter ? kAboutWindow
                       : number >= kGadgetPreviewArea ? kPreviewWindow
                                                      : kMainWindow;
    QWidget* open = EventWindowWidget(window);
    return open ? open->findChild<T*>(GadgetObjectName(number)) : nullptr;
}

inline QWidget* FindGadget(int number)
{
    return FindGadgetAs<QWidget>(number);
}

// The open main window, or nullptr.
inline MainWindow* OpenMain()
{
    return qobject_cast<MainWindow*>(EventWindowWidget(kMainWindow));
}

// The picture gadget of zone 1-25 in the open main window, or nullptr.
inline ImageGadget* ZoneGadget(int zone)
{
    const auto* main = OpenMain();
    return main ? main->zoneGadget(zone) : nullptr;
}

// Hands `event` to the open main window as its widgets do (nothing when none is open): handled at
// once, or posted to the event loop as drops and zone-menu commands are.
inline void Dispatch(const Event& event)
{
    if (auto* main = OpenMain())
        main->handle(event);
}

inline void PostEvent(const Event& event)
{
    if (auto* main = OpenMain())
        main->post(event);
}

// The open main window's preview and what it shows (see preview/preview_window.h): nullptr, a null
// picture, 0 and an empty size when either is not open.
inline QWidget* ThePreviewWindow()
{
    const auto* main = OpenMain();
    return main ? main->preview() : nullptr;
}

inline void ClosePreviewWindow()
{
    if (auto* main = OpenMain())
        ClosePreviewWindow(*main);
}

inline QImage PreviewStrip()
{
    return OpenMain() ? PreviewStrip(*OpenMain()) : QImage();
}

inline double PreviewStripScale()
{
    return OpenMain() ? PreviewStripScale(*OpenMain()) : 0;
}

inline QSize PreviewStripSize()
{
    return OpenMain() ? PreviewStripSize(*OpenMain()) : QSize();
}

inline double PreviewZoom()
{
    return OpenMain() ? PreviewZoom(*OpenMain()) : 0;
}

inline QSize PreviewLargestPicture()
{
    return OpenMain() ? PreviewLargestPicture(*OpenMain()) : QSize();
}

inline double PreviewTileScale()
{
    return OpenMain() ? PreviewTileScale(*OpenMain()) : 0;
}

inline bool PreviewTilesPending()
{
    return OpenMain() && PreviewTilesPending(*OpenMain());
}
