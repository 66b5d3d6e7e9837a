#pragma once
// Resizing a picture by area averaging, fed one source row at a time, so that a picture drawn
// smaller on the strip never needs a second picture-sized buffer (JPEG rows come straight from the
// decoder).
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <functional>
#include <vector>

// Each output pixel is the mean of the source area it covers, a partly covered source pixel
// counting by the part covered. The sums are exact integers and only the final division rounds, so
// the result is the true area average to within half a level. Pictures with alpha are averaged
// premultiplied (a transparent pixel lends no colour) and come out as unpremultiplied ARGB32;
// opaque ones come out with alpha 255. Enlarging works the same way (each output pixel then covers
// part of one or two source pixels), for a picture that grew between reading its size and drawing.
class AreaScaler {
public:
    // Called for each finished output row, in order, with `to.width()` pixels.
    using RowSink = std::function<void(int y, const QRgb* row)>;

    AreaScaler(QSize from, QSize to, bool withAlpha, RowSink sink);

    // Takes the next source row of `from.width()` pixels; rows beyond `from.height()` are ignored.
    void PushRow(const QRgb* row);

private:
    struct Span {
        int first;  // the first source pixel of an output pixel
        int count;  // how many source pixels it touches; their weights follow in weights_
    };

    template <bool Alpha>
    void AddRow(const QRgb* row, std::uint64_t take);
    void EmitRow();

    QSize from_;
    QSize to_;
    bool alpha_;
    RowSink sink_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> weights_;  // per output pixel, the overlap of each source pixel
    std::vector<std::uint64_t> columns_;  // the output row being filled, summed down each source
                                          // column: 4 channels per source pixel
    std::vector<std::uint64_t> sums_;     // the finished output row: 4 channels per output pixel
    std::vector<QRgb> out_;
    std::int64_t sourceY_ = 0;  // source rows taken so far
    int outY_ = 0;
    std::uint64_t filled_ = 0;  // how much of the current output row is covered, in sub-rows
};
