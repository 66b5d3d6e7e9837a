#pragma once

#include "imageio/result.h"
#include "imageio/worker_threads.h"
#include "pipeline/deflate_end.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// One zlib stream made on several cores by libdeflate. The input is cut into pieces of a
// fixed size (so the bytes written never depend on the number of threads or on how the input is
// handed over); WorkerThreads compress the pieces at once, each whole, as its own raw deflate
// stream. libdeflate ends every stream with a final block, so each piece but the last is mended to
// go on: its final block's flag is cleared and an empty stored block brings it to a byte boundary
// (what zlib's sync flush writes), and the pieces join into one stream behind one zlib header, with
// the Adler-32 of all input combined from the pieces'. The compressed bytes go to the sink in
// order, on the caller's thread; only a few pieces are in flight at a time, so memory stays flat
// however long the input.
//
// Why libdeflate and not zlib: on rows of a few colours (a two-level scan, a picture of eight flat
// colours) zlib's level 9 follows its hash chains 4,096 links deep at every byte, and a 37 MB strip
// of such rows took 46 s on one core. libdeflate bounds its search: its level 9 makes photographs'
// rows 1.6 % smaller in half of zlib's time; rows of few colours go through its near-optimal
// parser and rows that compress a thousandfold through zlib (see PieceCompressorFor in the .cpp).
//
//   ParallelDeflate deflate(9, 0, [&](const unsigned char* data, std::size_t size) { ... });
//   deflate.Append(rows, size) ... ; deflate.Finish();
class ParallelDeflate {
public:
    using Sink = std::function<bool(const unsigned char* data, std::size_t size)>;

    // `level` is zlib's (0 to 9), which libdeflate's levels follow; `threads` <= 0 means one per
    // core. A sink returning false stops the stream: Append and Finish then return false.
    ParallelDeflate(int level, int threads, Sink sink, std::size_t pieceSize = kDefaultPieceSize);
    ~ParallelDeflate();
    ParallelDeflate(const ParallelDeflate&) = delete;
    ParallelDeflate& operator=(const ParallelDeflate&) = delete;

    bool Append(const unsigned char* data, std::size_t size);
    // Compresses what is left, ends the stream and writes its Adler-32. Call once.
    bool Finish();

    bool failed() const { return error_.has_value(); }
    // Why the stream stopped; nothing while all is well.
    std::optional<Failure> error() const { return error_; }

    // Pieces of 512 KiB: a piece starts with no history, which costs 0.02 % on photographs' rows
    // and 0.1 % on rows of few colours against pieces of 4 MiB, and a strip of a few megabytes
    // is still spread over every core.
    static constexpr std::size_t kDefaultPieceSize = std::size_t(512) << 10;

private:
    struct Piece;
    class Compressor;  // libdeflate's compressors for one piece at a time, kept for the next
    class ZlibRun;     // zlib's stream over the pieces it compresses, on the caller's thread

    void Submit(bool last);
    bool EmitReady(std::size_t keep);
    void Compress(Piece& piece);  // a task on the workers
    void Fail(const Failure& reason);

    const int level_;
    const std::size_t pieceSize_;
    const std::size_t maxInFlight_;
    Sink sink_;

    std::unique_ptr<Piece> filling_;              // the piece Append is filling
    std::vector<unsigned char> window_;           // the last 32 KiB of input before `filling_`
    std::unique_ptr<ZlibRun> zlib_;
    std::deque<std::unique_ptr<Piece>> inFlight_;  // submitted, in stream order
    bool headerWritten_ = false;
    bool finished_ = false;
    std::uint32_t adler_ = 1;
    std::optional<Failure> error_;

    // As many as pieces are compressed at once, at most one per worker: each is taken by a piece
    // when it starts and given back when it ends (level 11's holds about ten megabytes).
    std::mutex spareMutex_;
    std::vector<std::unique_ptr<Compressor>> spareCompressors_;
    std::atomic<bool> stopping_ = false;  // pieces not yet started are skipped
    WorkerThreads workers_;               // last: its tasks end before what they use goes
};
