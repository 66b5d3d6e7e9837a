// Gadgets 0-20 of the main window, created in the order of their numbers. Each reports its events
// to the window (MainWindow::handle) under its number and is named for the tests and assistive
// technology.
#include "document/strip_document.h"
#include "base/events.h"
#include "base/numbers.h"
#include "ui/accessible_roles.h"
#include "ui/font_set.h"
#include "ui/gadget_events.h"
#include "ui/icons.h"
#include "ui/image_gadget.h"
#include "ui/main_window.h"
#include "ui/main_window_parts.h"
#include "ui/margin_box.h"
#include "ui/place_gadget.h"
#include "ui/visual_order.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The gadgets' texts are written as QT_TRANSLATE_NOOP("MainGadgets", ...) and shown translated.
QString Text(const char* text)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
    // translation and the English source text is shown. A null pointer gives an empty string
    // instead of reaching translate().
    return text ? QCoreApplication::translate("MainGadgets", text) : QString();
}

// Only a starting size: PlaceZones resizes the inner widget to the size of the zone grid it works
// out.
constexpr QSize kZoneAreaInitialInner(200, 170);

// Reports the button's clicks to its window as events of its number; kNoGadget: not reported (it
// runs a command, see RunCommandsOnClick).
void ReportClicks(QAbstractButton* button, int number, MainWindow& window)
{
    // Without this return, a setting that repeats a menu command would act twice on a click: once
    // through the command's action and once through MainWindow::handle.
    if (number == kNoGadget)
        return;
    // The signal is clicked, not toggled: setChecked() from code does not emit it, so showing a
    // state in a box is not mistaken for the user's choice. The window is the context object, so
    // the connection ends with it and the captured reference is not used afterwards.
    QObject::connect(button, &QAbstractButton::clicked, &window,
                     [number, &window] { window.handle(GadgetEvent(number, GadgetEventType::Click)); });
}

// The settings that repeat a command of the menus run that command's action when clicked: the box
// and the menu item are one command, with one handler.
void RunCommandsOnClick(const MainGadgets& gadgets, const MainWindow& window)
{
    // The pointers are copied here and connected below, so the five buttons must already exist.
    // Their counterparts are created with kNoGadget, or in the case of the Change button without
    // ReportClicks, which leaves this connection as their one way to act.
    const struct {
        QAbstractButton* button;
        int command;
    } repeated[] = {
        {gadgets.changeColor, kMenuColorBackground},   {gadgets.landscape, kMenuOrientationLandscape},
        {gadgets.portrait, kMenuOrientationPortrait}, {gadgets.frames, kMenuPrintFrames},
        {gadgets.captions, kMenuPrintCaptions},
    };
    for (const auto& entry : repeated) {
        // The window's actions must be registered before the gadgets are made, as OpenMainWindow
        // does by calling createCommands first. A command without an action is passed over, and
        // its button then does nothing beyond changing its own look.
        if (QAction* action = window.action(entry.command))
            QObject::connect(entry.button, &QAbstractButton::clicked, action, &QAction::trigger);
    }
}

QCheckBox* CheckBox(MainWindow& window, QWidget* client, int number, const char* name, QRect geometry,
                    const char* text, const char* tooltip, bool checked)
{
    auto* box = Place(new QCheckBox(Text(text), client), name, geometry, Text(tooltip));
    box->setChecked(checked);
    ReportClicks(box, number, window);
    return box;
}

QRadioButton* Option(MainWindow& window, QWidget* client, int number, const char* name, QRect geometry,
                     const char* text, const char* tooltip, bool selected)
{
    auto* option = Place(new QRadioButton(Text(text), client), name, geometry, Text(tooltip));
    option->setChecked(selected);
    ReportClicks(option, number, window);
    return option;
}

// A captioned frame only draws: it lies beneath the gadgets it groups and lets the mouse through.
QGroupBox* Frame(QWidget* client, const char* name, QRect geometry, const char* title)
{
    // The type matters beyond drawing: OrderTabStops finds the frames by searching the client's
    // direct children for SettingsFrame.
    auto* frame = Place(new SettingsFrame(Text(title), client), name, geometry);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A new child widget is stacked above its earlier siblings, and several frames are created
    // after the gadgets they surround. Lowering puts the frame at the bottom whatever the order of
    // creation.
    frame->lower();
    return frame;
}

// The picture is not returned. NameGadgets finds it again by its object name, so the name passed
// here and the one looked up there must stay equal.
void Picture(MainWindow& window, QWidget* client, int number, const char* name, QPoint at, IconName icon)
{
    auto* picture = Place(new ImageGadget(client), name, QRect(at, QSize(24, 24)));
    picture->setGadgetNumber(number);
    ReportImageGadgetEvents(picture, &window);
    picture->showImage(IconForScreen(icon));
}

QScrollArea* ZoneArea(QWidget* client)
{
    // ResizeMainWindow repeats these positions and must change with them: it uses the same 8 and
    // 165 (plus the toolbar's shift) and a width of w - 16, which is 814 for a window 830 wide.
    auto* area = Place(new QScrollArea(client), "ZoneArea", QRect(8, 165, 814, 190));
    area->setFrameShadow(QFrame::Sunken);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inner = new QWidget;
    inner->resize(kZoneAreaInitialInner);
    // PaintBackgroundColor only sets the Window brush in the palettes of this widget and of the
    // viewport. Filling the background automatically is what makes that brush visible, both under
    // the zones and in the space around them.
    inner->setAutoFillBackground(true);
    area->viewport()->setAutoFillBackground(true);
    // The scroll area takes ownership of the inner widget, which is why it is made without a
    // parent. As widgetResizable stays off, the inner widget keeps the size PlaceZones gives it,
    // and scroll bars appear when that exceeds the view.
    area->setWidget(inner);
    // The zones take the focus themselves; the area around them is no Tab stop of its own.
    area->setFocusPolicy(Qt::NoFocus);
    // A click on an arrow moves the view by one pixel; beside the thumb, by one visible width.
    area->horizontalScrollBar()->setSingleStep(1);
    area->verticalScrollBar()->setSingleStep(1);
    return area;
}

MarginBox* MarginSpinBox(MainWindow& window, QWidget* client)
{
    auto* box = Place(new MarginBox(client), "MarginBox", QRect(405, 100, 50, 25),
                      Text(QT_TRANSLATE_NOOP("MainGadgets", "Set margins around images")));
    box->setFont(Font(FontName::Margin));
    // The box reports Change events, not Click, one for every textChanged signal, so the handler
    // can be called while a number is still being typed.
    QObject::connect(box, &MarginBox::textChanged, &window,
                     [&window] { window.handle(GadgetEvent(kGadgetMarginBox, GadgetEventType::Change)); });
    return box;
}

QFrame* Swatch(QWidget* client)
{
    auto* swatch = Place(new ColorSwatch(client), "ColorSwatch", QRect(70, 120, 75, 20));
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch->setLineWidth(1);
    // Lets the swatch show the brush that PaintBackgroundColor puts into its palette, a plain
    // colour or the squares that stand for transparency.
    swatch->setAutoFillBackground(true);
    return swatch;
}

// What assistive technology says of the gadgets: a button or box by its text and tooltip, a frame
// by its title, the others as given here. The zones and the colour swatch follow the document
// (ShowZones, PaintBackgroundColor).
void NameGadgets(QWidget* client, const MainGadgets& gadgets)
{
    // First pass, over the client's direct children only: names come from what each gadget shows.
    // The zones lie deeper, inside the scroll area, and are not reached. Children that are not
    // widgets, such as the orientation's QButtonGroup, are skipped.
    for (QObject* child : client->children()) {
        auto* gadget = qobject_cast<QWidget*>(child);
        if (!gadget)
            continue;
        // The ampersand marks a shortcut letter and should not be read out. text() returns a copy,
        // so the button's own text keeps it.
        if (auto* button = qobject_cast<QAbstractButton*>(gadget))
            gadget->setAccessibleName(button->text().remove(QLatin1Char('&')));
        if (auto* frame = qobject_cast<QGroupBox*>(gadget)) {
            gadget->setAccessibleName(frame->title());
            gadget->setAccessibleDescription(
                Text(QT_TRANSLATE_NOOP("MainGadgets", "Groups the %1 settings")).arg(frame->title()));
        }
        // Runs after the frame's case and would replace its description, but the frames are placed
        // without a tooltip and keep theirs.
        if (!gadget->toolTip().isEmpty())
            gadget->setAccessibleDescription(gadget->toolTip());
    }
    // Second pass, which must follow the first because it overrides it. The Change button is first
    // named "Change" and then "Change background color"; its null description here leaves the one
    // taken from its tooltip, "Background color (default: white)".
    const struct {
        QWidget* gadget;
        const char* name;
        const char* description;
    } named[] = {
        {gadgets.zoneArea, QT_TRANSLATE_NOOP("MainGadgets", "Zones"),
         QT_TRANSLATE_NOOP("MainGadgets",
                           "The 25 zones of the strip, in its order. Tab enters the row; the arrow keys, "
                           "Home and End move between the zones.")},
        {gadgets.marginBox, QT_TRANSLATE_NOOP("MainGadgets", "Margins (px)"), nullptr},
        {gadgets.changeColor, QT_TRANSLATE_NOOP("MainGadgets", "Change background color"), nullptr},
        {gadgets.colorSwatch, QT_TRANSLATE_NOOP("MainGadgets", "Background color"), nullptr},
        {client->findChild<QWidget*>(QStringLiteral("BackgroundPicture")),
         QT_TRANSLATE_NOOP("MainGadgets", "Background Color picture"), QT_TRANSLATE_NOOP("MainGadgets", "Decoration")},
        {client->findChild<QWidget*>(QStringLiteral("MarginsPicture")),
         QT_TRANSLATE_NOOP("MainGadgets", "Margins picture"), QT_TRANSLATE_NOOP("MainGadgets", "Decoration")},
        {client->findChild<QWidget*>(QStringLiteral("OrientationPicture")),
         QT_TRANSLATE_NOOP("MainGadgets", "Orientation picture"), QT_TRANSLATE_NOOP("MainGadgets", "Decoration")},
        {client->findChild<QWidget*>(QStringLiteral("CaptionsPicture")),
         QT_TRANSLATE_NOOP("MainGadgets", "Captions picture"), QT_TRANSLATE_NOOP("MainGadgets", "Decoration")},
        {client->findChild<QWidget*>(QStringLiteral("FramesPicture")),
         QT_TRANSLATE_NOOP("MainGadgets", "Frames picture"), QT_TRANSLATE_NOOP("MainGadgets", "Decoration")},
    };
    for (const auto& entry : named) {
        // findChild gives null when no child has the name, and such an entry is skipped without
        // notice.
        if (entry.gadget) {
            entry.gadget->setAccessibleName(Text(entry.name));
            if (entry.description)
                entry.gadget->setAccessibleDescription(Text(entry.description));
        }
    }
}

// Tab goes through the settings as they are seen, frame by frame from left to right, and then on
// to the zones (made later, at the end of the focus chain).
void OrderTabStops(QWidget* client, const MainGadgets& gadgets)
{
    // The order in this list does not set the Tab order; it only gives each gadget the index that
    // VisualOrder's result refers to. A new setting must be added here to take part.
    const std::vector<QWidget*> stops = {gadgets.marginBox, gadgets.changeColor, gadgets.viewAfterSave,
                                         gadgets.landscape, gadgets.portrait,    gadgets.confirmDrop,
                                         gadgets.frames,    gadgets.captions,    gadgets.fileNameCaption};
    std::vector<QRect> frames, places;
    // Position decides which frame a setting belongs to, as no parent links them. The frames start
    // at x = 10, 170, 330, 490 and 650, so the margin box at 405 falls into the third.
    for (SettingsFrame* frame : client->findChildren<SettingsFrame*>(QString(), Qt::FindDirectChildrenOnly))
        frames.push_back(frame->geometry());
    for (QWidget* stop : stops)
        places.push_back(stop->geometry());
    const std::vector<int> order = VisualOrder(frames, places);
    // Each call places the second gadget right after the first, so the pairs must be linked from
    // front to back. An order beginning 1, 4, 3 links stops[1] to stops[4], then stops[4] to
    // stops[3].
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(stops[size_t(order[i - 1])], stops[size_t(order[i])]);
    // The two options are one stop, the chosen one, whichever way it was chosen.
    for (QRadioButton* option : {gadgets.landscape, gadgets.portrait}) {
        const auto follow = [option](bool chosen) {
            // Only the Tab bit changes; the rest of the policy, such as focus by mouse click, is
            // kept.
            const Qt::FocusPolicy policy = option->focusPolicy();
            option->setFocusPolicy(chosen ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                          : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        };
        // The starting choice was made before the connection below exists, so it is applied once
        // by hand. Later changes arrive through toggled, which setChecked() emits too: the newly
        // chosen option gains the Tab stop and the other loses it.
        follow(option->isChecked());
        QObject::connect(option, &QAbstractButton::toggled, option, follow);
    }
}

}  // namespace

// Every gadget is a direct child of the client, which createToolbar relies on when it moves the
// client's children down for a tall toolbar. The caller must store the result with setGadgets
// before PlaceZones or PaintBackgroundColor can find the gadgets.
MainGadgets CreateMainGadgets(QWidget* client, MainWindow& window)
{
    MainGadgets gadgets;
    gadgets.zoneArea = ZoneArea(client);
    gadgets.marginBox = MarginSpinBox(window, client);

    gadgets.changeColor =
        Place(new QPushButton(Text(QT_TRANSLATE_NOOP("MainGadgets", "Change")), client), "ChangeColor",
              QRect(70, 90, 75, 25), Text(QT_TRANSLATE_NOOP("MainGadgets", "Background color (default: white)")));

    gadgets.viewAfterSave = CheckBox(window, client, kGadgetViewAfterSave, "ViewAfterSave", QRect(675, 85, 130, 20),
                                     QT_TRANSLATE_NOOP("MainGadgets", "View File after Save"),
                                     QT_TRANSLATE_NOOP("MainGadgets", "Show new file with default viewer"), true);
    Frame(client, "BackgroundFrame", QRect(10, 65, 150, 85), QT_TRANSLATE_NOOP("MainGadgets", "Background Color"));

    gadgets.landscape = Option(window, client, kNoGadget, "Landscape", QRect(230, 115, 80, 25),
                               QT_TRANSLATE_NOOP("MainGadgets", "Landscape"),
                               QT_TRANSLATE_NOOP("MainGadgets", "Make a horizontal strip"), true);
    gadgets.portrait = Option(window, client, kNoGadget, "Portrait", QRect(230, 90, 65, 25),
                              QT_TRANSLATE_NOOP("MainGadgets", "Portrait"),
                              QT_TRANSLATE_NOOP("MainGadgets", "Make a vertical strip"), false);
    // The group is exclusive by default, so choosing one option clears the other. The client owns
    // it.
    auto* orientation = new QButtonGroup(client);
    orientation->addButton(gadgets.landscape);
    orientation->addButton(gadgets.portrait);

    gadgets.colorSwatch = Swatch(client);
    gadgets.confirmDrop =
        CheckBox(window, client, kGadgetConfirmDrop, "ConfirmDrop", QRect(675, 105, 135, 20),
                 QT_TRANSLATE_NOOP("MainGadgets", "Confirm when Drop"),
                 QT_TRANSLATE_NOOP("MainGadgets", "Check if you want a message when overwrite picture"), true);
    gadgets.frames = CheckBox(window, client, kNoGadget, "Frames", QRect(555, 85, 70, 25),
                              QT_TRANSLATE_NOOP("MainGadgets", "Frames"),
                              QT_TRANSLATE_NOOP("MainGadgets", "Add a frame around each image"), false);
    gadgets.captions = CheckBox(window, client, kNoGadget, "Captions", QRect(555, 115, 70, 25),
                                QT_TRANSLATE_NOOP("MainGadgets", "Captions"),
                                QT_TRANSLATE_NOOP("MainGadgets", "Add text or filename above each image"), false);
    // The one frame kept in the result, because ResizeMainWindow stretches it to w - 660: 170 for
    // a window 830 wide, more for a wider one.
    gadgets.optionsFrame =
        Frame(client, "OptionsFrame", QRect(650, 65, 170, 85), QT_TRANSLATE_NOOP("MainGadgets", "Program Options"));
    gadgets.fileNameCaption =
        CheckBox(window, client, kGadgetFileNameCaption, "FileNameCaption", QRect(675, 125, 135, 20),
                 QT_TRANSLATE_NOOP("MainGadgets", "FileName as Caption"),
                 QT_TRANSLATE_NOOP("MainGadgets", "Set image caption with filename"), false);

    Picture(window, client, kGadgetPictureBackground, "BackgroundPicture", QPoint(30, 105), IconName::PanelIconBackground);
    Picture(window, client, kGadgetPictureMargins, "MarginsPicture", QPoint(370, 100), IconName::PanelIconMargins);
    Picture(window, client, kGadgetPictureOrientation, "OrientationPicture", QPoint(195, 100), IconName::PanelIconOrientation);
    Picture(window, client, kGadgetPictureCaptions, "CaptionsPicture", QPoint(520, 115), IconName::PanelIconCaptions);
    Picture(window, client, kGadgetPictureFrames, "FramesPicture", QPoint(520, 85), IconName::PanelIconFrames);

    // The frames stand in one row with gaps of 10 pixels: this one ends at 170 + 150 = 320 and the
    // next starts at 330. Moving one means moving the gadgets drawn over it as well.
    Frame(client, "OrientationFrame", QRect(170, 65, 150, 85), QT_TRANSLATE_NOOP("MainGadgets", "Orientation"));
    Frame(client, "MarginsFrame", QRect(330, 65, 150, 85), QT_TRANSLATE_NOOP("MainGadgets", "Margins (px)"));
    Frame(client, "AddFrame", QRect(490, 65, 150, 85), QT_TRANSLATE_NOOP("MainGadgets", "Add"));
    // These three steps come last because they need the finished set: the pictures are found by
    // name, the Tab order is read from the geometry of frames and settings, and the commands are
    // connected through the stored buttons.
    NameGadgets(client, gadgets);
    OrderTabStops(client, gadgets);
    RunCommandsOnClick(gadgets, window);
    return gadgets;
}
