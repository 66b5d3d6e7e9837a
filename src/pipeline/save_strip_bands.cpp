#include "pipeline/save_strip_bands.h"

#include <algorithm>
#include <array>

int DefaultBandRows(int width)
{
    constexpr qint64 kBandBytes = qint64(1) << 20;
    const qint64 rows = kBandBytes / (qint64(std::max(width, 1)) * 4);
    return int(rows >= 16 ? std::min<qint64>(rows / 16 * 16, 65536) : std::max<qint64>(rows, 1));
}

namespace {

// The rows [top, top + rows) of the strip in a band buffer, as an image over its memory.
QImage BandView(std::vector<uchar>& buffer, int width, int rows)
{
    return QImage(buffer.data(), width, rows, qsizetype(width) * 4, QImage::Format_RGB32);
}

}  // namespace

BandSaveResult SaveStripInBands(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                                const QString& path, StripFileType type, const EncodeOptions& options,
                                int bandRows, const FileWriteHooks& hooks)
{
    BandSaveResult result;
    const StripPlan plan = PlanStrip(pictures, settings);
    result.skipped = plan.skipped;
    result.failure = plan.failure;
    result.width = plan.layout.width;
    result.height = plan.layout.height;
    if (!result.ok())
        return result;
    const QSize size(int(plan.layout.width), int(plan.layout.height));
    // A strip the format cannot hold is refused before the file system is touched.
    result.saved = SaveResultOf(CheckStripSize(size, type));
    if (!result.saved.ok())
        return result;

    const int width = size.width();
    const int height = size.height();
    if (bandRows <= 0)
        bandRows = DefaultBandRows(width);
    bandRows = std::min(bandRows, height);

    result.saved = WriteFileAtomically(path, [&](QIODevice& out) -> EncodeResult {
        const std::unique_ptr<StripEncoder> encoder = MakeStripEncoder(type, out, options);
        if (EncodeResult begun = encoder->Begin(size); !begun.ok())
            return begun;
        // Two bands: the workers draw one while the encoder writes the other. The buffers and their
        // views come before the painter, whose end waits for its workers: they outlive every task.
        std::array<std::vector<uchar>, 2> buffers;
        for (std::vector<uchar>& buffer : buffers)
            buffer.resize(size_t(width) * 4 * size_t(bandRows));
        std::array<QImage, 2> views;
        StripPainter painter(pictures, plan, settings, StripPainter::Target::Bands);
        const int bands = (height + bandRows - 1) / bandRows;
        auto start = [&](int band) {
            const int top = band * bandRows;
            QImage& view = views[size_t(band % 2)];
            view = BandView(buffers[size_t(band % 2)], width, std::min(bandRows, height - top));
            painter.StartBand(view, top);
        };
        start(0);
        for (int band = 0; band < bands; ++band) {
            painter.FinishBand();
            if (!painter.failures().empty()) {
                result.skipped = painter.failures();
                return {result.skipped.front().reason};
            }
            if (band + 1 < bands)
                start(band + 1);
            const QImage& view = views[size_t(band % 2)];
            if (EncodeResult written = encoder->WriteRows(view, view.height()); !written.ok())
                return written;
        }
        return encoder->Finish();
    }, hooks);
    return result;
}
