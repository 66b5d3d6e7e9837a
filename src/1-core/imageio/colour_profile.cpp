#include "imageio/colour_profile.h"

#include "imageio/decode_support.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include <lcms2.h>

namespace {

// JPEG can carry up to 16 MB of profile; real ones are a few hundred bytes to a few hundred KB.
constexpr size_t kMaxProfileBytes = size_t(8) << 20;
// Distinct profiles kept converted; a strip has at most 25 pictures, most often from one camera.
constexpr size_t kKeptConversions = 16;
// A profile is taken for sRGB when converting to sRGB moves none of a set of test colours (every
// grey and every step of each primary, and a 17 x 17 x 17 grid; every grey for grey profiles) by
// two 8-bit steps or more. The sRGB profiles of different makers differ from LittleCMS's own in
// the last digits of their colourants (by 1.4 steps at full green for icc-profiles-free's sRGB.icc,
// 0.5 for Ghostscript's), and converting through them would only add rounding; a profile that
// really differs (a plain gamma 2.2 moves dark greys by several steps) is converted.
constexpr double kSrgbTolerance = 2.0 / 255;

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using ProfilePtr = std::unique_ptr<void, ProfileCloser>;

struct TransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using TransformPtr = std::unique_ptr<void, TransformDeleter>;

cmsColorSpaceSignature ColourSpaceOf(PixelModel model)
{
    switch (model) {
    case PixelModel::Rgb: return cmsSigRgbData;
    case PixelModel::Grey: return cmsSigGrayData;
    case PixelModel::Cmyk:
    case PixelModel::CmykInverted: return cmsSigCmykData;
    }
    return cmsSigRgbData;
}

// Device links, abstract and named-colour profiles describe no picture's colours.
bool DescribesPictures(cmsHPROFILE profile)
{
    const cmsProfileClassSignature kind = cmsGetDeviceClass(profile);
    return kind == cmsSigInputClass || kind == cmsSigDisplayClass || kind == cmsSigOutputClass
        || kind == cmsSigColorSpaceClass;
}

// Converts test colours through the profile in floating point and measures how far they move.
bool ActsAsSrgb(cmsHPROFILE profile, cmsHPROFILE srgb, PixelModel model)
{
    if (model != PixelModel::Rgb && model != PixelModel::Grey)
        return false;
    const bool grey = model == PixelModel::Grey;
    const TransformPtr check(cmsCreateTransform(profile, grey ? TYPE_GRAY_FLT : TYPE_RGB_FLT, srgb, TYPE_RGB_FLT,
                                                INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE));
    if (!check)
        return false;
    std::vector<float> in;
    for (int v = 0; v < 256; ++v) {
        const float f = float(v) / 255;
        if (grey)
            in.push_back(f);
        else  // every grey and every step of each primary, where curves differ most
            in.insert(in.end(), {f, f, f, f, 0, 0, 0, f, 0, 0, 0, f});
    }
    if (!grey) {
        for (int r = 0; r <= 16; ++r)
            for (int g = 0; g <= 16; ++g)
                for (int b = 0; b <= 16; ++b)
                    in.insert(in.end(), {float(r) / 16, float(g) / 16, float(b) / 16});
    }
    const size_t colours = grey ? in.size() : in.size() / 3;
    std::vector<float> out(colours * 3);
    cmsDoTransform(check.get(), in.data(), out.data(), cmsUInt32Number(colours));
    for (size_t i = 0; i < colours; ++i) {
        for (size_t c = 0; c < 3; ++c) {
            const float expected = grey ? in[i] : in[3 * i + c];
            if (!(std::fabs(out[3 * i + c] - expected) < kSrgbTolerance))  // NaN counts as moved
                return false;
        }
    }
    return true;
}

// CMYK rows through the LittleCMS transform, four bytes in, four bytes out, in place: LittleCMS
// reads each pixel before it writes it. Its output leaves the fourth byte alone (K), which then
// becomes opaque alpha.
class TransformConversion final : public ColourConversion {
public:
    explicit TransformConversion(TransformPtr transform) : transform_(std::move(transform)) {}

    void ConvertRow(unsigned char* row, int width) const override
    {
        if (width <= 0)
            return;
        cmsDoTransform(transform_.get(), row, row, cmsUInt32Number(width));
        auto* pixels = reinterpret_cast<QRgb*>(row);
        for (int x = 0; x < width; ++x)
            pixels[x] |= 0xff000000u;
    }

private:
    TransformPtr transform_;
};

// Each of the 256 greys converted once.
class GreyConversion final : public ColourConversion {
public:
    explicit GreyConversion(const std::array<QRgb, 256>& colours) : colours_(colours) {}

    void ConvertRow(unsigned char* row, int width) const override
    {
        auto* pixels = reinterpret_cast<QRgb*>(row);
        for (int x = 0; x < width; ++x)
            pixels[x] = (colours_[qGreen(pixels[x])] & 0x00ffffffu) | (pixels[x] & 0xff000000u);
    }

private:
    std::array<QRgb, 256> colours_;
};

// The grid's colours in 8.8 fixed point, four values a point (R, G, B, unused), R the slowest.
// Where each 8-bit input lies in the grid: the offset of the cell's lower corner, and how far into
// the cell it is, in 1/4096.
class GridConversion final : public ColourConversion {
public:
    static constexpr int kPoints = 33;
    static constexpr int kWeightOne = 4096;
    static constexpr int kStepB = 4;
    static constexpr int kStepG = kPoints * kStepB;
    static constexpr int kStepR = kPoints * kStepG;

    GridConversion(std::vector<quint16> grid) : grid_(std::move(grid))
    {
        for (int v = 0; v < 256; ++v) {
            int cell = v * (kPoints - 1) / 255;
            int rest = v * (kPoints - 1) - cell * 255;  // in 1/255 of a cell
            if (cell == kPoints - 1) {
                cell = kPoints - 2;
                rest = 255;
            }
            cells_[v] = cell;
            weights_[v] = (rest * kWeightOne + 127) / 255;
        }
    }

    void ConvertRow(unsigned char* row, int width) const override
    {
        auto* pixels = reinterpret_cast<QRgb*>(row);
        const quint16* grid = grid_.data();
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels[x];
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            const quint16* c0 = grid + cells_[r] * kStepR + cells_[g] * kStepG + cells_[b] * kStepB;
            const int fr = weights_[r], fg = weights_[g], fb = weights_[b];
            // The cell's tetrahedron holding the colour: from c0 through c1 and c2 to the far
            // corner, in the order of the three fractions.
            int c1, c2, w0, w1, w2, w3;
            if (fr >= fg) {
                if (fg >= fb) {
                    c1 = kStepR, c2 = kStepR + kStepG, w0 = kWeightOne - fr, w1 = fr - fg, w2 = fg - fb, w3 = fb;
                } else if (fr >= fb) {
                    c1 = kStepR, c2 = kStepR + kStepB, w0 = kWeightOne - fr, w1 = fr - fb, w2 = fb - fg, w3 = fg;
                } else {
                    c1 = kStepB, c2 = kStepR + kStepB, w0 = kWeightOne - fb, w1 = fb - fr, w2 = fr - fg, w3 = fg;
                }
            } else if (fr >= fb) {
                c1 = kStepG, c2 = kStepR + kStepG, w0 = kWeightOne - fg, w1 = fg - fr, w2 = fr - fb, w3 = fb;
            } else if (fg >= fb) {
                c1 = kStepG, c2 = kStepG + kStepB, w0 = kWeightOne - fg, w1 = fg - fb, w2 = fb - fr, w3 = fr;
            } else {
                c1 = kStepB, c2 = kStepG + kStepB, w0 = kWeightOne - fb, w1 = fb - fg, w2 = fg - fr, w3 = fr;
            }
            const quint16* p1 = c0 + c1;
            const quint16* p2 = c0 + c2;
            const quint16* p3 = c0 + (kStepR + kStepG + kStepB);
            const auto channel = [&](int k) {
                const unsigned sum = unsigned(w0 * c0[k] + w1 * p1[k] + w2 * p2[k] + w3 * p3[k]);
                return int((sum + (1u << 19)) >> 20);  // 8.8 values, weights of 12 bits
            };
            pixels[x] = qRgba(channel(0), channel(1), channel(2), qAlpha(p));
        }
    }

private:
    std::vector<quint16> grid_;
    std::array<int, 256> cells_;
    std::array<int, 256> weights_;
};

// Matrix/shaper profiles (most photographs': Adobe RGB, Display P3, ProPhoto, ...), for which
// LittleCMS itself takes the same three steps: each channel through its tone curve to linear
// light, a 3 x 3 matrix into sRGB's linear light, then sRGB's curve. Here in fixed point from
// tables of LittleCMS's curves: each input value's share of the three outputs is looked up (the
// curve and the matrix column at once), the three shares added, and sRGB's curve looked up.
class MatrixConversion final : public ColourConversion {
public:
    static constexpr int kLinearBits = 14;
    static constexpr int kLinearMax = (1 << kLinearBits) - 1;

    // What one channel's value adds to sRGB's linear R, G and B, scaled by 2^kLinearBits.
    struct Share {
        qint32 value[4];  // R, G, B, unused: four lanes the compiler can add at once
    };
    using ChannelShares = std::array<Share, 256>;

    // `toSrgb`: the 8-bit sRGB value of each linear value 0..kLinearMax.
    MatrixConversion(const std::array<ChannelShares, 3>& shares, std::vector<quint8> toSrgb)
        : shares_(shares), toSrgb_(std::move(toSrgb))
    {
    }

    void ConvertRow(unsigned char* row, int width) const override
    {
        auto* pixels = reinterpret_cast<QRgb*>(row);
        const quint8* out = toSrgb_.data();
        // Neighbouring pixels of a photo's flat areas are often the same colour.
        QRgb lastIn = ~pixels[0];
        QRgb lastOut = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels[x];
            if (((p ^ lastIn) & 0x00ffffffu) == 0) {
                pixels[x] = lastOut | (p & 0xff000000u);
                continue;
            }
            const Share& r = shares_[0][qRed(p)];
            const Share& g = shares_[1][qGreen(p)];
            const Share& b = shares_[2][qBlue(p)];
            qint32 sum[4];
            for (int i = 0; i < 4; ++i)
                sum[i] = r.value[i] + g.value[i] + b.value[i];
            const auto channel = [&](int i) { return unsigned(out[std::clamp(sum[i], 0, kLinearMax)]); };
            lastIn = p;
            lastOut = (channel(0) << 16) | (channel(1) << 8) | channel(2);
            pixels[x] = lastOut | (p & 0xff000000u);
        }
    }

private:
    std::array<ChannelShares, 3> shares_;
    std::vector<quint8> toSrgb_;
};

// The colourants as the columns of a matrix: linear RGB to the connection space's XYZ.
bool ColourantMatrix(cmsHPROFILE profile, double m[9])
{
    const cmsTagSignature tags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    for (int c = 0; c < 3; ++c) {
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, tags[c]));
        if (!xyz)
            return false;
        m[c] = xyz->X;
        m[3 + c] = xyz->Y;
        m[6 + c] = xyz->Z;
    }
    return true;
}

bool Invert3x3(const double a[9], double inverse[9])
{
    const double det = a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6])
                     + a[2] * (a[3] * a[7] - a[4] * a[6]);
    if (!(std::fabs(det) > 1e-9))
        return false;
    inverse[0] = (a[4] * a[8] - a[5] * a[7]) / det;
    inverse[1] = (a[2] * a[7] - a[1] * a[8]) / det;
    inverse[2] = (a[1] * a[5] - a[2] * a[4]) / det;
    inverse[3] = (a[5] * a[6] - a[3] * a[8]) / det;
    inverse[4] = (a[0] * a[8] - a[2] * a[6]) / det;
    inverse[5] = (a[2] * a[3] - a[0] * a[5]) / det;
    inverse[6] = (a[3] * a[7] - a[4] * a[6]) / det;
    inverse[7] = (a[1] * a[6] - a[0] * a[7]) / det;
    inverse[8] = (a[0] * a[4] - a[1] * a[3]) / det;
    return true;
}

// Null unless LittleCMS would itself convert this profile by its matrix and curves (no table for
// the perceptual intent) and every part reads soundly.
std::shared_ptr<const ColourConversion> MakeMatrixConversion(cmsHPROFILE profile, cmsHPROFILE srgb)
{
    if (!cmsIsMatrixShaper(profile) || cmsIsCLUT(profile, INTENT_PERCEPTUAL, LCMS_USED_AS_INPUT))
        return nullptr;
    double colourants[9], srgbColourants[9], fromXyz[9];
    if (!ColourantMatrix(profile, colourants) || !ColourantMatrix(srgb, srgbColourants) || !Invert3x3(srgbColourants, fromXyz))
        return nullptr;
    const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    constexpr double one = MatrixConversion::kLinearMax;
    std::array<MatrixConversion::ChannelShares, 3> shares{};
    for (int c = 0; c < 3; ++c) {
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, curves[c]));
        if (!curve)
            return nullptr;
        double column[3];
        for (int i = 0; i < 3; ++i) {
            column[i] = 0;
            for (int k = 0; k < 3; ++k)
                column[i] += fromXyz[3 * i + k] * colourants[3 * k + c];
            if (!(std::fabs(column[i]) < 16))  // no real profile comes near
                return nullptr;
        }
        for (int v = 0; v < 256; ++v) {
            const double linear = std::clamp(double(cmsEvalToneCurveFloat(curve, float(v) / 255)), 0.0, 1.0);
            for (int i = 0; i < 3; ++i)
                shares[size_t(c)][size_t(v)].value[i] = qint32(std::lround(column[i] * linear * one));
        }
    }
    const auto* srgbCurve = static_cast<const cmsToneCurve*>(cmsReadTag(srgb, cmsSigRedTRCTag));
    if (!srgbCurve)
        return nullptr;
    const std::unique_ptr<cmsToneCurve, void (*)(cmsToneCurve*)> encode(cmsReverseToneCurve(srgbCurve), cmsFreeToneCurve);
    if (!encode)
        return nullptr;
    std::vector<quint8> toSrgb(size_t(MatrixConversion::kLinearMax) + 1);
    for (int v = 0; v <= MatrixConversion::kLinearMax; ++v) {
        const float encoded = cmsEvalToneCurveFloat(encode.get(), float(v) / MatrixConversion::kLinearMax);
        toSrgb[size_t(v)] = quint8(std::lround(std::clamp(double(encoded), 0.0, 1.0) * 255));
    }
    return std::make_shared<const MatrixConversion>(shares, std::move(toSrgb));
}

quint16 EightEight(quint16 value16)
{
    return quint16((unsigned(value16) * 255u * 256u + 32767u) / 65535u);
}

std::shared_ptr<const ColourConversion> MakeGridConversion(cmsHTRANSFORM transform)
{
    constexpr int n = GridConversion::kPoints;
    std::vector<quint16> in;
    in.reserve(size_t(n) * n * n * 3);
    for (int r = 0; r < n; ++r)
        for (int g = 0; g < n; ++g)
            for (int b = 0; b < n; ++b)
                for (int v : {r, g, b})
                    in.push_back(quint16((v * 65535 + (n - 1) / 2) / (n - 1)));
    std::vector<quint16> grid(size_t(n) * n * n * 4, 0);
    cmsDoTransform(transform, in.data(), grid.data(), cmsUInt32Number(n * n * n));
    for (quint16& value : grid)
        value = EightEight(value);
    return std::make_shared<const GridConversion>(std::move(grid));
}

std::shared_ptr<const ColourConversion> MakeGreyConversion(cmsHTRANSFORM transform)
{
    std::array<quint8, 256> in;
    std::array<quint8, 256 * 3> out;
    for (int v = 0; v < 256; ++v)
        in[size_t(v)] = quint8(v);
    cmsDoTransform(transform, in.data(), out.data(), 256);
    std::array<QRgb, 256> colours;
    for (size_t v = 0; v < 256; ++v)
        colours[v] = qRgb(out[3 * v], out[3 * v + 1], out[3 * v + 2]);
    return std::make_shared<const GreyConversion>(colours);
}

std::shared_ptr<const ColourConversion> MakeConversion(std::span<const std::byte> bytes, PixelModel model)
{
    if (bytes.empty() || bytes.size() > kMaxProfileBytes)
        return nullptr;
    const ProfilePtr profile(cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())));
    if (!profile || !DescribesPictures(profile.get()) || cmsGetColorSpace(profile.get()) != ColourSpaceOf(model))
        return nullptr;
    const ProfilePtr srgb(cmsCreate_sRGBProfile());
    if (!srgb || ActsAsSrgb(profile.get(), srgb.get(), model))
        return nullptr;
    // A damaged profile fails here (a tag that cannot be read, a table of the wrong size).
    const auto transform = [&](cmsUInt32Number input, cmsUInt32Number output) {
        return TransformPtr(cmsCreateTransform(profile.get(), input, srgb.get(), output, INTENT_PERCEPTUAL, 0));
    };
    switch (model) {
    case PixelModel::Rgb:
        // The transform is made first in any case: it is how LittleCMS checks the whole profile.
        if (TransformPtr t = transform(TYPE_RGB_16, TYPE_RGBA_16)) {
            if (std::shared_ptr<const ColourConversion> matrix = MakeMatrixConversion(profile.get(), srgb.get()))
                return matrix;
            return MakeGridConversion(t.get());
        }
        break;
    case PixelModel::Grey:
        if (TransformPtr t = transform(TYPE_GRAY_8, TYPE_RGB_8))
            return MakeGreyConversion(t.get());
        break;
    case PixelModel::Cmyk:
    case PixelModel::CmykInverted:
        if (TransformPtr t = transform(model == PixelModel::Cmyk ? TYPE_CMYK_8 : TYPE_CMYK_8_REV,
                                       kLittleEndian ? TYPE_BGRA_8 : TYPE_ARGB_8))
            return std::make_shared<const TransformConversion>(std::move(t));
        break;
    }
    return nullptr;
}

struct KeptConversion {
    size_t hash;
    PixelModel model;
    QByteArray profile;  // compared in full: a hash alone could hand a picture another's colours
    std::shared_ptr<const ColourConversion> conversion;  // null: this profile converts nothing
};

std::mutex keptMutex;
std::deque<KeptConversion> kept;

}  // namespace

std::shared_ptr<const ColourConversion> ConversionForProfile(std::span<const std::byte> profile, PixelModel model)
{
    if (profile.empty() || profile.size() > kMaxProfileBytes)
        return nullptr;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(profile.data()), qsizetype(profile.size()));
    const size_t hash = qHash(bytes);
    const std::lock_guard lock(keptMutex);
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptConversion& k) {
        return k.hash == hash && k.model == model && k.profile == bytes;
    });
    if (found != kept.end())
        return found->conversion;
    // Made under the lock: two threads meeting the same new profile make it once.
    std::shared_ptr<const ColourConversion> conversion = MakeConversion(profile, model);
    if (kept.size() == kKeptConversions)
        kept.pop_front();
    kept.push_back({hash, model, QByteArray(bytes.constData(), bytes.size()), conversion});
    return conversion;
}
