#pragma once
// A picture opened for drawing row by row, top to bottom, so a strip can be drawn in bands of rows
// without ever holding the whole strip or, for JPEG, non-interlaced PNG, TGA, TIFF and uncompressed
// BMP, the whole picture.
#include "imageio/decode_support.h"
#include "imageio/picture_file.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// How a picture's transparent pixels meet what `dst` holds already (the strip's background).
enum class RowAlpha {
    Blend,  // source over what is there, rounded to nearest: an opaque canvas stays opaque
    Keep,   // the picture's own pixels, alpha included, as stored (a transparent strip)
};

class PictureRows {
public:
    virtual ~PictureRows() = default;
    PictureRows(const PictureRows&) = delete;
    PictureRows& operator=(const PictureRows&) = delete;

    QSize size() const { return size_; }
    ImageFormat format() const { return format_; }
    int rowsRead() const { return rowsRead_; }
    // The first failure; nothing is read after it.
    const std::optional<Failure>& error() const { return error_; }

    // Reads the next row and draws its columns [left, left + count) at `dst`: an opaque picture's
    // pixels copied, with alpha 255; a picture with alpha blended over `dst` or kept as it is, as
    // SetAlpha says (see BlendRow). With a null `dst` the row is only read past.
    bool DrawNextRow(QRgb* dst, int left, int count);

    // Whether the picture's rows carry an alpha channel of their own (straight, not premultiplied);
    // without one every pixel comes with alpha 255.
    virtual bool hasAlpha() const { return false; }
    void SetAlpha(RowAlpha alpha) { alpha_ = alpha; }

    // Reads past the next `rows` rows without drawing them, as cheaply as the format allows: a JPEG
    // skips their inverse transform and colour conversion; other formats read them into nothing.
    bool SkipRows(int rows);

    // Says, before the first row is read or skipped, that only columns [left, left + count) will
    // ever be drawn: a JPEG then transforms and converts no others. DrawNextRow must then keep
    // within them.
    void KeepColumns(int left, int count) { keepColumns(left, count); }

    // The whole picture, when its rows are handed out from one already decoded (a GIF, an icon, a
    // turned JPEG): 32-bit, alpha kept. Null for a reader that decodes as it goes.
    virtual const QImage* decodedImage() const { return nullptr; }

    // Keeps the file's bytes alive as long as the rows read from them.
    void keepFile(PictureFileBytes file) { file_ = std::move(file); }

protected:
    PictureRows(QSize size, ImageFormat format) : size_(size), format_(format) {}
    // The format's own row reading: the picture's pixels as they are, straight alpha included when
    // hasAlpha(), alpha 255 otherwise; returns the failure, or nothing.
    virtual std::optional<Failure> readRow(QRgb* dst, int left, int count) = 0;
    // The format's own way past `rows` rows; returns the failure, or nothing. Unless the format
    // has a quicker way, they are read into nothing one by one.
    virtual std::optional<Failure> skipRows(int rows);
    virtual void keepColumns(int /*left*/, int /*count*/) {}

private:
    PictureFileBytes file_;
    QSize size_;
    ImageFormat format_;
    int rowsRead_ = 0;
    std::optional<Failure> error_;
    RowAlpha alpha_ = RowAlpha::Blend;
    std::vector<QRgb> blended_;  // a row with alpha, read before it is blended over the target
};

// A picture opened for drawing: its rows (never null), or the failure.
using OpenedPictureRows = Result<std::unique_ptr<PictureRows>>;

inline OpenedPictureRows RowsOpened(std::unique_ptr<PictureRows> rows)
{
    return OpenedPictureRows(std::move(rows));
}

// What a format's row reader answers: rows, a failure, or -- nothing, said explicitly with
// DecodeWholeInstead -- that this picture is decoded whole and its rows handed out from the decoded
// image (an interlaced PNG, a JPEG turned a quarter, a run-length BMP, ...).
using FormatRows = std::optional<OpenedPictureRows>;

// The row reader's answer for a picture it leaves to the whole decode.
inline FormatRows DecodeWholeInstead()
{
    return std::nullopt;
}

// Opens a picture file for drawing. JPEG and non-interlaced PNG pictures are read from the file
// row by row as they are drawn, the file itself read in pieces (see PictureFileStream), TIFF pictures a strip or a row of tiles at a time, TGA and
// uncompressed BMP rows converted from the file's bytes; every other picture (GIF, JPEG 2000,
// interlaced PNG, TIFF turned a quarter, run-length BMP, ICO) is decoded whole here and its rows
// are handed out from that one picture-sized image.
//
// With a valid `drawnSize` other than the picture's own, the rows come out at that size, resized
// by area averaging as they are read (see AreaScaler); a JPEG at least twice that size each way is
// first decoded at 1/2, 1/4 or 1/8 by DCT scaling, which is much faster.
OpenedPictureRows OpenPictureRows(const QString& path, QSize drawnSize = QSize());
OpenedPictureRows OpenPictureRowsData(ImageBytes data, QSize drawnSize = QSize());

// The rows of a picture already in memory (upright, 32-bit), drawn as a decoded picture of
// `format` is drawn, resized by area averaging to `drawnSize` as they are read when that is valid
// and not the picture's own size.
std::unique_ptr<PictureRows> ImagePictureRows(const QImage& image, ImageFormat format, QSize drawnSize = QSize());

// The rows of `rows` resized by area averaging to `drawnSize` as they are read (see AreaScaler);
// `rows` itself when it has that size already.
std::unique_ptr<PictureRows> ResizePictureRows(std::unique_ptr<PictureRows> rows, QSize drawnSize);

// Draws the rows of `picture` that fall on `target`, which holds the strip's rows from `targetTop`
// down, the picture's top-left corner being at `at` in the strip, clipped at every edge. It goes on
// from the row the previous call stopped at: rows above the target are read past, rows below it
// are left for the next call. False when the picture fails (see PictureRows::error); the rows
// drawn before the fault stay.
bool DrawPictureRowsOnto(PictureRows& picture, QImage& target, int targetTop, QPoint at);
