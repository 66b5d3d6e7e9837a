/*
 * Lists the pictures of an ICO file, picks one and decodes a kind of bitmap that lacks its mask.
 * ReadIcoImages takes each entry's size and depth from the directory, then prefers what the
 * embedded PNG or bitmap header says, and ChooseIcoImage compares those values. For a 32-bit
 * bitmap, IcoBitmapWithoutMask uses IcoBitmapBytes to tell whether the data is too short for
 * colour rows and mask together. Sizes are computed in 64 bits, with saturating sums where the
 * header's numbers could grow large.
 */
#include "imageio/checked_size.h"
#include "imageio/ico_directory.h"

#include "imageio/format_decoders.h"

#include <algorithm>

namespace {

// Bits per pixel of a PNG by its IHDR's bit depth and colour type.
int PngDepth(const unsigned char* ihdr)
{
    // Channels by colour type; 0 marks the types PNG does not define. Eight-bit RGBA (type 6)
    // gives 8 * 4 = 32, and a palette picture (type 3) just its index bits.
    const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
    const int colourType = ihdr[9];
    return colourType < 7 ? ihdr[8] * channels[colourType] : 0;
}

}  // namespace

// The directory and the range each entry names must lie within `data` before the call: they are
// read here without a bounds check.
std::vector<IcoImage> ReadIcoImages(ImageBytes data)
{
    const unsigned char* p = BytePointer(data);
    const int count = Little16(p + 4);
    std::vector<IcoImage> images;
    images.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = p + 6 + 16 * i;
        IcoImage image;
        image.bytes = Little32(entry + 8);
        image.offset = Little32(entry + 12);
        // The directory has one byte for each side, so 0 stands for 256.
        image.width = entry[0] ? entry[0] : 256;
        image.height = entry[1] ? entry[1] : 256;
        image.directoryColours = entry[2];
        image.directoryPlanes = Little16(entry + 4);
        image.directoryBits = Little16(entry + 6);
        image.depth = image.directoryBits;
        const ImageBytes bytes = data.subspan(size_t(image.offset), size_t(image.bytes));
        const unsigned char* header = BytePointer(bytes);
        image.png = LooksLikePng(bytes);
        // 8 bytes of signature, 8 of chunk length and type, and 13 of IHDR data, which therefore
        // starts at offset 16.
        if (image.png && bytes.size() >= 8 + 8 + 13) {
            // The IHDR's width and height are below 2^31 in a valid PNG; the PNG decoder refuses
            // other ones, and here they only need to compare.
            image.width = int(std::min<quint32>(Big32(header + 16), 0x7FFFFFFF));
            image.height = int(std::min<quint32>(Big32(header + 20), 0x7FFFFFFF));
            image.depth = PngDepth(header + 16);
        } else if (!image.png && bytes.size() >= 16) {
            // A bitmap's header holds twice the height: the colour rows, then the AND mask.
            const qint32 width = qint32(Little32(header + 4));
            const qint32 height = qint32(Little32(header + 8)) / 2;
            // A zero or negative size in the header leaves the directory's size in place.
            if (width > 0 && height > 0) {
                image.width = width;
                image.height = height;
                image.sizeFromBitmap = true;
            }
            // A bit count of 0 keeps the directory's depth.
            if (const int bits = Little16(header + 14))
                image.depth = bits;
        }
        images.push_back(image);
    }
    return images;
}

// The largest area wins, then the greater depth; on a full tie the earlier entry stays. An empty
// list also gives 0, so the caller must check for that before indexing.
size_t ChooseIcoImage(const std::vector<IcoImage>& images)
{
    size_t best = 0;
    for (size_t i = 1; i < images.size(); ++i) {
        const qint64 area = qint64(images[i].width) * images[i].height;
        const qint64 bestArea = qint64(images[best].width) * images[best].height;
        if (area > bestArea || (area == bestArea && images[i].depth > images[best].depth))
            best = i;
    }
    return best;
}

QImage IcoBitmapWithoutMask(ImageBytes image, int width, int height)
{
    if (image.size() < 40 || width <= 0 || height <= 0 || PictureSizeError(width, height).has_value())
        return QImage();
    const unsigned char* header = BytePointer(image);
    const qint64 infoSize = Little32(header);
    if (Little16(header + 14) != 32 || infoSize < 40 || Little32(header + 16) != 0)  // 32 bits, BI_RGB
        return QImage();
    const qint64 colourBytes = SaturatingAdd(infoSize, SaturatingMul(qint64(width) * 4, height));
    // Goes on only when the colour rows fit but the mask does not. At 16 x 16 with a 40-byte
    // header, the colours end at 40 + 1024 = 1064 and the mask at 1128, so 1064 to 1127 bytes
    // qualify.
    if (colourBytes > qint64(image.size()) || IcoBitmapBytes(image, width, height) <= qint64(image.size()))
        return QImage();
    QImage picture = AllocatePicture(width, height, true);
    if (picture.isNull())
        return picture;
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = header + infoSize + qint64(height - 1 - y) * width * 4;  // bottom-up
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x, p += 4) {
            // The file stores blue, green, red, alpha.
            line[x] = qRgba(p[2], p[1], p[0], p[3]);
            anyAlpha = anyAlpha || p[3] != 0;
        }
    }
    // Alpha of 0 throughout means the fourth byte was left unused; without this pass the picture
    // would be wholly transparent.
    if (!anyAlpha) {
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] |= 0xff000000u;
        }
    }
    return picture;
}

// Bytes a bitmap takes with header, palette, colour rows and AND mask, or 0 for a header it does
// not accept.
qint64 IcoBitmapBytes(ImageBytes image, int width, int height)
{
    if (image.size() < 40)
        return 0;
    const unsigned char* header = BytePointer(image);
    const qint64 infoSize = Little32(header);
    const int bits = Little16(header + 14);
    const qint64 coloursUsed = Little32(header + 32);
    switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return 0;
    }
    if (infoSize < 40 || coloursUsed > 256)
        return 0;
    // Four bytes a colour; a count of 0 means the full palette, so 8 bits give 4 * 256 = 1024.
    const qint64 palette = bits <= 8 ? 4 * (coloursUsed ? coloursUsed : qint64(1) << bits) : 0;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 15 bytes, stored as 16. The mask has
    // one bit a pixel, padded alike.
    const qint64 colourRow = (qint64(width) * bits + 31) / 32 * 4;
    const qint64 maskRow = (qint64(width) + 31) / 32 * 4;
    return SaturatingAdd(infoSize + palette, SaturatingMul(colourRow + maskRow, height));
}
