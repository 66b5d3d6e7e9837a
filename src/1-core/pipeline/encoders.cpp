/*
 * Holds the rules that differ by file type and turns a whole in-memory strip into an encoded file.
 * EncodeStrip is the path that joins them: it checks the strip against its type's size limit,
 * settles whether alpha is kept, makes the encoder, then calls Begin, WriteRows and Finish in that
 * order, returning at the first failure. Names, extensions and alpha support come from
 * kStripFileTypes, while size limits and encoder choice are switches on the type, so a new type
 * needs both its table row and its cases. No state is kept between calls.
 */
#include "pipeline/encoders.h"

#include "pipeline/encode_output.h"

#include <cstdint>
#include <limits>

Failure StoppedReason()
{
    return Failure::Of(FailureKind::Cancelled);
}

const StripFileTypeRow& StripFileTypeOf(StripFileType type)
{
    // The reference returned points into the constant table, so callers may hold it for as long as
    // they like.
    for (const StripFileTypeRow& row : kStripFileTypes) {
        if (row.type == type)
            return row;
    }
    return kStripFileTypes[0];  // not reached: every type has its row
}

std::optional<StripFileType> LosslessVariant(StripFileType type)
{
    const StripFileTypeRow& lossy = StripFileTypeOf(type);
    if (lossy.lossless)
        return std::nullopt;
    // Extensions are compared as text, since comparing the const char pointers would compare
    // addresses. Webp finds WebpLossless through ".webp"; Jpeg finds no lossless row with ".jpg"
    // and gets none.
    for (const StripFileTypeRow& row : kStripFileTypes) {
        if (row.lossless && QLatin1String(row.extension) == QLatin1String(lossy.extension))
            return row.type;
    }
    return std::nullopt;
}

QString TypesKeepingAlpha()
{
    QStringList names;
    QStringList extensions;
    for (const StripFileTypeRow& row : kStripFileTypes) {
        // The first row with an extension supplies its name, so table order matters: Webp stands
        // before WebpLossless, which gives "WebP" and not "lossless WebP".
        if (row.keepsAlpha && !extensions.contains(QLatin1String(row.extension))) {
            extensions << QLatin1String(row.extension);
            names << QLatin1String(row.name);
        }
    }
    // takeLast needs a non-empty list, so at least one row of the table must keep alpha.
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

std::optional<Failure> TransparencyProblem(StripFileType type)
{
    if (StripFileTypeOf(type).keepsAlpha)
        return std::nullopt;
    // The picture format the type writes, which the sentence names.
    ImageFormat format = ImageFormat::Unknown;
    // With the present table only Jpeg and Bmp get past the test above; the other cases keep the
    // switch complete.
    switch (type) {
    case StripFileType::Jpeg: format = ImageFormat::Jpeg; break;
    case StripFileType::Bmp: format = ImageFormat::Bmp; break;
    case StripFileType::Png: format = ImageFormat::Png; break;
    case StripFileType::Webp:
    case StripFileType::WebpLossless: format = ImageFormat::Webp; break;
    case StripFileType::Pdf:
    case StripFileType::PdfLossless: break;
    }
    return Failure::Of(FailureKind::AlphaNotKept, format).said(TypesKeepingAlpha());
}

EncodeResult StripEncoder::NextPage(QSize)
{
    return Failure::Of(FailureKind::OnePicturePerFile);
}

std::unique_ptr<StripEncoder> MakeStripEncoder(StripFileType type, QIODevice& out, const EncodeOptions& options)
{
    switch (type) {
    case StripFileType::Jpeg:
        return MakeJpegEncoder(out, options);
    case StripFileType::Png:
        return MakePngEncoder(out, options);
    case StripFileType::Bmp:
        return MakeBmpEncoder(out, options);
    case StripFileType::Webp:
        return MakeWebpEncoder(out, options, false);
    case StripFileType::WebpLossless:
        return MakeWebpEncoder(out, options, true);
    case StripFileType::Pdf:
        return MakePdfEncoder(out, options, false);
    case StripFileType::PdfLossless:
        return MakePdfEncoder(out, options, true);
    }
    return nullptr;
}

EncodeResult FinishUnlessStopped(StripEncoder& encoder, const StopFlag* stop)
{
    // The flag is read after Finish, so a stop that arrives during it still turns success into
    // Cancelled, while a failure of Finish itself is passed on unchanged. Bytes may already be in
    // the device by then.
    EncodeResult finished = encoder.Finish();
    if (finished.ok() && StopRequested(stop))
        return {StoppedReason()};
    return finished;
}

EncodeResult EncodeStrip(const QImage& strip, StripFileType type, QIODevice& out,
                       const EncodeOptions& options)
{
    if (EncodeResult check = CheckStripEncodable(strip, type); !check.ok())
        return check;
    // A type that keeps alpha gets the strip's; the others, opaque rows.
    const bool alpha = StripFileTypeOf(type).keepsAlpha && strip.hasAlphaChannel();
    // The caller's options are const, so a copy carries the alpha worked out here, replacing
    // whatever the caller had set.
    EncodeOptions withAlpha = options;
    withAlpha.alpha = alpha;
    const std::unique_ptr<StripEncoder> encoder = MakeStripEncoder(type, out, withAlpha);
    if (!encoder)
        return Failure::Of(FailureKind::UnknownFileType);
    // Begin and WriteRows must see the same image, so the conversion comes first. ARGB32 holds
    // straight, not premultiplied, colours.
    const QImage image = alpha ? strip.convertToFormat(QImage::Format_ARGB32) : AsRgb32(strip);
    if (EncodeResult begun = encoder->Begin(image.size()); !begun.ok())
        return begun;
    if (EncodeResult written = encoder->WriteRows(image, image.height()); !written.ok())
        return written;
    return FinishUnlessStopped(*encoder, options.stop);
}

EncodeResult EncodeJpeg(const QImage& strip, QIODevice& out, const EncodeOptions& options)
{
    return EncodeStrip(strip, StripFileType::Jpeg, out, options);
}

EncodeResult EncodePng(const QImage& strip, QIODevice& out, const EncodeOptions& options)
{
    return EncodeStrip(strip, StripFileType::Png, out, options);
}

EncodeResult CheckStripEncodable(const QImage& strip, StripFileType type)
{
    if (strip.isNull())
        return Failure::Of(FailureKind::NothingToSave);
    return CheckStripSize(strip.size(), type);
}

StripSizeLimit FileTypeSizeLimit(StripFileType type)
{
    // As the largest qint64, it lets the same comparisons serve limited and unlimited types.
    constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();
    switch (type) {
    case StripFileType::Jpeg:
    case StripFileType::Pdf:  // its pages are JPEG files
        return {kMaxJpegSide, kUnlimited};
    case StripFileType::PdfLossless:  // nothing in a PDF limits an image's size
    case StripFileType::Png:
        // PNG sides go up to 2^31 - 1, beyond anything a QImage holds.
        return {kUnlimited, kUnlimited};
    // The division rounds down: 4294967241 / 4 gives 1073741810 pixels, and a file of that many
    // takes 4294967294 bytes, just within the field.
    case StripFileType::Bmp:
        // The file size field (54 + W x H x 4) is an unsigned 32-bit number.
        return {kUnlimited, (qint64(UINT32_MAX) - 54) / 4};
    case StripFileType::Webp:
    case StripFileType::WebpLossless:
        return {kMaxWebpSide, kUnlimited};
    }
    return {kUnlimited, kUnlimited};
}

EncodeResult CheckStripSize(QSize size, StripFileType type)
{
    if (size.width() <= 0 || size.height() <= 0)
        return Failure::Of(FailureKind::NothingToSave);
    // Widened before multiplying: 50000 x 50000 is 2500000000, which overflows a 32-bit int but
    // here compares correctly with the BMP limit and is refused.
    const qint64 width = size.width();
    const qint64 height = size.height();
    const StripSizeLimit limit = FileTypeSizeLimit(type);
    // Each case tests only the kind of limit its type has, so giving Png or PdfLossless a limit in
    // FileTypeSizeLimit takes a test here too. A side equal to the limit passes.
    switch (type) {
    case StripFileType::Jpeg:
        if (width > limit.maxSide || height > limit.maxSide)
            return Failure::Of(FailureKind::TooLargeForFileType, ImageFormat::Jpeg).sized(width, height).limited(kMaxJpegSide);
        break;
    case StripFileType::Pdf:
        if (width > limit.maxSide || height > limit.maxSide)
            return Failure::Of(FailureKind::PdfTooLarge).sized(width, height).limited(kMaxJpegSide);
        break;
    case StripFileType::Png:
    case StripFileType::PdfLossless:
        break;
    case StripFileType::Webp:
    case StripFileType::WebpLossless:
        if (width > limit.maxSide || height > limit.maxSide)
            return Failure::Of(FailureKind::TooLargeForFileType, ImageFormat::Webp).sized(width, height).limited(kMaxWebpSide);
        break;
    case StripFileType::Bmp:
        if (width * height > limit.maxPixels)
            return Failure::Of(FailureKind::TooLargeForFileType, ImageFormat::Bmp).sized(width, height).limited(limit.maxPixels);
        break;
    }
    return {};
}
