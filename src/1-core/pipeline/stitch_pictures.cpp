#include "pipeline/stitch_pictures.h"

#include "imageio/edited_rows.h"
#include "imageio/picture_file.h"
#include "imageio/pipeline_limits.h"
#include "imageio/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>

namespace {

// Formats that give back every pixel as it was saved; anything else (JPEG, JPEG 2000, and any
// format not known here) is matched within the lossy tolerance.
bool KeepsEveryPixel(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Png:
    case ImageFormat::Tga:
    case ImageFormat::Tiff:
    case ImageFormat::Gif:
    case ImageFormat::Bmp:
    case ImageFormat::Ico:
        return true;
    default:
        return false;
    }
}

Failure ChangedPictureError()
{
    return Failure::Of(FailureKind::PictureChanged);
}

// A picture's rows at full size as edited, one at a time, as plain opaque pixels.
class RowReader {
public:
    RowReader(const QString& file, const PictureEdits& edits) : opened_(OpenEditedPictureRows(file, edits))
    {
        if (opened_.ok())
            row_.resize(size_t((*opened_)->size().width()));
    }
    bool ok() const { return opened_.ok(); }
    bool hasAlpha() const { return opened_.ok() && (*opened_)->hasAlpha(); }
    QSize size() const { return opened_.ok() ? (*opened_)->size() : QSize(); }
    ImageFormat format() const { return opened_.ok() ? (*opened_)->format() : opened_.failure().format; }

    // The next row, or null when the picture fails.
    const QRgb* Next()
    {
        if ((*opened_)->hasAlpha())
            std::fill(row_.begin(), row_.end(), qRgb(0, 0, 0));  // a picture with alpha is blended over it
        return (*opened_)->DrawNextRow(row_.data(), 0, int(row_.size())) ? row_.data() : nullptr;
    }
    bool Skip(int rows)
    {
        for (int y = 0; y < rows; ++y) {
            if (!(*opened_)->DrawNextRow(nullptr, 0, 0))
                return false;
        }
        return true;
    }

private:
    OpenedPictureRows opened_;
    std::vector<QRgb> row_;
};

int ChannelDifference(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The sum of the channel differences along two lines of `length` pixels.
qint64 LineDifference(const QRgb* a, const QRgb* b, int length)
{
    qint64 sum = 0;
    for (int x = 0; x < length; ++x)
        sum += ChannelDifference(a[x], b[x]);
    return sum;
}

// BandPixelDifference for Portrait shots whose rows are kept: `lines` rows of `width` pixels from
// `a` against as many from `b`.
double KeptBandDifference(const QRgb* a, const QRgb* b, int width, int lines)
{
    if (lines <= 0)
        return std::numeric_limits<double>::infinity();
    double sum = 0;
    for (int i = 0; i < lines; ++i)
        sum += double(LineDifference(a + qsizetype(i) * width, b + qsizetype(i) * width, width));
    return sum / (3.0 * double(lines) * double(width));
}

// The mean absolute difference per channel between lines [aBegin, aBegin + lines) of one file and
// [bBegin, bBegin + lines) of the other, read again from the files row by row.
double BandPixelDifference(const StripPicture& pictureA, const StripPicture& pictureB, StitchAxis axis, int aBegin,
                           int bBegin, int lines)
{
    constexpr double kNoMatch = std::numeric_limits<double>::infinity();
    RowReader a(pictureA.file, pictureA.edits);
    RowReader b(pictureB.file, pictureB.edits);
    if (!a.ok() || !b.ok() || lines <= 0)
        return kNoMatch;
    double sum = 0;
    qint64 length = 0;
    if (axis == StitchAxis::Rows) {
        if (!a.Skip(aBegin) || !b.Skip(bBegin))
            return kNoMatch;
        length = a.size().width();
        for (int i = 0; i < lines; ++i) {
            const QRgb* rowA = a.Next();
            const QRgb* rowB = b.Next();
            if (!rowA || !rowB)
                return kNoMatch;
            sum += double(LineDifference(rowA, rowB, int(length)));
        }
    } else {
        length = a.size().height();
        for (int y = 0; y < length; ++y) {
            const QRgb* rowA = a.Next();
            const QRgb* rowB = b.Next();
            if (!rowA || !rowB)
                return kNoMatch;
            sum += double(LineDifference(rowA + aBegin, rowB + bBegin, lines));
        }
    }
    return sum / (3.0 * double(lines) * double(length));
}

// A Portrait slice's rows kept from the search: drawn as its file would draw them (the colour
// channels, opaque).
class KeptSliceRows final : public PictureRows {
public:
    KeptSliceRows(std::shared_ptr<const std::vector<QRgb>> rows, int width)
        : PictureRows(QSize(width, int(rows->size() / size_t(std::max(width, 1)))), ImageFormat::Png),
          rows_(std::move(rows))
    {
    }

protected:
    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        if (dst) {
            const QRgb* row = rows_->data() + size_t(rowsRead()) * size_t(size().width()) + left;
            std::copy(row, row + count, dst);
        }
        return {};
    }

private:
    std::shared_ptr<const std::vector<QRgb>> rows_;
};

// A stitched picture's rows: its slices' files opened as their rows are reached (one after the
// other for Portrait, all at once for Landscape, whose every row crosses all of them), each
// closed once its last row is read.
class StitchedPictureRows final : public PictureRows {
public:
    StitchedPictureRows(std::shared_ptr<const StitchedPicture> picture, ImageFormat format)
        : PictureRows(picture->size, format), picture_(std::move(picture)), sources_(picture_->slices.size())
    {
    }

protected:
    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        return picture_->axis == StitchAxis::Rows ? readRowOfSlices(dst, left, count)
                                                  : readRowAcrossSlices(dst, left, count);
    }

private:
    struct OpenedSlice {
        std::unique_ptr<PictureRows> rows;
        std::optional<Failure> error;
    };

    // Opens a slice's file and reads past the rows above it (Portrait); the file must still have
    // the size the stitching saw.
    static OpenedSlice OpenSlice(const PictureSlice& slice, StitchAxis axis, QSize pictureSize)
    {
        if (slice.rows && axis == StitchAxis::Rows)
            return {std::make_unique<KeptSliceRows>(slice.rows, pictureSize.width()), std::nullopt};
        OpenedPictureRows opened = OpenEditedPictureRows(slice.file, slice.edits);
        if (!opened.ok())
            return {nullptr, opened.failure()};
        std::unique_ptr<PictureRows>& rowsOf = *opened;
        const QSize size = rowsOf->size();
        const bool rows = axis == StitchAxis::Rows;
        if ((rows ? size.width() : size.height()) != (rows ? pictureSize.width() : pictureSize.height())
            || (rows ? size.height() : size.width()) < slice.end)
            return {nullptr, ChangedPictureError()};
        for (int y = 0; rows && y < slice.first; ++y) {
            if (!rowsOf->DrawNextRow(nullptr, 0, 0))
                return {nullptr, rowsOf->error()};
        }
        return {std::move(rowsOf), std::nullopt};
    }

    std::optional<Failure> open(size_t k)
    {
        OpenedSlice opened = OpenSlice(picture_->slices[k], picture_->axis, size());
        if (!opened.rows)
            return opened.error;
        sources_[k] = std::move(opened.rows);
        return {};
    }

    std::optional<Failure> readRowOfSlices(QRgb* dst, int left, int count)
    {
        const std::vector<PictureSlice>& slices = picture_->slices;
        while (slice_ < slices.size() && line_ >= slices[slice_].end - slices[slice_].first) {
            ++slice_;
            line_ = 0;
        }
        if (slice_ >= slices.size())
            return Failure::Of(FailureKind::NoMoreRows, format());
        if (!sources_[slice_]) {
            OpenedSlice opened = takeOpenedAhead(slice_);
            if (!opened.rows && !opened.error)
                opened = OpenSlice(slices[slice_], picture_->axis, size());
            if (!opened.rows)
                return opened.error;
            sources_[slice_] = std::move(opened.rows);
            // While this slice is drawn, the next one is opened and read down to its first kept
            // row on another thread: the rows it skips (its bars and the overlap) then cost the
            // drawing nothing, for one more file open at a time.
            if (slice_ + 1 < slices.size())
                openAhead(slice_ + 1);
        }
        PictureRows& source = *sources_[slice_];
        if (!source.DrawNextRow(dst, left, count))
            return source.error();
        if (++line_ == slices[slice_].end - slices[slice_].first)
            sources_[slice_].reset();  // its last row is read: the decoder and its buffers go
        return {};
    }

    // Opens slice `k` on the reader's own worker thread (made on first use).
    void openAhead(size_t k)
    {
        if (!ahead_)
            ahead_ = std::make_unique<WorkerThreads>(1);
        nextSlice_ = k;
        ahead_->Start({[opened = &openedAhead_, picture = picture_, k, size = size()] {
            *opened = OpenSlice(picture->slices[k], picture->axis, size);
        }});
    }

    // Slice `k` as openAhead opened it, once it is; nothing (no rows, no error) when it was not.
    OpenedSlice takeOpenedAhead(size_t k)
    {
        if (!ahead_ || nextSlice_ != k)
            return {};
        ahead_->Wait();
        OpenedSlice opened = std::move(openedAhead_);
        openedAhead_ = {};
        return opened;
    }

    std::optional<Failure> readRowAcrossSlices(QRgb* dst, int left, int count)
    {
        int at = 0;  // the slice's first column in the picture
        for (size_t k = 0; k < picture_->slices.size(); ++k) {
            const PictureSlice& slice = picture_->slices[k];
            if (!sources_[k]) {
                if (std::optional<Failure> error = open(k))
                    return error;
            }
            const int width = slice.end - slice.first;
            const int from = std::max(at, left);
            const int to = std::min(at + width, left + count);
            const bool wanted = dst && from < to;
            if (!sources_[k]->DrawNextRow(wanted ? dst + (from - left) : nullptr, wanted ? slice.first + (from - at) : 0,
                                          wanted ? to - from : 0))
                return sources_[k]->error();
            at += width;
        }
        return {};
    }

    std::shared_ptr<const StitchedPicture> picture_;
    std::vector<std::unique_ptr<PictureRows>> sources_;
    size_t slice_ = 0;  // Portrait: the slice being read, and how many of its rows are read
    int line_ = 0;
    // Portrait: slice nextSlice_ being opened ahead into openedAhead_ by ahead_'s thread (whose
    // destructor, run first, waits for it).
    OpenedSlice openedAhead_;
    size_t nextSlice_ = std::numeric_limits<size_t>::max();
    std::unique_ptr<WorkerThreads> ahead_;
};

// How far the first shot of a run has been read, for the run's other shots read at the same time.
class ReferenceProgress {
public:
    // The first shot's rows [0, rows) are in its FixedBarFinder.
    void Passed(int rows)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            rows_.store(rows, std::memory_order_release);
        }
        changed_.notify_all();
    }
    void Fail()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            failed_.store(true, std::memory_order_release);
        }
        changed_.notify_all();
    }
    // Waits until the first shot has passed `rows` rows: true, or it failed: false.
    bool WaitFor(int rows)
    {
        if (rows_.load(std::memory_order_acquire) >= rows)
            return true;
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return failed_.load() || rows_.load() >= rows; });
        return !failed_.load();
    }
    bool failed() const { return failed_.load(); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<int> rows_{0};
    std::atomic<bool> failed_{false};
};

QString TieNote(const StripPicture& first, const StripPicture& next, Overlap overlap, StitchAxis axis)
{
    const QString lines = axis == StitchAxis::Rows ? QStringLiteral("rows") : QStringLiteral("columns");
    return QStringLiteral("'%1' continues '%2' by %3 %5 and also by %4 %5: the larger overlap is used")
        .arg(next.file, first.file).arg(overlap.lines).arg(overlap.otherLines).arg(lines);
}

}  // namespace

StitchedPictures StitchPictures(const std::vector<StripPicture>& pictures, Orientation orientation,
                                qint64 keepBytes, const std::vector<ImageSizeResult>& headers)
{
    const StitchAxis axis = orientation == Orientation::Portrait ? StitchAxis::Rows : StitchAxis::Columns;
    const size_t count = pictures.size();
    std::vector<QSize> sizes(count);
    std::vector<bool> lossless(count, false);
    std::vector<ImageFormat> formats(count, ImageFormat::Unknown);
    for (size_t i = 0; i < count; ++i) {
        const ImageSizeResult header =
            headers.size() == count ? headers[i] : ReadEditedPictureSize(pictures[i].file, pictures[i].edits);
        if (header.ok() && !header->size.isEmpty()) {
            sizes[i] = header->size;
            formats[i] = header->format;
            lossless[i] = KeepsEveryPixel(header->format);
        }
    }

    // One pass over each picture's full-size rows: its lines' hashes and signatures, and for a
    // run of Portrait shots of one size, which of their top and bottom rows stay fixed (the
    // others' rows are compared with the run's first shot's), as many shots at once as there are
    // cores.
    std::vector<ShotLines> shots(count);
    std::vector<FixedBars> bars(count);
    const std::vector<int> runs = SameSizeRuns(sizes);
    std::vector<std::optional<FixedBarFinder>> finders(count);  // by the run's first shot
    std::vector<size_t> runFirst(count);
    for (size_t first = 0; first < count;) {
        size_t end = first + 1;
        while (end < count && runs[end] == runs[first])
            ++end;
        if (axis == StitchAxis::Rows && end - first >= 2 && sizes[first].isValid()) {
            const bool runLossless = std::all_of(lossless.begin() + qsizetype(first),
                                                 lossless.begin() + qsizetype(end), [](bool l) { return l; });
            finders[first].emplace(sizes[first], runLossless);
        }
        for (size_t s = first; s < end; ++s)
            runFirst[s] = first;
        first = end;
    }
    // The first shot of a run is read at the same time as the others: each of them compares a row
    // with the first shot's once that one has passed it, so every shot is read in one pass and
    // the pass takes about as long as one shot's. The first shots come first in the task list and
    // never wait, so a shot that waits always has its first shot under way.
    std::vector<ReferenceProgress> references(count);  // by the run's first shot
    std::mutex adding;
    // The rows each shot is decoded to, kept while `keepBytes` allows, for the stitched pictures
    // to draw instead of decoding the shots again. Not a picture's with alpha: those are drawn over
    // the strip's background by their alpha, and these rows are blended over black.
    std::vector<std::vector<QRgb>> decoded(count);
    std::atomic<qint64> keepLeft{axis == StitchAxis::Rows ? std::max<qint64>(keepBytes, 0) : 0};
    auto reserveKept = [&](qint64 bytes) {
        qint64 left = keepLeft.load();
        while (left >= bytes) {
            if (keepLeft.compare_exchange_weak(left, left - bytes))
                return true;
        }
        return false;
    };
    // A picture whose neighbours' lines are all of another length continues nothing and is not
    // read at all: unrelated photographs cost a header each.
    auto lineLength = [&](size_t s) { return axis == StitchAxis::Rows ? sizes[s].width() : sizes[s].height(); };
    auto mayJoin = [&](size_t s) {
        return sizes[s].isValid() && ((s > 0 && sizes[s - 1].isValid() && lineLength(s - 1) == lineLength(s))
                                      || (s + 1 < count && sizes[s + 1].isValid() && lineLength(s + 1) == lineLength(s)));
    };
    auto readShot = [&](size_t s) {
        std::optional<FixedBarFinder>& finder = finders[runFirst[s]];
        ReferenceProgress& progress = references[runFirst[s]];
        const bool reference = finder && s == runFirst[s];
        // A first shot that cannot be read gives no bars: the others stop waiting for it.
        struct Release {
            ReferenceProgress* progress;
            ~Release()
            {
                if (progress)
                    progress->Fail();
            }
        } release{reference ? &progress : nullptr};
        if (!mayJoin(s))
            return;
        RowReader reader(pictures[s].file, pictures[s].edits);
        if (!reader.ok() || reader.size() != sizes[s])
            return;  // left as it is, for the strip to report or draw
        FixedBarFinder::ShotDifferences differences;
        if (reference)
            finder->StartShot();
        else if (finder)
            differences = finder->StartComparing();
        bool comparing = finder && !reference;
        const int width = sizes[s].width();
        std::vector<QRgb> kept;
        if (!reader.hasAlpha() && reserveKept(qint64(width) * sizes[s].height() * 4))
            kept.resize(size_t(width) * size_t(sizes[s].height()));
        ShotLinesBuilder builder(sizes[s], axis, lossless[s]);
        for (int y = 0; y < sizes[s].height(); ++y) {
            const QRgb* row = reader.Next();
            if (!row)
                return;
            if (!kept.empty())
                std::copy(row, row + width, kept.begin() + qsizetype(y) * width);
            builder.AddRow(row);
            if (reference) {
                finder->AddRow(row);
                progress.Passed(y + 1);
            } else if (comparing) {
                comparing = progress.WaitFor(y + 1);
                if (comparing)
                    finder->CompareRow(differences, row);
            }
        }
        shots[s] = builder.Finish();
        decoded[s] = std::move(kept);
        if (reference) {
            release.progress = nullptr;
            progress.Passed(sizes[s].height());
        } else if (comparing) {
            const std::lock_guard<std::mutex> lock(adding);
            finder->AddShot(differences);
        }
    };
    std::vector<WorkerThreads::Task> tasks;
    for (bool firsts : {true, false}) {
        for (size_t s = 0; s < count; ++s) {
            if ((runFirst[s] == s) == firsts)
                tasks.push_back([&readShot, s] { readShot(s); });
        }
    }
    if (!tasks.empty()) {
        WorkerThreads workers(std::max(WorkerThreads::CountFor(int(tasks.size())) - 1, 1));
        workers.Start(std::move(tasks));
        workers.Wait({}, WorkerThreads::Waiting::RunsTasks);
    }
    for (size_t first = 0; first < count; ++first) {
        if (references[first].failed())
            finders[first].reset();  // no shot to compare the others with: no bars
    }
    for (size_t s = 0; s < count; ++s) {
        if (finders[runFirst[s]] && shots[runFirst[s]].lines() > 0)
            bars[s] = finders[runFirst[s]]->Bars();
    }

    // Lossy pairs check their match on the pixels, reading both shots again down to the band: the
    // pairs are checked at the same time, on as many threads as there are cores, when their shots
    // are read row by row (JPEG), so each reader holds a few rows; pictures decoded whole are
    // checked one pair at a time, so that no more of them are held at once than while searching.
    // Shots whose decoded rows were kept are compared from those rows, without reading them again.
    const auto pixels = [&](int a, int aBegin, int bBegin, int lines) {
        const std::vector<QRgb>& rowsA = decoded[size_t(a)];
        const std::vector<QRgb>& rowsB = decoded[size_t(a) + 1];
        if (!rowsA.empty() && !rowsB.empty()) {
            const int width = sizes[size_t(a)].width();
            return KeptBandDifference(rowsA.data() + qsizetype(aBegin) * width, rowsB.data() + qsizetype(bBegin) * width,
                                      width, lines);
        }
        return BandPixelDifference(pictures[size_t(a)], pictures[size_t(a) + 1], axis, aBegin, bBegin, lines);
    };
    std::vector<Overlap> overlaps(count);
    std::vector<WorkerThreads::Task> pairTasks;
    for (size_t next = 1; next < count; ++next) {
        if (formats[next - 1] == ImageFormat::Jpeg && formats[next] == ImageFormat::Jpeg)
            pairTasks.push_back([&, next] { overlaps[next] = FindPairOverlap(shots, bars, int(next), pixels); });
        else
            overlaps[next] = FindPairOverlap(shots, bars, int(next), pixels);
    }
    if (!pairTasks.empty()) {
        WorkerThreads workers(std::max(WorkerThreads::CountFor(int(pairTasks.size())) - 1, 1));
        workers.Start(std::move(pairTasks));
        workers.Wait({}, WorkerThreads::Waiting::RunsTasks);
    }
    const StitchOutcome outcome = PlanStitching(shots, bars, overlaps);

    StitchedPictures result;
    result.axis = axis;
    result.kept.resize(count);
    for (const StitchedShots& run : outcome.pictures) {
        const int firstShot = run.spans.front().shot;
        for (const LineSpan& span : run.spans)
            result.kept[size_t(span.shot)] = {int(result.pictures.size()), run.spans.size() > 1, span.lines.begin,
                                              span.lines.end};
        result.firstOf.push_back(firstShot);
        StripPicture picture = pictures[size_t(firstShot)];
        if (run.spans.size() > 1) {
            auto stitched = std::make_shared<StitchedPicture>();
            stitched->axis = axis;
            for (const LineSpan& span : run.spans) {
                std::vector<QRgb>& rows = decoded[size_t(span.shot)];
                if (span.lines.count() > 0) {
                    const StripPicture& shot = pictures[size_t(span.shot)];
                    PictureSlice slice{shot.file, span.lines.begin, span.lines.end, nullptr, shot.edits};
                    if (!rows.empty()) {
                        const qsizetype width = sizes[size_t(span.shot)].width();
                        slice.rows = std::make_shared<const std::vector<QRgb>>(rows.begin() + span.lines.begin * width,
                                                                                rows.begin() + span.lines.end * width);
                    }
                    stitched->slices.push_back(std::move(slice));
                }
                std::vector<QRgb>().swap(rows);  // the rows the slice leaves out go at once
            }
            const QSize shot = sizes[size_t(firstShot)];
            stitched->size = axis == StitchAxis::Rows ? QSize(shot.width(), run.lines()) : QSize(run.lines(), shot.height());
            picture.stitched = std::move(stitched);
            picture.edits = {};  // its shots' edits are in their slices
        }
        result.pictures.push_back(std::move(picture));
    }
    result.ties = outcome.ties;
    for (const StitchTie& tie : outcome.ties)
        result.notes.push_back(TieNote(pictures[size_t(tie.shot) - 1], pictures[size_t(tie.shot)], tie.overlap, axis));
    return result;
}

qint64 KeptRowBytes(const std::vector<StripPicture>& pictures)
{
    qint64 bytes = 0;
    for (const StripPicture& picture : pictures) {
        if (!picture.stitched)
            continue;
        for (const PictureSlice& slice : picture.stitched->slices) {
            if (slice.rows)
                bytes += qint64(slice.rows->size()) * qint64(sizeof(QRgb));
        }
    }
    return bytes;
}

void KeepRowBytesWithin(std::vector<StripPicture>& pictures, qint64 bytes)
{
    for (StripPicture& picture : pictures) {
        if (!picture.stitched)
            continue;
        auto changed = std::make_shared<StitchedPicture>(*picture.stitched);
        for (PictureSlice& slice : changed->slices) {
            if (!slice.rows)
                continue;
            const qint64 size = qint64(slice.rows->size()) * qint64(sizeof(QRgb));
            if (size <= bytes)
                bytes -= size;
            else
                slice.rows.reset();
        }
        picture.stitched = std::move(changed);
    }
}

namespace {

// What StitchPicturesRemembered knows a file by: its path and its version (see FileStamp).
struct StampedFile {
    QString file;
    PictureEdits edits;  // another crop or turn of the same file stitches otherwise
    FileStamp stamp;
    bool operator==(const StampedFile&) const = default;
};

StampedFile StampOf(const StripPicture& picture)
{
    return {picture.file, picture.edits, StampOfFile(picture.file)};
}

struct RememberedStitch {
    std::vector<StampedFile> files;
    Orientation orientation = Orientation::Landscape;
    StitchedPictures stitched;
};

}  // namespace

StitchedPictures StitchPicturesRemembered(const std::vector<StripPicture>& pictures, Orientation orientation,
                                          qint64 keepBytes, const std::vector<ImageSizeResult>& headers)
{
    // The preview, a save and the zones' texts ask about the same pictures in turn: a few answers
    // are plenty, and each is a few hundred bytes a picture.
    constexpr size_t kRemembered = 4;
    static std::mutex guard;
    static std::vector<RememberedStitch> remembered;  // the latest first

    std::vector<StampedFile> files;
    for (const StripPicture& picture : pictures)
        files.push_back(StampOf(picture));
    auto withCaptions = [&](StitchedPictures stitched) {
        for (size_t p = 0; p < stitched.pictures.size(); ++p)
            stitched.pictures[p].caption = pictures[size_t(stitched.firstOf[p])].caption;
        return stitched;
    };
    {
        const std::lock_guard<std::mutex> lock(guard);
        for (auto it = remembered.begin(); it != remembered.end(); ++it) {
            if (it->orientation == orientation && it->files == files) {
                std::rotate(remembered.begin(), it, it + 1);
                return withCaptions(remembered.front().stitched);
            }
        }
    }
    StitchedPictures stitched = StitchPictures(pictures, orientation, keepBytes, headers);
    // A file that changed while it was read is not remembered: the next question reads it again.
    std::vector<StampedFile> after;
    for (const StripPicture& picture : pictures)
        after.push_back(StampOf(picture));
    if (after == files) {
        // Remembered without the rows kept for drawing: those go with this answer's drawing.
        StitchedPictures answer = stitched;
        KeepRowBytesWithin(answer.pictures, 0);
        const std::lock_guard<std::mutex> lock(guard);
        remembered.insert(remembered.begin(), {std::move(files), orientation, std::move(answer)});
        if (remembered.size() > kRemembered)
            remembered.pop_back();
    }
    return stitched;
}

ImageSizeResult ReadStripPictureSize(const StripPicture& picture)
{
    if (!picture.stitched)
        return ReadEditedPictureSize(picture.file, picture.edits);
    ImageSizeResult result = ReadImageSizeFile(picture.file);
    if (result.ok())
        result->size = picture.stitched->size;
    return result;
}

OpenedPictureRows OpenStripPictureRows(const StripPicture& picture, QSize drawnSize, const QRect& shown)
{
    if (!picture.stitched)
        return OpenEditedPictureRows(picture.file, WithShownPart(picture.edits, shown), drawnSize);
    const ImageSizeResult first = ReadImageSizeFile(picture.file);
    if (!first.ok())
        return first.failure();
    std::unique_ptr<PictureRows> rows = std::make_unique<StitchedPictureRows>(picture.stitched, first->format);
    OpenedPictureRows opened = EditPictureRows(RowsOpened(std::move(rows)), WithShownPart({}, shown));
    if (opened.ok())
        *opened = ResizePictureRows(std::move(*opened), drawnSize);
    return opened;
}
