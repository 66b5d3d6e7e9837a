#pragma once

#include <QImage>
#include <QMimeData>

// What Copy Image puts on the clipboard: the strip as an image, and, for a strip with alpha (a
// transparent background), also as PNG bytes ("image/png", 8-bit RGBA), the form most programs
// paste transparency from. The PNG is encoded when a program first asks for it, not on the copy.
class StripMimeData : public QMimeData {
    Q_OBJECT

public:
    explicit StripMimeData(const QImage& strip);

    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override;

private:
    QImage strip_;
    mutable QByteArray png_;  // encoded on the first request
};

// Puts `strip` on the system clipboard as StripMimeData.
void CopyStripToClipboard(const QImage& strip);
