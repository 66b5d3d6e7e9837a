/*
 * Keeps a copied strip ready to paste. formats() promises a PNG for a strip with alpha while no
 * bytes exist yet, and retrieveData() makes them on demand, so both must test the same alpha
 * condition.
 */
#include "preview/strip_clipboard.h"

#include "pipeline/encoders.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>

namespace {

const QString& PngType()
{
    static const QString type = QStringLiteral("image/png");
    return type;
}

}  // namespace

StripMimeData::StripMimeData(const QImage& strip)
    : strip_(strip)
{
    setImageData(strip);
}

QStringList StripMimeData::formats() const
{
    QStringList types = QMimeData::formats();
    if (strip_.hasAlphaChannel() && !types.contains(PngType()))
        types << PngType();
    return types;
}

bool StripMimeData::hasFormat(const QString& type) const
{
    // Asks our own list, since the base class holds no data for the promised PNG.
    return formats().contains(type);
}

QVariant StripMimeData::retrieveData(const QString& type, QMetaType preferred) const
{
    if (type != PngType() || !strip_.hasAlphaChannel())
        return QMimeData::retrieveData(type, preferred);
    // A failed encoding leaves this empty, so the next request tries again.
    if (png_.isEmpty()) {
        QBuffer buffer(&png_);
        buffer.open(QIODevice::WriteOnly);
        if (!EncodePng(strip_, buffer).ok())
            png_.clear();  // nothing rather than half a file
    }
    return png_;
}

void CopyStripToClipboard(const QImage& strip)
{
    // The clipboard takes ownership of the object.
    QGuiApplication::clipboard()->setMimeData(new StripMimeData(strip));
}
