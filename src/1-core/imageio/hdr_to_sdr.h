#pragma once
// HDR pictures (PQ and HLG transfer) shown on an SDR screen by one simple rule, with 203 cd/m² as
// the SDR white (ITU-R BT.2408): PQ samples become linear light in cd/m² by the PQ EOTF, then
// L / 203; HLG samples become scene light by the inverse OETF, then display light by the BT.2100
// reference OOTF for a 1000 cd/m² display (1000 x Ys^0.2 x E), then / 203; then the primaries
// become sRGB's (Bradford adaptation where the whites differ), the sRGB curve is applied and the
// result clipped to 0-255. No tone curve: highlights above the SDR white clip. HEIF, AVIF and
// JPEG XL pictures all go through it.
#include "imageio/nclx_profile.h"

#include <QRgb>

#include <array>
#include <memory>
#include <vector>

enum class HdrTransfer { Pq, Hlg };

// The HDR transfer a code point names (H.273: 16 PQ, 18 HLG), or false.
bool HdrTransferOf(int transferCode, HdrTransfer& transfer);

class HdrToSdr {
public:
    // For samples of `bits` bits (8 to 16) in the primaries and white of `colours`.
    HdrToSdr(HdrTransfer transfer, const NclxColours& colours, int bits);

    // One pixel's R, G, B samples (each below 2^bits) as an sRGB pixel with alpha `alpha`.
    QRgb Map(unsigned r, unsigned g, unsigned b, int alpha) const;

private:
    HdrTransfer transfer_;
    unsigned mask_;
    std::vector<float> linear_;                     // per sample value: PQ in SDR whites, HLG scene light
    std::array<std::array<float, 3>, 3> toSrgb_{};  // linear RGB of the picture into linear sRGB
    std::array<float, 3> luminance_{};              // Ys of the picture's RGB (for HLG's OOTF)
    std::vector<uint8_t> encode_;                   // linear sRGB (0-1 in kEncodeSteps) to 8 bits
};
