// GIF through giflib 5, record by record, stopping after the first picture. The frame is drawn on
// a transparent canvas the size of the logical screen, at its offset. A frame that sticks out of
// the screen (or a screen of 0 x 0, as some writers leave it) widens the canvas to hold the whole
// frame, as web browsers do, so nothing of the picture is cut off. The transparent colour keeps
// its palette colour under alpha 0, as PNG's tRNS does: the strip ignores alpha and shows it.
#include "imageio/format_decoders.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>

namespace {

struct GifSource {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

int ReadGif(GifFileType* gif, GifByteType* out, int count)
{
    auto* s = static_cast<GifSource*>(gif->UserData);
    const size_t n = std::min(size_t(std::max(count, 0)), s->size - s->offset);
    std::memcpy(out, s->data + s->offset, n);
    s->offset += n;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

// The first frame's descriptor and what the records before it said.
struct GifFirstFrame {
    GifPtr gif;
    GifSource source{};
    int transparentIndex = NO_TRANSPARENT_COLOR;
    int codeSize = 0;  // the LZW minimum code size the frame's data starts with
    qint64 canvasWidth = 0;
    qint64 canvasHeight = 0;
    std::optional<Failure> error;
};

Failure GifError(int code)
{
    if (code == D_GIF_ERR_READ_FAILED)
        return TruncatedFileError(ImageFormat::Gif);
    const char* text = GifErrorString(code);
    return UnreadableFileError(ImageFormat::Gif, text ? QString::fromLatin1(text) : QStringLiteral("error %1").arg(code));
}

// The LZW minimum code size of the frame whose descriptor starts at `at` (just past its ','):
// nine bytes of descriptor, then the local colour table the flags announce. 0 when the file ends
// before it (giflib then reports the truncation).
int LzwCodeSizeAt(ImageBytes data, size_t at)
{
    const unsigned char* p = BytePointer(data);
    if (at + 9 > data.size())
        return 0;
    const int flags = p[at + 8];
    const size_t table = (flags & 0x80) ? 3 * (size_t(2) << (flags & 7)) : 0;
    const size_t sizeAt = at + 9 + table;
    return sizeAt < data.size() ? p[sizeAt] : 0;
}

// Opens the file and reads up to the first image descriptor, keeping the transparent colour of
// the graphic control extension before it. Filled in place: giflib keeps a pointer to `source`.
void ReadToFirstFrame(ImageBytes data, GifFirstFrame& f)
{
    f.source = {BytePointer(data), data.size(), 0};
    int error = 0;
    f.gif.reset(DGifOpen(&f.source, ReadGif, &error));
    if (!f.gif) {
        f.error = GifError(error);
        return;
    }
    GifFileType* gif = f.gif.get();
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            f.error = GifError(gif->Error);
            return;
        }
        if (type == IMAGE_DESC_RECORD_TYPE) {
            f.codeSize = LzwCodeSizeAt(data, f.source.offset);
            break;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            f.error = UnreadableFileError(ImageFormat::Gif, QStringLiteral("no picture in the file"));
            return;
        }
        if (type != EXTENSION_RECORD_TYPE)
            continue;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
            f.error = GifError(gif->Error);
            return;
        }
        GraphicsControlBlock control;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            f.transparentIndex = control.TransparentColor;
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                f.error = GifError(gif->Error);
                return;
            }
        }
    }
    // giflib refuses a code size above 8 as a failed read, which would read as "truncated".
    if (f.codeSize > 8) {
        f.error = UnreadableFileError(ImageFormat::Gif,
            QStringLiteral("LZW minimum code size %1 (GIF allows at most 8)").arg(f.codeSize));
        return;
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        f.error = GifError(gif->Error);
        return;
    }
    const GifImageDesc& frame = gif->Image;
    f.canvasWidth = std::max<qint64>(gif->SWidth, qint64(frame.Left) + frame.Width);
    f.canvasHeight = std::max<qint64>(gif->SHeight, qint64(frame.Top) + frame.Height);
    f.error = PictureSizeError(f.canvasWidth, f.canvasHeight);
}

}  // namespace

bool LooksLikeGif(ImageBytes data)
{
    return data.size() >= 6 && (std::memcmp(data.data(), "GIF87a", 6) == 0 || std::memcmp(data.data(), "GIF89a", 6) == 0);
}

ImageSizeResult ReadGifSize(ImageBytes data)
{
    GifFirstFrame f;
    ReadToFirstFrame(data, f);
    if (f.error.has_value())
        return SizeFailure(ImageFormat::Gif, *f.error);
    return SizeResult(ImageFormat::Gif, f.canvasWidth, f.canvasHeight);
}

DecodedImage DecodeGif(ImageBytes data, const DecodeOptions&)
{
    GifFirstFrame f;
    ReadToFirstFrame(data, f);
    if (f.error.has_value())
        return DecodeFailure(ImageFormat::Gif, *f.error);
    GifFileType* gif = f.gif.get();
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;

    const int width = int(f.canvasWidth);
    const int height = int(f.canvasHeight);
    const bool coversCanvas = frame.Left == 0 && frame.Top == 0 && frame.Width == width && frame.Height == height;
    const bool hasAlpha = !coversCanvas || f.transparentIndex != NO_TRANSPARENT_COLOR;
    QImage image = AllocatePicture(width, height, hasAlpha);
    if (image.isNull())
        return DecodeFailure(ImageFormat::Gif, OutOfMemoryError(width, height));
    if (!coversCanvas)
        image.fill(Qt::transparent);

    QRgb palette[256];
    for (int i = 0; i < 256; ++i) {
        // Indexes beyond the table show black. A file without any colour table shows a grey
        // ramp, as web browsers do.
        GifColorType c{GifByteType(i), GifByteType(i), GifByteType(i)};
        if (colours && colours->Colors)
            c = i < colours->ColorCount ? colours->Colors[i] : GifColorType{0, 0, 0};
        palette[i] = qRgba(c.Red, c.Green, c.Blue, i == f.transparentIndex ? 0 : 255);
    }

    // Interlaced frames arrive in four passes: every 8th row from 0, every 8th from 4, every 4th
    // from 2, every 2nd from 1.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};
    std::vector<GifPixelType> line(size_t(std::max(frame.Width, 0)));
    const int passes = frame.Width <= 0 || frame.Height <= 0 ? 0 : frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = frame.Interlace ? kPassStart[pass] : 0;
        const int step = frame.Interlace ? kPassStep[pass] : 1;
        for (int y = start; y < frame.Height; y += step) {
            if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
                return DecodeFailure(ImageFormat::Gif, GifError(gif->Error));
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(frame.Top + y)) + frame.Left;
            for (int x = 0; x < frame.Width; ++x)
                row[x] = palette[line[size_t(x)]];
        }
    }
    return DecodedPicture{image, ImageFormat::Gif};
}
