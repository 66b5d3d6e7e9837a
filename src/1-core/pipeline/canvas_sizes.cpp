#include "pipeline/canvas_sizes.h"

#include "imageio/pipeline_limits.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

std::optional<int> WholeNumberIn(const QString& text, int least, int most)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || text.startsWith(QLatin1Char('+')) || value < least || value > most)
        return std::nullopt;
    return value;
}

// "WIDTHxHEIGHT", each side within the strip's largest.
std::optional<QSize> PixelSize(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,9})x([0-9]{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<int> width = WholeNumberIn(match.captured(1), 1, kMaxStripSide);
    const std::optional<int> height = WholeNumberIn(match.captured(2), 1, kMaxStripSide);
    if (!width || !height)
        return std::nullopt;
    return QSize(*width, *height);
}

int AtDpi(int pixels, int dpi)
{
    return std::max(1, int(std::lround(double(pixels) * dpi / kDefaultPaperDpi)));
}

}  // namespace

std::optional<CanvasSize> ParseCanvasSize(const QString& given)
{
    const QString text = given.trimmed().toLower();
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    const QString name = at < 0 ? text : text.left(at);
    std::optional<int> dpi;
    if (at >= 0) {
        dpi = WholeNumberIn(text.mid(at + 1), kMinCanvasDpi, kMaxCanvasDpi);
        if (!dpi)
            return std::nullopt;
    }
    CanvasSize canvas;
    if (const std::optional<QSize> pixels = PixelSize(name)) {
        canvas = {*pixels, dpi.value_or(0)};
    } else {
        const CanvasPreset* preset = nullptr;
        for (const CanvasPreset& row : kCanvasPresets) {
            if (name == QLatin1String(row.name))
                preset = &row;
        }
        if (!preset || (dpi && !preset->paper))
            return std::nullopt;
        if (preset->paper) {
            const int resolution = dpi.value_or(kDefaultPaperDpi);
            canvas = {QSize(AtDpi(preset->width, resolution), AtDpi(preset->height, resolution)), resolution};
        } else {
            canvas = {QSize(preset->width, preset->height), 0};
        }
    }
    const QSize size = canvas.size;
    if (size.width() > kMaxStripSide || size.height() > kMaxStripSide
        || qint64(size.width()) * size.height() > kMaxCanvasBytes / 4)
        return std::nullopt;
    return canvas;
}

QString CanvasSizeText(const CanvasSize& canvas)
{
    const QString pixels = TileSizeText(canvas.size);
    return canvas.dpi > 0 ? pixels + QStringLiteral("@%1").arg(canvas.dpi) : pixels;
}

std::optional<QSize> ParseTileSize(const QString& text)
{
    return PixelSize(text.trimmed().toLower());
}

QString TileSizeText(QSize tile)
{
    return QStringLiteral("%1x%2").arg(tile.width()).arg(tile.height());
}

QString CanvasPresetNames()
{
    QStringList names;
    for (const CanvasPreset& row : kCanvasPresets)
        names << QLatin1String(row.name);
    return names.join(QStringLiteral(", "));
}
