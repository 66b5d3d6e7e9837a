#include "pipeline/stitch_rows.h"

#include "pipeline/stitch_tuning.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMaxSignatureBlocks = 16;
constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ull;
constexpr std::uint64_t kHashPrime = 0x100000001b3ull;
// A lossy band whose lines all stay within twice the tolerance of one colour is one colour: JPEG
// leaves a flat area flat to within its noise.
constexpr int kLossyOneColourSpread = 2 * kStitchLossyTolerance;
// The anchor line may stray further than the band's mean from its match: one line averages less
// noise away than a band.
constexpr double kAnchorTolerance = 2.0 * kStitchLossyTolerance;
// Offsets this close together that both match belong to one match (smooth content shifted by a
// line or two still matches within the tolerance); the best of them is the match.
constexpr int kSameMatchGap = 2;
// How far a bar's edge bleeds into the content of a lossy shot: JPEG's largest block.
constexpr int kBarBleedLines = 16;

inline std::uint64_t HashPixel(std::uint64_t hash, QRgb pixel)
{
    return (hash ^ (pixel & 0xffffffu)) * kHashPrime;
}

// A byte of a pixel's hash, to tell pixels of lossless shots apart.
inline std::uint8_t Fingerprint(QRgb pixel)
{
    return std::uint8_t(((pixel & 0xffffffu) * 0x9E3779B1u) >> 24);
}

inline void WidenRange(std::uint8_t* low, std::uint8_t* high, QRgb pixel)
{
    const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    for (int c = 0; c < 3; ++c) {
        low[c] = std::min<std::uint8_t>(low[c], std::uint8_t(channels[c]));
        high[c] = std::max<std::uint8_t>(high[c], std::uint8_t(channels[c]));
    }
}

// The mean absolute difference per channel between two lines' signatures, in levels.
double LineDistance(const ShotLines& a, int lineA, const ShotLines& b, int lineB)
{
    const int values = a.blocks * 3;
    const std::uint16_t* sa = a.signatures.data() + size_t(lineA) * size_t(values);
    const std::uint16_t* sb = b.signatures.data() + size_t(lineB) * size_t(values);
    int sum = 0;
    for (int v = 0; v < values; ++v)
        sum += std::abs(int(sa[v]) - int(sb[v]));
    return double(sum) / (16.0 * values);
}

// How much a line shows: its colour range plus how much it differs from the line before (from
// `first` on). The line of the most detail makes the best anchor, matching few lines of the other
// shot.
int LineDetail(const ShotLines& shot, int line, int first)
{
    int detail = 0;
    for (int c = 0; c < 3; ++c)
        detail += shot.highs[size_t(line) * 3 + c] - shot.lows[size_t(line) * 3 + c];
    if (line > first)
        detail += int(LineDistance(shot, line, shot, line - 1) * 16);
    return detail;
}

bool BandIsOneColour(const ShotLines& shot, LineRange band, int spread)
{
    for (int c = 0; c < 3; ++c) {
        int low = 255;
        int high = 0;
        for (int line = band.begin; line < band.end; ++line) {
            low = std::min<int>(low, shot.lows[size_t(line) * 3 + c]);
            high = std::max<int>(high, shot.highs[size_t(line) * 3 + c]);
        }
        if (high - low > spread)
            return false;
    }
    return true;
}

// Every k at which the last k lines of `a`'s content equal the first k of `b`'s, largest first:
// the borders of the longest suffix of a that is a prefix of b, found by Knuth-Morris-Pratt.
std::vector<int> ExactOverlaps(const ShotLines& a, LineRange aContent, const ShotLines& b, LineRange bContent,
                               int maxLines)
{
    const std::uint64_t* pattern = b.hashes.data() + bContent.begin;
    std::vector<int> border(size_t(maxLines), 0);
    for (int i = 1, k = 0; i < maxLines; ++i) {
        while (k > 0 && pattern[i] != pattern[k])
            k = border[size_t(k - 1)];
        if (pattern[i] == pattern[k])
            ++k;
        border[size_t(i)] = k;
    }
    int matched = 0;
    for (int line = aContent.end - maxLines; line < aContent.end; ++line) {
        if (matched == maxLines)
            matched = border[size_t(matched - 1)];
        while (matched > 0 && a.hashes[size_t(line)] != pattern[matched])
            matched = border[size_t(matched - 1)];
        if (a.hashes[size_t(line)] == pattern[matched])
            ++matched;
    }
    std::vector<int> overlaps;
    for (int k = matched; k > 0; k = border[size_t(k - 1)])
        overlaps.push_back(k);
    return overlaps;
}

struct Candidate {
    int lines = 0;
    double distance = 0;
};

// The signature distance of the band of k lines, or a value above the tolerance as soon as the
// band cannot come back under it.
double BandDistance(const ShotLines& a, LineRange aContent, const ShotLines& b, LineRange bContent, int k)
{
    const double budget = double(kStitchLossyTolerance) * k;
    double sum = 0;
    const int aBegin = aContent.end - k;
    for (int i = 0; i < k; ++i) {
        sum += LineDistance(a, aBegin + i, b, bContent.begin + i);
        if (sum > budget)
            return kStitchLossyTolerance + 1.0;
    }
    return sum / k;
}

}  // namespace

ShotLinesBuilder::ShotLinesBuilder(QSize size, StitchAxis axis, bool lossless)
{
    lines_.size = size;
    lines_.axis = axis;
    lines_.lossless = lossless;
    const int lines = axis == StitchAxis::Rows ? size.height() : size.width();
    const int length = axis == StitchAxis::Rows ? size.width() : size.height();
    lines_.blocks = std::clamp(length, 1, kMaxSignatureBlocks);
    const size_t values = size_t(lines_.blocks) * 3;
    lines_.lows.assign(size_t(lines) * 3, 255);
    lines_.highs.assign(size_t(lines) * 3, 0);
    if (axis == StitchAxis::Rows) {
        lines_.hashes.reserve(size_t(lines));
        lines_.signatures.reserve(size_t(lines) * values);
        blockStart_.resize(size_t(lines_.blocks) + 1);
        for (int b = 0; b <= lines_.blocks; ++b)
            blockStart_[size_t(b)] = int((qint64(b) * size.width() + lines_.blocks - 1) / lines_.blocks);
    } else {
        lines_.hashes.assign(size_t(lines), lossless ? kHashStart : 0);
        columnSums_.assign(size_t(lines) * values, 0);
        blockRows_.assign(size_t(lines_.blocks), 0);
    }
}

void ShotLinesBuilder::AddRow(const QRgb* row)
{
    const int width = lines_.size.width();
    if (rowsAdded_ >= lines_.size.height())
        return;
    const int blocks = lines_.blocks;
    if (lines_.axis == StitchAxis::Rows) {
        // Only lossless shots are matched by their hashes; a lossy shot's lines count as 0.
        std::uint64_t hash = 0;
        if (lines_.lossless) {
            // Four hash lanes, so the multiplications do not wait on each other.
            std::uint64_t lanes[4] = {kHashStart, kHashStart ^ 1, kHashStart ^ 2, kHashStart ^ 3};
            int x = 0;
            for (; x + 4 <= width; x += 4) {
                for (int l = 0; l < 4; ++l)
                    lanes[l] = HashPixel(lanes[l], row[x + l]);
            }
            for (; x < width; ++x)
                lanes[0] = HashPixel(lanes[0], row[x]);
            hash = lanes[0];
            for (int l = 1; l < 4; ++l)
                hash = (hash ^ lanes[l]) * kHashPrime;
        }
        lines_.hashes.push_back(hash);
        unsigned low[3] = {255, 255, 255};
        unsigned high[3] = {0, 0, 0};
        for (int b = 0; b < blocks; ++b) {
            const int begin = blockStart_[size_t(b)];
            const int end = blockStart_[size_t(b) + 1];
            std::uint32_t red = 0, green = 0, blue = 0;
            unsigned lr = 255, lg = 255, lb = 255, hr = 0, hg = 0, hb = 0;
            for (int i = begin; i < end; ++i) {
                const QRgb p = row[i];
                const unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, bl = p & 0xff;
                red += r;
                green += g;
                blue += bl;
                lr = std::min(lr, r); lg = std::min(lg, g); lb = std::min(lb, bl);
                hr = std::max(hr, r); hg = std::max(hg, g); hb = std::max(hb, bl);
            }
            const std::uint32_t count = std::uint32_t(std::max(end - begin, 1));
            for (std::uint32_t sum : {red, green, blue})
                lines_.signatures.push_back(std::uint16_t((sum * 16 + count / 2) / count));
            low[0] = std::min(low[0], lr); low[1] = std::min(low[1], lg); low[2] = std::min(low[2], lb);
            high[0] = std::max(high[0], hr); high[1] = std::max(high[1], hg); high[2] = std::max(high[2], hb);
        }
        for (int c = 0; c < 3; ++c) {
            lines_.lows[size_t(rowsAdded_) * 3 + c] = std::uint8_t(low[c]);
            lines_.highs[size_t(rowsAdded_) * 3 + c] = std::uint8_t(high[c]);
        }
    } else {
        const int block = int(qint64(rowsAdded_) * blocks / lines_.size.height());
        ++blockRows_[size_t(block)];
        for (int x = 0; x < width; ++x) {
            const QRgb p = row[x];
            if (lines_.lossless)
                lines_.hashes[size_t(x)] = HashPixel(lines_.hashes[size_t(x)], p);
            std::uint32_t* sums = columnSums_.data() + (size_t(x) * blocks + block) * 3;
            sums[0] += qRed(p);
            sums[1] += qGreen(p);
            sums[2] += qBlue(p);
            WidenRange(lines_.lows.data() + size_t(x) * 3, lines_.highs.data() + size_t(x) * 3, p);
        }
    }
    ++rowsAdded_;
}

ShotLines ShotLinesBuilder::Finish()
{
    if (lines_.axis == StitchAxis::Columns) {
        const int blocks = lines_.blocks;
        lines_.signatures.resize(columnSums_.size());
        for (size_t i = 0; i < columnSums_.size(); ++i) {
            const std::uint32_t rows = std::max(std::uint32_t(blockRows_[(i / 3) % size_t(blocks)]), 1u);
            lines_.signatures[i] = std::uint16_t((columnSums_[i] * 16 + rows / 2) / rows);
        }
        columnSums_.clear();
    }
    return std::move(lines_);
}

FixedBarFinder::FixedBarFinder(QSize size, bool lossless)
    : size_(size), lossless_(lossless), quarter_(size.height() / kStitchBarShareDivisor),
      slack_(lossless ? 0 : kStitchLossyBarSlack), words_((size.width() + 63) / 64), topEnd_(quarter_),
      bottomBegin_(size.height() - quarter_)
{
    if (lossless)
        fingerprints_.resize(size_t(2 * quarter_));
    else
        reference_.resize(size_t(2 * quarter_));
    differs_.assign(size_t(2 * quarter_) * size_t(words_), 0);
}

void FixedBarFinder::StartShot()
{
    ++shots_;
    row_ = 0;
}

void FixedBarFinder::AddRow(const QRgb* row)
{
    const int y = row_++;
    if (y >= size_.height() || !kept(y))
        return;
    if (shots_ <= 1) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!reachable(y))
            return;
        const size_t at = size_t(keptIndex(y));
        if (lossless_) {
            fingerprints_[at].resize(size_t(size_.width()));
            std::transform(row, row + size_.width(), fingerprints_[at].begin(), Fingerprint);
        } else {
            reference_[at].assign(row, row + size_.width());
        }
        return;
    }
    compare(y, row, differs_.data());
}

void FixedBarFinder::compare(int y, const QRgb* row, std::uint64_t* differs)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!reachable(y))
        return;  // no bar reaches it: its bits are never looked at
    const int width = size_.width();
    const size_t at = size_t(keptIndex(y));
    differs += at * size_t(words_);
    if (lossless_) {
        const std::uint8_t* reference = fingerprints_[at].data();
        for (int x = 0; x < width; ++x)
            differs[x >> 6] |= std::uint64_t(reference[x] != Fingerprint(row[x])) << (x & 63);
    } else {
        const QRgb* reference = reference_[at].data();
        const int spread = kStitchLossyPixelSpread;
        for (int x = 0; x < width; ++x) {
            const QRgb a = reference[x];
            const QRgb b = row[x];
            const bool differ = std::abs(qRed(a) - qRed(b)) > spread || std::abs(qGreen(a) - qGreen(b)) > spread
                                || std::abs(qBlue(a) - qBlue(b)) > spread;
            differs[x >> 6] |= std::uint64_t(differ) << (x & 63);
        }
    }
    // More shots only add differing pixels, so a row this shot leaves below the fixed share stays
    // below it.
    qint64 equal = width;
    for (int w = 0; w < words_; ++w)
        equal -= std::popcount(differs[w]);
    if (equal * 1000 < qint64(kStitchFixedRowPermille) * width)
        narrowPast(y);
}

void FixedBarFinder::narrowPast(int y)
{
    const auto drop = [&](int from, int to) {
        for (int r = from; r < to; ++r) {
            const size_t at = size_t(keptIndex(r));
            if (lossless_)
                std::vector<std::uint8_t>().swap(fingerprints_[at]);
            else
                std::vector<QRgb>().swap(reference_[at]);
        }
    };
    if (y < quarter_) {
        // The top bar's fixed rows end above y, and its slack at most slack_ rows further.
        const int end = std::min(topEnd_, y + slack_);
        drop(end, topEnd_);
        topEnd_ = end;
    } else {
        // The bottom bar's fixed rows start below y, its slack at most slack_ rows above them.
        const int begin = std::max(bottomBegin_, y + 1 - slack_);
        drop(bottomBegin_, begin);
        bottomBegin_ = begin;
    }
}

FixedBarFinder::ShotDifferences FixedBarFinder::StartComparing() const
{
    return {std::vector<std::uint64_t>(differs_.size(), 0), 0};
}

void FixedBarFinder::CompareRow(ShotDifferences& shot, const QRgb* row)
{
    const int y = shot.row++;
    if (y < size_.height() && kept(y))
        compare(y, row, shot.differs.data());
}

void FixedBarFinder::AddShot(const ShotDifferences& shot)
{
    ++shots_;
    for (size_t i = 0; i < differs_.size(); ++i)
        differs_[i] |= shot.differs[i];
}

FixedBars FixedBarFinder::Bars() const
{
    if (shots_ < 2)
        return {};
    const int width = size_.width();
    auto equalShare = [&](int y, int permille) {
        const std::uint64_t* differs = differs_.data() + size_t(keptIndex(y)) * size_t(words_);
        qint64 equal = width;
        for (int w = 0; w < words_; ++w)
            equal -= std::popcount(differs[w]);
        return equal * 1000 >= qint64(permille) * width;
    };
    // The rows of a bar from one edge inwards, up to `reach` (past it rows were not compared):
    // `row(i)` is the i-th row from that edge.
    auto barRows = [&](int reach, auto row) {
        int rows = 0;
        while (rows < reach && equalShare(row(rows), kStitchFixedRowPermille))
            ++rows;
        if (!lossless_ && rows > 0) {
            const int limit = std::min(rows + kStitchLossyBarSlack, reach);
            while (rows < limit && equalShare(row(rows), kStitchLossyBarRowPermille))
                ++rows;
        }
        return rows;
    };
    FixedBars bars;
    bars.top = barRows(topEnd_, [](int i) { return i; });
    bars.bottom = barRows(size_.height() - bottomBegin_, [&](int i) { return size_.height() - 1 - i; });
    return bars;
}

int MinStitchBand(int contentA, int contentB)
{
    const qint64 longer = std::max(contentA, contentB);
    const qint64 share = (longer * kStitchMinBandPercent + 99) / 100;
    return int(std::max<qint64>(kStitchMinBandLines, share));
}

Overlap FindOverlap(const ShotLines& a, LineRange aContent, const ShotLines& b, LineRange bContent,
                    const BandDifference& pixels)
{
    if (a.axis != b.axis || a.lineLength() != b.lineLength() || a.lines() == 0 || b.lines() == 0)
        return {};
    const int minBand = MinStitchBand(aContent.count(), bContent.count());
    const int maxLines = std::min(aContent.count(), bContent.count());
    if (maxLines < minBand)
        return {};
    auto bandOfA = [&](int k) { return LineRange{aContent.end - k, aContent.end}; };

    if (a.lossless && b.lossless) {
        Overlap overlap;
        for (int k : ExactOverlaps(a, aContent, b, bContent, maxLines)) {
            if (k < minBand)
                break;
            if (BandIsOneColour(a, bandOfA(k), 0))
                continue;
            if (overlap.lines == 0) {
                overlap.lines = k;
            } else {
                overlap.otherLines = k;
                break;
            }
        }
        return overlap;
    }

    // Lossy: the most detailed line among b's first minBand content lines lies in any overlap;
    // every line of a that looks like it gives one offset to try. The lines next to a bar are
    // left out: they share compression blocks with it, and its edges bleed into them.
    const int skip = bContent.begin > 0 ? std::min(kBarBleedLines, minBand / 2) : 0;
    const int first = bContent.begin + skip;
    int anchor = first;
    for (int line = first + 1; line < bContent.begin + minBand; ++line) {
        if (LineDetail(b, line, first) > LineDetail(b, anchor, first))
            anchor = line;
    }
    std::vector<Candidate> matches;  // largest first
    for (int line = aContent.begin; line < aContent.end; ++line) {
        const int k = (aContent.end - line) + (anchor - bContent.begin);
        if (k < minBand || k > maxLines || LineDistance(a, line, b, anchor) > kAnchorTolerance)
            continue;
        const double distance = BandDistance(a, aContent, b, bContent, k);
        if (distance <= kStitchLossyTolerance && !BandIsOneColour(a, bandOfA(k), kLossyOneColourSpread))
            matches.push_back({k, distance});
    }
    // Neighbouring offsets that match are one match at its best offset; a match that another
    // lies a real distance away from is repeating content.
    std::vector<Candidate> best;
    for (size_t i = 0; i < matches.size(); ++i) {
        if (i > 0 && matches[i - 1].lines - matches[i].lines <= kSameMatchGap) {
            if (matches[i].distance < best.back().distance)
                best.back() = matches[i];
            continue;
        }
        best.push_back(matches[i]);
    }
    Overlap overlap;
    for (const Candidate& match : best) {
        if (overlap.lines == 0) {
            if (!pixels || pixels(match.lines) <= kStitchLossyPixelLimit)
                overlap.lines = match.lines;
        } else {
            overlap.otherLines = match.lines;
            break;
        }
    }
    return overlap;
}

int StitchedShots::lines() const
{
    int total = 0;
    for (const LineSpan& span : spans)
        total += span.lines.count();
    return total;
}

namespace {

// A shot's lines between its bars (all of a Landscape shot's columns).
LineRange ContentOf(const std::vector<ShotLines>& shots, const std::vector<FixedBars>& bars, int shot)
{
    const FixedBars fixed = size_t(shot) < bars.size() ? bars[size_t(shot)] : FixedBars{};
    const int lines = shots[size_t(shot)].lines();
    if (shots[size_t(shot)].axis == StitchAxis::Columns)
        return LineRange{0, lines};
    return LineRange{std::min(fixed.top, lines), std::max(lines - fixed.bottom, std::min(fixed.top, lines))};
}

}  // namespace

Overlap FindPairOverlap(const std::vector<ShotLines>& shots, const std::vector<FixedBars>& bars, int next,
                        const PairBandDifference& pixels)
{
    if (next <= 0 || shots[size_t(next)].lines() == 0 || shots[size_t(next - 1)].lines() == 0)
        return {};
    const LineRange a = ContentOf(shots, bars, next - 1);
    const LineRange b = ContentOf(shots, bars, next);
    BandDifference difference;
    if (pixels)
        difference = [&, a, b](int k) { return pixels(next - 1, a.end - k, b.begin, k); };
    return FindOverlap(shots[size_t(next - 1)], a, shots[size_t(next)], b, difference);
}

StitchOutcome PlanStitching(const std::vector<ShotLines>& shots, const std::vector<FixedBars>& bars,
                            const std::vector<Overlap>& overlaps)
{
    StitchOutcome outcome;
    auto closeRun = [&]() {
        if (outcome.pictures.empty())
            return;
        LineSpan& last = outcome.pictures.back().spans.back();
        last.lines.end = shots[size_t(last.shot)].lines();
    };
    for (int shot = 0; shot < int(shots.size()); ++shot) {
        const Overlap overlap = shot > 0 ? overlaps[size_t(shot)] : Overlap{};
        if (overlap.lines > 0) {
            const LineRange b = ContentOf(shots, bars, shot);
            outcome.pictures.back().spans.push_back({shot, {b.begin + overlap.lines, b.end}});
            if (overlap.otherLines > 0)
                outcome.ties.push_back({shot, overlap});
            continue;
        }
        closeRun();
        outcome.pictures.push_back({{{shot, {0, ContentOf(shots, bars, shot).end}}}});
    }
    closeRun();
    return outcome;
}

StitchOutcome PlanStitching(const std::vector<ShotLines>& shots, const std::vector<FixedBars>& bars,
                            const PairBandDifference& pixels)
{
    std::vector<Overlap> overlaps(shots.size());
    for (int shot = 1; shot < int(shots.size()); ++shot)
        overlaps[size_t(shot)] = FindPairOverlap(shots, bars, shot, pixels);
    return PlanStitching(shots, bars, overlaps);
}

std::vector<int> SameSizeRuns(const std::vector<QSize>& sizes)
{
    std::vector<int> runs(sizes.size(), 0);
    for (size_t i = 1; i < sizes.size(); ++i)
        runs[i] = runs[i - 1] + (sizes[i] == sizes[i - 1] ? 0 : 1);
    return runs;
}
