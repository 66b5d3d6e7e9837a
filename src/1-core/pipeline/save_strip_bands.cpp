#include "pipeline/save_strip_bands.h"

#include "pipeline/file_naming.h"
#include "pipeline/strip_painter.h"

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

// Draws the page's rectangle of the strip in bands of `bandRows` rows (0: DefaultBandRows) into
// `encoder`, begun on the page's size. A picture failing leaves `skipped` with the painter's
// failures.
EncodeResult DrawPageInto(StripPainter& painter, QRect page, StripEncoder& encoder, const EncodeOptions& options,
                          int bandRows, std::vector<SkippedPicture>& skipped)
{
    const int width = page.width();
    const int height = page.height();
    if (bandRows <= 0)
        bandRows = DefaultBandRows(width);
    bandRows = std::min(bandRows, height);

    // Two bands: the workers draw one while the encoder writes the other. The buffers and their
    // views are kept until every band is finished: the painter's workers draw into them.
    std::array<std::vector<uchar>, 2> buffers;
    for (std::vector<uchar>& buffer : buffers)
        buffer.resize(size_t(width) * 4 * size_t(bandRows));
    std::array<QImage, 2> views;
    const int bands = (height + bandRows - 1) / bandRows;
    auto start = [&](int band) {
        const int top = band * bandRows;
        QImage& view = views[size_t(band % 2)];
        view = BandView(buffers[size_t(band % 2)], width, std::min(bandRows, height - top));
        painter.StartBand(view, page.top() + top, page.left());
    };
    start(0);
    for (int band = 0; band < bands; ++band) {
        painter.FinishBand();
        if (StopRequested(options.stop))
            return {StoppedReason()};
        if (!painter.failures().empty()) {
            skipped = painter.failures();
            return {skipped.front().reason};
        }
        if (band + 1 < bands)
            start(band + 1);
        const QImage& view = views[size_t(band % 2)];
        if (EncodeResult written = encoder.WriteRows(view, view.height()); !written.ok()) {
            if (band + 1 < bands)
                painter.FinishBand();  // its workers draw into the buffers, which go now
            return written;
        }
    }
    return {};
}

// Saves the page's rectangle of the strip to `path` atomically, as a file of its own.
SaveResult SavePageFile(StripPainter& painter, QRect page, const QString& path, StripFileType type,
                        const EncodeOptions& options, int bandRows, const FileWriteHooks& hooks,
                        std::vector<SkippedPicture>& skipped)
{
    return WriteFileAtomically(path, [&](QIODevice& out) -> EncodeResult {
        const std::unique_ptr<StripEncoder> encoder = MakeStripEncoder(type, out, options);
        if (EncodeResult begun = encoder->Begin(page.size()); !begun.ok())
            return begun;
        if (EncodeResult drawn = DrawPageInto(painter, page, *encoder, options, bandRows, skipped); !drawn.ok())
            return drawn;
        return FinishUnlessStopped(*encoder, options.stop);
    }, hooks);
}

// Pages one above the other share one painter, which goes on down the strip from page to page;
// pages side by side each have their own, going down their columns.
class PagePainters {
public:
    PagePainters(const StripPlan& plan, const StopFlag* stop) : plan_(plan), stop_(stop) {}

    StripPainter& For(QRect page)
    {
        if (!painter_ || page.top() == 0) {
            painter_ = std::make_unique<StripPainter>(plan_, StripPainter::Target::Bands);
            painter_->SetStop(stop_);
        }
        return *painter_;
    }

private:
    const StripPlan& plan_;
    const StopFlag* stop_;
    std::unique_ptr<StripPainter> painter_;
};

}  // namespace

BandSaveResult SaveStripInBands(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                                const QString& path, StripFileType type, const EncodeOptions& options,
                                int bandRows, const FileWriteHooks& hooks)
{
    return SavePlannedStrip(ProbeAndPlanStrip(pictures, settings), path, type, options, bandRows, hooks);
}

BandSaveResult SavePlannedStrip(const StripPlan& plan, const QString& path, StripFileType type,
                                const EncodeOptions& options, int bandRows, const FileWriteHooks& hooks)
{
    BandSaveResult result;
    result.skipped = plan.skipped;
    result.failure = plan.failure;
    result.width = plan.layout.width;
    result.height = plan.layout.height;
    if (!result.ok())
        return result;
    // A page the format cannot hold is refused before the file system is touched.
    for (const QRect& page : plan.pages) {
        result.saved = SaveResultOf(CheckStripSize(page.size(), type));
        if (!result.saved.ok())
            return result;
    }

    // The document's title, where the type has one, is the strip's header.
    EncodeOptions pageOptions = options;
    if (pageOptions.title.isEmpty())
        pageOptions.title = plan.settings.header;
    PagePainters painters(plan, options.stop);
    const int pageCount = int(plan.pages.size());
    if (StripFileTypeOf(type).pagesInOneFile) {
        result.saved = WriteFileAtomically(path, [&](QIODevice& out) -> EncodeResult {
            const std::unique_ptr<StripEncoder> encoder = MakeStripEncoder(type, out, pageOptions);
            for (int p = 0; p < pageCount; ++p) {
                const QRect page = plan.pages[size_t(p)];
                const EncodeResult begun = p == 0 ? encoder->Begin(page.size()) : encoder->NextPage(page.size());
                if (!begun.ok())
                    return begun;
                const EncodeResult drawn = DrawPageInto(painters.For(page), page, *encoder, pageOptions, bandRows,
                                                        result.skipped);
                if (!drawn.ok())
                    return drawn;
            }
            return FinishUnlessStopped(*encoder, options.stop);
        }, hooks);
        result.stopped = !result.saved.ok() && StopRequested(options.stop);
        if (result.saved.ok())
            result.files.push_back(path);
        return result;
    }
    for (int p = 0; p < pageCount; ++p) {
        const QRect page = plan.pages[size_t(p)];
        const QString file = SavedPageFile(path, p + 1, pageCount, type);
        result.saved = SavePageFile(painters.For(page), page, file, type, pageOptions, bandRows, hooks, result.skipped);
        if (!result.saved.ok()) {
            result.stopped = StopRequested(options.stop);
            return result;
        }
        result.files.push_back(file);
    }
    return result;
}

