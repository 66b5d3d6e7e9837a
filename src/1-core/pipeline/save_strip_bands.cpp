#include "pipeline/save_strip_bands.h"

#include "pipeline/encode_output.h"
#include "pipeline/file_naming.h"
#include "pipeline/strip_pages.h"
#include "pipeline/strip_painter.h"

#include <QBuffer>

#include <algorithm>
#include <array>
#include <cmath>

int DefaultBandRows(int width)
{
    constexpr qint64 kBandBytes = qint64(1) << 20;
    const qint64 rows = kBandBytes / (qint64(std::max(width, 1)) * 4);
    return int(rows >= 16 ? std::min<qint64>(rows / 16 * 16, 65536) : std::max<qint64>(rows, 1));
}

namespace {

// The rows [top, top + rows) of the strip in a band buffer, as an image over its memory.
QImage BandView(std::vector<uchar>& buffer, int width, int rows, bool alpha)
{
    return QImage(buffer.data(), width, rows, qsizetype(width) * 4, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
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
        view = BandView(buffers[size_t(band % 2)], width, std::min(bandRows, height - top), options.alpha);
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

// Every page of the plan into one file of `type` on `out`.
EncodeResult EncodePlanInto(const StripPlan& plan, QIODevice& out, StripFileType type, const EncodeOptions& options,
                            int bandRows, std::vector<SkippedPicture>& skipped, PagePainters& painters)
{
    const std::unique_ptr<StripEncoder> encoder = MakeStripEncoder(type, out, options);
    for (size_t p = 0; p < plan.pages.size(); ++p) {
        const QRect page = plan.pages[p];
        const EncodeResult begun = p == 0 ? encoder->Begin(page.size()) : encoder->NextPage(page.size());
        if (!begun.ok())
            return begun;
        const EncodeResult drawn = DrawPageInto(painters.For(page), page, *encoder, options, bandRows, skipped);
        if (!drawn.ok())
            return drawn;
    }
    return FinishUnlessStopped(*encoder, options.stop);
}

struct Trial {
    EncodeResult encoded;
    QByteArray bytes;
};

// The plan's one file encoded in memory, drawn afresh in bands.
// The strip of a one-page plan drawn whole in one band, as the bands would draw it, when it takes
// at most kMaxKeptStripBytes; a null image otherwise or when drawing it failed (`failed` says why).
QImage DrawKeptStrip(const StripPlan& plan, const EncodeOptions& options, std::vector<SkippedPicture>& skipped,
                     EncodeResult& failed)
{
    if (plan.pages.size() != 1 || qint64(plan.pages[0].width()) * plan.pages[0].height() * 4 > kMaxKeptStripBytes)
        return {};
    QImage strip(plan.pages[0].size(), options.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (strip.isNull())
        return {};  // drawn in bands instead
    StripPainter painter(plan, StripPainter::Target::Bands);
    painter.SetStop(options.stop);
    painter.StartBand(strip, plan.pages[0].top(), plan.pages[0].left());
    painter.FinishBand();
    if (StopRequested(options.stop)) {
        failed = StoppedReason();
        return {};
    }
    if (!painter.failures().empty()) {
        skipped = painter.failures();
        failed = skipped.front().reason;
        return {};
    }
    return strip;
}

// The plan's one file encoded in memory: from `kept` (the one page drawn already) fed in bands,
// or drawn afresh in bands.
Trial EncodeToMemory(const StripPlan& plan, const QImage& kept, StripFileType type, const EncodeOptions& options,
                     int bandRows, std::vector<SkippedPicture>& skipped)
{
    Trial trial;
    QBuffer buffer(&trial.bytes);
    buffer.open(QIODevice::WriteOnly);
    EncodeOptions quiet = options;
    quiet.progress = {};
    if (kept.isNull()) {
        PagePainters painters(plan, options.stop);
        trial.encoded = EncodePlanInto(plan, buffer, type, quiet, bandRows, skipped, painters);
        return trial;
    }
    const std::unique_ptr<StripEncoder> encoder = MakeStripEncoder(type, buffer, quiet);
    trial.encoded = encoder->Begin(kept.size());
    const int rows = bandRows > 0 ? bandRows : DefaultBandRows(kept.width());
    for (int top = 0; top < kept.height() && trial.encoded.ok(); top += rows) {
        if (StopRequested(options.stop)) {
            trial.encoded = {StoppedReason()};
            return trial;
        }
        const int count = std::min(rows, kept.height() - top);
        const QImage band(kept.constScanLine(top), kept.width(), count, kept.bytesPerLine(), kept.format());
        trial.encoded = encoder->WriteRows(band, count);
    }
    if (trial.encoded.ok())
        trial.encoded = FinishUnlessStopped(*encoder, options.stop);
    return trial;
}

BandSaveResult SaveWithinBytes(const StripPlan& full, const QString& path, StripFileType type,
                               const EncodeOptions& options, int bandRows, const FileWriteHooks& hooks,
                               BandSaveResult& result)
{
    const bool lossy = !StripFileTypeOf(type).lossless;
    const qint64 limit = options.maxBytes;
    StripPlan plan = full;
    const double fullScale = full.rendering.fitScale;
    double scale = 1;  // relative to the plan's own
    EncodeOptions at = options;
    // The highest quality in [kMinLimitedQuality, 100] whose file fits, or none.
    std::optional<Trial> best;
    QImage kept;  // the strip as drawn at this scale, when it is kept
    bool drawn = false;
    auto attempt = [&](int quality) -> std::optional<Trial> {
        if (!drawn) {
            drawn = true;
            EncodeResult failed;
            kept = DrawKeptStrip(plan, options, result.skipped, failed);
            if (!failed.ok()) {
                result.saved = SaveResultOf(failed);
                result.stopped = StopRequested(options.stop);
                return std::nullopt;
            }
        }
        at.jpegQuality = quality;
        Trial trial = EncodeToMemory(plan, kept, type, at, bandRows, result.skipped);
        if (!trial.encoded.ok()) {
            result.saved = SaveResultOf(trial.encoded);
            result.stopped = StopRequested(options.stop);
            return std::nullopt;
        }
        return trial;
    };
    for (;;) {
        if (lossy) {
            std::optional<Trial> top = attempt(100);
            if (!top)
                return result;
            if (top->bytes.size() <= limit) {
                result.quality = 100;
                best = std::move(top);
                break;
            }
            std::optional<Trial> bottom = attempt(kMinLimitedQuality);
            if (!bottom)
                return result;
            qint64 tooLarge = bottom->bytes.size();
            if (tooLarge <= limit) {
                // Fits at lo, not at hi: halve the gap until they meet.
                int lo = kMinLimitedQuality;
                int hi = 100;
                best = std::move(bottom);
                while (hi - lo > 1) {
                    const int mid = (lo + hi) / 2;
                    std::optional<Trial> trial = attempt(mid);
                    if (!trial)
                        return result;
                    if (trial->bytes.size() <= limit) {
                        lo = mid;
                        best = std::move(trial);
                    } else {
                        hi = mid;
                    }
                }
                result.quality = lo;
                break;
            }
            scale *= std::clamp(std::sqrt(double(limit) / double(tooLarge)) * 0.97, 0.5, 0.95);
        } else {
            std::optional<Trial> trial = attempt(options.jpegQuality);
            if (!trial)
                return result;
            if (trial->bytes.size() <= limit) {
                best = std::move(trial);
                break;
            }
            scale *= std::clamp(std::sqrt(double(limit) / double(trial->bytes.size())) * 0.97, 0.5, 0.95);
        }
        if (scale * fullScale < 1e-3) {
            result.saved = SaveResultOf(Failure::Of(FailureKind::SizeLimitUnreachable).limited(limit));
            return result;
        }
        FitPlan(plan, fullScale * scale);
        kept = QImage();  // drawn again at the new scale
        drawn = false;
        if (plan.rendering.pageLength > 0) {
            if (const std::optional<Failure> failure = PlanPages(plan)) {
                result.saved = SaveResultOf(*failure);
                return result;
            }
        }
        result.width = plan.layout.width;
        result.height = plan.layout.height;
    }
    result.scale = scale;
    result.bytes = best->bytes.size();
    if (!lossy)
        result.quality = -1;
    const QByteArray bytes = best->bytes;
    result.saved = WriteFileAtomically(path, [&](QIODevice& out) -> EncodeResult {
        if (out.write(bytes) != bytes.size())
            return {DeviceWriteFailure(out)};
        return {};
    }, hooks);
    if (options.progress)
        options.progress(int(plan.layout.height), int(plan.layout.height));
    if (result.saved.ok())
        result.files.push_back(path);
    result.stopped = !result.saved.ok() && StopRequested(options.stop);
    return result;
}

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
    // A page the format cannot hold is refused before the file system is touched, and so is a
    // transparent strip for a type without alpha.
    if (TransparentBackground(plan.settings)) {
        if (const std::optional<Failure> problem = TransparencyProblem(type)) {
            result.saved = SaveResultOf(*problem);
            return result;
        }
    }
    for (const QRect& page : plan.pages) {
        result.saved = SaveResultOf(CheckStripSize(page.size(), type));
        if (!result.saved.ok())
            return result;
    }

    // The document's title, where the type has one, is the strip's header.
    EncodeOptions pageOptions = options;
    pageOptions.alpha = TransparentBackground(plan.settings);
    if (pageOptions.title.isEmpty())
        pageOptions.title = plan.settings.header;
    // A canvas with a resolution (a paper size's) says it, whoever saves it: the PDF's pages are
    // that size, and PNG and JPEG files record it.
    if (plan.settings.canvas.dpi > 0) {
        pageOptions.dpi = plan.settings.canvas.dpi;
        pageOptions.recordDpi = true;
    }
    const int pageCount = int(plan.pages.size());
    const bool oneFile = StripFileTypeOf(type).pagesInOneFile || pageCount == 1;
    if (options.maxBytes > 0) {
        if (!oneFile) {
            result.saved = SaveResultOf(Failure::Of(FailureKind::SizeLimitOneFile));
            return result;
        }
        return SaveWithinBytes(plan, path, type, pageOptions, bandRows, hooks, result);
    }
    PagePainters painters(plan, options.stop);
    if (StripFileTypeOf(type).pagesInOneFile) {
        result.saved = WriteFileAtomically(path, [&](QIODevice& out) -> EncodeResult {
            return EncodePlanInto(plan, out, type, pageOptions, bandRows, result.skipped, painters);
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

