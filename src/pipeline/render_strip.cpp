#include "pipeline/render_strip.h"

#include "imageio/decode.h"
#include "pipeline/strip_layout.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// A strip canvas runs to hundreds of megabytes, and touching it page by page for the first time
// can cost more than decoding the photographs (about 0.5 s for 200 MB on a virtual machine).
// Transparent huge pages cut those page faults 512-fold where the kernel allows them on request
// (THP "madvise" mode, Debian's default).
void AdviseHugePages(QImage& canvas)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (canvas.sizeInBytes() < (qsizetype(8) << 20))
        return;
    const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<quintptr>(canvas.bits());
    const quintptr first = (begin + page - 1) & ~(page - 1);
    const quintptr last = (begin + quintptr(canvas.sizeInBytes())) & ~(page - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // a hint only
#else
    Q_UNUSED(canvas);
#endif
}

constexpr int kMinFrameMargin = 2;
// The caption's text cell starts two pixels left of the picture and ends just above the frame's
// outer top line (11-pixel UiFont).
constexpr int kCaptionOffsetX = -2;
constexpr int kCaptionOffsetY = -16;

// Sets the pixels of row y from column x0 to x1 (inclusive) that lie on the canvas.
void DrawRow(QImage& canvas, qint64 y, qint64 x0, qint64 x1, QRgb colour)
{
    if (y < 0 || y >= canvas.height())
        return;
    x0 = std::max<qint64>(x0, 0);
    x1 = std::min<qint64>(x1, canvas.width() - 1);
    auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(int(y)));
    for (qint64 x = x0; x <= x1; ++x)
        row[x] = colour;
}

void DrawColumn(QImage& canvas, qint64 x, qint64 y0, qint64 y1, QRgb colour)
{
    if (x < 0 || x >= canvas.width())
        return;
    y0 = std::max<qint64>(y0, 0);
    y1 = std::min<qint64>(y1, canvas.height() - 1);
    for (qint64 y = y0; y <= y1; ++y)
        reinterpret_cast<QRgb*>(canvas.scanLine(int(y)))[x] = colour;
}

// A 1-pixel outlined rectangle drawn pixel by pixel, because QPainter's pen geometry does not put
// the lines on these exact rows and columns: rows y and y+h-1 from column x to x+w-1, columns x
// and x+w-1 from row y+1 to y+h-2. A rectangle without width or height draws nothing.
void DrawOutline(QImage& canvas, qint64 x, qint64 y, qint64 w, qint64 h, QRgb colour)
{
    if (w <= 0 || h <= 0)
        return;
    DrawRow(canvas, y, x, x + w - 1, colour);
    DrawRow(canvas, y + h - 1, x, x + w - 1, colour);
    DrawColumn(canvas, x, y + 1, y + h - 2, colour);
    DrawColumn(canvas, x + w - 1, y + 1, y + h - 2, colour);
}

void DrawCaption(QImage& canvas, QPoint at, const QString& caption, const QFont& font)
{
    const qint64 left = qint64(at.x()) + kCaptionOffsetX;
    const qint64 top = qint64(at.y()) + kCaptionOffsetY;
    const QFontMetrics metrics(font);
    // Skip text that cannot touch the canvas: the painter's raster engine works in limited
    // fixed-point coordinates, and positions far off the canvas only cost time there.
    if (left >= canvas.width() || top >= canvas.height() || top + metrics.height() <= 0
        || left + metrics.horizontalAdvance(caption) <= 0)
        return;
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    // TextDontClip: the caption runs on past the picture's width, cut only at the canvas edge.
    painter.drawText(QRect(int(left), int(top), canvas.width(), canvas.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, caption);
}

}  // namespace

void DrawPictureFrame(QImage& canvas, QPoint at, QSize size)
{
    const qint64 x = at.x();
    const qint64 y = at.y();
    const qint64 w = size.width();
    const qint64 h = size.height();
    DrawOutline(canvas, x - 2, y - 2, w + 2, h + 2, qRgb(0, 0, 0));
    DrawOutline(canvas, x - 1, y - 1, w - 1, h - 1, qRgb(255, 255, 255));
}

RenderResult RenderStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                         const RenderProgress& progress)
{
    RenderResult result;

    // First pass: sizes from the headers. A picture that cannot be read takes no part at all.
    std::vector<const StripPicture*> drawn;
    std::vector<QSize> sizes;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const ImageSizeResult header = ReadImageSizeFile(pictures[i].file);
        if (!header.ok() || header.size.isEmpty()) {
            const QString reason = header.error.isEmpty() ? QStringLiteral("The picture has no pixels") : header.error;
            result.skipped.push_back({int(i), pictures[i].file, reason});
            continue;
        }
        drawn.push_back(&pictures[i]);
        sizes.push_back(header.size);
    }

    const StripLayout layout = ComputeStripLayout(sizes, settings.orientation, settings.margin);
    result.width = layout.width;
    result.height = layout.height;
    result.failure = StripCanvasSizeProblem(layout.width, layout.height);
    QImage canvas;
    if (result.failure.isEmpty()) {
        canvas = QImage(int(layout.width), int(layout.height), QImage::Format_RGB32);
        if (canvas.isNull())
            result.failure = QStringLiteral("not enough memory for a strip of %1 x %2 pixels")
                                 .arg(layout.width).arg(layout.height);
    }
    if (!result.failure.isEmpty())
        return result;
    AdviseHugePages(canvas);
    canvas.fill(QColor::fromRgb(qRed(settings.background), qGreen(settings.background), qBlue(settings.background)));

    // Second pass: one picture at a time, decoded straight onto the canvas, then its caption and
    // its frame, so a later picture's caption lies over an earlier one's.
    const int total = int(drawn.size());
    const bool withCaptions = settings.captions && settings.margin >= kMinCaptionMargin;
    const bool withFrames = settings.frames && settings.margin >= kMinFrameMargin;
    if (progress)
        progress(0, total);
    for (int i = 0; i < total; ++i) {
        const QPoint at = layout.positions[size_t(i)];
        const DrawnImage picture = DrawImageFileOnto(canvas, at, drawn[size_t(i)]->file);
        if (picture.ok()) {
            if (withCaptions && !drawn[size_t(i)]->caption.isEmpty())
                DrawCaption(canvas, at, drawn[size_t(i)]->caption, settings.captionFont);
            // The frame follows the picture as drawn now, not the size read in the first pass.
            if (withFrames)
                DrawPictureFrame(canvas, at, picture.size);
        } else {
            // The file changed between the passes: its slot stays background.
            result.skipped.push_back({int(drawn[size_t(i)] - pictures.data()), drawn[size_t(i)]->file, picture.error});
        }
        if (progress)
            progress(i + 1, total);
    }
    std::sort(result.skipped.begin(), result.skipped.end(),
              [](const SkippedPicture& a, const SkippedPicture& b) { return a.index < b.index; });

    result.strip = std::move(canvas);
    return result;
}
