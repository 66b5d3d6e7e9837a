#pragma once
// Colours described by code points (the nclx box of HEIF and AVIF, after ITU-T H.273) rather than
// by an ICC profile: the primaries, white point and transfer curve they name, made into an ICC
// profile so that the same LittleCMS conversion turns them into sRGB.
#include <cstddef>
#include <vector>

struct NclxColours {
    // CIE xy of the red, green and blue primaries and of the white point.
    float redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY;
    int primaries;  // the code point: 1 = BT.709 / sRGB, 2 = unspecified
    int transfer;   // the code point: 4 = gamma 2.2, 5 = gamma 2.8, 8 = linear, others as sRGB
};

// The xy of the primaries and white a primaries code point names (1 BT.709, 9 BT.2020, 11 DCI-P3,
// 12 Display P3, 2 taken as BT.709); false for the others. `primaries` is set, `transfer` left.
bool NclxPrimaries(int code, NclxColours& colours);

// An RGB profile for these colours; empty when they are sRGB's own (BT.709 or unspecified
// primaries with an sRGB-like curve), so there is nothing to convert. The curves of video
// (BT.709, BT.2020 and the like) are taken as sRGB's, as viewers show them; PQ and HLG pictures
// are not tone mapped.
std::vector<std::byte> ProfileForNclx(const NclxColours& colours);
