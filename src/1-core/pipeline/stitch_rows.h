#pragma once
// Finding where screenshots of one long page continue each other, from what one pass over each
// shot's rows leaves: a hash and a coarse signature of every line (row, or column for shots joined
// side by side), and the rows that stay fixed across shots of one size (status and navigation bars).
// Nothing here reads files: the caller feeds rows, and gets back which line ranges of which shots
// make each stitched picture.
#include <QRgb>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// Portrait shots continue one below the next (their rows are compared), Landscape ones one to the
// right of the next (their columns are).
enum class StitchAxis { Rows, Columns };

// What the overlap search keeps of each line of a shot.
struct ShotLines {
    QSize size;
    StitchAxis axis = StitchAxis::Rows;
    bool lossless = true;  // compared exactly; lossy shots within kStitchLossyTolerance
    int blocks = 0;        // signature blocks per line
    std::vector<std::uint64_t> hashes;     // per line, of its exact pixels (0 in a lossy shot)
    std::vector<std::uint16_t> signatures; // per line, blocks x 3 channel means along it, x16
    std::vector<std::uint8_t> lows;        // per line, 3 channel minima
    std::vector<std::uint8_t> highs;       // per line, 3 channel maxima

    int lines() const { return int(hashes.size()); }
    int lineLength() const { return axis == StitchAxis::Rows ? size.width() : size.height(); }
};

// Builds a shot's ShotLines from its rows, fed top to bottom, each size.width() pixels.
class ShotLinesBuilder {
public:
    ShotLinesBuilder(QSize size, StitchAxis axis, bool lossless);
    void AddRow(const QRgb* row);
    ShotLines Finish();

private:
    ShotLines lines_;
    int rowsAdded_ = 0;
    std::vector<int> blockStart_;            // Rows: the first pixel of each signature block, and the end
    std::vector<std::uint32_t> columnSums_;  // Columns: per column, block and channel sums
    std::vector<int> blockRows_;             // Columns: rows in each block
};

// The rows of a fixed bar at the top and the bottom of every shot of a run of same-size shots.
struct FixedBars {
    int top = 0;
    int bottom = 0;
};

// Finds the fixed bars of a run of same-size Portrait shots: the longest top and bottom bands of
// rows, within the shots' top and bottom quarters, in which every row has at least
// kStitchFixedRowPermille of its pixels equal in all the shots. Fed each shot's rows in turn; it
// keeps the first shot's top and bottom quarter to compare the others with, and lets go of the rows
// a bar can no longer reach as soon as a shot shows a row that is not fixed.
class FixedBarFinder {
public:
    FixedBarFinder(QSize size, bool lossless);
    void StartShot();
    void AddRow(const QRgb* row);
    FixedBars Bars() const;  // none with fewer than two shots

    // Shots after the first may be read at the same time on several threads: each compares its
    // rows into its own ShotDifferences (the finder itself only narrows its bounds, under its
    // lock), then AddShot takes them in, one at a time.
    struct ShotDifferences {
        std::vector<std::uint64_t> differs;  // a bit per kept pixel
        int row = 0;
    };
    ShotDifferences StartComparing() const;
    void CompareRow(ShotDifferences& shot, const QRgb* row);
    void AddShot(const ShotDifferences& shot);

private:
    bool kept(int y) const { return y < quarter_ || y >= size_.height() - quarter_; }
    int keptIndex(int y) const { return y < quarter_ ? y : y - (size_.height() - quarter_) + quarter_; }
    // Row y may still be part of a bar: it lies within the bounds no shot has narrowed past.
    bool reachable(int y) const { return y < topEnd_ || y >= bottomBegin_; }
    void compare(int y, const QRgb* row, std::uint64_t* differs);
    void narrowPast(int y);

    QSize size_;
    bool lossless_;
    int quarter_ = 0;
    int slack_ = 0;  // rows a lossy bar may reach past its last fixed row
    int shots_ = 0;
    int row_ = 0;
    int words_ = 0;                         // 64-bit words of a row's bits
    // Guards the bounds and the first shot's rows, which the shots read at once narrow and free.
    std::mutex mutex_;
    // A row that is not fixed in some shot ends the top bar above it and the bottom bar below it
    // (give or take the slack): only rows [0, topEnd_) and [bottomBegin_, height) can still be in one.
    int topEnd_ = 0;
    int bottomBegin_ = 0;
    // The first shot's kept rows, by kept index, each dropped once no bar can reach it: lossy shots
    // need their pixels (they are compared within a spread), lossless ones only a byte of each
    // pixel's hash (a quarter of the memory; one differing pixel in 256 passes for equal, far below
    // the share a fixed row allows).
    std::vector<std::vector<QRgb>> reference_;
    std::vector<std::vector<std::uint8_t>> fingerprints_;
    std::vector<std::uint64_t> differs_;    // a bit per kept pixel: differs in some shot
};

// Lines [begin, end) of a shot.
struct LineRange {
    int begin = 0;
    int end = 0;
    int count() const { return end - begin; }
};

// The band of `lines` lines at the end of the first shot's content against as many at the start
// of the next one's: the mean absolute difference per channel of their pixels.
using BandDifference = std::function<double(int lines)>;

struct Overlap {
    int lines = 0;            // how many content lines the next shot repeats; 0: it does not continue
    int otherLines = 0;       // another overlap that matched as well (repeating content); 0: none
};

// The smallest band that may join two shots whose content (between the bars) is this long.
int MinStitchBand(int contentA, int contentB);

// Where `b` continues `a`: the largest k (at least MinStitchBand, not all one colour) such that
// the last k lines of a's content equal the first k of b's. Two lossless shots must match
// exactly (hashes); otherwise signatures pick the candidates within kStitchLossyTolerance, the
// best of each group of neighbouring offsets is kept, and `pixels` (when given) checks it on the
// shots' real pixels. Shots whose lines differ in length never overlap.
Overlap FindOverlap(const ShotLines& a, LineRange aContent, const ShotLines& b, LineRange bContent,
                    const BandDifference& pixels = {});

// A run of shots made into one picture: its lines are these ranges of the shots, in order.
struct LineSpan {
    int shot = 0;
    LineRange lines;
};
struct StitchedShots {
    std::vector<LineSpan> spans;  // one span of the whole shot for a shot that joins nothing
    int lines() const;
};

struct StitchTie {
    int shot = 0;      // the next shot of the pair
    Overlap overlap;
};

struct StitchOutcome {
    std::vector<StitchedShots> pictures;
    std::vector<StitchTie> ties;
};

// Pixel difference of a band between shot `a`'s lines from `aBegin` and shot a+1's from `bBegin`.
using PairBandDifference = std::function<double(int a, int aBegin, int bBegin, int lines)>;

// Where shot `next` continues shot `next - 1` (see FindOverlap), between their bars, its pixels
// checked through `pixels`. `bars` has an entry per shot (none for Landscape); a shot with no
// lines (unreadable) continues nothing and is continued by nothing. Pairs are independent of each
// other, so they may be found at the same time.
Overlap FindPairOverlap(const std::vector<ShotLines>& shots, const std::vector<FixedBars>& bars, int next,
                        const PairBandDifference& pixels = {});

// Which shots run into each other and what each keeps: the first shot of a run keeps its top bars
// and content, every next one the content after the overlap, and the last its bottom bars too.
// `overlaps[i]` is where shot i continues shot i - 1 (FindPairOverlap; overlaps[0] is not read).
StitchOutcome PlanStitching(const std::vector<ShotLines>& shots, const std::vector<FixedBars>& bars,
                            const std::vector<Overlap>& overlaps);
// The same, each pair's overlap found in turn.
StitchOutcome PlanStitching(const std::vector<ShotLines>& shots, const std::vector<FixedBars>& bars,
                            const PairBandDifference& pixels = {});

// For each shot, the index of the run of neighbouring shots of the same size it belongs to.
std::vector<int> SameSizeRuns(const std::vector<QSize>& sizes);
