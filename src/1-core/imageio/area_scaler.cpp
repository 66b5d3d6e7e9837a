#include "imageio/area_scaler.h"

#include <algorithm>

// Coordinates are measured in sub-units: a source pixel is `to` sub-units long and an output
// pixel `from`, so both sides span from x to sub-units and every overlap is a whole number.

AreaScaler::AreaScaler(QSize from, QSize to, bool withAlpha, RowSink sink)
    : from_(from), to_(to), alpha_(withAlpha), sink_(std::move(sink))
{
    const std::int64_t fromW = from.width();
    const std::int64_t toW = to.width();
    spans_.reserve(size_t(to.width()));
    for (std::int64_t x = 0; x < toW; ++x) {
        const std::int64_t begin = x * fromW;
        const std::int64_t end = begin + fromW;
        const int first = int(begin / toW);
        int count = 0;
        for (std::int64_t i = first; i < fromW && i * toW < end; ++i, ++count) {
            const std::int64_t overlap = std::min(end, (i + 1) * toW) - std::max(begin, i * toW);
            weights_.push_back(std::uint32_t(overlap));
        }
        spans_.push_back({first, count});
    }
    columns_.assign(size_t(from.width()) * 4, 0);
    sums_.assign(size_t(to.width()) * 4, 0);
    out_.assign(size_t(to.width()), 0);
}

template <bool Alpha>
void AreaScaler::AddRow(const QRgb* row, std::uint64_t take)
{
    std::uint64_t* column = columns_.data();
    const int width = from_.width();
    for (int x = 0; x < width; ++x, column += 4) {
        const QRgb px = row[x];
        if constexpr (Alpha) {
            const std::uint64_t wa = take * std::uint64_t(qAlpha(px));
            column[0] += wa;
            column[1] += wa * std::uint64_t(qRed(px));
            column[2] += wa * std::uint64_t(qGreen(px));
            column[3] += wa * std::uint64_t(qBlue(px));
        } else {
            column[1] += take * std::uint64_t(qRed(px));
            column[2] += take * std::uint64_t(qGreen(px));
            column[3] += take * std::uint64_t(qBlue(px));
        }
    }
}

void AreaScaler::PushRow(const QRgb* row)
{
    if (sourceY_ >= from_.height() || outY_ >= to_.height())
        return;
    ++sourceY_;
    // Columns first: this source row covers `to.height()` sub-rows, each output row needs
    // `from.height()`; the sums across are taken once per output row, when it is complete.
    const std::uint64_t rowLength = std::uint64_t(from_.height());
    std::uint64_t left = std::uint64_t(to_.height());
    while (left > 0 && outY_ < to_.height()) {
        const std::uint64_t take = std::min(left, rowLength - filled_);
        if (alpha_)
            AddRow<true>(row, take);
        else
            AddRow<false>(row, take);
        filled_ += take;
        left -= take;
        if (filled_ == rowLength)
            EmitRow();
    }
}

void AreaScaler::EmitRow()
{
    // Across: each output pixel sums the columns of its span by their overlaps.
    const std::uint32_t* weight = weights_.data();
    std::uint64_t* sum = sums_.data();
    for (const Span& span : spans_) {
        std::uint64_t a = 0, r = 0, g = 0, b = 0;
        const std::uint64_t* column = &columns_[size_t(span.first) * 4];
        for (int k = 0; k < span.count; ++k, column += 4) {
            const std::uint64_t w = weight[k];
            a += w * column[0];
            r += w * column[1];
            g += w * column[2];
            b += w * column[3];
        }
        weight += span.count;
        sum[0] = a;
        sum[1] = r;
        sum[2] = g;
        sum[3] = b;
        sum += 4;
    }

    // Each output pixel covers from.width() x from.height() sub-unit squares of weight one.
    const std::uint64_t area = std::uint64_t(from_.width()) * std::uint64_t(from_.height());
    // In double, which divides several times faster than 64-bit integers and still exactly here:
    // the numerator (below 2^48) and the divisor (the area, below 2^32, or an alpha sum, below
    // 2^40) are exact in a double; a quotient of at most 255 that is not whole lies at least 2^-40
    // from a whole number, while the division's rounding error is below 2^-45, so the floor is the
    // integer division's.
    const auto rounded = [](std::uint64_t sum, std::uint64_t divisor) {
        return int(double(sum + divisor / 2) / double(divisor));
    };
    const int width = to_.width();
    const std::uint64_t* s = sums_.data();
    QRgb* out = out_.data();
    if (!alpha_) {
        for (int x = 0; x < width; ++x, s += 4)
            out[x] = qRgb(rounded(s[1], area), rounded(s[2], area), rounded(s[3], area));
    } else {
        for (int x = 0; x < width; ++x, s += 4) {
            // Colour sums carry alpha as a factor; dividing by the alpha sum undoes it.
            out[x] = s[0] == 0 ? qRgba(0, 0, 0, 0)
                               : qRgba(rounded(s[1], s[0]), rounded(s[2], s[0]), rounded(s[3], s[0]),
                                       rounded(s[0], area));
        }
    }
    std::fill(columns_.begin(), columns_.end(), 0);
    filled_ = 0;
    sink_(outY_, out_.data());
    ++outY_;
}
