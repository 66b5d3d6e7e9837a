// JPEG 2000 through OpenJPEG 2: JP2 files and raw codestreams. OpenJPEG hands back one plane of
// 32-bit samples per component, at any precision, signed or not, possibly subsampled; this file
// brings them to 8-bit RGB(A), upsampling and converting sYCC and CMYK on the way. A JP2 colour
// box carrying an ICC profile (method 2) converts RGB and grey pictures to sRGB.
#include "imageio/colour_profile.h"
#include "imageio/format_decoders.h"
#include "imageio/jpeg2000_structure.h"
#include "imageio/memory_budget.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include <openjpeg.h>

namespace {

constexpr unsigned char kJp2Signature[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
constexpr unsigned char kJ2kSignature[4] = {0xFF, 0x4F, 0xFF, 0x51};  // SOC then SIZ

struct MemoryStream {
    const unsigned char* data;
    OPJ_UINT64 size;
    OPJ_UINT64 offset;
};

OPJ_SIZE_T ReadStream(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* m = static_cast<MemoryStream*>(user);
    const OPJ_UINT64 left = m->size - m->offset;
    if (left == 0)
        return OPJ_SIZE_T(-1);  // OpenJPEG's end-of-stream
    const OPJ_SIZE_T n = OPJ_SIZE_T(std::min<OPJ_UINT64>(count, left));
    std::memcpy(buffer, m->data + m->offset, n);
    m->offset += n;
    return n;
}

OPJ_OFF_T SkipStream(OPJ_OFF_T count, void* user)
{
    auto* m = static_cast<MemoryStream*>(user);
    if (count < 0 || OPJ_UINT64(count) > m->size - m->offset)
        return -1;
    m->offset += OPJ_UINT64(count);
    return count;
}

OPJ_BOOL SeekStream(OPJ_OFF_T position, void* user)
{
    auto* m = static_cast<MemoryStream*>(user);
    if (position < 0 || OPJ_UINT64(position) > m->size)
        return OPJ_FALSE;
    m->offset = OPJ_UINT64(position);
    return OPJ_TRUE;
}

// The first error OpenJPEG reports; it prints nothing of its own once a handler is set.
void OnOpenJpegError(const char* message, void* user)
{
    auto* text = static_cast<QString*>(user);
    if (text->isEmpty())
        *text = QString::fromLocal8Bit(message).trimmed();
}
void IgnoreOpenJpegMessage(const char*, void*) {}

struct StreamDeleter {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct CodecDeleter {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct ImageDeleter {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

// A codec with its stream and the image header read from it.
// Members are destroyed in reverse order: the error text and the memory the codec and stream point
// at come first, so they outlive them.
struct Jpeg2000Header {
    QString libraryError;  // filled by OnOpenJpegError, also while the codec is destroyed
    MemoryStream memory{};
    std::unique_ptr<opj_stream_t, StreamDeleter> stream;
    std::unique_ptr<opj_codec_t, CodecDeleter> codec;
    std::unique_ptr<opj_image_t, ImageDeleter> image;
    std::optional<Failure> error;
    qint64 width = 0;
    qint64 height = 0;
};

Failure LibraryFailure(const Jpeg2000Header& h, const char* step)
{
    return UnreadableFileError(ImageFormat::Jpeg2000,
        h.libraryError.isEmpty() ? QString::fromLatin1(step) : h.libraryError);
}

// Reads the main header and checks the size limit. `header` is filled in place because OpenJPEG
// keeps pointers to its memory stream and error text.
void ReadJpeg2000Header(ImageBytes data, Jpeg2000Header& h)
{
    // Our own reading of the headers first: OpenJPEG allocates for whatever they claim, and it
    // has no allocation limit of its own, so a file is decoded only when that reading shows it
    // within the memory budget.
    const std::optional<Jpeg2000Structure> structure = ReadJpeg2000Structure(data);
    if (structure) {
        h.error = Jpeg2000StructureError(*structure);
        if (h.error.has_value())
            return;
    }
    const bool jp2 = data.size() >= sizeof kJp2Signature && std::memcmp(data.data(), kJp2Signature, sizeof kJp2Signature) == 0;
    h.memory = {BytePointer(data), data.size(), 0};
    h.stream.reset(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    h.codec.reset(opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (!h.stream || !h.codec) {
        h.error = UnreadableFileError(ImageFormat::Jpeg2000, QStringLiteral("out of memory"));
        return;
    }
    opj_stream_set_user_data(h.stream.get(), &h.memory, nullptr);
    opj_stream_set_user_data_length(h.stream.get(), h.memory.size);
    opj_stream_set_read_function(h.stream.get(), ReadStream);
    opj_stream_set_skip_function(h.stream.get(), SkipStream);
    opj_stream_set_seek_function(h.stream.get(), SeekStream);
    opj_set_error_handler(h.codec.get(), OnOpenJpegError, &h.libraryError);
    opj_set_warning_handler(h.codec.get(), IgnoreOpenJpegMessage, nullptr);
    opj_set_info_handler(h.codec.get(), IgnoreOpenJpegMessage, nullptr);

    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(h.codec.get(), &parameters)) {
        h.error = LibraryFailure(h, "decoder set-up failed");
        return;
    }
    // Strict mode fails on a truncated codestream instead of returning a half-decoded picture.
    opj_decoder_set_strict_mode(h.codec.get(), OPJ_TRUE);

    opj_image_t* image = nullptr;
    const OPJ_BOOL read = opj_read_header(h.stream.get(), h.codec.get(), &image);
    h.image.reset(image);
    if (!read || !image) {
        h.error = LibraryFailure(h, "bad header");
        return;
    }
    // Headers OpenJPEG follows but we could not: their memory is unknown, so they are not decoded.
    if (!structure) {
        h.error = UnreadableFileError(ImageFormat::Jpeg2000, QStringLiteral("its boxes or main header are damaged"));
        return;
    }
    if (image->numcomps == 0 || image->x1 <= image->x0 || image->y1 <= image->y0) {
        h.error = UnreadableFileError(ImageFormat::Jpeg2000, QStringLiteral("the picture has no pixels"));
        return;
    }
    h.width = qint64(image->x1) - image->x0;
    h.height = qint64(image->y1) - image->y0;
    h.error = PictureSizeError(h.width, h.height);
    if (h.error.has_value())
        return;
    for (OPJ_UINT32 c = 0; c < image->numcomps; ++c) {
        const opj_image_comp_t& comp = image->comps[c];
        if (comp.dx == 0 || comp.dy == 0 || comp.prec == 0 || comp.prec > 31) {
            h.error = UnreadableFileError(ImageFormat::Jpeg2000, QStringLiteral("bad component %1").arg(c));
            return;
        }
    }
}

// One component's samples as 8-bit values at each output pixel: the sample whose area covers the
// pixel (upsampling subsampled components), shifted to unsigned and scaled from its precision.
class ComponentSampler {
public:
    ComponentSampler(const opj_image_t& image, const opj_image_comp_t& comp, int width, int height)
        : data_(comp.data)
        , stride_(comp.w)
        , offset_(comp.sgnd ? qint64(1) << (comp.prec - 1) : 0)
        , maxValue_((qint64(1) << comp.prec) - 1)
        , columns_(size_t(width))
        , rows_(size_t(height))
    {
        // Pixel x of the picture lies at x0 + x on the reference grid; its sample is
        // floor((x0 + x) / dx) counted from the component's first sample ceil(x0 / dx).
        const auto index = [](qint64 grid, qint64 step, qint64 first, qint64 count) {
            return int(std::clamp<qint64>(grid / step - first, 0, count - 1));
        };
        for (int x = 0; x < width; ++x)
            columns_[size_t(x)] = index(qint64(image.x0) + x, comp.dx, comp.x0, comp.w);
        for (int y = 0; y < height; ++y)
            rows_[size_t(y)] = index(qint64(image.y0) + y, comp.dy, comp.y0, comp.h);
    }

    // The 8-bit values of row y, one per output pixel.
    void fillRow(int y, unsigned char* out) const
    {
        const OPJ_INT32* row = data_ + qint64(rows_[size_t(y)]) * stride_;
        const size_t width = columns_.size();
        for (size_t x = 0; x < width; ++x) {
            const qint64 v = std::clamp<qint64>(qint64(row[columns_[x]]) + offset_, 0, maxValue_);
            out[x] = (unsigned char)(maxValue_ == 255 ? v : (v * 255 + maxValue_ / 2) / maxValue_);
        }
    }

private:
    // The plane itself, which may come to belong to the picture (see PictureOverPlane).
    const OPJ_INT32* data_;
    qint64 stride_;
    qint64 offset_;
    qint64 maxValue_;
    std::vector<int> columns_;
    std::vector<int> rows_;
};

enum class Layout { Grey, GreyAlpha, Rgb, Rgba, Ycc, YccAlpha, Cmyk };

Layout LayoutOf(const opj_image_t& image)
{
    const OPJ_UINT32 n = image.numcomps;
    if (n <= 2)
        return n == 1 ? Layout::Grey : Layout::GreyAlpha;
    if (image.color_space == OPJ_CLRSPC_SYCC)
        return n == 3 ? Layout::Ycc : Layout::YccAlpha;
    if (image.color_space == OPJ_CLRSPC_CMYK && n >= 4)
        return Layout::Cmyk;
    return n == 3 ? Layout::Rgb : Layout::Rgba;
}

// Full-range BT.601, as sYCC defines it, in 16-bit fixed point.
QRgb YccToRgb(int y, int cb, int cr, int alpha)
{
    cb -= 128;
    cr -= 128;
    const int r = y + ((91881 * cr + 32768) >> 16);
    const int g = y - ((22554 * cb + 46802 * cr - 32768) >> 16);
    const int b = y + ((116130 * cb + 32768) >> 16);
    return qRgba(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255), alpha);
}

void FreePlane(void* plane)
{
    opj_image_data_free(plane);
}

// The picture, written over the first component's plane when that plane has a 32-bit sample for
// every pixel: each pixel is then made from the samples at its own place, read before it is
// written, and the picture costs no memory of its own (the memory budget counts on this). The
// plane then belongs to the picture. Otherwise a picture of its own.
QImage PictureOverPlane(opj_image_comp_t& first, int width, int height, bool hasAlpha, bool allFullSize)
{
    if (!allFullSize)
        return AllocatePicture(width, height, hasAlpha);
    static_assert(sizeof(OPJ_INT32) == sizeof(QRgb));
    QImage picture(reinterpret_cast<uchar*>(first.data), width, height, qsizetype(width) * 4,
                   hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, FreePlane, first.data);
    if (!picture.isNull())
        first.data = nullptr;  // freed with the picture, not by opj_image_destroy
    return picture;
}

// OpenJPEG hands the profile of a method-2 colour box over with the image. (For a CIELab colour
// box it puts its own parameters in the same place with a length of 0.)
std::shared_ptr<const ColourConversion> ConversionOf(const opj_image_t& image, Layout layout)
{
    if (!image.icc_profile_buf || image.icc_profile_len == 0)
        return nullptr;
    const auto profile = std::as_bytes(std::span(image.icc_profile_buf, image.icc_profile_len));
    switch (layout) {
    case Layout::Grey:
    case Layout::GreyAlpha: return ConversionForProfile(profile, PixelModel::Grey);
    case Layout::Rgb:
    case Layout::Rgba: return ConversionForProfile(profile, PixelModel::Rgb);
    case Layout::Ycc:
    case Layout::YccAlpha:
    case Layout::Cmyk: break;
    }
    return nullptr;
}

}  // namespace

bool LooksLikeJpeg2000(ImageBytes data)
{
    return (data.size() >= sizeof kJp2Signature && std::memcmp(data.data(), kJp2Signature, sizeof kJp2Signature) == 0)
        || (data.size() >= sizeof kJ2kSignature && std::memcmp(data.data(), kJ2kSignature, sizeof kJ2kSignature) == 0);
}

ImageSizeResult ReadJpeg2000Size(ImageBytes data)
{
    Jpeg2000Header h;
    ReadJpeg2000Header(data, h);
    if (h.error.has_value())
        return SizeFailure(ImageFormat::Jpeg2000, *h.error);
    return SizeResult(ImageFormat::Jpeg2000, h.width, h.height);
}

DecodedImage DecodeJpeg2000(ImageBytes data, const DecodeOptions&)
{
    Jpeg2000Header h;
    ReadJpeg2000Header(data, h);
    if (h.error.has_value())
        return DecodeFailure(ImageFormat::Jpeg2000, *h.error);
    if (!opj_decode(h.codec.get(), h.stream.get(), h.image.get()) || !opj_end_decompress(h.codec.get(), h.stream.get()))
        return DecodeFailure(ImageFormat::Jpeg2000, LibraryFailure(h, "decoding failed"));

    const opj_image_t& image = *h.image;
    const Layout layout = LayoutOf(image);
    const int componentCount = layout == Layout::Grey ? 1
        : layout == Layout::GreyAlpha                 ? 2
        : layout == Layout::Rgb || layout == Layout::Ycc ? 3
                                                          : 4;
    const int width = int(h.width);
    const int height = int(h.height);
    std::vector<ComponentSampler> samplers;
    samplers.reserve(size_t(componentCount));
    bool allFullSize = true;
    for (int c = 0; c < componentCount; ++c) {
        const opj_image_comp_t& comp = image.comps[c];
        if (!comp.data || comp.w == 0 || comp.h == 0)
            return DecodeFailure(ImageFormat::Jpeg2000, UnreadableFileError(ImageFormat::Jpeg2000, QStringLiteral("component %1 is empty").arg(c)));
        samplers.emplace_back(image, comp, width, height);
        allFullSize = allFullSize && comp.w == OPJ_UINT32(width) && comp.h == OPJ_UINT32(height) && comp.dx == 1 && comp.dy == 1;
    }

    const bool hasAlpha = layout == Layout::GreyAlpha || layout == Layout::Rgba || layout == Layout::YccAlpha;
    QImage out = PictureOverPlane(h.image->comps[0], width, height, hasAlpha, allFullSize);
    if (out.isNull())
        return DecodeFailure(ImageFormat::Jpeg2000, OutOfMemoryError(width, height));
    // Row by row: each component's 8-bit values first, then the pixels. (Sampling each pixel
    // through one call per channel took seconds for a blank 16384 x 16384 picture.)
    std::vector<unsigned char> values(size_t(componentCount) * size_t(width));
    unsigned char* v[4] = {};
    for (int c = 0; c < componentCount; ++c)
        v[c] = values.data() + size_t(c) * size_t(width);
    const std::shared_ptr<const ColourConversion> conversion = ConversionOf(image, layout);
    for (int y = 0; y < height; ++y) {
        for (int c = 0; c < componentCount; ++c)
            samplers[size_t(c)].fillRow(y, v[c]);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        switch (layout) {
        case Layout::Grey:
            for (int x = 0; x < width; ++x)
                line[x] = qRgb(v[0][x], v[0][x], v[0][x]);
            break;
        case Layout::GreyAlpha:
            for (int x = 0; x < width; ++x)
                line[x] = qRgba(v[0][x], v[0][x], v[0][x], v[1][x]);
            break;
        case Layout::Rgb:
            for (int x = 0; x < width; ++x)
                line[x] = qRgb(v[0][x], v[1][x], v[2][x]);
            break;
        case Layout::Rgba:
            for (int x = 0; x < width; ++x)
                line[x] = qRgba(v[0][x], v[1][x], v[2][x], v[3][x]);
            break;
        case Layout::Ycc:
            for (int x = 0; x < width; ++x)
                line[x] = YccToRgb(v[0][x], v[1][x], v[2][x], 255);
            break;
        case Layout::YccAlpha:
            for (int x = 0; x < width; ++x)
                line[x] = YccToRgb(v[0][x], v[1][x], v[2][x], v[3][x]);
            break;
        case Layout::Cmyk:
            for (int x = 0; x < width; ++x) {
                const int k = 255 - v[3][x];
                line[x] = qRgb((255 - v[0][x]) * k / 255, (255 - v[1][x]) * k / 255, (255 - v[2][x]) * k / 255);
            }
            break;
        }
        if (conversion)
            conversion->ConvertRow(out.scanLine(y), width);
    }
    return DecodedPicture{out, ImageFormat::Jpeg2000};
}
