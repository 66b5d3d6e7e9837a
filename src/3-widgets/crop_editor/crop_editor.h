#pragma once
// The crop editor: the zone's picture as shown (rotated and flipped) with the crop over it, an
// aspect to keep, the crop's four numbers, "Reset" (the crop it opened with) and "Whole picture".
// It opens at once with the zone's thumbnail and sharpens when the picture, decoded off the
// window's thread at the size it is shown, arrives (again when the dialog is made larger). OK gives
// crop(); Cancel and Escape nothing.
#include "crop_editor/crop_geometry.h"
#include "imageio/picture_edits.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QImage>
#include <QString>
#include <QTimer>

#include <array>

class CropView;
class QComboBox;
class QSpinBox;

// What the aspect list offers, in its order: its text and shape (free for "Free"; "Original" and
// its other orientation take the picture's own).
struct CropAspectChoice {
    const char* text;
    CropAspect aspect;
    bool original = false;  // the picture's own shape (the other orientation when `aspect` is 0:1)
};
// The shape a choice keeps on a picture of size `picture`.
CropAspect AspectOfChoice(const CropAspectChoice& choice, QSize picture);
const std::array<CropAspectChoice, 12>& CropAspectChoices();

class CropEditor : public QDialog {
    Q_OBJECT

public:
    // The picture of `path`, `upright` pixels upright, edited by `edits`; `thumbnail` is the zone's
    // (upright), shown until the decode arrives.
    CropEditor(const QString& path, const QImage& thumbnail, QSize upright, const PictureEdits& edits,
               QWidget* parent = nullptr);

    // The crop chosen, in the rotated and flipped picture's pixels.
    QRect crop() const;

    // Whether the decoded picture has replaced the thumbnail.
    bool sharp() const { return sharp_; }

signals:
    void sharpened();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCrop(const QRect& crop);
    void chooseAspect(int index);
    void typed(CropField field, int value);
    // Decodes the picture at the size shown when what is drawn has too few pixels for it.
    void sharpen();
    QSize shownPixels() const;

    QString path_;
    PictureEdits edits_;
    QSize picture_;  // the rotated and flipped picture's size
    QRect opened_;   // the crop it opened with
    CropAspect aspect_;
    CropView* view_ = nullptr;
    QComboBox* aspects_ = nullptr;
    std::array<QSpinBox*, 4> fields_{};
    bool showing_ = false;  // the fields are being set from the crop, not typed
    bool shown_ = false;
    bool sharp_ = false;
    QSize decoding_;  // the size asked of the decode under way (or last asked)
    QFutureWatcher<QImage> decode_;
    QTimer resized_;  // a resize sharpens once the dragging of the window's edge rests
};
