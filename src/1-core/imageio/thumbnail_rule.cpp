/*
 * Works out thumbnail sizes by arithmetic alone: the logical size comes first, from the picture's
 * sides, then the pixel size from that and a clamped screen ratio.
 */
#include "imageio/thumbnail_rule.h"

#include "imageio/pipeline_limits.h"

#include <algorithm>
#include <cmath>

ThumbnailSize ComputeThumbnailSize(int width, int height)
{
    float f = 1.0f;
    // A 0 x 0 picture takes neither branch, so it keeps factor 1 and comes back as 0 x 0 without a
    // resize.
    if (width > height || (width == height && width != 0))
        f = static_cast<float>(static_cast<double>(width) / ZoneSize);
    else if (height > width)
        f = static_cast<float>(static_cast<double>(height) / ZoneSize);

    ThumbnailSize result;
    result.factor = f;
    if (f == 1.0f) {
        result.size = QSize(width, height);
        return result;
    }
    // std::nearbyint rounds half to even in the default rounding mode.
    const auto side = [f](int v) {
        return std::max(1, static_cast<int>(std::nearbyint(static_cast<double>(v) / static_cast<double>(f))));
    };
    result.resize = true;
    result.size = QSize(side(width), side(height));
    return result;
}

qreal ThumbnailPixelRatio(qreal pixelRatio)
{
    if (!(pixelRatio >= 1.0))  // NaN too
        return 1.0;
    return std::min(pixelRatio, kMaxThumbnailPixelRatio);
}

QSize ThumbnailPixelSize(QSize logical, qreal pixelRatio)
{
    const qreal ratio = ThumbnailPixelRatio(pixelRatio);
    // lround takes halves away from zero, unlike nearbyint above: a side of 113 at ratio 1.5 is
    // 169.5 and gives 170.
    const auto side = [ratio](int v) { return std::max(1, static_cast<int>(std::lround(v * ratio))); };
    return QSize(side(logical.width()), side(logical.height()));
}
