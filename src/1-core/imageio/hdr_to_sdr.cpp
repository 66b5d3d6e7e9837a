/*
 * Maps PQ or HLG samples to 8-bit sRGB with two lookup tables and a 3x3 matrix between them. The
 * constructor does the costly curve and matrix work once; Map then looks up each sample's linear
 * light, applies HLG's luminance-dependent gain, changes the primaries and looks up the sRGB
 * bytes. Map changes nothing in the object, so threads converting different rows can share one.
 */
#include "imageio/hdr_to_sdr.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSdrWhite = 203;           // cd/m², BT.2408
constexpr double kHlgDisplayPeak = 1000;    // cd/m², the BT.2100 reference display
// Near black the sRGB curve rises 12.92 * 255 / 65535, about 0.05 output levels per step, so steps
// this fine skip no level.
constexpr int kEncodeSteps = 65535;

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix m{};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            for (size_t k = 0; k < 3; ++k)
                m[i][j] += a[i][k] * b[k][j];
    return m;
}

Matrix Inverse(const Matrix& m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
        + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix r{};
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = 0; j < 3; ++j) {
            // The cofactor of (j, i), by the cyclic rule.
            const size_t a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
            // The cyclic indices already carry the cofactor's sign, so no separate sign factor is
            // needed.
            r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
        }
    }
    return r;
}

std::array<double, 3> WhiteXyz(double x, double y)
{
    return {x / y, 1, (1 - x - y) / y};
}

Matrix RgbToXyz(const NclxColours& c)
{
    const double xy[3][2] = {{c.redX, c.redY}, {c.greenX, c.greenY}, {c.blueX, c.blueY}};
    Matrix p{};
    for (size_t k = 0; k < 3; ++k) {
        p[0][k] = xy[k][0] / xy[k][1];
        p[1][k] = 1;
        p[2][k] = (1 - xy[k][0] - xy[k][1]) / xy[k][1];
    }
    const auto white = WhiteXyz(c.whiteX, c.whiteY);
    const Matrix inverse = Inverse(p);
    for (size_t k = 0; k < 3; ++k) {
        // Scales the primary's column so that R = G = B = 1 adds up to the white; the Y row then
        // sums to 1.
        const double s = inverse[k][0] * white[0] + inverse[k][1] * white[1] + inverse[k][2] * white[2];
        for (size_t i = 0; i < 3; ++i)
            p[i][k] *= s;
    }
    return p;
}

// The Bradford adaptation of XYZ from the white (x, y) to another.
Matrix Bradford(double fromX, double fromY, double toX, double toY)
{
    const Matrix cone{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    const auto from = WhiteXyz(fromX, fromY), to = WhiteXyz(toX, toY);
    Matrix scale{};
    for (size_t i = 0; i < 3; ++i) {
        const double f = cone[i][0] * from[0] + cone[i][1] * from[1] + cone[i][2] * from[2];
        const double t = cone[i][0] * to[0] + cone[i][1] * to[1] + cone[i][2] * to[2];
        // With equal whites each ratio is 1 and the adaptation comes out as the identity.
        scale[i][i] = t / f;
    }
    return Multiply(Inverse(cone), Multiply(scale, cone));
}

// SMPTE ST 2084: a sample (0-1) as cd/m².
double PqEotf(double e)
{
    const double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128;
    const double c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32, c3 = 2392.0 / 4096 * 32;
    const double p = std::pow(std::max(e, 0.0), 1 / m2);
    // For p below c1 the difference is held at 0, as pow of a negative base gives NaN; e = 1 gives
    // p = 1 and so 10000.
    return 10000 * std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1);
}

// BT.2100 HLG: a sample (0-1) as scene light (0-1).
double HlgInverseOetf(double e)
{
    const double a = 0.17883277, b = 1 - 4 * a, c = 0.5 - a * std::log(4 * a);
    // The two branches meet at e = 0.5, where both give 1/12.
    return e <= 0.5 ? e * e / 3 : (std::exp((e - c) / a) + b) / 12;
}

}  // namespace

// On false `transfer` is left as it was, so test the result before reading it.
bool HdrTransferOf(int transferCode, HdrTransfer& transfer)
{
    if (transferCode == 16)
        transfer = HdrTransfer::Pq;
    else if (transferCode == 18)
        transfer = HdrTransfer::Hlg;
    else
        return false;
    return true;
}

HdrToSdr::HdrToSdr(HdrTransfer transfer, const NclxColours& colours, int bits)
    : transfer_(transfer), mask_((1u << std::clamp(bits, 8, 16)) - 1)
{
    linear_.resize(size_t(mask_) + 1);
    for (size_t v = 0; v < linear_.size(); ++v) {
        const double e = double(v) / mask_;
        // PQ is absolute and is scaled here (e = 1 gives 10000 / 203, about 49); HLG waits for
        // Map, because its gain depends on all three channels.
        linear_[v] = float(transfer == HdrTransfer::Pq ? PqEotf(e) / kSdrWhite : HlgInverseOetf(e));
    }
    NclxColours srgb{};
    NclxPrimaries(1, srgb);
    const Matrix toXyz = RgbToXyz(colours);
    const Matrix matrix = Multiply(Inverse(RgbToXyz(srgb)),
                                   Multiply(Bradford(colours.whiteX, colours.whiteY, srgb.whiteX, srgb.whiteY), toXyz));
    for (size_t i = 0; i < 3; ++i) {
        // The Y row before adaptation, since Ys is weighed in the picture's own primaries.
        luminance_[i] = float(toXyz[1][i]);
        for (size_t j = 0; j < 3; ++j)
            toSrgb_[i][j] = float(matrix[i][j]);
    }
    encode_.resize(kEncodeSteps + 1);
    for (int i = 0; i <= kEncodeSteps; ++i) {
        const double l = double(i) / kEncodeSteps;
        const double e = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
        encode_[size_t(i)] = uint8_t(std::lround(std::clamp(e, 0.0, 1.0) * 255));
    }
}

QRgb HdrToSdr::Map(unsigned r, unsigned g, unsigned b, int alpha) const
{
    // The mask keeps each index inside the table; a sample of more bits would wrap, not clip.
    float rgb[3] = {linear_[r & mask_], linear_[g & mask_], linear_[b & mask_]};
    if (transfer_ == HdrTransfer::Hlg) {
        const float ys = luminance_[0] * rgb[0] + luminance_[1] * rgb[1] + luminance_[2] * rgb[2];
        // Grey at sample 0.75 has scene light 0.265, so 4.93 * 0.767 * 0.265 gives about 1, the
        // SDR white.
        const float gain = ys > 0 ? float(kHlgDisplayPeak / kSdrWhite) * std::pow(ys, 0.2f) : 0.0f;
        for (float& v : rgb)
            v *= gain;
    }
    int out[3];
    for (size_t i = 0; i < 3; ++i) {
        const float l = toSrgb_[i][0] * rgb[0] + toSrgb_[i][1] * rgb[1] + toSrgb_[i][2] * rgb[2];
        // Clipping comes before the lookup to keep the index in the table: colours outside sRGB
        // can be negative here, and highlights above 1.
        out[i] = encode_[size_t(std::lround(std::clamp(l, 0.0f, 1.0f) * kEncodeSteps))];
    }
    return qRgba(out[0], out[1], out[2], alpha);
}
