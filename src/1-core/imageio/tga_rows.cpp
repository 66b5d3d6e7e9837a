// TGA rows converted from the file's bytes as they are drawn, pixel for pixel what stb_image's
// whole decode gives (tga_decoder.cpp): BGR(A) bytes swapped, 15- and 16-bit colours scaled as
// c * 255 / 31 with the attribute bit ignored, grey repeated in all three channels, map indexes
// past the colour map showing its entry 0, and alpha kept only when the descriptor declares it.
#include "imageio/format_decoders.h"
#include "imageio/pixel_rows.h"
#include "imageio/tga_header.h"

#include <algorithm>
#include <vector>

namespace {

// How one stored pixel (or colour-map entry) becomes a colour.
enum class TgaPixelKind { Index8, Index16, Rgb555, Bgr, Bgra, Grey, GreyAlpha };

TgaPixelKind ColourKind(int bits)
{
    switch (bits) {
    case 15: case 16: return TgaPixelKind::Rgb555;
    case 24: return TgaPixelKind::Bgr;
    default: return TgaPixelKind::Bgra;
    }
}

class TgaColours {
public:
    TgaColours(const TgaHeader& h, const unsigned char* file)
    {
        // The fourth byte of 32-bit colours and the second of 16-bit grey are alpha only when the
        // descriptor gives alpha bits; 15- and 16-bit colours never carry it.
        alpha_ = h.alphaBits() > 0;
        if (h.colourMapped()) {
            kind_ = h.pixelBits == 8 ? TgaPixelKind::Index8 : TgaPixelKind::Index16;
            const TgaPixelKind entryKind = ColourKind(h.mapEntryBits);
            const int entryBytes = (h.mapEntryBits + 7) / 8;
            const unsigned char* entry = file + h.colourMapOffset();
            palette_.resize(size_t(h.mapLength));
            for (QRgb& colour : palette_) {
                colour = Convert(entryKind, entry);
                entry += entryBytes;
            }
        } else if (h.grey()) {
            kind_ = h.pixelBits == 8 ? TgaPixelKind::Grey : TgaPixelKind::GreyAlpha;
        } else {
            kind_ = ColourKind(h.pixelBits);
        }
    }

    QRgb operator()(const unsigned char* p) const { return Convert(kind_, p); }
    bool alpha() const { return alpha_; }

private:
    QRgb Convert(TgaPixelKind kind, const unsigned char* p) const
    {
        switch (kind) {
        case TgaPixelKind::Index8: return Entry(p[0]);
        case TgaPixelKind::Index16: return Entry(Little16(p));
        case TgaPixelKind::Rgb555: {
            const quint32 v = Little16(p);
            return qRgb(int((v >> 10 & 31) * 255 / 31), int((v >> 5 & 31) * 255 / 31), int((v & 31) * 255 / 31));
        }
        case TgaPixelKind::Bgr: return qRgb(p[2], p[1], p[0]);
        case TgaPixelKind::Bgra: return qRgba(p[2], p[1], p[0], alpha_ ? p[3] : 255);
        case TgaPixelKind::Grey: return qRgb(p[0], p[0], p[0]);
        case TgaPixelKind::GreyAlpha: return qRgba(p[0], p[0], p[0], alpha_ ? p[1] : 255);
        }
        return 0;
    }

    QRgb Entry(quint32 index) const { return palette_[index < palette_.size() ? index : 0]; }

    TgaPixelKind kind_ = TgaPixelKind::Bgr;
    bool alpha_ = false;
    std::vector<QRgb> palette_;
};

// Uncompressed rows are read where they lie; run-length rows from the packet state where each
// starts: top-down files carry it from row to row, bottom-up files find it in the states of every
// row kept by the walk through the packets at opening, which also proves the data complete.
class TgaRows final : public PictureRows {
public:
    TgaRows(ImageBytes data, const TgaLayout& layout, std::vector<TgaRunState> rowStarts)
        : PictureRows(QSize(layout.header.width, layout.header.height), ImageFormat::Tga), h_(layout.header),
          file_(BytePointer(data)), colours_(h_, file_), pixelBytes_(h_.bytesPerPixel()),
          rowStarts_(std::move(rowStarts)), cursor_{h_.pixelDataOffset(), 0}
    {
        if (h_.runLengthEncoded())
            row_.resize(size_t(h_.width));
    }

protected:
    std::optional<Failure> readRow(QRgb* dst, int left, int count) override
    {
        const int width = h_.width;
        const int stored = topDown() ? rowsRead() : h_.height - 1 - rowsRead();
        if (h_.runLengthEncoded()) {
            if (!dst && !topDown())
                return {};
            TgaRunState state = topDown() ? cursor_ : rowStarts_[size_t(stored)];
            Decode(state, dst ? row_.data() : nullptr, width);
            if (topDown())
                cursor_ = state;
            if (!dst)
                return {};
            for (int i = 0; i < count; ++i)
                dst[i] = row_[size_t(Column(left + i))];
        } else {
            if (!dst)
                return {};
            const unsigned char* row = file_ + h_.pixelDataOffset() + qint64(stored) * width * pixelBytes_;
            for (int i = 0; i < count; ++i)
                dst[i] = colours_(row + qint64(Column(left + i)) * pixelBytes_);
        }
        if (!colours_.alpha())
            CopyOpaqueRow(dst, dst, count);
        return {};
    }

public:
    bool hasAlpha() const override { return colours_.alpha(); }

private:
    bool topDown() const { return h_.topDown(); }
    // The stored column shown at `x`: right-to-left files are mirrored.
    int Column(int x) const { return h_.rightToLeft() ? h_.width - 1 - x : x; }

    // Decodes `count` pixels from `state` on (into `out`, or only past them when it is null),
    // leaving `state` after them. The walk at opening saw every packet these pixels need.
    void Decode(TgaRunState& state, QRgb* out, int count) const
    {
        while (count > 0) {
            const int packet = file_[state.packet];
            const int length = (packet & 0x7F) + 1;
            const bool repeats = packet & 0x80;
            const int n = std::min(count, length - state.used);
            if (out) {
                const unsigned char* pixels = file_ + state.packet + 1;
                if (repeats)
                    std::fill_n(out, n, colours_(pixels));
                else
                    for (int i = 0; i < n; ++i)
                        out[i] = colours_(pixels + qint64(state.used + i) * pixelBytes_);
                out += n;
            }
            count -= n;
            state.used += n;
            if (state.used == length)
                state = {state.packet + 1 + (repeats ? 1 : length) * qint64(pixelBytes_), 0};
        }
    }

    TgaHeader h_;
    const unsigned char* file_;
    TgaColours colours_;
    int pixelBytes_;
    std::vector<TgaRunState> rowStarts_;  // bottom-up run-length files only
    TgaRunState cursor_;                  // top-down run-length files: where the next row starts
    std::vector<QRgb> row_;               // a run-length row, decoded whole before it is mirrored or cut
};

}  // namespace

FormatRows OpenTgaRows(ImageBytes data)
{
    // Only bottom-up run-length files need each row's packet state.
    const std::optional<TgaHeader> header = ParseTgaHeader(data);
    const bool indexRows = header && header->runLengthEncoded() && !header->topDown();
    std::vector<TgaRunState> rowStarts;
    const Result<TgaLayout> layout = ReadTgaLayout(data, indexRows ? &rowStarts : nullptr);
    // A picture the decoder refuses before decoding is left to it, to give its own reason.
    if (!layout.ok())
        return DecodeWholeInstead();
    return RowsOpened(std::make_unique<TgaRows>(data, *layout, std::move(rowStarts)));
}
