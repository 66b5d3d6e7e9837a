// The PNG encoder: the strip's rows, top to bottom, through PngRowWriter.
#include "pipeline/encode_output.h"
#include "pipeline/encoders.h"
#include "pipeline/png_row_writer.h"

#include <algorithm>

SaveResult EncodePng(const QImage& strip, QIODevice& out, const EncodeOptions& options)
{
    if (SaveResult check = CheckStripEncodable(strip, StripFileType::Png); !check.ok())
        return check;
    const QImage image = AsRgb32(strip);
    DeviceWriter writer(out);
    PngRowWriter png(writer, image.width(), image.height());

    const int height = image.height();
    const int batch = RowsPerBatch(image.width());
    // Batches set how often progress is reported: 250 rows in batches of 100 report 100, 200 and
    // 250, as std::min cuts the last one short. A batch must be at least 1, or y would never
    // advance.
    for (int y = 0; y < height;) {
        const int batchEnd = std::min(y + batch, height);
        for (; y < batchEnd; ++y) {
            if (!png.WriteRow(reinterpret_cast<const QRgb*>(image.constScanLine(y))))
                return {png.error()};
        }
        if (options.progress)
            options.progress(y, height);
    }
    if (!png.Finish())
        return {png.error()};
    // Finish still writes through this writer, so the flush has to come after it.
    if (!writer.flush())
        return {writer.failure()};
    return {};
}
