/*
 * Drags in the view, typed numbers, aspect choices and the two reset buttons all end in showCrop,
 * which hands the rectangle to the view and copies what the view then holds into the number
 * fields. The view keeps the current crop; the next change starts from it and crop() returns it.
 * Beside this runs the sharpening: the first show, a rested resize and a decode that gave a
 * picture each call sharpen, which has at most one decode running at a time.
 */
#include "crop_editor/crop_editor.h"

#include "crop_editor/crop_view.h"
#include "loading/turned_picture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

const std::array<CropAspectChoice, 12>& CropAspectChoices()
{
    // The order is the combo box's: chooseAspect uses the list index directly, and Reset and Whole
    // picture count on "Free" being at 0.
    static const std::array<CropAspectChoice, 12> choices = {{
        {QT_TRANSLATE_NOOP("CropEditor", "Free"), {0, 0}},
        {QT_TRANSLATE_NOOP("CropEditor", "Original"), {1, 0}, true},
        {QT_TRANSLATE_NOOP("CropEditor", "Original, turned"), {0, 1}, true},
        {"1:1", {1, 1}},
        {"4:3", {4, 3}},
        {"3:4", {3, 4}},
        {"3:2", {3, 2}},
        {"2:3", {2, 3}},
        {"16:9", {16, 9}},
        {"9:16", {9, 16}},
        {"4:5", {4, 5}},
        {"5:4", {5, 4}},
    }};
    return choices;
}

// On a 1600x1200 picture "Original" gives 1600:1200 and "Original, turned", marked by its 0 width,
// gives 1200:1600.
CropAspect AspectOfChoice(const CropAspectChoice& choice, QSize picture)
{
    if (!choice.original)
        return choice.aspect;
    if (picture.isEmpty())
        return {};
    const bool turned = choice.aspect.width == 0;
    return turned ? CropAspect{picture.height(), picture.width()} : CropAspect{picture.width(), picture.height()};
}

CropEditor::CropEditor(const QString& path, const QImage& thumbnail, QSize upright, const PictureEdits& edits,
                       QWidget* parent)
    : QDialog(parent)
    , path_(path)
    , edits_(edits)
    , picture_(TurnedSize(upright, edits))
    , opened_(edits.crop.isNull() ? QRect(QPoint(0, 0), TurnedSize(upright, edits)) : edits.crop)
{
    setObjectName(QStringLiteral("CropEditor"));
    setWindowTitle(tr("Crop"));
    view_ = new CropView(picture_, this);
    view_->setImage(OrientImage(thumbnail, EditOrientation(edits)));
    view_->setCrop(opened_);
    view_->setAccessibleName(tr("Picture and crop"));
    view_->setAccessibleDescription(
        tr("Drag inside the crop to move it, its edges and corners to resize it; the fields below give its numbers."));

    aspects_ = new QComboBox(this);
    aspects_->setObjectName(QStringLiteral("CropAspect"));
    aspects_->setAccessibleName(tr("Aspect"));
    for (const CropAspectChoice& choice : CropAspectChoices())
        aspects_->addItem(tr(choice.text));

    const char* names[4] = {"CropX", "CropY", "CropWidth", "CropHeight"};
    const char* labels[4] = {QT_TR_NOOP("X:"), QT_TR_NOOP("Y:"), QT_TR_NOOP("Width:"), QT_TR_NOOP("Height:")};
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(new QLabel(tr("Aspect:"), this));
    numbers->addWidget(aspects_);
    for (int i = 0; i < 4; ++i) {
        auto* field = new QSpinBox(this);
        field->setObjectName(QString::fromLatin1(names[i]));
        // Even fields (X, Width) are bounded by the picture's width, odd ones by its height; the
        // outer max keeps the range valid for an empty picture. X and Y may be typed up to the
        // full extent here, and TypedCrop then holds them to what the crop's size leaves.
        field->setRange(i < 2 ? 0 : 1, std::max(1, i % 2 == 0 ? picture_.width() : picture_.height()));
        field->setAccessibleName(tr(labels[i]).remove(QLatin1Char(':')));
        auto* label = new QLabel(tr(labels[i]), this);
        label->setBuddy(field);
        numbers->addSpacing(8);
        numbers->addWidget(label);
        numbers->addWidget(field);
        fields_[size_t(i)] = field;
        // Connected after setRange, which lifts the size fields from 0 to 1 and would otherwise
        // run typed while later fields are still null.
        connect(field, &QSpinBox::valueChanged, this, [this, i](int value) {
            if (!showing_)
                typed(CropField(i), value);
        });
    }
    numbers->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* reset = buttons->addButton(tr("Reset"), QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("CropReset"));
    QPushButton* whole = buttons->addButton(tr("Whole picture"), QDialogButtonBox::ActionRole);
    whole->setObjectName(QStringLiteral("CropWhole"));
    // Return in a number field takes the number, not the dialog's OK.
    for (QAbstractButton* button : buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Going to index 0 runs chooseAspect, which drops the kept shape, so the opening crop returns
    // whatever its proportions.
    connect(reset, &QPushButton::clicked, this, [this] {
        aspects_->setCurrentIndex(0);
        showCrop(opened_);
    });
    connect(whole, &QPushButton::clicked, this, [this] {
        aspects_->setCurrentIndex(0);
        showCrop(QRect(QPoint(0, 0), picture_));
    });
    // Connected only now because adding the first item already changes the index, and chooseAspect
    // needs the fields to exist.
    connect(aspects_, &QComboBox::currentIndexChanged, this, &CropEditor::chooseAspect);
    connect(view_, &CropView::cropDragged, this, &CropEditor::showCrop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(numbers);
    layout->addWidget(buttons);
    showCrop(opened_);
    resize(760, 600);

    connect(&decode_, &QFutureWatcherBase::finished, this, [this] {
        const QImage decoded = decode_.result();
        if (decoded.isNull())
            return;  // the thumbnail stays: the crop can still be chosen on it
        view_->setImage(decoded);
        sharp_ = true;
        emit sharpened();
        sharpen();  // the dialog may have grown meanwhile
    });
    // Each resize restarts the timer, so sharpen runs 200 ms after the last one.
    resized_.setSingleShot(true);
    resized_.setInterval(200);
    connect(&resized_, &QTimer::timeout, this, &CropEditor::sharpen);
}

QRect CropEditor::crop() const
{
    return view_->crop();
}

void CropEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once laid out, so the picture is decoded at the size it is shown.
    if (!shown_) {
        shown_ = true;
        QTimer::singleShot(0, this, &CropEditor::sharpen);
    }
}

void CropEditor::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Sizes set before the first show start nothing; showEvent asks for the first decode itself.
    if (shown_)
        resized_.start();
}

QSize CropEditor::shownPixels() const
{
    // In device pixels, rounded up: 700.5x400 shown at a ratio of 1.5 gives 1051x600.
    const QSizeF shown = view_->shownRect().size() * view_->devicePixelRatioF();
    return QSize(std::max(1, int(std::ceil(shown.width()))), std::max(1, int(std::ceil(shown.height()))));
}

void CropEditor::sharpen()
{
    // A request during a decode is dropped, not queued; the finished handler calls sharpen again
    // and measures the view afresh.
    if (picture_.isEmpty() || decode_.isRunning())
        return;
    // Never more than the picture has; a picture a tenth short of the view is sharp enough (a
    // smaller dialog draws the one it has, scaled down).
    const QSize wanted = shownPixels().boundedTo(picture_);
    // The thumbnail counts as having no pixels, whatever its size, so the first call goes on to
    // decode. Afterwards, with 1000x500 wanted, a 900x450 picture is enough and one 899 wide is
    // not.
    const QSize have = sharp_ ? view_->image().size() : QSize();
    if (have.width() >= wanted.width() * 0.9 && have.height() >= wanted.height() * 0.9)
        return;
    // Without this, a decode that came out smaller than asked would make the finished handler
    // request the same size over and over.
    if (wanted == decoding_)
        return;  // asked already, and that is what it gave
    decoding_ = wanted;
    decode_.setFuture(ReadTurnedPictureLater(path_, edits_, wanted));
}

void CropEditor::showCrop(const QRect& crop)
{
    view_->setCrop(crop);
    // Read back, so the fields show the crop the view really took.
    const QRect shown = view_->crop();
    // Each setValue emits valueChanged; unguarded, the first would call typed, and so showCrop
    // again, with the other fields still old.
    showing_ = true;
    const int values[4] = {shown.x(), shown.y(), shown.width(), shown.height()};
    for (int i = 0; i < 4; ++i)
        fields_[size_t(i)]->setValue(values[i]);
    showing_ = false;
}

void CropEditor::chooseAspect(int index)
{
    if (index < 0 || index >= int(CropAspectChoices().size()))
        return;
    // The view gets the shape before the crop is refitted, and aspect_ keeps it for numbers typed
    // later.
    aspect_ = AspectOfChoice(CropAspectChoices()[size_t(index)], picture_);
    view_->setAspect(aspect_);
    showCrop(CropWithAspect(view_->crop(), picture_, aspect_));
}

void CropEditor::typed(CropField field, int value)
{
    // Starts from the view's crop, not from the other fields. With a shape kept, a typed width
    // changes the height too, and a value that does not fit is replaced in its own field.
    showCrop(TypedCrop(view_->crop(), field, value, picture_, aspect_));
}
