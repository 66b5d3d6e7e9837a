#pragma once
// The one table of the picture formats the program reads. Each format is one row: how its first
// bytes are recognised, how its size is read from a prefix of the file, how it is decoded whole,
// and how it is opened for drawing row by row -- or, said by kDecodedWhole, that it never is -- from
// the file's bytes in memory and, for the formats read once in order, from the file itself.
// Every path (the size read, the thumbnail, the whole decode, the strip's drawing) picks its row
// here, so a file is always read by the same decoder whichever path reads it.
#include "imageio/decode_results.h"
#include "imageio/decode_support.h"
#include "imageio/picture_rows.h"

#include <QSize>
#include <QStringList>

#include <memory>
#include <span>

class PictureFileStream;

using RecognisesFormat = bool (*)(ImageBytes data);
// Reads the size from the file's first bytes. A size a prefix gives is the whole file's size; a
// prefix may miss damage further in (a WebP chunk list that goes wrong past it), which the decode
// then finds. A reader that needs more bytes than it was given fails, and the caller tries again
// with the whole file.
using ReadsFormatSize = ImageSizeResult (*)(ImageBytes prefix);
using DecodesFormat = DecodedImage (*)(ImageBytes data, const DecodeOptions& options);
// Rows of the picture at `drawnSize` (or its own size when invalid): rows, an error, or
// DecodeWholeInstead for a picture of this format its reader leaves to the whole decode.
using OpensFormatRows = FormatRows (*)(ImageBytes data, QSize drawnSize);

// The same, reading the file in pieces as the rows are drawn, so a picture being drawn holds a
// piece of its file rather than the whole of it. The stream has read the file's first piece.
using OpensFormatFileRows = FormatRows (*)(std::unique_ptr<PictureFileStream> stream, QSize drawnSize);

// A format whose pictures are always decoded whole before they are drawn.
inline constexpr OpensFormatRows kDecodedWhole = nullptr;
// A format whose rows are drawn from the whole file read into memory.
inline constexpr OpensFormatFileRows kRowsFromMemory = nullptr;

struct PictureFormat {
    ImageFormat format;
    const char* namePatterns;  // the file names it usually has, for open dialogs ("*.jpg *.jpeg")
    RecognisesFormat recognises;
    ReadsFormatSize readSize;
    DecodesFormat decode;
    OpensFormatRows openRows;
    OpensFormatFileRows openFileRows;
};

// Every readable format, in the order they are tried: formats with a signature first, then TGA,
// which has none, and the formats whose signatures are short.
std::span<const PictureFormat> PictureFormats();

// The row of the format the first bytes show, or null.
const PictureFormat* PictureFormatOf(ImageBytes data);

// The whole decode of a picture of `format`. A decoder that hands back no pixels without saying
// why fails with NotDecoded, so a decoded picture is never null.
DecodedImage DecodeAs(const PictureFormat& format, ImageBytes data, const DecodeOptions& options);

// The file is in no format of the table (NotAPicture).
Failure UnknownFormatError();

// The names of every format of the table, in its order ("JPEG", "PNG", ...), for the sentence of
// a file in none of them.
QStringList ReadableFormatNames();

// The window's status text at start-up, "Images Types: Jpg, Jpg2000, Png, Bmp, Tga, Tiff".
QString StartupFormatsText();

// The file-name patterns of every readable format, each once, lower case ("*.jpg", "*.jpeg", ...),
// for an open dialog's "all pictures" filter. Recognition is by content: these only guide the
// dialog.
QStringList ReadablePictureNamePatterns();
