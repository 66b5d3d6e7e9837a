/*
 * Asks for the canvas, the tile size and the layout's options in dialogs and writes the answers
 * into the document as named undo steps. RunCanvasDialog and RunLayoutOptionsDialog return an
 * answer, empty on Cancel, and leave the document alone, so ChooseLayout can share them with the
 * menu commands. A command copies the document's state, changes the copy, hands it to Apply and
 * then calls ShowSettings. MissingForLayout decides whether ChooseLayout must ask for something
 * first and whether AskCanvas must drop the current layout.
 */
#include "ui/layout_dialogs.h"

#include "document/strip_document.h"
#include "imageio/pipeline_limits.h"
#include "pipeline/canvas_sizes.h"
#include "pipeline/placed_layout.h"
#include "pipeline/placed_strip_layouts.h"
#include "ui/dialog_owner.h"
#include "ui/main_window_commands.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <iterator>
#include <optional>

namespace {

// The dialogs' texts in the catalogues: "LayoutDialogs".
struct LayoutText {
    // Gives the free functions here a static tr() with this context; another name would cut the
    // texts off from their translations.
    Q_DECLARE_TR_FUNCTIONS(LayoutDialogs)
};

// What the dialogs propose where the document has nothing yet.
constexpr QSize kOfferedCustomCanvas(1080, 1080);
constexpr QSize kOfferedTile(300, 300);
constexpr int kOfferedRowLength = 2000;

// The canvas choice's data: a preset's index into kCanvasPresets, or one of these.
constexpr int kNoCanvasChoice = -1;
constexpr int kCustomCanvasChoice = -2;

// A form whose boxes take the dialog's width: a box's longest text ("The canvas's") shows whole.
QFormLayout* NewForm(QWidget* parent = nullptr)
{
    // With a widget as parent the form becomes that widget's layout; without one the caller must
    // add it to another layout, which then owns it.
    auto* form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// The name is the box's object name. The parent owns the box.
QSpinBox* NumberBox(QWidget* parent, const char* name, int least, int most, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range goes before the value: a new QSpinBox spans 0 to 99 and would cut 1080 down to 99.
    // A value outside the given range is likewise moved to its nearer end.
    box->setRange(least, most);
    box->setValue(value);
    return box;
}

// OK and Cancel under `layout`; the OK button, to be disabled while the answer is no answer.
QPushButton* AddOkCancel(QDialog& dialog, QVBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog owns the button, so the pointer is good for as long as the dialog lives.
    return buttons->button(QDialogButtonBox::Ok);
}

// The canvas chosen: a null one for None, nothing on Cancel. While `needed` (a layout that fills a
// canvas), None is no answer.
std::optional<CanvasSize> RunCanvasDialog(const CanvasSize& current, bool needed)
{
    QDialog dialog(DialogOwner());
    dialog.setWindowTitle(LayoutText::tr("Canvas"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = NewForm();
    layout->addLayout(form);

    auto* choice = new QComboBox(&dialog);
    choice->setObjectName(QStringLiteral("canvasChoice"));
    // The order of the items matters to the setCurrentIndex() below: None at 0, the presets from 1
    // on, the custom size last. Everything else goes by an item's data, not by its position.
    choice->addItem(LayoutText::tr("None (the strip's own size)"), kNoCanvasChoice);
    for (int i = 0; i < int(std::size(kCanvasPresets)); ++i)
        choice->addItem(QCoreApplication::translate("CanvasSizes", kCanvasPresets[i].title), i);
    choice->addItem(LayoutText::tr("Custom size"), kCustomCanvasChoice);
    form->addRow(LayoutText::tr("Size of the saved strip:"), choice);

    // Starting numbers for the boxes; if a preset is selected, show() replaces them with that
    // preset's pixels.
    const QSize shownSize = current.isNull() ? kOfferedCustomCanvas : current.size;
    auto* width = NumberBox(&dialog, "canvasWidth", 1, kMaxStripSide, shownSize.width());
    auto* height = NumberBox(&dialog, "canvasHeight", 1, kMaxStripSide, shownSize.height());
    width->setSuffix(LayoutText::tr(" pixels"));
    height->setSuffix(LayoutText::tr(" pixels"));
    form->addRow(LayoutText::tr("Width:"), width);
    form->addRow(LayoutText::tr("Height:"), height);
    auto* dpi = NumberBox(&dialog, "canvasDpi", 0, kMaxCanvasDpi, 0);
    dpi->setSpecialValueText(LayoutText::tr("None"));
    dpi->setSuffix(LayoutText::tr(" dpi"));
    form->addRow(LayoutText::tr("Resolution:"), dpi);
    auto* note = new QLabel(&dialog);
    note->setObjectName(QStringLiteral("canvasNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    QPushButton* ok = AddOkCancel(dialog, layout);

    // A paper size keeps the resolution chosen for paper, a custom size its own (none at first).
    const CanvasPreset* was = PresetOf(current);
    // Two memories, so that switching between kinds of canvas loses neither value. From a custom
    // canvas at 96 dpi, a paper size starts at kDefaultPaperDpi, and going back to the custom size
    // shows 96 again.
    int paperDpi = was && was->paper ? current.dpi : kDefaultPaperDpi;
    int customDpi = !was ? current.dpi : 0;
    const int firstPreset = 1;
    // `was` points into kCanvasPresets, so the subtraction gives its index there: the third
    // preset, index 2, is item 3. Without a canvas the choice starts at None, or at the first
    // preset where None would be no answer.
    choice->setCurrentIndex(current.isNull() ? (needed ? firstPreset : 0)
                            : was            ? firstPreset + int(was - kCanvasPresets)
                                             : choice->count() - 1);

    // Null for None and for the custom size, whose data are both negative; a preset's data is its
    // index, 0 or more.
    const auto chosenPreset = [&]() -> const CanvasPreset* {
        const int data = choice->currentData().toInt();
        return data >= 0 ? &kCanvasPresets[data] : nullptr;
    };
    // What the widgets say now: nothing when the size cannot be a canvas, a null canvas for None.
    // The two are different answers, so callers test the optional first and isNull() after it.
    const auto chosen = [&]() -> std::optional<CanvasSize> {
        const int data = choice->currentData().toInt();
        if (data == kNoCanvasChoice)
            return CanvasSize{};
        if (data == kCustomCanvasChoice)
            return CustomCanvas(QSize(width->value(), height->value()), dpi->value());
        // Both negative choices have returned above, so the preset is not null here.
        return PresetCanvas(*chosenPreset(), dpi->value());
    };
    // Setting a box emits valueChanged at once. Without this flag show() would call itself through
    // the boxes, and a resolution set for one kind of canvas could be remembered as the user's
    // choice.
    bool showing = false;  // the boxes are being set to what the choice shows: no answer of the user's
    const auto show = [&] {
        showing = true;
        const bool custom = choice->currentData().toInt() == kCustomCanvasChoice;
        const CanvasPreset* preset = chosenPreset();
        const bool paper = preset && preset->paper;
        width->setEnabled(custom);
        height->setEnabled(custom);
        dpi->setEnabled(custom || paper);
        // The minimum goes before the value: coming from a paper size, a 0 would otherwise be
        // raised to the paper minimum still in force.
        dpi->setMinimum(paper ? kMinCanvasDpi : 0);
        dpi->setValue(paper ? paperDpi : custom ? customDpi : 0);
        // Read after the resolution is set, because PresetCanvas works from the dpi box.
        const std::optional<CanvasSize> canvas = chosen();
        // For a custom size the boxes are left as they are, so switching to it from a preset
        // starts with that preset's pixels. They also stay when the preset gives no canvas at this
        // resolution.
        if (preset && canvas) {
            width->setValue(canvas->size.width());
            height->setValue(canvas->size.height());
        }
        const bool none = canvas && canvas->isNull();
        note->setText(!canvas          ? LayoutText::tr("This canvas is larger than a strip may be.")
                      : none && needed ? LayoutText::tr("Fill Canvas needs a canvas size.")
                                       : QString());
        // OK is off in the two cases that have a note: no possible canvas, and None where a canvas
        // is needed.
        ok->setEnabled(canvas && !(none && needed));
        showing = false;
    };
    // The connections end with `answering`, before the lambdas they call and the dialog go.
    QObject answering;
    // Connected after the first setCurrentIndex(), so that call does not run show() yet.
    QObject::connect(choice, &QComboBox::currentIndexChanged, &answering, show);
    for (QSpinBox* box : {width, height, dpi}) {
        QObject::connect(box, &QSpinBox::valueChanged, &answering, [&, box] {
            if (showing)
                return;
            // The typed resolution is stored before show() runs, since show() writes the box back
            // from these variables and would undo the typing.
            if (box == dpi) {
                const CanvasPreset* preset = chosenPreset();
                (preset && preset->paper ? paperDpi : customDpi) = dpi->value();
            }
            show();
        });
    }
    // Sets the enabled boxes, the note and the OK button for the initial choice before the dialog
    // appears.
    show();

    if (RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The widgets can still be read because the dialog lives until this function returns. The
    // conditions that switch OK off are tested again, so a caller that passes `needed` never
    // receives a null canvas.
    const std::optional<CanvasSize> canvas = chosen();
    if (!canvas || (needed && canvas->isNull()))
        return std::nullopt;
    return canvas;
}

// The answer of the layout options dialog. A rowLength of 0 means the canvas's length, and maxCrop
// is a percentage.
struct LayoutOptions {
    int rowHeight = 0;
    int rowLength = 0;
    int maxCrop = 0;
};

// The layouts' options as the dialog gives them; nothing on Cancel. While `lengthNeeded`
// (justified rows without a canvas) the rows' length must be given.
std::optional<LayoutOptions> RunLayoutOptionsDialog(const StripSettings& settings, bool lengthNeeded)
{
    // Portrait changes the wording alone: the same fields then hold a column's width and height.
    const bool columns = settings.orientation == Orientation::Portrait;
    QDialog dialog(DialogOwner());
    dialog.setWindowTitle(LayoutText::tr("Layout Options"));
    auto* layout = new QVBoxLayout(&dialog);
    if (lengthNeeded) {
        layout->addWidget(new QLabel(columns ? LayoutText::tr("Justified columns without a canvas need the height they fill.")
                                             : LayoutText::tr("Justified rows without a canvas need the width they fill."),
                                     &dialog));
    }
    auto* form = NewForm();
    layout->addLayout(form);
    auto* rowHeight = NumberBox(&dialog, "rowHeight", 1, kMaxStripSide, settings.rowHeight);
    // Where the length is needed the box starts at 1, so 0 cannot be answered. A stored 0 is then
    // offered as 2000; otherwise it stays 0, which reads as the canvas's length.
    auto* rowLength = NumberBox(&dialog, "rowLength", lengthNeeded ? 1 : 0, kMaxStripSide,
                                settings.rowLength > 0 ? settings.rowLength : lengthNeeded ? kOfferedRowLength : 0);
    rowLength->setSpecialValueText(LayoutText::tr("The canvas's"));
    // Measured from the translated text, so it must follow setSpecialValueText(): an empty text
    // would give a width of 0.
    rowLength->setMinimumWidth(rowLength->fontMetrics().horizontalAdvance(rowLength->specialValueText()) * 2);
    auto* maxCrop = NumberBox(&dialog, "maxCrop", 0, kMaxCropPercentLimit, settings.maxCrop);
    maxCrop->setSuffix(LayoutText::tr(" %"));
    for (QSpinBox* box : {rowHeight, rowLength})
        box->setSuffix(LayoutText::tr(" pixels"));
    form->addRow(columns ? LayoutText::tr("Justified columns' width:") : LayoutText::tr("Justified rows' height:"), rowHeight);
    form->addRow(columns ? LayoutText::tr("Their height, margins included:") : LayoutText::tr("Their width, margins included:"),
                 rowLength);
    form->addRow(LayoutText::tr("Largest crop filling a canvas:"), maxCrop);
    // The OK button is not kept, as the boxes' ranges admit no invalid answer.
    AddOkCancel(dialog, layout);
    if (RunDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return LayoutOptions{rowHeight->value(), rowLength->value(), maxCrop->value()};
}

// Leaves the layout itself alone; ChooseLayout sets that separately.
void SetLayoutOptions(StripSettings& settings, const LayoutOptions& options)
{
    settings.rowHeight = options.rowHeight;
    settings.rowLength = options.rowLength;
    settings.maxCrop = options.maxCrop;
}

}  // namespace

void AskCanvas(const MainWindow& window, StripDocument& document)
{
    // None is allowed here and comes back as a null canvas, which removes the present one; an
    // empty optional means Cancel.
    const std::optional<CanvasSize> canvas = RunCanvasDialog(document.settings().canvas, false);
    if (!canvas)
        return;
    // A copy: the new canvas goes in before MissingForLayout looks at it, and a change of layout
    // joins the same undo step.
    DocumentState after = document.state();
    after.settings.canvas = *canvas;
    // Justified rows or a filled canvas left without what they span go back to the plain strip.
    if (MissingForLayout(after.settings, after.settings.layout) != LayoutNeed::Nothing)
        after.settings.layout = StripLayoutKind::Strip;
    document.Apply(QCoreApplication::translate("UndoSteps", "Canvas"), after);
    ShowSettings(window, document);
}

void AskTileSize(const MainWindow& window, StripDocument& document)
{
    const StripSettings& settings = document.settings();
    QDialog dialog(DialogOwner());
    dialog.setWindowTitle(LayoutText::tr("Tile Size"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* cells = new QGroupBox(LayoutText::tr("Every picture in a cell of one size"), &dialog);
    cells->setObjectName(QStringLiteral("tileCells"));
    cells->setCheckable(true);
    // An empty size means no cells. The group box disables its contents while unchecked, yet they
    // already hold 300 x 300 for when it is checked.
    cells->setChecked(!settings.tile.isEmpty());
    layout->addWidget(cells);
    auto* form = NewForm(cells);
    const QSize shown = settings.tile.isEmpty() ? kOfferedTile : settings.tile;
    auto* width = NumberBox(cells, "tileWidth", 1, kMaxStripSide, shown.width());
    auto* height = NumberBox(cells, "tileHeight", 1, kMaxStripSide, shown.height());
    width->setSuffix(LayoutText::tr(" pixels"));
    height->setSuffix(LayoutText::tr(" pixels"));
    form->addRow(LayoutText::tr("Width:"), width);
    form->addRow(LayoutText::tr("Height:"), height);
    // Radio buttons with one parent exclude each other, so reading `fill` alone settles the mode
    // later.
    auto* fit = new QRadioButton(LayoutText::tr("Fit: the whole picture inside the cell"), cells);
    auto* fill = new QRadioButton(LayoutText::tr("Fill: the cell filled, the picture cropped"), cells);
    fit->setObjectName(QStringLiteral("tileFit"));
    fill->setObjectName(QStringLiteral("tileFill"));
    (settings.tileMode == TileMode::Fill ? fill : fit)->setChecked(true);
    form->addRow(fit);
    form->addRow(fill);
    AddOkCancel(dialog, layout);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    DocumentState after = document.state();
    if (cells->isChecked()) {
        // Both boxes start at 1, so this size is never empty and cannot be taken for no cells.
        after.settings.tile = QSize(width->value(), height->value());
        after.settings.tileMode = fill->isChecked() ? TileMode::Fill : TileMode::Fit;
    } else {
        after.settings.tile = QSize();  // the mode stays as it was, for the next tiles
    }
    document.Apply(QCoreApplication::translate("UndoSteps", "Tile Size"), after);
    ShowSettings(window, document);
}

void ChooseLayout(const MainWindow& window, StripDocument& document, StripLayoutKind layout)
{
    // Answers are written into this copy, and on Cancel it is simply dropped.
    DocumentState after = document.state();
    StripSettings& settings = after.settings;
    bool answered = true;
    switch (MissingForLayout(settings, layout)) {
    case LayoutNeed::Nothing:
        break;
    case LayoutNeed::Length:
        // The dialog also asks for the row height and the crop, so these are stored together with
        // the missing length.
        if (const std::optional<LayoutOptions> options = RunLayoutOptionsDialog(settings, true))
            SetLayoutOptions(settings, *options);
        else
            answered = false;
        break;
    case LayoutNeed::Canvas:
        // Asked with `needed` set, so an answer here is a real canvas, never None.
        if (const std::optional<CanvasSize> canvas = RunCanvasDialog(settings.canvas, true))
            settings.canvas = *canvas;
        else
            answered = false;
        break;
    }
    if (answered) {
        settings.layout = layout;
        document.Apply(QCoreApplication::translate("UndoSteps", "Layout"), after);
    }
    ShowSettings(window, document);  // the check mark the click moved goes back to the document's choice
}

void AskLayoutOptions(const MainWindow& window, StripDocument& document)
{
    const StripSettings& settings = document.settings();
    // Justified rows in use without a canvas must keep a length, so 0 is refused; in the other
    // cases 0 may be answered.
    const bool lengthNeeded = settings.layout == StripLayoutKind::Justified && settings.canvas.isNull();
    const std::optional<LayoutOptions> options = RunLayoutOptionsDialog(settings, lengthNeeded);
    if (!options)
        return;
    DocumentState after = document.state();
    SetLayoutOptions(after.settings, *options);
    document.Apply(QCoreApplication::translate("UndoSteps", "Layout Options"), after);
    ShowSettings(window, document);
}
