// The WebP writer through libwebp. libwebp encodes a whole picture at once, so the strip's bands
// fill its planes as they come: for lossy WebP the Y, U and V planes (1.5 bytes a pixel), each
// band converted by libwebp's own importer into a band-sized picture and copied in, so the result
// is the one a whole-strip import gives; for lossless WebP the 32-bit ARGB plane, which libwebp's
// lossless encoder then transforms in copies of its own. The file is written through the device
// as libwebp emits it.
#include "pipeline/encode_output.h"
#include "pipeline/encoders.h"

#include <QIODevice>

#include <webp/encode.h>

#include <cstring>
#include <memory>

namespace {

struct PictureFree {
    void operator()(WebPPicture* picture) const
    {
        WebPPictureFree(picture);
        delete picture;
    }
};
using PicturePtr = std::unique_ptr<WebPPicture, PictureFree>;

PicturePtr NewPicture(int width, int height, bool argb, bool alpha = false)
{
    PicturePtr picture(new WebPPicture);
    if (!WebPPictureInit(picture.get()))
        return nullptr;
    picture->use_argb = argb ? 1 : 0;
    if (!argb && alpha)
        picture->colorspace = WEBP_YUV420A;  // with an alpha plane
    picture->width = width;
    picture->height = height;
    if (!WebPPictureAlloc(picture.get()))
        return nullptr;
    return picture;
}

Failure EncodingError(WebPEncodingError error)
{
    switch (error) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY: return Failure::Of(FailureKind::EncoderOutOfMemory, ImageFormat::Webp);
    case VP8_ENC_ERROR_BAD_DIMENSION: return Failure::Of(FailureKind::EncoderRefusedSize, ImageFormat::Webp);
    default: break;
    }
    return Failure::Of(FailureKind::EncoderError, ImageFormat::Webp).counted(int(error));
}

class WebpEncoder final : public StripEncoder {
public:
    WebpEncoder(QIODevice& out, const EncodeOptions& options, bool lossless)
        : writer_(out, 64 * 1024), options_(options), lossless_(lossless)
    {
    }

    EncodeResult Begin(QSize size) override
    {
        if (EncodeResult check = CheckStripSize(size, lossless_ ? StripFileType::WebpLossless : StripFileType::Webp); !check.ok())
            return failure_ = check;
        size_ = size;
        picture_ = NewPicture(size.width(), size.height(), lossless_, options_.alpha);
        if (!picture_)
            return failure_ = Failure::Of(FailureKind::EncoderOutOfMemory, ImageFormat::Webp);
        return failure_;
    }

    EncodeResult WriteRows(const QImage& band, int rows) override
    {
        if (!failure_.ok())
            return failure_;
        if (rowsDone_ + rows > size_.height() || band.width() != size_.width())
            return failure_ = Failure::Of(FailureKind::EncoderTooManyRows, ImageFormat::Webp);
        if (lossless_)
            CopyArgbRows(band, rows);
        else
            ImportYuvRows(band, rows);
        rowsDone_ += rows;
        Report(rowsDone_ / 2);  // the encoding itself is the other half
        return failure_;
    }

    EncodeResult Finish() override
    {
        if (!failure_.ok())
            return failure_;
        if (rowsDone_ != size_.height())
            return failure_ = Failure::Of(FailureKind::EncoderRowCount, ImageFormat::Webp).counted(rowsDone_, size_.height());
        if (!lossless_ && pendingRow_.width() > 0)
            ImportYuvBand(pendingRow_, 0, 1, size_.height() - 1);
        if (!failure_.ok())
            return failure_;
        WebPConfig config;
        if (!WebPConfigInit(&config))
            return failure_ = Failure::Of(FailureKind::EncoderCouldNotStart, ImageFormat::Webp);
        if (lossless_) {
            // The fastest, leanest of libwebp's lossless efforts: one trial instead of several,
            // each holding its own backward references (8 bytes a pixel) beside the transformed
            // copy of the picture and the hash chain (4 bytes a pixel each). It halves no file of
            // photographs but costs about a sixth more bytes than the default effort, takes a
            // fifth of its time and a quarter less memory.
            if (!WebPConfigLosslessPreset(&config, 0))
                return failure_ = Failure::Of(FailureKind::EncoderCouldNotStart, ImageFormat::Webp);
            config.exact = 1;
        } else {
            config.quality = float(options_.jpegQuality);
        }
        config.thread_level = 1;
        picture_->writer = [](const uint8_t* data, size_t size, const WebPPicture* picture) -> int {
            auto* self = static_cast<WebpEncoder*>(picture->custom_ptr);
            return self->writer_.write(data, size) ? 1 : 0;
        };
        picture_->custom_ptr = this;
        picture_->progress_hook = [](int percent, const WebPPicture* picture) -> int {
            auto* self = static_cast<WebpEncoder*>(picture->custom_ptr);
            self->Report(self->size_.height() / 2 + int(qint64(self->size_.height()) * percent / 200));
            return StopRequested(self->options_.stop) ? 0 : 1;  // 0 makes libwebp give up
        };
        const bool encoded = WebPEncode(&config, picture_.get()) != 0;
        const WebPEncodingError error = picture_->error_code;
        picture_.reset();  // the planes go before the file is flushed
        // A refused write is the device's failure, whatever code libwebp leaves (0 for lossy).
        if (writer_.failed())
            return failure_ = writer_.failure();
        if (!encoded && StopRequested(options_.stop))
            return failure_ = StoppedReason();
        if (!encoded)
            return failure_ = EncodingError(error);
        if (!writer_.flush())
            return failure_ = writer_.failure();
        Report(size_.height());
        return {};
    }

private:
    // Progress only ever goes forward, and reaches the height only once the file is written.
    void Report(int rows)
    {
        if (!options_.progress || rows <= reported_ || (rows >= size_.height() && picture_))
            return;
        reported_ = rows;
        options_.progress(rows, size_.height());
    }

    void CopyArgbRows(const QImage& band, int rows)
    {
        for (int y = 0; y < rows; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            uint32_t* dst = picture_->argb + qsizetype(rowsDone_ + y) * picture_->argb_stride;
            if (options_.alpha && band.hasAlphaChannel()) {
                std::memcpy(dst, src, size_t(size_.width()) * 4);
            } else {
                for (int x = 0; x < size_.width(); ++x)
                    dst[x] = src[x] | 0xff000000u;
            }
        }
    }

    // 4:2:0 chroma pairs rows from an even row: a band ending on an odd count leaves its last row
    // for the next band.
    void ImportYuvRows(const QImage& band, int rows)
    {
        int first = 0;
        int at = rowsDone_;
        if (pendingRow_.width() > 0) {
            QImage pair(size_.width(), 2, options_.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            std::memcpy(pair.scanLine(0), pendingRow_.constScanLine(0), size_t(size_.width()) * 4);
            std::memcpy(pair.scanLine(1), band.constScanLine(0), size_t(size_.width()) * 4);
            ImportYuvBand(pair, 0, 2, at - 1);
            pendingRow_ = QImage();
            first = 1;
            ++at;
        }
        const int even = (rows - first) & ~1;
        if (even > 0)
            ImportYuvBand(band, first, even, at);
        if ((rows - first) & 1)
            pendingRow_ = band.copy(0, rows - 1, size_.width(), 1)
                              .convertToFormat(options_.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }

    // Rows [from, from + count) of `band` converted by libwebp into the planes at row `top`
    // (even, unless it is the last row).
    void ImportYuvBand(const QImage& band, int from, int count, int top)
    {
        const PicturePtr part = NewPicture(size_.width(), count, false, options_.alpha);
        if (!part) {
            failure_ = Failure::Of(FailureKind::EncoderOutOfMemory, ImageFormat::Webp);
            return;
        }
        const uint8_t* bgrx = band.constScanLine(from);
        // A transparent strip's band is straight ARGB32, which reads blue, green, red, alpha.
        const bool alpha = options_.alpha && band.format() == QImage::Format_ARGB32;
        if (!(alpha ? WebPPictureImportBGRA(part.get(), bgrx, int(band.bytesPerLine()))
                    : WebPPictureImportBGRX(part.get(), bgrx, int(band.bytesPerLine())))) {
            failure_ = Failure::Of(FailureKind::EncoderOutOfMemory, ImageFormat::Webp);
            return;
        }
        for (int y = 0; y < count; ++y)
            std::memcpy(picture_->y + qsizetype(top + y) * picture_->y_stride, part->y + qsizetype(y) * part->y_stride, size_t(size_.width()));
        if (picture_->a && part->a) {
            for (int y = 0; y < count; ++y)
                std::memcpy(picture_->a + qsizetype(top + y) * picture_->a_stride, part->a + qsizetype(y) * part->a_stride,
                            size_t(size_.width()));
        } else if (picture_->a) {
            for (int y = 0; y < count; ++y)
                std::memset(picture_->a + qsizetype(top + y) * picture_->a_stride, 0xff, size_t(size_.width()));
        }
        const int chromaWidth = (size_.width() + 1) / 2;
        for (int y = 0; y < (count + 1) / 2; ++y) {
            const qsizetype row = qsizetype(top / 2 + y);
            std::memcpy(picture_->u + row * picture_->uv_stride, part->u + qsizetype(y) * part->uv_stride, size_t(chromaWidth));
            std::memcpy(picture_->v + row * picture_->uv_stride, part->v + qsizetype(y) * part->uv_stride, size_t(chromaWidth));
        }
    }

    DeviceWriter writer_;
    EncodeOptions options_;
    bool lossless_;
    EncodeResult failure_;
    QSize size_;
    PicturePtr picture_;
    QImage pendingRow_;
    int rowsDone_ = 0;
    int reported_ = 0;
};

}  // namespace

std::unique_ptr<StripEncoder> MakeWebpEncoder(QIODevice& out, const EncodeOptions& options, bool lossless)
{
    return std::make_unique<WebpEncoder>(out, options, lossless);
}
