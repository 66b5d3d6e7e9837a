#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>

// A picture gadget: shows one image at the image's own size (its top-left corner stays put) and
// signals a right click and the start of a left-button drag; its window reports them to the
// dispatch under the gadget's number (ReportImageGadgetEvents). The main window's option-panel
// pictures are such gadgets; the dispatch table gives them no action.
class ImageGadget : public QLabel {
    Q_OBJECT

public:
    explicit ImageGadget(QWidget* parent = nullptr);

    void setGadgetNumber(int number) { number_ = number; }
    int gadgetNumber() const { return number_; }

    // Shows `image` (a null image shows nothing) and takes its logical size (its pixels divided by
    // its device pixel ratio).
    void showImage(const QImage& image);
    const QImage& image() const { return image_; }

signals:
    void rightClicked();
    void dragStarted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int number_ = -1;
    QImage image_;
    QPoint pressPos_;
    bool leftHeld_ = false;
    bool dragReported_ = false;
};
