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
    across_.assign(size_t(to.width()) * 4, 0);
    sums_.assign(size_t(to.width()) * 4, 0);
    out_.assign(size_t(to.width()), 0);
}

template <bool Alpha>
void AreaScaler::Accumulate(const QRgb* row)
{
    const std::uint32_t* weight = weights_.data();
    std::uint64_t* across = across_.data();
    for (const Span& span : spans_) {
        // 64-bit: with alpha a sum reaches 255 * 255 * from.width(), past 32 bits for wide rows.
        std::uint64_t a = 0, r = 0, g = 0, b = 0;
        const QRgb* p = row + span.first;
        for (int k = 0; k < span.count; ++k) {
            const std::uint64_t w = weight[k];
            const QRgb px = p[k];
            if constexpr (Alpha) {
                const std::uint64_t wa = w * qAlpha(px);
                a += wa;
                r += wa * qRed(px);
                g += wa * qGreen(px);
                b += wa * qBlue(px);
            } else {
                r += w * qRed(px);
                g += w * qGreen(px);
                b += w * qBlue(px);
            }
        }
        weight += span.count;
        across[0] = a;
        across[1] = r;
        across[2] = g;
        across[3] = b;
        across += 4;
    }
}

void AreaScaler::PushRow(const QRgb* row)
{
    if (sourceY_ >= from_.height() || outY_ >= to_.height())
        return;
    if (alpha_)
        Accumulate<true>(row);
    else
        Accumulate<false>(row);
    ++sourceY_;

    // This source row covers `to.height()` sub-rows; each output row needs `from.height()`.
    const std::uint64_t rowLength = std::uint64_t(from_.height());
    std::uint64_t left = std::uint64_t(to_.height());
    while (left > 0 && outY_ < to_.height()) {
        const std::uint64_t take = std::min(left, rowLength - filled_);
        const size_t n = across_.size();
        for (size_t i = 0; i < n; ++i)
            sums_[i] += take * across_[i];
        filled_ += take;
        left -= take;
        if (filled_ == rowLength)
            EmitRow();
    }
}

void AreaScaler::EmitRow()
{
    // Each output pixel covers from.width() x from.height() sub-unit squares of weight one.
    const std::uint64_t area = std::uint64_t(from_.width()) * std::uint64_t(from_.height());
    const auto rounded = [](std::uint64_t sum, std::uint64_t divisor) {
        return int((sum + divisor / 2) / divisor);
    };
    for (int x = 0; x < to_.width(); ++x) {
        const std::uint64_t* s = &sums_[size_t(x) * 4];
        if (!alpha_) {
            out_[size_t(x)] = qRgb(rounded(s[1], area), rounded(s[2], area), rounded(s[3], area));
        } else if (s[0] == 0) {
            out_[size_t(x)] = qRgba(0, 0, 0, 0);
        } else {
            // Colour sums carry alpha as a factor; dividing by the alpha sum undoes it.
            out_[size_t(x)] = qRgba(rounded(s[1], s[0]), rounded(s[2], s[0]), rounded(s[3], s[0]),
                                    rounded(s[0], area));
        }
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    filled_ = 0;
    sink_(outY_, out_.data());
    ++outY_;
}
