#include "pipeline/placed_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any strip the composer accepts, and still an int once a size is added to it.
constexpr double kEdgeLimit = double(1 << 30);

int RoundedEdge(double v)
{
    return int(std::llround(std::clamp(v, -kEdgeLimit, kEdgeLimit)));
}

// The length of the centred part of a side `side` long that gives the wanted shape, kept within
// the crop allowed.
int KeptLength(int side, double wanted, int maxCropPercent)
{
    const qint64 least = (qint64(side) * (100 - maxCropPercent) + 99) / 100;  // rounded up
    const qint64 kept = std::llround(std::clamp(wanted, 0.0, double(side)));
    return int(std::clamp<qint64>(kept, std::max<qint64>(least, 1), side));
}

}  // namespace

std::optional<Failure> PlacedSizesProblem(const std::vector<QSize>& sizes)
{
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].width() <= 0 || sizes[i].height() <= 0)
            return Failure::Of(FailureKind::PictureWithoutPixels).counted(qint64(i) + 1).sized(sizes[i].width(), sizes[i].height());
    }
    return std::nullopt;
}

QRect RoundedRect(double left, double top, double right, double bottom)
{
    const int x = RoundedEdge(left);
    const int y = RoundedEdge(top);
    return QRect(x, y, std::max(1, RoundedEdge(right) - x), std::max(1, RoundedEdge(bottom) - y));
}

QRect CentredPart(QSize picture, QSize cell, int maxCropPercent)
{
    const int crop = std::clamp(maxCropPercent, 0, 100);
    const double pw = picture.width();
    const double ph = picture.height();
    // Compared as products, so that equal shapes never crop for a rounding of the division.
    const double cellWider = double(cell.width()) * ph - double(cell.height()) * pw;
    if (cellWider > 0) {  // the cell is wider than the picture: cut its height
        const int kept = KeptLength(picture.height(), pw * cell.height() / cell.width(), crop);
        return QRect(0, (picture.height() - kept) / 2, picture.width(), kept);
    }
    if (cellWider < 0) {
        const int kept = KeptLength(picture.width(), ph * cell.width() / cell.height(), crop);
        return QRect((picture.width() - kept) / 2, 0, kept, picture.height());
    }
    return QRect(QPoint(0, 0), picture);
}

bool ShapeWithinPixel(QSize part, QSize cell)
{
    if (part.isEmpty() || cell.isEmpty())
        return false;
    const double low =
        std::max(double(cell.width() - 1) / part.width(), double(cell.height() - 1) / part.height());
    const double high =
        std::min(double(cell.width() + 1) / part.width(), double(cell.height() + 1) / part.height());
    return low <= high * (1 + 1e-12);
}
