#pragma once

#include "imageio/result.h"

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One zlib stream made on several cores. The input is cut into chunks of a fixed size (so the
// bytes written never depend on the number of threads or on how the input is handed over); worker
// threads deflate the chunks at once, each primed with the 32 KiB of input before it as its
// dictionary and ended with a sync flush (the last with the stream's end), so the raw deflate
// pieces join into one stream behind one zlib header, with the Adler-32 of all input combined from
// the chunks'. The compressed bytes go to the sink in order, on the caller's thread; only a few
// chunks are in flight at a time, so memory stays flat however long the input.
//
//   ParallelDeflate deflate(9, 0, [&](const unsigned char* data, std::size_t size) { ... });
//   deflate.Append(rows, size) ... ; deflate.Finish();
class ParallelDeflate {
public:
    using Sink = std::function<bool(const unsigned char* data, std::size_t size)>;

    // `level` is zlib's (0 to 9); `threads` <= 0 means one per core. A sink returning false stops
    // the stream: Append and Finish then return false.
    ParallelDeflate(int level, int threads, Sink sink, std::size_t chunkSize = kDefaultChunkSize);
    ~ParallelDeflate();
    ParallelDeflate(const ParallelDeflate&) = delete;
    ParallelDeflate& operator=(const ParallelDeflate&) = delete;

    bool Append(const unsigned char* data, std::size_t size);
    // Compresses what is left, ends the stream and writes its Adler-32. Call once.
    bool Finish();

    bool failed() const { return error_.has_value(); }
    // Why the stream stopped; nothing while all is well.
    std::optional<Failure> error() const { return error_; }

    static constexpr std::size_t kDefaultChunkSize = std::size_t(1) << 20;
    static constexpr std::size_t kWindowSize = 32 * 1024;

private:
    struct Chunk;
    class Compressor;  // one zlib stream, kept by each worker thread

    void Submit(bool last);
    bool EmitReady(std::size_t keep);
    void WorkerLoop();
    void Fail(FailureKind reason, int status = 0);

    const int level_;
    const std::size_t chunkSize_;
    const std::size_t maxInFlight_;
    Sink sink_;

    std::unique_ptr<Chunk> filling_;     // the chunk Append is filling
    std::vector<unsigned char> window_;  // the last 32 KiB of input before `filling_`
    std::deque<std::unique_ptr<Chunk>> inFlight_;  // submitted, in stream order
    bool headerWritten_ = false;
    bool finished_ = false;
    std::uint32_t adler_ = 1;
    std::optional<Failure> error_;

    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable chunkDone_;
    std::deque<Chunk*> queue_;  // submitted and not yet taken by a worker
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
