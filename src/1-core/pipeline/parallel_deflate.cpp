#include "pipeline/parallel_deflate.h"

#include "imageio/usable_cores.h"

#include <algorithm>
#include <new>

#include <libdeflate.h>
#include <zlib.h>

struct ParallelDeflate::Piece {
    std::vector<unsigned char> dictionary;  // the input's last 32 KiB before this piece
    std::vector<unsigned char> input;
    std::vector<unsigned char> output;  // raw deflate, ending on a byte boundary
    bool last = false;
    bool viaZlib = false;  // left for the caller's zlib stream (see PieceCompressorFor)
    // Written by a worker, read by the caller once it sees `done`.
    std::atomic<bool> done = false;
    std::optional<Failure> failure;
    uLong adler = 1;
};

namespace {

constexpr int kMaxThreads = 64;
// libdeflate's near-optimal parser, for pieces of few colours in a level-9 stream.
constexpr int kFewColoursLevel = 11;
constexpr std::size_t kProbeSize = 64 * 1024;
constexpr std::size_t kWindowSize = 32 * 1024;

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
using CompressorPtr = std::unique_ptr<libdeflate_compressor, CompressorFree>;

// How a piece is compressed, chosen by its first 64 KiB (or the whole piece, when shorter): how
// they deflate at libdeflate's level 9, and how many different byte values they hold.
//   below 1/32 (flat colours, smooth drawings): zlib's level 9, on the caller's thread, one stream
//     over each run of such pieces. On such rows zlib searches only where its long matches end, so
//     it is quick, and it beats libdeflate, which loses 8 % there even on the whole picture, and
//     whose pieces start with no history, which costs more than 0.5 % of files this small;
//   at most 64 byte values (a picture of few colours: a two-level scan, eight-colour noise):
//     libdeflate's near-optimal parser, level 11, 2 to 8 % smaller than zlib's level 9 where
//     libdeflate's level 9 is 1 to 15 % larger;
//   else (photographs, screenshots): libdeflate's level 9.
enum class PieceCompressor { Zlib, FewColours, Libdeflate };

PieceCompressor PieceCompressorFor(std::size_t probeSize, std::size_t probeCompressed, int byteValues)
{
    if (probeCompressed * 32 < probeSize)
        return PieceCompressor::Zlib;
    return byteValues <= 64 ? PieceCompressor::FewColours : PieceCompressor::Libdeflate;
}

// How many different byte values the first `size` bytes hold.
int ByteValuesIn(const unsigned char* data, std::size_t size)
{
    bool seen[256] = {};
    int count = 0;
    for (std::size_t i = 0; i < size && count < 256; ++i) {
        count += seen[data[i]] ? 0 : 1;
        seen[data[i]] = true;
    }
    return count;
}

}  // namespace

// libdeflate's compressors for one piece at a time, each made when a piece first needs it and kept
// for the next: level 9's takes half a megabyte, level 11's about ten.
class ParallelDeflate::Compressor {
public:
    // At a stream level below 9 pieces of few colours keep that level: the near-optimal parser is
    // what matching zlib's level 9 needs, not what a quicker level asks for.
    explicit Compressor(int level) : level_(level), fewColoursLevel_(level >= 9 ? kFewColoursLevel : level) {}

    // Deflates the piece's input into its output, ready to be followed by the next piece's unless
    // it is the last, or marks it for zlib; and takes the input's Adler-32. Leaves the reason in
    // `failure` when it cannot.
    void Compress(Piece& piece)
    {
        const std::vector<unsigned char>& input = piece.input;
        piece.adler = adler32_z(adler32(0, nullptr, 0), input.data(), input.size());
        libdeflate_compressor* probe = LibdeflateOf(level_);
        if (!probe) {
            piece.failure = Failure::Of(FailureKind::DeflateOutOfMemory);
            return;
        }
        std::vector<unsigned char>& output = piece.output;
        // Room for the whole piece at either level, and for the mending's six bytes.
        output.resize(libdeflate_deflate_compress_bound(probe, input.size()) + 16);
        const std::size_t probeSize = std::min(input.size(), kProbeSize);
        std::size_t size = libdeflate_deflate_compress(probe, input.data(), probeSize, output.data(), output.size());
        const PieceCompressor choice = PieceCompressorFor(probeSize, size, ByteValuesIn(input.data(), probeSize));
        if (choice == PieceCompressor::Zlib) {
            output = {};  // its room goes back now: zlib's output goes straight to the sink
            piece.viaZlib = true;
            return;
        }
        // A piece no longer than the probe, at the probe's level, is the probe's output already.
        const int level = choice == PieceCompressor::FewColours ? fewColoursLevel_ : level_;
        if (probeSize < input.size() || level != level_) {
            libdeflate_compressor* compressor = LibdeflateOf(level);
            if (!compressor) {
                piece.failure = Failure::Of(FailureKind::DeflateOutOfMemory);
                return;
            }
            size = libdeflate_deflate_compress(compressor, input.data(), input.size(), output.data(), output.size());
        }
        if (size == 0) {  // the bound was too small: libdeflate promises it never is
            piece.failure = Failure::Of(FailureKind::DeflateLibraryFailed);
            return;
        }
        output.resize(size);
        if (!piece.last && !MakeStreamContinue(output))
            piece.failure = Failure::Of(FailureKind::DeflateCannotJoin);
    }

private:
    libdeflate_compressor* LibdeflateOf(int level)
    {
        CompressorPtr& compressor = level == level_ ? main_ : fewColours_;
        if (!compressor)
            compressor.reset(libdeflate_alloc_compressor(level));
        return compressor.get();
    }

    const int level_;
    const int fewColoursLevel_;
    CompressorPtr main_;
    CompressorPtr fewColours_;
};

// zlib, at the stream's level, over a run of pieces in stream order, as one stream of its own history (so such
// pieces cost nothing for being pieces: a picture made of them only is compress2's stream byte for
// byte), primed at the run's start with the 32 KiB before it, and ended with a sync flush (an
// empty stored block that leaves the bits on a byte boundary) where a libdeflate piece follows, or
// with the final block.
class ParallelDeflate::ZlibRun {
public:
    explicit ZlibRun(int level) : level_(level) {}
    ~ZlibRun()
    {
        if (made_)
            deflateEnd(&stream_);
    }

    bool open() const { return open_; }

    // Deflates `input` (after the dictionary, when the run starts here), handing the output to the
    // sink as it comes; `flush`: Z_NO_FLUSH, Z_SYNC_FLUSH or Z_FINISH. The reason on failure.
    std::optional<Failure> Deflate(const std::vector<unsigned char>& dictionary, const std::vector<unsigned char>& input, int flush,
                    const Sink& sink)
    {
        int status = Z_OK;
        if (!made_) {
            // Raw deflate: the zlib header and Adler-32 are written once for the whole stream.
            // Memory level 8 and the default strategy are those of zlib's own compress2.
            status = deflateInit2(&stream_, level_, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
            made_ = status == Z_OK;
        }
        if (status == Z_OK && !open_) {
            status = deflateReset(&stream_);
            if (status == Z_OK && !dictionary.empty())
                status = deflateSetDictionary(&stream_, dictionary.data(), uInt(dictionary.size()));
            open_ = status == Z_OK;
        }
        if (status != Z_OK)
            return FailureOf(status);
        stream_.next_in = const_cast<Bytef*>(input.data());  // zlib only reads it
        stream_.avail_in = uInt(input.size());
        for (;;) {
            stream_.next_out = buffer_;
            stream_.avail_out = sizeof buffer_;
            status = deflate(&stream_, flush);
            const std::size_t produced = sizeof buffer_ - stream_.avail_out;
            if (produced > 0 && !sink(buffer_, produced))
                return Failure::Of(FailureKind::DeflateCannotWrite);
            if (status == Z_STREAM_END)
                break;
            if (status != Z_OK && status != Z_BUF_ERROR)
                return FailureOf(status);
            // Done once zlib took every byte and, flushing, had room to spare.
            if (stream_.avail_in == 0 && stream_.avail_out != 0)
                break;
        }
        if (flush != Z_NO_FLUSH)
            open_ = false;
        return {};
    }

private:
    static Failure FailureOf(int status)
    {
        return status == Z_MEM_ERROR ? Failure::Of(FailureKind::DeflateOutOfMemory)
                                     : Failure::Of(FailureKind::DeflateError).counted(status);
    }

    const int level_;
    z_stream stream_{};
    bool made_ = false;
    bool open_ = false;
    unsigned char buffer_[64 * 1024];
};

ParallelDeflate::ParallelDeflate(int level, int threads, Sink sink, std::size_t pieceSize)
    : level_(std::clamp(level, 0, 9)),
      pieceSize_(std::max<std::size_t>(pieceSize, 1)),
      maxInFlight_(2 * std::size_t(std::clamp(threads > 0 ? threads : UsableCores(), 1, kMaxThreads))),
      sink_(std::move(sink)),
      filling_(std::make_unique<Piece>()),
      zlib_(std::make_unique<ZlibRun>(level_)),
      // With no thread at all the system gave, the pieces are compressed on the caller's thread,
      // as it waits for them.
      workers_(int(maxInFlight_ / 2))
{
    filling_->input.reserve(pieceSize_);
    // One compressor for each piece compressed at once, so giving them back never allocates.
    spareCompressors_.reserve(maxInFlight_ / 2);
}

ParallelDeflate::~ParallelDeflate()
{
    stopping_ = true;  // pieces not yet started are dropped; those being compressed finish
    workers_.Wait();
}

void ParallelDeflate::Compress(Piece& piece)
{
    if (!stopping_) {
        try {
            std::unique_ptr<Compressor> compressor;
            {
                std::lock_guard lock(spareMutex_);
                if (!spareCompressors_.empty()) {
                    compressor = std::move(spareCompressors_.back());
                    spareCompressors_.pop_back();
                }
            }
            if (!compressor)
                compressor = std::make_unique<Compressor>(level_);
            compressor->Compress(piece);
            std::lock_guard lock(spareMutex_);
            spareCompressors_.push_back(std::move(compressor));
        } catch (const std::bad_alloc&) {
            // Thrown out of a task it would end the program, or leave the pool waiting for it.
            piece.failure = Failure::Of(FailureKind::DeflateOutOfMemory);
        }
    }
    piece.done.store(true, std::memory_order_release);
}

bool ParallelDeflate::Append(const unsigned char* data, std::size_t size)
{
    if (failed() || finished_)
        return false;
    while (size > 0) {
        if (filling_->input.size() == pieceSize_) {
            // A full piece is sent only once more input comes, so the last one always ends the
            // stream and no piece is empty but the only one of an empty input.
            Submit(false);
            if (!EmitReady(maxInFlight_))
                return false;
        }
        const std::size_t take = std::min(size, pieceSize_ - filling_->input.size());
        filling_->input.insert(filling_->input.end(), data, data + take);
        data += take;
        size -= take;
    }
    return true;
}

bool ParallelDeflate::Finish()
{
    if (failed() || finished_)
        return false;
    finished_ = true;
    Submit(true);
    if (!EmitReady(0))
        return false;
    const unsigned char trailer[4] = {static_cast<unsigned char>(adler_ >> 24),
                                      static_cast<unsigned char>(adler_ >> 16),
                                      static_cast<unsigned char>(adler_ >> 8),
                                      static_cast<unsigned char>(adler_)};
    if (!sink_(trailer, sizeof trailer))
        Fail(Failure::Of(FailureKind::DeflateCannotWrite));
    return !failed();
}

void ParallelDeflate::Submit(bool last)
{
    std::unique_ptr<Piece> piece = std::move(filling_);
    piece->last = last;
    piece->dictionary = window_;
    // The next piece's dictionary: the last 32 KiB of everything so far.
    const std::vector<unsigned char>& input = piece->input;
    if (input.size() >= kWindowSize) {
        window_.assign(input.end() - std::ptrdiff_t(kWindowSize), input.end());
    } else {
        window_.insert(window_.end(), input.begin(), input.end());
        if (window_.size() > kWindowSize)
            window_.erase(window_.begin(), window_.end() - std::ptrdiff_t(kWindowSize));
    }
    if (!last) {
        filling_ = std::make_unique<Piece>();
        filling_->input.reserve(pieceSize_);
    }

    Piece* submitted = piece.get();
    inFlight_.push_back(std::move(piece));
    workers_.Start({[this, submitted] { Compress(*submitted); }});
}

// Hands the finished pieces at the front to the sink, in order, waiting for the oldest while more
// than `keep` are in flight.
bool ParallelDeflate::EmitReady(std::size_t keep)
{
    while (!inFlight_.empty() && !failed()) {
        Piece& front = *inFlight_.front();
        const auto done = [&front] { return front.done.load(std::memory_order_acquire); };
        if (inFlight_.size() > keep)
            workers_.WaitUntil(done);  // the other pieces go on meanwhile
        else if (!done())
            break;
        if (front.failure) {
            Fail(*front.failure);
            break;
        }
        if (!headerWritten_) {
            // CMF 0x78: deflate with a 32 KiB window. FLG: the level class zlib itself would
            // write (3, "maximum compression", for levels 7 to 9), no preset dictionary, and the
            // check bits that make the two bytes a multiple of 31.
            const int levelClass = level_ >= 7 ? 3 : level_ == 6 ? 2 : level_ >= 2 ? 1 : 0;
            unsigned char header[2] = {0x78, static_cast<unsigned char>(levelClass << 6)};
            header[1] = static_cast<unsigned char>(header[1] + (31 - (header[0] * 256 + header[1]) % 31) % 31);
            if (!sink_(header, sizeof header)) {
                Fail(Failure::Of(FailureKind::DeflateCannotWrite));
                break;
            }
            headerWritten_ = true;
        }
        std::optional<Failure> failure;
        if (front.viaZlib) {
            failure = zlib_->Deflate(front.dictionary, front.input, front.last ? Z_FINISH : Z_NO_FLUSH, sink_);
        } else {
            if (zlib_->open())
                failure = zlib_->Deflate({}, {}, Z_SYNC_FLUSH, sink_);
            if (!failure && !front.output.empty() && !sink_(front.output.data(), front.output.size()))
                failure = Failure::Of(FailureKind::DeflateCannotWrite);
        }
        if (failure) {
            Fail(*failure);
            break;
        }
        adler_ = std::uint32_t(adler32_combine(adler_, front.adler, z_off_t(front.input.size())));
        inFlight_.pop_front();
    }
    return !failed();
}

void ParallelDeflate::Fail(const Failure& reason)
{
    if (!error_)
        error_ = reason;
}
