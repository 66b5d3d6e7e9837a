#pragma once
// The size a derived HEIF item (a grid of tiles, an overlay) states in its own data. libheif
// allocates the whole output at that size before it reads a single tile, whatever the item's ispe
// says, so the memory budget must hear of it first: a 128 x 128 picture whose grid claims
// 40448 x 32801 would otherwise take 2.6 GB at once.
#include "imageio/decode_support.h"

#include <optional>

struct DeclaredItemSize {
    quint64 width = 0;
    quint64 height = 0;
};

// The output size the grid or overlay item `itemId` of the file declares; nothing when the item is
// of another kind or its description cannot be found (libheif then finds none either).
std::optional<DeclaredItemSize> DerivedItemSize(ImageBytes file, quint32 itemId);
