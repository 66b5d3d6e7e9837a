// Checks one picture file the way tools/check_public_suites.sh checks every file of the public
// decoder suites: the ways it is read agree (tests/support/decode_agreement.h) and, given the
// reference decoder's picture, the decode is within two levels of it.
//
//   public_suite_check FILE [REFERENCE.png [sdr|pq|hlg PRIMARIES [TRANSFER]]]
//
// With sdr the reference holds samples in other primaries (PRIMARIES their code point: 9, 11 or
// 12) and TRANSFER's curve (8 linear, 4 and 5 powers, else sRGB's), converted into sRGB here. With pq or hlg it holds the file's own 16-bit samples
// and is mapped to SDR here by the rule the decoders follow: 203 cd/m² as
// SDR white, the BT.2100 OOTF for a 1000 cd/m² display for HLG, the primaries into sRGB's, the sRGB
// curve, clipped. Written plainly, per pixel in double precision, apart from the decoders' tables.
// Prints one line: FILE, then "agree", "differ N" (N levels at most), "refused: MESSAGE",
// "reference refuses, we decode" or "disagree: WHAT". The exit status is 1 when the reads disagree.
#include "support/decode_agreement.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                m[i][j] += a[i][k] * b[k][j];
    return m;
}

Matrix Inverse(const Matrix& m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
        + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix r{};
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

// RGB to XYZ of primaries and white given as xy.
Matrix RgbToXyz(const std::array<double, 8>& xy)
{
    Matrix p{};
    for (int c = 0; c < 3; ++c) {
        const double x = xy[size_t(2 * c)], y = xy[size_t(2 * c + 1)];
        p[0][size_t(c)] = x / y;
        p[1][size_t(c)] = 1;
        p[2][size_t(c)] = (1 - x - y) / y;
    }
    const double wx = xy[6], wy = xy[7];
    const std::array<double, 3> white{wx / wy, 1, (1 - wx - wy) / wy};
    const Matrix inv = Inverse(p);
    std::array<double, 3> s{};
    for (int i = 0; i < 3; ++i)
        s[size_t(i)] = inv[size_t(i)][0] * white[0] + inv[size_t(i)][1] * white[1] + inv[size_t(i)][2] * white[2];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p[size_t(i)][size_t(j)] *= s[size_t(j)];
    return p;
}

std::array<double, 8> PrimariesXy(int code)
{
    switch (code) {
    case 9: return {0.708, 0.292, 0.170, 0.797, 0.131, 0.046, 0.3127, 0.3290};
    case 11: return {0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.314, 0.351};
    case 12: return {0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.3127, 0.3290};
    default: return {0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290};
    }
}

// Bradford adaptation from one white to another (XYZ).
Matrix Bradford(const std::array<double, 8>& from, const std::array<double, 8>& to)
{
    const Matrix b{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    const auto cone = [&](const std::array<double, 8>& xy) {
        const std::array<double, 3> w{xy[6] / xy[7], 1, (1 - xy[6] - xy[7]) / xy[7]};
        std::array<double, 3> c{};
        for (int i = 0; i < 3; ++i)
            c[size_t(i)] = b[size_t(i)][0] * w[0] + b[size_t(i)][1] * w[1] + b[size_t(i)][2] * w[2];
        return c;
    };
    const auto s = cone(from), d = cone(to);
    Matrix scale{};
    for (int i = 0; i < 3; ++i)
        scale[size_t(i)][size_t(i)] = d[size_t(i)] / s[size_t(i)];
    return Multiply(Inverse(b), Multiply(scale, b));
}

double PqToNits(double e)
{
    const double m1 = 2610.0 / 16384, m2 = 2523.0 / 4096 * 128, c1 = 3424.0 / 4096, c2 = 2413.0 / 4096 * 32,
                 c3 = 2392.0 / 4096 * 32;
    const double p = std::pow(std::max(e, 0.0), 1 / m2);
    return 10000 * std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1 / m1);
}

double HlgToScene(double e)
{
    const double a = 0.17883277, b = 1 - 4 * a, c = 0.5 - a * std::log(4 * a);
    return e <= 0.5 ? e * e / 3 : (std::exp((e - c) / a) + b) / 12;
}

int SrgbByte(double linear)
{
    linear = std::clamp(linear, 0.0, 1.0);
    const double e = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return int(std::lround(e * 255));
}

double SrgbToLinear(double e)
{
    return e <= 0.04045 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4);
}

enum class Mapping { Sdr, Pq, Hlg };

// The samples of `reference` mapped to 8-bit sRGB: PQ and HLG ones by the rule, SDR ones (the
// sRGB curve in other primaries, as the reference tools leave them) by the primaries alone.
QImage MappedToSrgb(const QImage& reference, Mapping mapping, int primaries, int transfer)
{
    const bool pq = mapping == Mapping::Pq;
    const QImage samples = reference.convertToFormat(QImage::Format_RGBA64);
    const auto xy = PrimariesXy(primaries);
    const auto srgb = PrimariesXy(1);
    const Matrix toXyz = RgbToXyz(xy);
    const Matrix toSrgb = Multiply(Inverse(RgbToXyz(srgb)), Multiply(Bradford(xy, srgb), toXyz));
    QImage out(samples.size(), QImage::Format_ARGB32);
    for (int y = 0; y < samples.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgba64*>(samples.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < samples.width(); ++x) {
            std::array<double, 3> rgb{in[x].red() / 65535.0, in[x].green() / 65535.0, in[x].blue() / 65535.0};
            if (mapping == Mapping::Sdr) {
                // H.273: 8 linear, 4 and 5 powers 2.2 and 2.8, the others taken as sRGB's curve.
                for (double& v : rgb)
                    v = transfer == 8 ? v : transfer == 4 ? std::pow(v, 2.2) : transfer == 5 ? std::pow(v, 2.8) : SrgbToLinear(v);
            } else if (pq) {
                for (double& v : rgb)
                    v = PqToNits(v) / 203;
            } else {
                for (double& v : rgb)
                    v = HlgToScene(v);
                const double ys = toXyz[1][0] * rgb[0] + toXyz[1][1] * rgb[1] + toXyz[1][2] * rgb[2];
                const double gain = ys > 0 ? 1000 * std::pow(ys, 0.2) / 203 : 0;
                for (double& v : rgb)
                    v *= gain;
            }
            int o[3];
            for (int i = 0; i < 3; ++i)
                o[i] = SrgbByte(toSrgb[size_t(i)][0] * rgb[0] + toSrgb[size_t(i)][1] * rgb[1] + toSrgb[size_t(i)][2] * rgb[2]);
            line[x] = qRgba(o[0], o[1], o[2], in[x].alpha() >> 8);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: public_suite_check FILE [REFERENCE.png [sdr|pq|hlg PRIMARIES [TRANSFER]]]\n");
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("%s\tdisagree: cannot open\n", qPrintable(args[1]));
        return 1;
    }
    const QByteArray content = file.readAll();
    const ImageBytes bytes = std::as_bytes(std::span(content.constData(), size_t(content.size())));

    const DecodedImage decoded = DecodeImageData(bytes);
    const QString disagreement = agreement::FileDisagreement(bytes, decoded);
    if (!disagreement.isEmpty()) {
        std::printf("%s\tdisagree: %s\n", qPrintable(args[1]), qPrintable(disagreement));
        return 1;
    }

    // PICTANZA_DUMP=FILE.png keeps our decode, to look at.
    if (const QString dump = qEnvironmentVariable("PICTANZA_DUMP"); !dump.isEmpty() && decoded.ok())
        decoded->image.save(dump);
    QString verdict;
    if (args.size() >= 3) {
        QImage reference(args[2]);
        // A reference in its own colours (djxl and heif-convert keep the file's profile in the
        // PNG): in sRGB, as ours is, by Qt's own colour conversion.
        if (!reference.isNull() && args.size() < 5 && reference.colorSpace().isValid()
            && reference.colorSpace() != QColorSpace(QColorSpace::SRgb))
            reference.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
        if (!reference.isNull() && args.size() >= 5) {
            const Mapping mapping = args[3] == QLatin1String("pq") ? Mapping::Pq
                                  : args[3] == QLatin1String("hlg") ? Mapping::Hlg
                                                                    : Mapping::Sdr;
            reference = MappedToSrgb(reference, mapping, args[4].toInt(), args.size() >= 6 ? args[5].toInt() : 13);
        }
        // PICTANZA_DUMP_REFERENCE=FILE.png keeps the reference as compared (in sRGB, 8 bits).
        if (const QString dump = qEnvironmentVariable("PICTANZA_DUMP_REFERENCE"); !dump.isEmpty() && !reference.isNull())
            reference.convertToFormat(QImage::Format_ARGB32).save(dump);
        if (reference.isNull())
            verdict = decoded.ok() ? QStringLiteral("reference refuses, we decode %1").arg(agreement::SizeText(decoded->image.size()))
                                   : QStringLiteral("refused: %1").arg(ErrorOf(decoded));
        else if (!decoded.ok())
            verdict = QStringLiteral("refused: %1 (the reference decodes %2)").arg(ErrorOf(decoded), agreement::SizeText(reference.size()));
        else if (reference.size() != decoded->image.size())
            verdict = QStringLiteral("size %1, the reference %2").arg(agreement::SizeText(decoded->image.size()), agreement::SizeText(reference.size()));
        else if (const int d = agreement::LargestDifference(decoded->image, reference); d <= 2)
            verdict = QStringLiteral("agree %1").arg(d);
        else
            verdict = QStringLiteral("differ %1").arg(d);
    } else {
        verdict = decoded.ok() ? QStringLiteral("decoded %1").arg(agreement::SizeText(decoded->image.size()))
                               : QStringLiteral("refused: %1").arg(ErrorOf(decoded));
    }
    std::printf("%s\t%s\n", qPrintable(args[1]), qPrintable(verdict));
    return 0;
}
