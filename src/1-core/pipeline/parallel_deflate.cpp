#include "pipeline/parallel_deflate.h"

#include "imageio/usable_cores.h"

#include <algorithm>
#include <system_error>

#include <zlib.h>

struct ParallelDeflate::Chunk {
    std::vector<unsigned char> dictionary;  // the input's last 32 KiB before this chunk
    std::vector<unsigned char> input;
    std::vector<unsigned char> output;  // raw deflate, ending on a byte boundary
    bool last = false;
    // Written by the worker, read by the caller once `done` is seen under the mutex.
    bool done = false;
    int status = Z_OK;
    uLong adler = 1;
};

namespace {

constexpr int kMaxThreads = 64;

}  // namespace

// One raw-deflate stream, reset for every chunk: deflateInit2 at level 9 allocates about 256 KiB,
// worth keeping per thread rather than per chunk.
class ParallelDeflate::Compressor {
public:
    explicit Compressor(int level)
    {
        // Raw deflate (negative window bits): the zlib header and Adler-32 are written once for
        // the whole stream. Memory level 8 and the default strategy are what zlib's own
        // compress2 and libpng's unfiltered rows use.
        status_ = deflateInit2(&stream_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    }
    ~Compressor()
    {
        if (status_ == Z_OK)
            deflateEnd(&stream_);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // Deflates the chunk's input into its output, primed with its dictionary, ending with a sync
    // flush (an empty stored block that leaves the bits on a byte boundary) or, for the last
    // chunk, with the final block; and takes the input's Adler-32.
    int Compress(Chunk& chunk)
    {
        const std::vector<unsigned char>& dictionary = chunk.dictionary;
        const std::vector<unsigned char>& input = chunk.input;
        std::vector<unsigned char>& output = chunk.output;
        const bool last = chunk.last;
        chunk.adler = adler32_z(adler32(0, nullptr, 0), input.data(), input.size());
        if (status_ != Z_OK)
            return status_;
        if (int status = deflateReset(&stream_); status != Z_OK)
            return status;
        if (!dictionary.empty()) {
            const int status = deflateSetDictionary(&stream_, dictionary.data(), uInt(dictionary.size()));
            if (status != Z_OK)
                return status;
        }
        const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
        // deflateBound covers one call with Z_FINISH; the sync flush's empty block needs a few more.
        output.resize(deflateBound(&stream_, uLong(input.size())) + 16);
        stream_.next_in = const_cast<Bytef*>(input.data());  // zlib only reads it
        stream_.avail_in = uInt(input.size());
        std::size_t used = 0;
        for (;;) {
            stream_.next_out = output.data() + used;
            stream_.avail_out = uInt(output.size() - used);
            const int status = deflate(&stream_, flush);
            used = output.size() - stream_.avail_out;
            if (status == Z_STREAM_END || (status == Z_OK && !last && stream_.avail_out != 0))
                break;
            if (status != Z_OK && status != Z_BUF_ERROR)
                return status;
            output.resize(output.size() * 2);  // out of room: go on with more
        }
        output.resize(used);
        return Z_OK;
    }

private:
    z_stream stream_{};
    int status_ = Z_OK;
};

ParallelDeflate::ParallelDeflate(int level, int threads, Sink sink, std::size_t chunkSize)
    : level_(level),
      chunkSize_(std::max<std::size_t>(chunkSize, 1)),
      maxInFlight_(2 * std::size_t(std::clamp(
                           threads > 0 ? threads : UsableCores(), 1,
                           kMaxThreads))),
      sink_(std::move(sink)),
      filling_(std::make_unique<Chunk>())
{
    filling_->input.reserve(chunkSize_);
    const std::size_t threadCount = maxInFlight_ / 2;
    for (std::size_t i = 0; i < threadCount; ++i) {
        try {
            workers_.emplace_back([this] { WorkerLoop(); });
        } catch (const std::system_error&) {
            break;  // fewer threads; with none at all, Submit compresses on the caller's thread
        }
    }
}

ParallelDeflate::~ParallelDeflate()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();  // chunks not yet started are dropped; those being compressed finish
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void ParallelDeflate::WorkerLoop()
{
    Compressor compressor(level_);
    for (;;) {
        Chunk* chunk = nullptr;
        {
            std::unique_lock lock(mutex_);
            workAvailable_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            chunk = queue_.front();
            queue_.pop_front();
        }
        const int status = compressor.Compress(*chunk);
        {
            std::lock_guard lock(mutex_);
            chunk->status = status;
            chunk->done = true;
        }
        chunkDone_.notify_all();
    }
}

bool ParallelDeflate::Append(const unsigned char* data, std::size_t size)
{
    if (failed() || finished_)
        return false;
    while (size > 0) {
        if (filling_->input.size() == chunkSize_) {
            // A full chunk is sent only once more input comes, so the last one always ends the
            // stream and no empty final block follows a sync flush.
            Submit(false);
            if (!EmitReady(maxInFlight_))
                return false;
        }
        const std::size_t take = std::min(size, chunkSize_ - filling_->input.size());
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
        Fail(FailureKind::DeflateCannotWrite);
    return !failed();
}

void ParallelDeflate::Submit(bool last)
{
    std::unique_ptr<Chunk> chunk = std::move(filling_);
    chunk->last = last;
    chunk->dictionary = window_;
    // The next chunk's dictionary: the last 32 KiB of everything so far.
    const std::vector<unsigned char>& input = chunk->input;
    if (input.size() >= kWindowSize) {
        window_.assign(input.end() - std::ptrdiff_t(kWindowSize), input.end());
    } else {
        window_.insert(window_.end(), input.begin(), input.end());
        if (window_.size() > kWindowSize)
            window_.erase(window_.begin(), window_.end() - std::ptrdiff_t(kWindowSize));
    }
    if (!last) {
        filling_ = std::make_unique<Chunk>();
        filling_->input.reserve(chunkSize_);
    }

    Chunk* submitted = chunk.get();
    inFlight_.push_back(std::move(chunk));
    if (workers_.empty()) {
        Compressor compressor(level_);
        submitted->status = compressor.Compress(*submitted);
        submitted->done = true;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(submitted);
    }
    workAvailable_.notify_one();
}

// Hands the finished chunks at the front to the sink, in order, waiting for the oldest while more
// than `keep` are in flight.
bool ParallelDeflate::EmitReady(std::size_t keep)
{
    while (!inFlight_.empty() && !failed()) {
        Chunk& front = *inFlight_.front();
        {
            std::unique_lock lock(mutex_);
            if (inFlight_.size() > keep)
                chunkDone_.wait(lock, [&front] { return front.done; });
            else if (!front.done)
                break;
        }
        if (front.status != Z_OK) {
            Fail(front.status == Z_MEM_ERROR ? FailureKind::DeflateOutOfMemory : FailureKind::DeflateError, front.status);
            break;
        }
        if (!headerWritten_) {
            // CMF 0x78: deflate with a 32 KiB window. FLG: the level class zlib itself would
            // write (3 for levels 7 to 9), no preset dictionary, and the check bits that make
            // the two bytes a multiple of 31.
            const int levelClass = level_ >= 7 ? 3 : level_ == 6 || level_ < 0 ? 2 : level_ >= 2 ? 1 : 0;
            unsigned char header[2] = {0x78, static_cast<unsigned char>(levelClass << 6)};
            header[1] = static_cast<unsigned char>(header[1] + (31 - (header[0] * 256 + header[1]) % 31) % 31);
            if (!sink_(header, sizeof header)) {
                Fail(FailureKind::DeflateCannotWrite);
                break;
            }
            headerWritten_ = true;
        }
        if (!front.output.empty() && !sink_(front.output.data(), front.output.size())) {
            Fail(FailureKind::DeflateCannotWrite);
            break;
        }
        adler_ = std::uint32_t(adler32_combine(adler_, front.adler, z_off_t(front.input.size())));
        inFlight_.pop_front();
    }
    return !failed();
}

void ParallelDeflate::Fail(FailureKind reason, int status)
{
    if (!error_)
        error_ = Failure::Of(reason).counted(status);
}
