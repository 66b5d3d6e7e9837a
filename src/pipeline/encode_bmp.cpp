// The BMP writer: the 54-byte header (BITMAPFILEHEADER + BITMAPINFOHEADER, 32 bits per pixel, no
// compression), then the rows from the bottom one up, each pixel blue, green, red, 255.
#include "pipeline/encode_output.h"
#include "pipeline/encoders.h"

#include <QtEndian>

#include <array>
#include <vector>

namespace {

constexpr int kHeaderSize = 54;

std::array<uchar, kHeaderSize> BmpHeader(quint32 width, quint32 height)
{
    const quint32 pixelBytes = width * height * 4;  // fits: CheckStripEncodable saw to it
    std::array<uchar, kHeaderSize> header{};        // reserved, resolutions and colour counts stay 0
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian<quint32>(kHeaderSize + pixelBytes, &header[2]);  // file size
    qToLittleEndian<quint32>(kHeaderSize, &header[10]);             // offset of the pixels
    qToLittleEndian<quint32>(40, &header[14]);                      // information header size
    qToLittleEndian<qint32>(qint32(width), &header[18]);
    qToLittleEndian<qint32>(qint32(height), &header[22]);  // positive: rows stored bottom-up
    qToLittleEndian<quint16>(1, &header[26]);              // planes
    qToLittleEndian<quint16>(32, &header[28]);             // bits per pixel
    qToLittleEndian<quint32>(0, &header[30]);              // no compression
    qToLittleEndian<quint32>(pixelBytes, &header[34]);
    return header;
}

}  // namespace

SaveResult EncodeBmp(const QImage& strip, QIODevice& out, const EncodeOptions& options)
{
    if (SaveResult check = CheckStripEncodable(strip, StripFileType::Bmp); !check.ok())
        return check;
    const QImage image = AsRgb32(strip);
    const int width = image.width();
    const int height = image.height();
    const std::size_t rowBytes = std::size_t(width) * 4;

    DeviceWriter writer(out, 1 << 20);
    const auto header = BmpHeader(quint32(width), quint32(height));
    writer.write(header.data(), header.size());

    std::vector<uchar> scratch;
    const int batch = RowsPerBatch(width);
    int rowsDone = 0;
    for (int y = height - 1; y >= 0 && !writer.failed(); --y) {
        writer.write(OpaqueBgraRow(image, y, scratch), rowBytes);
        if (++rowsDone % batch == 0 && options.progress)
            options.progress(rowsDone, height);
    }
    if (!writer.flush())
        return {writer.failure()};
    if (rowsDone % batch != 0 && options.progress)
        options.progress(rowsDone, height);
    return {};
}
