/*
 * Reads the EXIF Orientation tag and turns a picture's size or pixels by it. Both readers end in
 * the same check of the tag's value, so whatever the EXIF data holds, callers get one of the eight
 * orientations. ReadBareExifOrientation only puts the data in the form ReadExifOrientation takes
 * and leaves the parsing to it.
 */
#include "imageio/orientation.h"

#include "imageio/pixel_rows.h"

#include <cstring>
#include <vector>
#include <memory>

#include <libexif/exif-data.h>

namespace {

struct ExifDataUnref {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

}  // namespace

PictureOrientation OrientationFromTag(long value)
{
    return value >= 1 && value <= 8 ? PictureOrientation(value) : PictureOrientation::Normal;
}

bool SwapsSides(PictureOrientation orientation)
{
    // Relies on the order of the enum: everything from Transpose (5) up exchanges width and
    // height. Rotate90 (6) makes 4000 x 3000 into 3000 x 4000.
    return orientation >= PictureOrientation::Transpose;
}

QSize OrientedSize(QSize stored, PictureOrientation orientation)
{
    return SwapsSides(orientation) ? stored.transposed() : stored;
}

QImage OrientImage(const QImage& stored, PictureOrientation orientation)
{
    if (orientation == PictureOrientation::Normal || stored.isNull())
        return stored;
    const QSize size = OrientedSize(stored.size(), orientation);
    QImage shown(size, stored.format());
    if (shown.isNull())
        return shown;
    CopyOrientedOnto(shown, QPoint(0, 0), stored, orientation);
    return shown;
}

PictureOrientation ReadExifOrientation(std::span<const std::byte> app1)
{
    static constexpr char kExifHeader[] = "Exif\0";  // with the terminator: "Exif", 0, 0
    // The length is tested first so that memcmp never reads beyond a short span.
    if (app1.size() < sizeof kExifHeader || std::memcmp(app1.data(), kExifHeader, sizeof kExifHeader) != 0)
        return PictureOrientation::Normal;
    const std::unique_ptr<ExifData, ExifDataUnref> exif(exif_data_new());
    if (!exif)
        return PictureOrientation::Normal;
    // As written: no tags added or "repaired" to follow the standard, maker notes left alone.
    exif_data_unset_option(exif.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_option(exif.get(), EXIF_DATA_OPTION_DONT_CHANGE_MAKER_NOTE);
    exif_data_load_data(exif.get(), reinterpret_cast<const unsigned char*>(app1.data()), unsigned(app1.size()));
    const ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // exif_get_short reads two bytes, so the entry must be a single SHORT that really holds them.
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components != 1 || !entry->data || entry->size < 2)
        return PictureOrientation::Normal;
    // The value is stored in the byte order of the EXIF data: bytes 0, 6 are 6 in big-endian but
    // 1536 in little-endian, which would count as Normal.
    return OrientationFromTag(exif_get_short(entry->data, exif_data_get_byte_order(exif.get())));
}

PictureOrientation ReadBareExifOrientation(std::span<const std::byte> exif)
{
    static constexpr char kExifHeader[] = "Exif\0";
    if (exif.size() >= sizeof kExifHeader && std::memcmp(exif.data(), kExifHeader, sizeof kExifHeader) == 0)
        return ReadExifOrientation(exif);
    // The header and the data must lie in one contiguous block for the reader, hence the copy.
    std::vector<std::byte> withHeader(sizeof kExifHeader + exif.size());
    std::memcpy(withHeader.data(), kExifHeader, sizeof kExifHeader);
    // An empty span may have a null pointer, which memcpy must not get even for zero bytes.
    if (!exif.empty())
        std::memcpy(withHeader.data() + sizeof kExifHeader, exif.data(), exif.size());
    return ReadExifOrientation(withHeader);
}
