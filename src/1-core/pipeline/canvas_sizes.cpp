/*
 * Turns text into canvas and tile sizes and back, and matches a canvas against the preset table.
 * Canvas text is split at the first "@" and its resolution read, then the rest is tried as plain
 * pixels before preset names. Named and custom canvases pass the same limit check, so one that is
 * too large gives none, just as malformed text does.
 */
#include "pipeline/canvas_sizes.h"

#include "imageio/pipeline_limits.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// toInt takes a leading plus, so that is refused separately; a negative number falls to `least`,
// which is 1 in the calls here. Empty text fails the conversion.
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
    // An A4 width of 2480 at 72 dpi comes to 595.2, so 595; the floor of 1 keeps a tiny result
    // from becoming an empty side.
    return std::max(1, int(std::lround(double(pixels) * dpi / kDefaultPaperDpi)));
}

// The canvas, unless it is more than a strip may be.
std::optional<CanvasSize> WithinLimit(const CanvasSize& canvas)
{
    const QSize size = canvas.size;
    // The product is taken in 64 bits, as two large sides can overflow an int; the byte limit
    // divided by 4 is a pixel count at four bytes each.
    if (size.width() > kMaxStripSide || size.height() > kMaxStripSide
        || qint64(size.width()) * size.height() > kMaxCanvasBytes / 4)
        return std::nullopt;
    return canvas;
}

}  // namespace

std::optional<CanvasSize> PresetCanvas(const CanvasPreset& preset, int dpi)
{
    if (!preset.paper)
        return WithinLimit({QSize(preset.width, preset.height), 0});
    if (dpi < kMinCanvasDpi || dpi > kMaxCanvasDpi)
        return std::nullopt;
    return WithinLimit({QSize(AtDpi(preset.width, dpi), AtDpi(preset.height, dpi)), dpi});
}

std::optional<CanvasSize> CustomCanvas(QSize size, int dpi)
{
    if (size.width() < 1 || size.height() < 1 || dpi < 0 || dpi > kMaxCanvasDpi || (dpi > 0 && dpi < kMinCanvasDpi))
        return std::nullopt;
    return WithinLimit({size, dpi});
}

const CanvasPreset* PresetOf(const CanvasSize& canvas)
{
    for (const CanvasPreset& row : kCanvasPresets) {
        // A paper row is worked out again at the canvas's own resolution, with the same rounding:
        // 1240x1754 at 150 dpi is found as a4, but without a resolution it matches no row.
        if (row.paper ? canvas.dpi > 0 && PresetCanvas(row, canvas.dpi) == canvas
                      : canvas.dpi == 0 && canvas.size == QSize(row.width, row.height))
            return &row;
    }
    return nullptr;
}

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
    if (const std::optional<QSize> pixels = PixelSize(name))
        return CustomCanvas(*pixels, dpi.value_or(0));
    for (const CanvasPreset& row : kCanvasPresets) {
        // A resolution goes only with paper names: "story@300" gives none, while "1080x1920@300"
        // was already taken above as plain pixels.
        if (name == QLatin1String(row.name))
            return dpi && !row.paper ? std::nullopt : PresetCanvas(row, dpi.value_or(kDefaultPaperDpi));
    }
    return std::nullopt;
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
