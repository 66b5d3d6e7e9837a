#pragma once
// Seeded lists of picture sizes of mixed shapes, as photographs come: panoramas, landscape and
// portrait photos of the common shapes, squares, at camera and phone sizes. The same seed gives
// the same list everywhere (the generator's numbers are taken raw, never through a library's
// distribution).
#include <QSize>

#include <cstdint>
#include <random>
#include <vector>

namespace mixed_pictures {

struct Kind {
    int width;
    int height;
};

// Panoramas, landscape photos, squares, portrait photos, a tall panorama.
inline constexpr Kind kKinds[] = {
    {8000, 2000}, {6000, 2000}, {4000, 3000}, {6000, 4000}, {1920, 1080}, {3000, 3000}, {1080, 1080},
    {3000, 4000}, {4000, 6000}, {1080, 1920}, {2000, 6000},
};

class Sizes {
public:
    explicit Sizes(std::uint32_t seed)
        : random_(seed)
    {
    }

    // A number from 0 to n - 1.
    int below(int n) { return int(random_() % std::uint32_t(n)); }

    // One picture: a kind, its size scaled by 1/2 to 1 and its sides nudged by up to 1%, so that no
    // two shapes are exactly alike.
    QSize picture()
    {
        const Kind k = kKinds[below(int(std::size(kKinds)))];
        const double scale = 0.5 + below(1001) / 2000.0;
        const auto side = [&](int length) {
            const double nudge = 1 + (below(201) - 100) / 10000.0;
            return std::max(1, int(length * scale * nudge));
        };
        return QSize(side(k.width), side(k.height));
    }

    std::vector<QSize> list(int count)
    {
        std::vector<QSize> sizes;
        for (int i = 0; i < count; ++i)
            sizes.push_back(picture());
        return sizes;
    }

private:
    std::mt19937 random_;
};

}  // namespace mixed_pictures
