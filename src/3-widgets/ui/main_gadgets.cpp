// Gadgets 0-20 of the main window, created in the order of their numbers.
#include "document/strip_document.h"
#include "base/events.h"
#include "base/gadgets.h"
#include "base/numbers.h"
#include "ui/font_set.h"
#include "ui/icons.h"
#include "ui/image_gadget.h"
#include "ui/main_window_parts.h"
#include "ui/margin_box.h"
#include "ui/place_gadget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr QSize kZoneAreaInitialInner(200, 170);

void ReportClicks(QAbstractButton* button, int number)
{
    QObject::connect(button, &QAbstractButton::clicked,
                     [number] { Dispatch(GadgetEvent(number, GadgetEventType::Click)); });
}

QCheckBox* CheckBox(QWidget* client, int number, QRect geometry, const char* text, const char* tooltip,
                    bool checked)
{
    auto* box = Place(new QCheckBox(QString::fromLatin1(text), client), number, geometry, tooltip);
    box->setChecked(checked);
    ReportClicks(box, number);
    return box;
}

QRadioButton* Option(QWidget* client, int number, QRect geometry, const char* text, const char* tooltip,
                     bool selected)
{
    auto* option = Place(new QRadioButton(QString::fromLatin1(text), client), number, geometry, tooltip);
    option->setChecked(selected);
    ReportClicks(option, number);
    return option;
}

// A captioned frame only draws: it lies beneath the gadgets it groups and lets the mouse through.
void Frame(QWidget* client, int number, QRect geometry, const char* title)
{
    auto* frame = Place(new QGroupBox(QString::fromLatin1(title), client), number, geometry);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->lower();
}

void Picture(QWidget* client, int number, QPoint at, IconName icon)
{
    auto* picture = Place(new ImageGadget(client), number, QRect(at, QSize(24, 24)));
    picture->setGadgetNumber(number);
    picture->showImage(IconForScreen(icon));
}

void ZoneArea(QWidget* client)
{
    auto* area = Place(new QScrollArea(client), kGadgetZoneArea, QRect(8, 165, 814, 190));
    area->setFrameShadow(QFrame::Sunken);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inner = new QWidget;
    inner->resize(kZoneAreaInitialInner);
    inner->setAutoFillBackground(true);
    area->viewport()->setAutoFillBackground(true);
    area->setWidget(inner);
    // The zones take the focus themselves; the area around them is no Tab stop of its own.
    area->setFocusPolicy(Qt::NoFocus);
    // A click on an arrow moves the view by one pixel; beside the thumb, by one visible width.
    area->horizontalScrollBar()->setSingleStep(1);
    area->verticalScrollBar()->setSingleStep(1);
}

void MarginSpinBox(QWidget* client)
{
    auto* box = Place(new MarginBox(client), kGadgetMarginBox, QRect(405, 100, 50, 25),
                      "Set margins around images");
    box->setFont(Font(FontName::Margin));
    QObject::connect(box, &MarginBox::textChanged,
                     [] { Dispatch(GadgetEvent(kGadgetMarginBox, GadgetEventType::Change)); });
}

void ColorSwatch(QWidget* client)
{
    auto* swatch = Place(new QFrame(client), kGadgetColorSwatch, QRect(70, 120, 75, 20));
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch->setLineWidth(1);
    swatch->setAutoFillBackground(true);
}

// What assistive technology says of the gadgets: a button or box by its text and tooltip, a frame
// by its title, the others as given here. The zones and the colour swatch follow the document
// (ShowZones, PaintBackgroundColor).
void NameGadgets()
{
    const struct {
        int number;
        const char* name;
        const char* description;
    } named[] = {
        {kGadgetZoneArea, "Zones",
         "The 25 zones of the strip, in its order. Tab enters the row; the arrow keys, Home and End move "
         "between the zones."},
        {kGadgetMarginBox, "Margins (px)", nullptr},
        {kGadgetChangeColor, "Change background color", nullptr},
        {kGadgetColorSwatch, "Background color", nullptr},
        {kGadgetPictureBackground, "Background Color picture", "Decoration"},
        {kGadgetPictureMargins, "Margins picture", "Decoration"},
        {kGadgetPictureOrientation, "Orientation picture", "Decoration"},
        {kGadgetPictureCaptions, "Captions picture", "Decoration"},
        {kGadgetPictureFrames, "Frames picture", "Decoration"},
    };
    for (int number = kGadgetZoneArea; number <= kGadgetFrameAdd; ++number) {
        QWidget* gadget = Gadget(number);
        if (!gadget)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(gadget))
            gadget->setAccessibleName(button->text().remove(QLatin1Char('&')));
        if (auto* frame = qobject_cast<QGroupBox*>(gadget)) {
            gadget->setAccessibleName(frame->title());
            gadget->setAccessibleDescription(QStringLiteral("Groups the %1 settings").arg(frame->title()));
        }
        if (!gadget->toolTip().isEmpty())
            gadget->setAccessibleDescription(gadget->toolTip());
    }
    for (const auto& entry : named) {
        if (QWidget* gadget = Gadget(entry.number)) {
            gadget->setAccessibleName(QString::fromUtf8(entry.name));
            if (entry.description)
                gadget->setAccessibleDescription(QString::fromUtf8(entry.description));
        }
    }
}

}  // namespace

void CreateMainGadgets(QWidget* client)
{
    ZoneArea(client);
    MarginSpinBox(client);

    auto* change = Place(new QPushButton(QStringLiteral("Change"), client), kGadgetChangeColor,
                         QRect(70, 90, 75, 25), "Background color (default: white)");
    ReportClicks(change, kGadgetChangeColor);

    CheckBox(client, kGadgetViewAfterSave, QRect(675, 85, 130, 20), "View File after Save",
             "Show new file with default viewer", true);
    Frame(client, kGadgetFrameBackground, QRect(10, 65, 150, 85), "Background Color");

    auto* landscape = Option(client, kGadgetLandscape, QRect(230, 115, 80, 25), "Landscape",
                             "Make a horizontal strip", true);
    auto* portrait = Option(client, kGadgetPortrait, QRect(230, 90, 65, 25), "Portrait",
                            "Make a vertical strip", false);
    auto* orientation = new QButtonGroup(client);
    orientation->addButton(landscape);
    orientation->addButton(portrait);

    ColorSwatch(client);
    CheckBox(client, kGadgetConfirmDrop, QRect(675, 105, 135, 20), "Confirm when Drop",
             "Check if you want a message when overwrite picture", true);
    CheckBox(client, kGadgetFrames, QRect(555, 85, 70, 25), "Frames", "Add a frame around each image",
             false);
    CheckBox(client, kGadgetCaptions, QRect(555, 115, 70, 25), "Captions",
             "Add text or filename above each image", false);
    Frame(client, kGadgetFrameOptions, QRect(650, 65, 170, 85), "Program Options");
    CheckBox(client, kGadgetFileNameCaption, QRect(675, 125, 135, 20), "FileName as Caption",
             "Set image caption with filename", false);

    Picture(client, kGadgetPictureBackground, QPoint(30, 105), IconName::PanelIconBackground);
    Picture(client, kGadgetPictureMargins, QPoint(370, 100), IconName::PanelIconMargins);
    Picture(client, kGadgetPictureOrientation, QPoint(195, 100), IconName::PanelIconOrientation);
    Picture(client, kGadgetPictureCaptions, QPoint(520, 115), IconName::PanelIconCaptions);
    Picture(client, kGadgetPictureFrames, QPoint(520, 85), IconName::PanelIconFrames);

    Frame(client, kGadgetFrameOrientation, QRect(170, 65, 150, 85), "Orientation");
    Frame(client, kGadgetFrameMargins, QRect(330, 65, 150, 85), "Margins (px)");
    Frame(client, kGadgetFrameAdd, QRect(490, 65, 150, 85), "Add");
    NameGadgets();
}
