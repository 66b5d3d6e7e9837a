// HEIF (HEVC pictures, as phones save them) and AVIF (AV1 pictures) through libheif: the primary
// image with its transformations (irot, imir, clap) applied by libheif, a grid of tiles decoded
// whole, 10- and 12-bit samples scaled to 8, alpha kept, the ICC profile or nclx colours
// converted into sRGB. A thumbnail comes from an embedded thumbnail image when one is large enough.
// The HEVC and AV1 pixels come from our own decoders, registered with libheif (heif_codecs.h), as
// RGB planes that become the picture in one pass.
#include "imageio/avif_sequence_decoder.h"
#include "imageio/colour_profile.h"
#include "imageio/format_decoders.h"
#include "imageio/hdr_to_sdr.h"
#include "imageio/heif_codecs.h"
#include "imageio/heif_item_size.h"
#include "imageio/memory_budget.h"
#include "imageio/nclx_profile.h"
#include "imageio/row_bands.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(const heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
struct NclxFree {
    void operator()(heif_color_profile_nclx* nclx) const { heif_nclx_color_profile_free(nclx); }
};
using ContextPtr = std::unique_ptr<heif_context, ContextFree>;
using HandlePtr = std::unique_ptr<const heif_image_handle, HandleRelease>;

bool BrandIs(const unsigned char* brand, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (std::memcmp(brand, name, 4) == 0)
            return true;
    }
    return false;
}

// The brands of the ftyp box that must open the file: the major brand, then the compatible ones.
std::vector<const unsigned char*> Brands(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    if (data.size() < 16 || std::memcmp(p + 4, "ftyp", 4) != 0)
        return {};
    const quint32 boxSize = Big32(p);
    if (boxSize < 16 || boxSize > 4096)
        return {};
    const size_t end = std::min<size_t>(boxSize, data.size());
    std::vector<const unsigned char*> brands{p + 8};
    for (size_t at = 16; at + 4 <= end; at += 4)
        brands.push_back(p + at);
    return brands;
}

constexpr std::initializer_list<const char*> kHevcBrands = {"heic", "heix", "heim", "heis", "hevc", "hevx"};
constexpr std::initializer_list<const char*> kAv1Brands = {"avif", "avis"};
constexpr std::initializer_list<const char*> kImageBrands = {"mif1", "msf1"};

// AVIF when the file names an AV1 brand and its major brand is not a HEVC one.
ImageFormat ContainerFormat(ImageBytes data)
{
    const std::vector<const unsigned char*> brands = Brands(data);
    if (brands.empty())
        return ImageFormat::Unknown;
    bool av1 = false, hevc = false, image = false;
    for (const unsigned char* brand : brands) {
        av1 = av1 || BrandIs(brand, kAv1Brands);
        hevc = hevc || BrandIs(brand, kHevcBrands);
        image = image || BrandIs(brand, kImageBrands);
    }
    if (av1 && !BrandIs(brands.front(), kHevcBrands))
        return ImageFormat::Avif;
    if (hevc || image)
        return ImageFormat::Heif;
    return ImageFormat::Unknown;
}

// Whether a top-level box goes on past the end of the data: the file was cut short, whatever
// libheif then finds missing ("No 'meta' box", an item's data out of the file's bounds).
bool BoxCutShort(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    const quint64 size = data.size();
    quint64 at = 0;
    while (at < size) {
        if (size - at < 8)
            return true;
        quint64 length = Big32(p + at);
        if (length == 1) {
            if (size - at < 16)
                return true;
            length = quint64(Big32(p + at + 8)) << 32 | Big32(p + at + 12);
        } else if (length == 0) {
            return false;
        }
        if (length < 8)
            return false;
        if (length > size - at)
            return true;
        at += length;
    }
    return false;
}

Failure ErrorText(ImageFormat format, const heif_error& error, ImageBytes data = {})
{
    if (error.subcode == heif_suberror_End_of_data || (!data.empty() && BoxCutShort(data)))
        return TruncatedFileError(format);
    return UnreadableFileError(format, QString::fromUtf8(error.message ? error.message : "unknown error"));
}

// The length of the top-level box whose header is at `at` (its 64-bit length when the 32-bit one
// is 1; 0 for a box that runs to the end of the file), or nothing when that header is cut short.
std::optional<quint64> BoxLength(const unsigned char* p, quint64 at, quint64 size)
{
    const quint64 length = Big32(p + at);
    if (length != 1)
        return length;
    if (size - at < 16)
        return std::nullopt;
    return quint64(Big32(p + at + 8)) << 32 | Big32(p + at + 12);
}

// The length the file has by its top-level boxes: when the bytes at hand end inside a box (the
// pixels' mdat, as writers lay files out, when only the first bytes were read), the end that box's
// header declares. libheif checks the pixels' extents against the file's length as it reads the
// header boxes, but never reads the pixels for the size.
qint64 DeclaredLength(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    const quint64 size = data.size();
    quint64 at = 0;
    while (size - at >= 8) {
        const std::optional<quint64> read = BoxLength(p, at, size);
        // 0: to the end of the file, whatever its length
        if (!read || *read == 0)
            break;
        const quint64 length = *read;
        if (length < 8)
            break;
        // Only the pixels may lie past the bytes at hand: any other box cut short is a damaged
        // header, which libheif is given as it is.
        if (length > size - at)
            return std::memcmp(p + at + 4, "mdat", 4) == 0 && length <= quint64(1) << 40 ? qint64(at + length) : qint64(size);
        at += length;
    }
    return qint64(size);
}

// The length of the file up to a second top-level meta box, if it has one. A file has one meta
// box; libheif takes the last of several, libavif the first. The first is the one the size read
// from a prefix of the file can see, so the whole file is read as if it ended before the second.
qint64 FirstMetaLength(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    const quint64 size = data.size();
    quint64 at = 0;
    bool seenMeta = false;
    while (size - at >= 8) {
        const std::optional<quint64> read = BoxLength(p, at, size);
        if (!read)
            break;
        const quint64 length = *read;
        if (std::memcmp(p + at + 4, "meta", 4) == 0) {
            if (seenMeta)
                return qint64(at);
            seenMeta = true;
        }
        if (length < 8 || length > size - at)
            break;
        at += length;
    }
    return qint64(size);
}

// The bytes at hand, as a file of the declared length, zeros past them.
struct PrefixFile {
    ImageBytes data;
    qint64 length = 0;
    qint64 position = 0;
};

const heif_reader kPrefixReader = {
    1,
    [](void* file) -> int64_t { return static_cast<PrefixFile*>(file)->position; },
    [](void* out, size_t size, void* file) -> int {
        // libheif asserts that a read it has checked the length for succeeds: past the bytes at
        // hand it gets zeros, which the size does not depend on.
        auto* f = static_cast<PrefixFile*>(file);
        if (f->position < 0 || f->position > f->length || qint64(size) > f->length - f->position)
            return 1;
        const qint64 have = std::clamp<qint64>(qint64(f->data.size()) - f->position, 0, qint64(size));
        if (have > 0)
            std::memcpy(out, f->data.data() + f->position, size_t(have));
        if (size > size_t(have))
            std::memset(static_cast<char*>(out) + have, 0, size - size_t(have));
        f->position += qint64(size);
        return 0;
    },
    [](int64_t position, void* file) -> int {
        auto* f = static_cast<PrefixFile*>(file);
        if (position < 0 || position > f->length)
            return 1;
        f->position = position;
        return 0;
    },
    [](int64_t target, void* file) -> heif_reader_grow_status {
        return target <= static_cast<PrefixFile*>(file)->length ? heif_reader_grow_status_size_reached
                                                                 : heif_reader_grow_status_size_beyond_eof;
    },
};

// The file's context and primary image, or the reason there is none.
struct OpenedHeif {
    ContextPtr context;
    HandlePtr primary;
    std::optional<Failure> error;
};

// With `prefix`, the header is read through it (see PrefixFile) rather than from `data` alone.
OpenedHeif OpenHeif(ImageBytes data, ImageFormat format, PrefixFile* prefix = nullptr)
{
    RegisterHeifDecoders();
    OpenedHeif opened;
    opened.context.reset(heif_context_alloc());
    if (!opened.context) {
        opened.error = UnreadableFileError(format, QStringLiteral("out of memory"));
        return opened;
    }
    heif_context_set_maximum_image_size_limit(opened.context.get(), kMaxPictureSide);
    // Tiles are decoded on this thread: pictures are already decoded several at once, the codec
    // of a large picture has threads of its own, and its decode hint lives on this thread
    // (heif_codecs.h).
    heif_context_set_max_decoding_threads(opened.context.get(), 0);
    heif_error error = prefix ? heif_context_read_from_reader(opened.context.get(), &kPrefixReader, prefix, nullptr)
                              : heif_context_read_from_memory_without_copy(opened.context.get(), data.data(), data.size(), nullptr);
    if (error.code != heif_error_Ok) {
        opened.error = ErrorText(format, error, prefix ? ImageBytes() : data);
        return opened;
    }
    heif_image_handle* handle = nullptr;
    error = heif_context_get_primary_image_handle(opened.context.get(), &handle);
    opened.primary.reset(handle);
    if (error.code != heif_error_Ok || !handle)
        opened.error = ErrorText(format, error, prefix ? ImageBytes() : data);
    return opened;
}

using NclxPtr = std::unique_ptr<heif_color_profile_nclx, NclxFree>;

// The nclx box of the image, or null. libheif hands back the profile it allocated even with an
// error (code points it has no name for): it is ours to free either way, and then unused.
NclxPtr ContainerNclx(const heif_image_handle* handle)
{
    heif_color_profile_nclx* raw = nullptr;
    const heif_error error = heif_image_handle_get_nclx_color_profile(handle, &raw);
    NclxPtr nclx(raw);
    return error.code == heif_error_Ok ? std::move(nclx) : nullptr;
}

// The conversion into sRGB the image's colour description asks for, or null.
std::shared_ptr<const ColourConversion> ConversionOf(const heif_image_handle* handle)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        std::vector<std::byte> profile(heif_image_handle_get_raw_color_profile_size(handle));
        if (profile.empty() || heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
            return nullptr;
        return ConversionForProfile(profile, PixelModel::Rgb);
    }
    const NclxPtr nclx = ContainerNclx(handle);
    if (!nclx)
        return nullptr;
    const NclxColours colours{nclx->color_primary_red_x, nclx->color_primary_red_y,
                              nclx->color_primary_green_x, nclx->color_primary_green_y,
                              nclx->color_primary_blue_x, nclx->color_primary_blue_y,
                              nclx->color_primary_white_x, nclx->color_primary_white_y,
                              int(nclx->color_primaries), int(nclx->transfer_characteristics)};
    const std::vector<std::byte> profile = ProfileForNclx(colours);
    return profile.empty() ? nullptr : ConversionForProfile(profile, PixelModel::Rgb);
}

// libheif keeps the picture's YCbCr planes (two bytes a sample above 8 bits, up to three samples a
// pixel) and a converted copy of them alongside the RGBA picture it hands back. A grid or overlay
// is allocated at the size its own description declares, which may be larger than its ispe.
double WorkingBytes(const heif_image_handle* handle, double pixels)
{
    const int bits = heif_image_handle_get_luma_bits_per_pixel(handle);
    const double planes = 3.0 * (bits > 8 ? 2 : 1) + (heif_image_handle_has_alpha_channel(handle) ? 2 : 0);
    return pixels * (4 + 2 * planes);
}

// The size the image is shown at: libheif's size after its transformations, except that a crop
// box larger than the coded picture (which libheif 1.15 reports as the size, then clamps when it
// crops) is the picture's size, as libheif then decodes it.
QSize ShownSize(const heif_image_handle* handle)
{
    const int width = heif_image_handle_get_width(handle), height = heif_image_handle_get_height(handle);
    const int codedWidth = heif_image_handle_get_ispe_width(handle), codedHeight = heif_image_handle_get_ispe_height(handle);
    if (codedWidth <= 0 || codedHeight <= 0 || (width <= codedWidth && height <= codedHeight)
        || (width <= codedHeight && height <= codedWidth))
        return QSize(width, height);
    return QSize(std::min(width, codedWidth), std::min(height, codedHeight));
}

// The mapping of an HDR picture (PQ or HLG, by the container's colours, else the stream's) to SDR,
// or null. Only RGB planes of 8 to 16 bits are mapped.
std::unique_ptr<const HdrToSdr> HdrMappingOf(const heif_image_handle* handle, const HeifDecodeHint& hint,
                                             const heif_image* image)
{
    if (heif_image_get_colorspace(image) != heif_colorspace_RGB || hint.mappedToSdr)
        return nullptr;
    NclxColours colours{};
    int transferCode = hint.streamTransfer;
    int primariesCode = hint.streamPrimaries;
    bool known = false;
    if (const NclxPtr nclx = ContainerNclx(handle)) {
        colours = {nclx->color_primary_red_x, nclx->color_primary_red_y, nclx->color_primary_green_x,
                   nclx->color_primary_green_y, nclx->color_primary_blue_x, nclx->color_primary_blue_y,
                   nclx->color_primary_white_x, nclx->color_primary_white_y, int(nclx->color_primaries),
                   int(nclx->transfer_characteristics)};
        transferCode = int(nclx->transfer_characteristics);
        primariesCode = int(nclx->color_primaries);
        known = colours.redY > 0 && colours.greenY > 0 && colours.blueY > 0 && colours.whiteY > 0;
    }
    // Primaries without xy (unspecified) as BT.709's, as in our decoders' own mapping.
    if (!known && !NclxPrimaries(primariesCode, colours))
        NclxPrimaries(1, colours);
    HdrTransfer transfer;
    if (!HdrTransferOf(transferCode, transfer))
        return nullptr;
    const int bits = heif_image_get_bits_per_pixel_range(image, heif_channel_R);
    if (bits < 8 || bits > 16)
        return nullptr;
    return std::make_unique<const HdrToSdr>(transfer, colours, bits);
}

// What our HEVC and AV1 decoders should know before the pixels: the container's colours and the size.
HeifDecodeHint HintFor(const heif_image_handle* handle, int width, int height, int operatingPoint)
{
    HeifDecodeHint hint;
    // The coded frame is the picture before its crop, and may be larger than declared: a
    // multi-layer file's full layers, a non-compliant one (decoded, then read at the declared size).
    const qint64 coded = std::max(qint64(width) * height, qint64(heif_image_handle_get_ispe_width(handle))
                                                              * std::max(0, heif_image_handle_get_ispe_height(handle)));
    hint.maxFramePixels = std::min(kMaxPicturePixels, coded * kCodedFrameSlack * kCodedFrameSlack + kSmallFramePixels);
    hint.picturePixels = qint64(width) * height;
    hint.operatingPoint = operatingPoint;
    if (const NclxPtr nclx = ContainerNclx(handle)) {
        hint.containerColours = true;
        hint.matrix = int(nclx->matrix_coefficients);
        hint.fullRange = nclx->full_range_flag != 0;
        hint.containerTransfer = int(nclx->transfer_characteristics);
        hint.containerPrimaries = {nclx->color_primary_red_x, nclx->color_primary_red_y, nclx->color_primary_green_x,
                                   nclx->color_primary_green_y, nclx->color_primary_blue_x, nclx->color_primary_blue_y,
                                   nclx->color_primary_white_x, nclx->color_primary_white_y, int(nclx->color_primaries),
                                   int(nclx->transfer_characteristics)};
    }
    return hint;
}

// One plane of libheif's picture as it reads: 8-bit samples or, above 8 bits, 16-bit words taken
// down to 8 bits as libheif's own conversion does (the top 8 bits).
struct SamplePlane {
    const uint8_t* data = nullptr;
    int stride = 0;
    int shift = -1;  // -1: 8-bit samples
    std::vector<uint8_t> expanded;  // when set, the 8-bit value of each sample (limited range)

    bool Open(const heif_image* image, heif_channel channel, int width, int height)
    {
        data = heif_image_get_plane_readonly(image, channel, &stride);
        const int storage = heif_image_get_bits_per_pixel(image, channel);
        const int bits = heif_image_get_bits_per_pixel_range(image, channel);
        // A coded frame larger than the picture (a non-compliant file, a crop libheif left undone)
        // is read at the picture's size, from its top-left corner, as the reference decoders do.
        if (!data || heif_image_get_width(image, channel) < width || heif_image_get_height(image, channel) < height
            || bits < 1 || bits > 16 || (storage != 8 && storage != 16))
            return false;
        shift = storage == 8 ? -1 : std::max(0, bits - 8);
        return stride >= width * (storage / 8);
    }
    const uint8_t* Row(int y) const { return data + qsizetype(y) * stride; }
    // Grey samples in limited range (16-235 at 8 bits) expanded to full range.
    void ExpandLimitedRange(int bits)
    {
        const int depth = shift < 0 ? 8 : bits;
        const double scale = double(1 << (depth - 8));
        expanded.resize(size_t(1) << (shift < 0 ? 8 : 16));
        for (size_t v = 0; v < expanded.size(); ++v)
            expanded[v] = uint8_t(std::clamp<long>(std::lround((double(v) - 16 * scale) * 255 / (219 * scale)), 0, 255));
    }
    // The sample as stored, at its own depth.
    unsigned Raw(const uint8_t* row, int x) const
    {
        return shift < 0 ? row[x] : reinterpret_cast<const uint16_t*>(row)[x];
    }
    int At(const uint8_t* row, int x) const
    {
        if (!expanded.empty())
            return expanded[shift < 0 ? row[x] : reinterpret_cast<const uint16_t*>(row)[x]];
        if (shift < 0)
            return row[x];
        return std::min(255, reinterpret_cast<const uint16_t*>(row)[x] >> shift);
    }
};

// Whether libheif left the picture as PictureFromPlanes reads it: R, G and B planes, or a grey Y.
bool PlanesReadable(const heif_image* image)
{
    const heif_colorspace space = heif_image_get_colorspace(image);
    const heif_chroma chroma = heif_image_get_chroma_format(image);
    return (space == heif_colorspace_RGB && chroma == heif_chroma_444)
        || (space == heif_colorspace_monochrome && chroma == heif_chroma_monochrome);
}

// The picture from libheif's planes as it leaves them when no output layout is asked for (R, G,
// B or a grey Y, alpha beside them), written straight into the picture's 32-bit words; or the
// reason there is none (a plane not of the picture's size, no memory left). With a `conversion`,
// each band's rows are converted by it as they are written, on the band's thread.
DecodedImage PictureFromPlanes(const heif_image* image, int width, int height, ImageFormat format,
                               const ColourConversion* conversion, bool limitedGrey, const HdrToSdr* hdr)
{
    const bool rgb = heif_image_get_colorspace(image) == heif_colorspace_RGB;
    SamplePlane planes[3];
    SamplePlane alpha;
    const bool hasAlpha = heif_image_has_channel(image, heif_channel_Alpha) != 0;
    const bool opened = rgb ? planes[0].Open(image, heif_channel_R, width, height) && planes[1].Open(image, heif_channel_G, width, height)
                                  && planes[2].Open(image, heif_channel_B, width, height)
                            : planes[0].Open(image, heif_channel_Y, width, height);
    if (!opened || (hasAlpha && !alpha.Open(image, heif_channel_Alpha, width, height)))
        return DecodeFailure(format, UnreadableFileError(format, QStringLiteral("inconsistent size")));
    if (!rgb && limitedGrey)
        planes[0].ExpandLimitedRange(heif_image_get_bits_per_pixel_range(image, heif_channel_Y));
    if (!rgb)
        planes[1] = planes[2] = planes[0];
    QImage picture = AllocatePicture(width, height, hasAlpha);
    if (picture.isNull())
        return DecodeFailure(format, OutOfMemoryError(width, height));
    const bool plain = planes[0].shift < 0 && planes[1].shift < 0 && planes[2].shift < 0 && !hasAlpha && !limitedGrey && !hdr;
    const qsizetype pictureStride = picture.bytesPerLine();
    uchar* const bits = picture.bits();
    ConvertInBands(height, DecodeThreadsFor(qint64(width) * height), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const uint8_t* r = planes[0].Row(y);
            const uint8_t* g = planes[1].Row(y);
            const uint8_t* b = planes[2].Row(y);
            auto* line = reinterpret_cast<QRgb*>(bits + y * pictureStride);
            if (plain) {
                for (int x = 0; x < width; ++x)
                    line[x] = qRgb(r[x], g[x], b[x]);
            } else if (hdr) {
                const uint8_t* a = hasAlpha ? alpha.Row(y) : nullptr;
                for (int x = 0; x < width; ++x)
                    line[x] = hdr->Map(planes[0].Raw(r, x), planes[1].Raw(g, x), planes[2].Raw(b, x), a ? alpha.At(a, x) : 255);
            } else {
                const uint8_t* a = hasAlpha ? alpha.Row(y) : nullptr;
                for (int x = 0; x < width; ++x)
                    line[x] = qRgba(planes[0].At(r, x), planes[1].At(g, x), planes[2].At(b, x), a ? alpha.At(a, x) : 255);
            }
            if (conversion && !hdr)
                conversion->ConvertRow(reinterpret_cast<uchar*>(line), width);
        }
    });
    return DecodedPicture{picture, format};
}

// The picture as libheif converts it into RGBA itself, for a layout PictureFromPlanes does not
// read: R, G, B, A bytes become the 32-bit words in place, and the picture keeps libheif's buffer.
// With a `conversion`, each row is converted by it once written.
DecodedImage DecodeInterleaved(const heif_image_handle* handle, ImageFormat format, const heif_decoding_options* options,
                               int width, int height, const ColourConversion* conversion)
{
    heif_image* raw = nullptr;
    const heif_error error = heif_decode_image(handle, &raw, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options);
    std::unique_ptr<heif_image, ImageRelease> decoded(raw);
    if (error.code != heif_error_Ok || !decoded)
        return DecodeFailure(format, ErrorText(format, error));
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(decoded.get(), heif_channel_interleaved, &stride);
    if (!pixels || heif_image_get_width(decoded.get(), heif_channel_interleaved) < width
        || heif_image_get_height(decoded.get(), heif_channel_interleaved) < height || stride < width * 4)
        return DecodeFailure(format, UnreadableFileError(format, QStringLiteral("inconsistent size")));
    const bool hasAlpha = heif_image_handle_has_alpha_channel(handle) != 0;
    for (int y = 0; y < height; ++y) {
        uint8_t* p = pixels + qsizetype(y) * stride;
        auto* line = reinterpret_cast<QRgb*>(p);
        for (int x = 0; x < width; ++x, p += 4)
            line[x] = qRgba(p[0], p[1], p[2], hasAlpha ? p[3] : 255);
        if (conversion)
            conversion->ConvertRow(reinterpret_cast<uchar*>(line), width);
    }
    const auto release = [](void* image) { heif_image_release(static_cast<heif_image*>(image)); };
    QImage image(pixels, width, height, stride, hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, release,
                 decoded.get());
    if (image.isNull())
        return DecodeFailure(format, OutOfMemoryError(width, height));
    decoded.release();  // now the picture's
    return DecodedPicture{image, format};
}

// One image of the file, through its handle. `declared` is the largest size a grid or overlay item
// of the file declares for itself (LargestDerivedItemSize).
DecodedImage DecodeHandle(const std::optional<DeclaredItemSize>& declared, const heif_image_handle* handle,
                          ImageFormat format, int operatingPoint)
{
    const QSize shown = ShownSize(handle);
    const int width = shown.width();
    const int height = shown.height();
    const std::optional<Failure> sizeError = PictureSizeError(width, height);
    if (sizeError.has_value())
        return DecodeFailure(format, *sizeError);
    double pixels = double(width) * height;
    if (declared) {
        const std::optional<Failure> declaredError = PictureSizeError(qint64(std::min<quint64>(declared->width, kMaxPictureSide + 1)),
                                                       qint64(std::min<quint64>(declared->height, kMaxPictureSide + 1)));
        if (declaredError.has_value())
            return DecodeFailure(format, *declaredError);
        pixels = std::max(pixels, double(declared->width) * double(declared->height));
    }
    const double needed = WorkingBytes(handle, pixels);
    if (needed > double(DecodeBudgetBytes(width, height)))
        return DecodeFailure(format, OverBudgetError(format, needed, DecodeBudgetBytes(width, height)));

    const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    if (!options)
        return DecodeFailure(format, OutOfMemoryError(width, height));
    options->convert_hdr_to_8bit = 1;
    const HeifDecodeHint hint = HintFor(handle, width, height, operatingPoint);
    const ScopedHeifDecodeHint useHint(hint);
    // No output layout asked for: libheif leaves its RGB (or grey) planes, which become the
    // picture in one pass, instead of interleaving them into an RGBA copy first.
    heif_image* raw = nullptr;
    const heif_error error = heif_decode_image(handle, &raw, heif_colorspace_undefined, heif_chroma_undefined, options.get());
    std::unique_ptr<heif_image, ImageRelease> decoded(raw);
    if (error.code != heif_error_Ok || !decoded)
        return DecodeFailure(format, ErrorText(format, error));
    // An HDR picture our decoders mapped to SDR is sRGB already.
    const std::shared_ptr<const ColourConversion> conversion = hint.mappedToSdr ? nullptr : ConversionOf(handle);
    if (PlanesReadable(decoded.get())) {
        // A grey picture's samples in limited range: by the container's colours, else the stream's.
        const bool limitedGrey = hint.containerColours ? !hint.fullRange : hint.streamLimitedGrey == 1;
        const std::unique_ptr<const HdrToSdr> hdr = HdrMappingOf(handle, hint, decoded.get());
        return PictureFromPlanes(decoded.get(), width, height, format, conversion.get(), limitedGrey, hdr.get());
    }
    // Planes we do not read (YCbCr with a matrix our decoders leave to libheif, ...): decoded again,
    // into libheif's own RGBA.
    decoded.reset();
    return DecodeInterleaved(handle, format, options.get(), width, height, conversion.get());
}

// The smallest embedded thumbnail at least `atLeast` each way, shaped like the picture.
HandlePtr ThumbnailAtLeast(const heif_image_handle* primary, QSize atLeast)
{
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0 || !atLeast.isValid() || atLeast.isEmpty())
        return nullptr;
    std::vector<heif_item_id> ids(static_cast<size_t>(count));
    heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    const int width = heif_image_handle_get_width(primary);
    const int height = heif_image_handle_get_height(primary);
    HandlePtr best;
    for (const heif_item_id id : ids) {
        heif_image_handle* raw = nullptr;
        if (heif_image_handle_get_thumbnail(primary, id, &raw).code != heif_error_Ok || !raw)
            continue;
        HandlePtr thumbnail(raw);
        const int w = heif_image_handle_get_width(raw);
        const int h = heif_image_handle_get_height(raw);
        // Turned otherwise than the picture, or of another shape: not a thumbnail of what is shown.
        const bool sameShape = std::abs(double(w) / h - double(width) / height) < 0.02 * double(width) / height;
        if (!sameShape || w < atLeast.width() || h < atLeast.height() || w >= width)
            continue;
        if (!best || w < heif_image_handle_get_width(best.get()))
            best = std::move(thumbnail);
    }
    return best;
}

DecodedImage DecodeContainer(ImageBytes file, const DecodeOptions& options, ImageFormat format)
{
    const ImageBytes data = file.first(size_t(FirstMetaLength(file)));
    const OpenedHeif opened = OpenHeif(data, format);
    if (opened.error.has_value() && format == ImageFormat::Avif) {
        // What libheif cannot open may be libavif's (a sequence, a pyramid of layers), whole.
        if (BoxCutShort(data))
            return DecodeFailure(format, TruncatedFileError(format));
        DecodedImage viaLibavif = DecodeAvifWithLibavif(data);
        if (viaLibavif.ok() || viaLibavif.failure().kind == FailureKind::Truncated)
            return viaLibavif;
    }
    if (opened.error.has_value())
        return DecodeFailure(format, *opened.error);
    if (IdentityItemOfNoPicture(data))
        return DecodeFailure(format, UnreadableFileError(format, QStringLiteral("a derived image names no picture")));
    // No image libheif makes for this picture may be much wider or higher than the picture itself
    // (before and after its transformations), whatever a grid's or overlay's own description
    // declares: libheif refuses those before allocating them, beside the budget check of every
    // derived item DecodeHandle makes. The margin is the codecs' padding to whole coding blocks
    // (a 32 x 24 HEVC picture is coded as 64 x 64).
    const heif_image_handle* primary = opened.primary.get();
    const int side = std::max({heif_image_handle_get_ispe_width(primary), heif_image_handle_get_ispe_height(primary),
                               heif_image_handle_get_width(primary), heif_image_handle_get_height(primary)});
    heif_context_set_maximum_image_size_limit(opened.context.get(),
                                              int(std::clamp<qint64>(side * kCodedFrameSlack + 128, 0, kMaxPictureSide)));
    const std::optional<DeclaredItemSize> declared = LargestDerivedItemSize(data);
    if (const HandlePtr thumbnail = ThumbnailAtLeast(opened.primary.get(), options.atLeast)) {
        DecodedImage decoded = DecodeHandle(declared, thumbnail.get(), format, 0);
        if (decoded.ok())
            return decoded;
    }
    return DecodeHandle(declared, opened.primary.get(), format, Av1OperatingPoint(data));
}

ImageSizeResult ReadContainerSize(ImageBytes whole, ImageFormat format)
{
    const ImageBytes data = whole.first(size_t(FirstMetaLength(whole)));
    PrefixFile file{data, DeclaredLength(data), 0};
    const OpenedHeif opened = OpenHeif(data, format, &file);
    if (opened.error.has_value() && format == ImageFormat::Avif) {
        // What libheif cannot open may be libavif's (a sequence): its size, or that the bytes at
        // hand end before its header does.
        ImageSizeResult viaLibavif = ReadAvifSizeWithLibavif(data);
        if (viaLibavif.ok() || viaLibavif.failure().kind == FailureKind::Truncated)
            return viaLibavif;
    }
    if (opened.error.has_value())
        return SizeFailure(format, *opened.error);
    const QSize shown = ShownSize(opened.primary.get());
    return SizeResult(format, shown.width(), shown.height());
}

}  // namespace

bool LooksLikeHeif(ImageBytes data)
{
    return ContainerFormat(data) == ImageFormat::Heif;
}

bool LooksLikeAvif(ImageBytes data)
{
    return ContainerFormat(data) == ImageFormat::Avif;
}

ImageSizeResult ReadHeifSize(ImageBytes data)
{
    return ReadContainerSize(data, ImageFormat::Heif);
}

ImageSizeResult ReadAvifSize(ImageBytes data)
{
    return ReadContainerSize(data, ImageFormat::Avif);
}

DecodedImage DecodeHeif(ImageBytes data, const DecodeOptions& options)
{
    return DecodeContainer(data, options, ImageFormat::Heif);
}

DecodedImage DecodeAvif(ImageBytes data, const DecodeOptions& options)
{
    return DecodeContainer(data, options, ImageFormat::Avif);
}
