#pragma once
// The size a derived HEIF item (a grid of tiles, an overlay) states in its own data. libheif
// allocates the whole output at that size before it reads a single tile, whatever the item's ispe
// says, so the memory budget must hear of it first: a 128 x 128 picture whose grid claims
// 40448 x 32801 would otherwise take 2.6 GB at once, and a 32 x 56 grid whose tile is an overlay
// claiming more took 770 MB.
#include "imageio/decode_support.h"

#include <optional>

struct DeclaredItemSize {
    quint64 width = 0;
    quint64 height = 0;
};

// The largest output size a grid or overlay item of the file declares (the primary image, its
// thumbnails, or a tile of a grid that is itself derived); nothing when the file has no such item
// whose description can be found (libheif then finds none either).
std::optional<DeclaredItemSize> LargestDerivedItemSize(ImageBytes file);

// Whether an identity-derived item (iden) of the file names no picture to derive from, or one
// that is not a picture: libheif 1.15 asserts on decoding one, which would end the program.
bool IdentityItemOfNoPicture(ImageBytes file);

// The AV1 operating point the file's a1op property selects (0 when it has none): one property for
// the file, as the multi-layer files that carry one are written.
int Av1OperatingPoint(ImageBytes file);
