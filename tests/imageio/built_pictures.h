#pragma once
// Small pictures built in the tests, with the metadata under test: TIFFs with an orientation or a
// profile, a PNG iCCP chunk, a JP2 colour box carrying a profile.
#include <QByteArray>
#include <QImage>

// An uncompressed TIFF of `picture`'s colours (RGB, or grey when `grey`: the green channel), with
// an Orientation tag when `orientation` is not 0 and an ICC profile when `profile` is not empty.
QByteArray BuildTiff(const QImage& picture, int orientation, const QByteArray& profile = {}, bool grey = false);

// `png` with an iCCP chunk holding `profile` (compressed) right after its IHDR chunk.
QByteArray WithIccpChunk(const QByteArray& png, const QByteArray& profile);

// `jp2` with its colour box replaced by one of method 2 holding `profile`. Empty if `jp2` has no
// header box.
QByteArray WithJp2ProfileBox(const QByteArray& jp2, const QByteArray& profile);

// How WriteTiff lays a picture out, as libtiff writes it.
struct TiffLayout {
    enum class Alpha { None, Associated, Unassociated };

    int rowsPerStrip = 0;  // 0: as libtiff chooses
    QSize tile;            // tiles of this size instead of strips when valid
    int compression = 1;   // a TIFF Compression value: 1 none, 5 LZW, 7 JPEG, 8 Deflate
    int orientation = 0;   // the Orientation tag, written when not 0
    Alpha alpha = Alpha::None;
    bool grey = false;     // the green channel only
    int bits = 8;          // 8 or 16 bits a sample
    bool separatePlanes = false;
    QByteArray profile;    // an ICC profile, when not empty
};

// `picture` (its pixels as stored, top row first) written by libtiff as `layout` says. Associated
// alpha stores the colours premultiplied. JPEG compression stores YCbCr, subsampled 2 x 2.
// Empty when libtiff refused.
QByteArray WriteTiff(const QImage& picture, const TiffLayout& layout);

// A picture with different colours in every row and column, and alpha from 0 to 255, to tell
// rows, columns and turns apart.
QImage RowsAndColumnsPattern(int width, int height);

// `picture` (as shown, top row first) as a TGA: 32-bit with 8 alpha bits when it has alpha, 24-bit
// otherwise; rows stored bottom row first unless `topDown`, each stored mirrored when
// `rightToLeft`. With `runLengths`, the pixels in file order are packed into run-length packets
// that cross rows wherever the runs do (a raw packet of 128 pixels crosses every short row).
QByteArray BuildTga(const QImage& picture, bool runLengths, bool topDown, bool rightToLeft = false);

// An opaque picture whose pixels, taken row after row, come in runs of `run` pixels of one colour:
// the runs cross rows wherever `run` does not divide the width.
QImage RunsPattern(int width, int height, int run);
