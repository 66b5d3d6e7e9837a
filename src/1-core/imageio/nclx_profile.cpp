/*
 * Turns colour code points into an ICC profile through LittleCMS. NclxPrimaries fills in the
 * coordinates and the primaries code but carries over the transfer code already in the struct.
 * ProfileForNclx reads both codes and the coordinates, so all must be set before it is called. An
 * empty vector means either that there is nothing to convert or that no profile could be built;
 * the caller can't tell which.
 */
#include "imageio/nclx_profile.h"

#include <lcms2.h>

#include <memory>

namespace {

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
struct CurveFreer {
    void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
};

// The curve a transfer code point names, as LittleCMS builds it.
cmsToneCurve* CurveFor(int transfer)
{
    switch (transfer) {
    case 4: return cmsBuildGamma(nullptr, 2.2);
    case 5: return cmsBuildGamma(nullptr, 2.8);
    case 8: return cmsBuildGamma(nullptr, 1.0);
    default: break;
    }
    // sRGB's: a linear toe, then the 2.4 power (LittleCMS's parametric type 4).
    const cmsFloat64Number srgb[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    return cmsBuildParametricToneCurve(nullptr, 4, srgb);
}

// Must exclude exactly the codes CurveFor has a case for: a curve added only there would be
// skipped for BT.709 primaries, where ProfileForNclx returns early.
bool CurveIsSrgbs(int transfer)
{
    return transfer != 4 && transfer != 5 && transfer != 8;
}

}  // namespace

bool NclxPrimaries(int code, NclxColours& c)
{
    switch (code) {
    case 1:
    case 2: c = {0.64f, 0.33f, 0.30f, 0.60f, 0.15f, 0.06f, 0.3127f, 0.3290f, code, c.transfer}; return true;
    case 9: c = {0.708f, 0.292f, 0.170f, 0.797f, 0.131f, 0.046f, 0.3127f, 0.3290f, code, c.transfer}; return true;
    case 11: c = {0.680f, 0.320f, 0.265f, 0.690f, 0.150f, 0.060f, 0.314f, 0.351f, code, c.transfer}; return true;
    case 12: c = {0.680f, 0.320f, 0.265f, 0.690f, 0.150f, 0.060f, 0.3127f, 0.3290f, code, c.transfer}; return true;
    default: return false;
    }
}

std::vector<std::byte> ProfileForNclx(const NclxColours& c)
{
    if ((c.primaries == 1 || c.primaries == 2) && CurveIsSrgbs(c.transfer))
        return {};
    // Going from xyY to XYZ divides by y, so a zero can't be converted. The negated form also
    // refuses NaN, which fails every comparison.
    if (!(c.redY > 0 && c.greenY > 0 && c.blueY > 0 && c.whiteY > 0))
        return {};
    const cmsCIExyY white{c.whiteX, c.whiteY, 1.0};
    const cmsCIExyYTRIPLE primaries{{c.redX, c.redY, 1.0}, {c.greenX, c.greenY, 1.0}, {c.blueX, c.blueY, 1.0}};
    const std::unique_ptr<cmsToneCurve, CurveFreer> curve(CurveFor(c.transfer));
    if (!curve)
        return {};
    cmsToneCurve* curves[3] = {curve.get(), curve.get(), curve.get()};
    const std::unique_ptr<void, ProfileCloser> profile(cmsCreateRGBProfile(&white, &primaries, curves));
    if (!profile)
        return {};
    // The first call has no buffer and only reports the size; the second fills the bytes.
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile.get(), nullptr, &size) || size == 0)
        return {};
    std::vector<std::byte> bytes(size);
    if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size))
        return {};
    return bytes;
}
