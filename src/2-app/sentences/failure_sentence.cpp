/*
 * Turns a failure's kind and numbers into translated text. FailureSentence picks the text by kind
 * and fills it from the failure's fields, whose meaning depends on the kind: `count` may be a
 * picture, a zone, a length or an error number. The helpers build texts that need a choice, a
 * conversion or a shared frame. A failure of the PNG or PDF encoder can carry another failure as
 * its cause, and that one goes through FailureSentence again to become part of the outer sentence.
 */
#include "failure_sentence.h"

#include "imageio/picture_edits.h"
#include "imageio/picture_formats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// Looks a text up under the context "Failure". The English text is the key, so a changed word here
// no longer matches its translation and is shown in English until the catalogue follows.
QString Tr(const char* text)
{
    return QCoreApplication::translate("Failure", text);
}

// Gives both sides as one piece, such as "70000 x 100", so a sentence using it spends only %1 on
// the size and has %2 free for the limit.
QString Size(const Failure& f)
{
    return Tr("%1 x %2").arg(f.width).arg(f.height);
}

QString NativeFile(const Failure& f)
{
    return QDir::toNativeSeparators(f.file);
}

// The folder is made absolute: a bare "a.png" gives the current folder, and "/b/a.png" gives "/b".
QString NativeFolder(const Failure& f)
{
    return QDir::toNativeSeparators(QFileInfo(f.file).absolutePath());
}

// Names as a list in words: "A, B or C".
QString InWords(const QStringList& names)
{
    // One name stands alone and an empty list gives an empty text. The line below needs at least
    // two names, as it takes all but the last.
    if (names.size() < 2)
        return names.join(QString());
    // With A, B and C, the first two are joined to "A, B" and the last follows "or", giving "A, B
    // or C".
    return Tr("%1 or %2").arg(names.first(names.size() - 1).join(Tr(", ")), names.last());
}

// Both values go into one arg() call, which fills the places in a single pass, so a percent sign
// and digit inside `detail` are not taken for a place to fill.
QString Unreadable(const Failure& f, const QString& detail)
{
    return Tr("The %1 file can't be read: %2").arg(ImageFormatName(f.format), detail);
}

// Whole MiB, rounded so that the need never looks as small as the budget; GiB when large.
QString OverBudget(const Failure& f)
{
    // Dividing by a double keeps the fraction for the rounding up. With a budget of 1024 MiB, a
    // need of one byte more becomes 1025 MiB, not 1024.
    const double neededMib = std::ceil(f.amount / (1024.0 * 1024.0));
    // From 10240 MiB on the need is given in GiB, rounded up again: 10239 stays "10239 MiB", 10240
    // becomes "10 GiB" and 10241 becomes "11 GiB". The 'f' format without decimals keeps large
    // numbers out of exponent form.
    const QString needed = neededMib < 10240 ? Tr("%1 MiB").arg(neededMib, 0, 'f', 0)
                                             : Tr("%1 GiB").arg(std::ceil(neededMib / 1024), 0, 'f', 0);
    return Unreadable(f, Tr("needs more memory than allowed: %1, at most %2 MiB").arg(needed).arg(f.limit / (1024 * 1024)));
}

// For JPEG and WebP `limit` is the longest side in pixels. The last branch states BMP's file size
// in its text and does not use `limit`; every format without a case of its own ends there.
QString TooLargeForFileType(const Failure& f)
{
    switch (f.format) {
    case ImageFormat::Jpeg:
        return Tr("The picture is too large for JPEG: it is %1 x %2 pixels and a JPEG side can be at most %3 pixels.")
            .arg(f.width).arg(f.height).arg(f.limit);
    case ImageFormat::Webp:
        return Tr("The picture is too large for WebP: it is %1 x %2 pixels and a WebP side can be at most %3 pixels.")
            .arg(f.width).arg(f.height).arg(f.limit);
    default:
        return Tr("The picture is too large for BMP: it is %1 x %2 pixels and a BMP file can hold at most 4 GiB.")
            .arg(f.width).arg(f.height);
    }
}

// `why` stands in brackets inside the sentence, so callers pass a short phrase without a full
// stop.
QString DamagedProject(const QString& why)
{
    return Tr("This is not a Pictanza project, or it is damaged (%1).").arg(why);
}

// The crop written as the tool's --crop takes it.
QString CropOutsidePicture(const Failure& f)
{
    const QString crop = CropText(f.area);
    // Width and height are those the crop was checked against. For a turned picture they are the
    // sides after turning, so a 400 x 300 file rotated by 90 degrees is named as 300 x 400, and
    // the text says so to explain the swapped sides.
    return f.turned ? Tr("the crop %1 reaches outside the picture, which is %2 x %3 rotated and flipped as asked")
                          .arg(crop).arg(f.width).arg(f.height)
                    : Tr("the crop %1 reaches outside the picture, which is %2 x %3").arg(crop).arg(f.width).arg(f.height);
}

// PNG's text puts a full stop after the reason, the text for other formats does not. Only PNG
// looks for a cause here; without one it falls back to the message.
QString EncoderFailed(const Failure& f)
{
    if (f.format == ImageFormat::Png)
        return Tr("The PNG encoder failed: %1.").arg(f.cause ? FailureSentence(*f.cause) : f.message);
    return Tr("The %1 encoder failed: %2").arg(ImageFormatName(f.format), f.message);
}

}  // namespace

// Each case returns, and the switch has no default, so a compiler that checks enum switches can
// point out a new kind without a sentence.
QString FailureSentence(const Failure& f)
{
    // Worked out before the switch, so ImageFormatName is also called for kinds whose text names
    // no format.
    const QString format = ImageFormatName(f.format);
    switch (f.kind) {
    case FailureKind::NotFound: return Tr("The file does not exist");
    case FailureKind::Folder: return Tr("This is a folder, not a picture file");
    case FailureKind::NotRegularFile: return Tr("This is not a regular file");
    case FailureKind::CannotOpen: return Tr("The file can't be opened: %1").arg(f.message);
    case FailureKind::CannotRead: return Tr("The file can't be read: %1").arg(f.message);
    case FailureKind::EmptyFile: return Tr("The file is empty");

    // The names come from the list of readable formats, so the sentence follows that list without
    // a change here.
    case FailureKind::NotAPicture: return Tr("Not a picture in a known format (%1)").arg(InWords(ReadableFormatNames()));
    case FailureKind::Unreadable: return Unreadable(f, f.message);
    case FailureKind::NotDecoded: return Tr("The picture could not be decoded");
    case FailureKind::Truncated: return Tr("The %1 file is truncated").arg(format);
    case FailureKind::NoPixels: return Tr("The picture has no pixels: %1 x %2").arg(f.width).arg(f.height);
    case FailureKind::PictureEmpty: return Tr("The picture has no pixels");
    case FailureKind::TooLarge: return Tr("The picture is too large: %1 x %2 pixels").arg(f.width).arg(f.height);
    case FailureKind::OutOfMemory:
        return Tr("Not enough memory for a picture of %1 x %2 pixels").arg(f.width).arg(f.height);
    case FailureKind::OverBudget: return OverBudget(f);
    case FailureKind::ThumbnailOutOfMemory: return Tr("Not enough memory for the thumbnail");
    case FailureKind::CanvasNot32Bit: return Tr("The canvas is not a 32-bit image");
    case FailureKind::NoMoreRows: return Tr("The picture has no more rows");
    case FailureKind::PictureChanged: return Tr("The picture changed while the strip was being made");
    case FailureKind::CropOutsidePicture: return CropOutsidePicture(f);

    // The strip's size phrases start in lower case and have no full stop, because a caller's
    // sentence goes around them.
    case FailureKind::StripEmpty:
        return Tr("the strip would be %1 pixels, and a picture needs at least one pixel each way").arg(Size(f));
    case FailureKind::StripSideOverLimit:
        return Tr("the strip would be %1 pixels, and no side may be over %2").arg(Size(f)).arg(f.limit);
    case FailureKind::StripOverMemoryLimit:
        // The 4 GiB is part of the text and not taken from `limit`, so a change of that limit
        // needs a change of the text and its translations.
        return Tr("the strip would be %1 pixels, more than the 4 GiB the program allows for it").arg(Size(f));
    case FailureKind::SplitStripSideOverLimit:
        return Tr("the strip would be %1 pixels, and even split into pages no side may be over %2").arg(Size(f)).arg(f.limit);
    case FailureKind::StripSideOverFileType:
        return Tr("the strip would be %1 pixels, and this file type allows no side over %2").arg(Size(f)).arg(f.limit);
    // Here `limit` is a number of pixels in the whole strip; in the case before it is the length
    // of one side.
    case FailureKind::StripPixelsOverFileType:
        return Tr("the strip would be %1 pixels, and this file type holds at most %2 pixels").arg(Size(f)).arg(f.limit);
    case FailureKind::PageSideOverFileType:
        return Tr("a page would be up to %1 pixels, and this file type allows no side over %2").arg(Size(f)).arg(f.limit);
    case FailureKind::PagePixelsOverFileType:
        return Tr("a page would be up to %1 pixels, and this file type holds at most %2 pixels").arg(Size(f)).arg(f.limit);
    case FailureKind::StripOutOfMemory:
        return Tr("not enough memory for a strip of %1 x %2 pixels").arg(f.width).arg(f.height);
    case FailureKind::PageCutOutOfMemory: return Tr("not enough memory to find where to cut the strip");

    // In the layout failures `count` changes its meaning: the picture's number here, the
    // percentage asked for in the next case, then a number of pictures or rows, and for
    // RowsTooLong and RowsWithoutLength a length in pixels.
    case FailureKind::PictureWithoutPixels:
        return Tr("picture %1 is %2 x %3 pixels, and a picture needs at least one pixel each way")
            .arg(f.count).arg(f.width).arg(f.height);
    case FailureKind::CropOutOfRange:
        // With a limit of 50 and a count of 60 this reads "from 0 to 50 percent, not 60".
        return Tr("the largest crop must be from 0 to %1 percent, not %2").arg(f.limit).arg(f.count);
    case FailureKind::NoRoomInsideMargins:
        return Tr("a canvas of %1 x %2 pixels leaves no room inside margins of %3").arg(f.width).arg(f.height).arg(f.margin);
    case FailureKind::CannotFillCanvas:
        return Tr("%1 pictures cannot fill a canvas of %2 x %3 pixels with a margin of %4 and a spacing of %5")
            .arg(f.count).arg(f.width).arg(f.height).arg(f.margin).arg(f.spacing);
    case FailureKind::RowsCannotFitCanvas:
        return Tr("%1 rows of pictures cannot fit a canvas of %2 x %3 pixels with a margin of %4 and a spacing of %5")
            .arg(f.count).arg(f.width).arg(f.height).arg(f.margin).arg(f.spacing);
    case FailureKind::RowsTooLong:
        return Tr("the rows would be %1 pixels long, more than the %2 a strip can have").arg(f.count).arg(f.limit);
    case FailureKind::RowsWithoutLength:
        return Tr("the rows would be %1 pixels long, and a picture needs at least one pixel").arg(f.count);
    case FailureKind::RowHeightTooSmall: return Tr("the row height must be at least one pixel");
    case FailureKind::RowsWithoutWidth: return Tr("justified rows need the strip's width or a canvas");
    case FailureKind::ColumnsWithoutHeight: return Tr("justified columns need the strip's height or a canvas");
    case FailureKind::FillWithoutCanvas: return Tr("filling a canvas needs a canvas size");
    case FailureKind::HeaderFillsCanvas:
        return Tr("the header leaves no room for the pictures on a canvas of %1 x %2 pixels").arg(f.width).arg(f.height);
    // The size is the one before scaling, which can be over the limit even when the canvas is not;
    // the text says so because the user did not ask for that size.
    case FailureKind::PlacedStripSideOverLimit:
        return Tr("the strip would be %1 pixels before it is scaled to its canvas, and no side may be over %2")
            .arg(Size(f)).arg(f.limit);

    case FailureKind::Cancelled: return Tr("The save was cancelled.");
    case FailureKind::UnknownFileType: return Tr("Unknown file type.");
    case FailureKind::NothingToSave: return Tr("There is no picture to save.");
    case FailureKind::TooLargeForFileType: return TooLargeForFileType(f);
    case FailureKind::EncoderNotStarted: return Tr("The %1 encoder was not started.").arg(format);
    case FailureKind::EncoderShortOfRows: return Tr("The %1 encoder got fewer rows than the picture has.").arg(format);
    // `count` is the rows received and `total` the rows expected: "got 90 of 100 rows".
    case FailureKind::EncoderRowCount: return Tr("The %1 encoder got %2 of %3 rows.").arg(format).arg(f.count).arg(f.total);
    case FailureKind::EncoderTooManyRows: return Tr("The %1 encoder got rows past the picture's size.").arg(format);
    case FailureKind::EncoderCouldNotStart: return Tr("The %1 encoder could not start.").arg(format);
    case FailureKind::EncoderOutOfMemory: return Tr("Not enough memory to encode the %1 file.").arg(format);
    case FailureKind::EncoderRefusedSize: return Tr("The picture is too large for %1.").arg(format);
    // `count` carries the encoder's error number here, as it does for zlib below.
    case FailureKind::EncoderError: return Tr("The %1 encoder failed (error %2).").arg(format).arg(f.count);
    case FailureKind::EncoderFailed: return EncoderFailed(f);
    // The compression failures are phrases without a full stop because they serve as the cause in
    // EncoderFailed: "The PNG encoder failed: not enough memory to compress."
    case FailureKind::DeflateOutOfMemory: return Tr("not enough memory to compress");
    case FailureKind::DeflateError: return Tr("zlib could not compress (error %1)").arg(f.count);
    case FailureKind::DeflateLibraryFailed: return Tr("libdeflate could not compress");
    case FailureKind::DeflateCannotJoin: return Tr("libdeflate's output could not be joined");
    case FailureKind::DeflateCannotWrite: return Tr("the compressed data could not be written");
    case FailureKind::OnePicturePerFile: return Tr("A file of this type holds one picture.");
    // `message` holds no reason here but the file types to use instead, which complete "save it
    // as".
    case FailureKind::AlphaNotKept:
        return Tr("%1 cannot keep a transparent background: save it as %2.").arg(format, f.message);
    case FailureKind::SizeLimitOneFile: return Tr("A size limit applies to a strip saved as one file.");
    case FailureKind::SizeLimitUnreachable: return Tr("The strip cannot be made as small as %1 bytes.").arg(f.limit);
    case FailureKind::PdfTooLarge:
        return Tr("The picture is too large for PDF: it is %1 x %2 pixels and a PDF page's JPEG side can be at most %3 pixels.")
            .arg(f.width).arg(f.height).arg(f.limit);
    case FailureKind::PdfStartedTwice: return Tr("The PDF encoder was started twice.");
    // `count` is the resolution that was asked for, in dpi.
    case FailureKind::PdfResolution: return Tr("A PDF page needs a resolution above 0 dpi, not %1.").arg(f.count);
    case FailureKind::PdfNotStarted: return Tr("The PDF encoder was not started.");
    case FailureKind::PdfRowsPastPage: return Tr("The PDF encoder got rows past the page's size.");
    case FailureKind::PdfRowCount: return Tr("The PDF encoder got %1 of %2 rows.").arg(f.count).arg(f.total);
    // As with PNG, a cause is turned into its own sentence first, and the message is used only
    // when there is none.
    case FailureKind::PdfEncoderFailed:
        return Tr("The PDF encoder failed: %1.").arg(f.cause ? FailureSentence(*f.cause) : f.message);
    case FailureKind::PdfFileTooLarge: return Tr("The PDF file would be larger than a PDF file can be.");
    case FailureKind::CannotWrite:
        // Without a reason the sentence ends after "file", so no colon is left with nothing behind
        // it.
        return f.message.isEmpty() ? Tr("Could not write the file.") : Tr("Could not write the file: %1.").arg(f.message);

    case FailureKind::NoFileName: return Tr("No file name was given.");
    case FailureKind::FolderMissing: return Tr("The folder %1 does not exist.").arg(NativeFolder(f));
    case FailureKind::PermissionDenied:
        // The file is named without its path because the folder follows: for "/b/a.png", "a.png
        // cannot be written in the folder /b".
        return Tr("Permission denied: %1 cannot be written in the folder %2.").arg(QFileInfo(f.file).fileName(), NativeFolder(f));
    case FailureKind::ReadOnlyDisk: return Tr("The folder %1 is on a read-only disk.").arg(NativeFolder(f));
    case FailureKind::DiskFull: return Tr("The disk is full: %1 could not be saved.").arg(NativeFile(f));
    case FailureKind::QuotaUsedUp: return Tr("The disk quota is used up: %1 could not be saved.").arg(NativeFile(f));
    case FailureKind::FileTooLargeForDisk:
        return Tr("The file is too large for this disk: %1 could not be saved.").arg(NativeFile(f));
    case FailureKind::TargetIsFolder: return Tr("%1 is a folder, not a file.").arg(NativeFile(f));
    case FailureKind::NameTooLong: return Tr("The file name is too long: %1").arg(NativeFile(f));
    // A path can contain a percent sign and digit. Filling both places in one call keeps a file
    // named "50%2.png" as it is; two chained calls would put the reason into its name.
    case FailureKind::CannotSave: return Tr("%1 could not be saved: %2.").arg(NativeFile(f), f.message);

    case FailureKind::NotAProject: return DamagedProject(f.message);
    case FailureKind::ProjectNotAnObject: return DamagedProject(Tr("no JSON object"));
    // `message` is the format name the project should have carried, not a reason.
    case FailureKind::ProjectWithoutFormat: return DamagedProject(Tr("no \"format\": \"%1\"").arg(f.message));
    case FailureKind::ProjectWithoutVersion: return DamagedProject(Tr("no format version"));
    case FailureKind::ProjectZonesNotAList: return DamagedProject(Tr("\"zones\" is not a list"));
    case FailureKind::ProjectZoneNumberWrong: return DamagedProject(Tr("a zone number is missing, out of range or repeated"));
    // From here on, `count` is the number of the zone at fault in the project failures that name a
    // zone.
    case FailureKind::ProjectPastedNotBase64: return DamagedProject(Tr("zone %1's pasted picture is not base64").arg(f.count));
    case FailureKind::ProjectZoneWithoutPicture: return DamagedProject(Tr("zone %1 names no picture").arg(f.count));
    case FailureKind::ProjectRotationWrong:
        return DamagedProject(Tr("zone %1's \"rotate\" is not 0, 90, 180 or 270").arg(f.count));
    case FailureKind::ProjectFlipWrong: return DamagedProject(Tr("zone %1's \"flip\" is not \"h\" or \"v\"").arg(f.count));
    // `message` is the name of the setting; its wrong value is not shown.
    case FailureKind::ProjectSettingWrong:
        return DamagedProject(Tr("its setting \"%1\" has a value this program does not take").arg(f.message));
    case FailureKind::ProjectCropWrong:
        return DamagedProject(
            Tr("zone %1's \"crop\" is not [x, y, width, height] in whole pixels, width and height 1 or more").arg(f.count));
    case FailureKind::NotAProjectFile: return Tr("%1 is not a Pictanza project.").arg(NativeFile(f));
    // `amount` is the project's format version and `limit` the newest one this program reads: 3
    // and 2 give "format version 3; this one reads up to 2".
    case FailureKind::NewerProject:
        return Tr("This project was saved by a newer Pictanza (format version %1; this one reads up to %2).")
            .arg(f.amount)
            .arg(f.limit);
    case FailureKind::ProjectNotFound: return Tr("The project %1 does not exist.").arg(NativeFile(f));
    case FailureKind::ProjectUnreadable: return Tr("The project %1 cannot be read: %2.").arg(NativeFile(f), f.message);
    // The message is shown as it is, with no sentence around it, so it has to be readable alone.
    case FailureKind::ProjectNotWritten: return f.message.isEmpty() ? Tr("The file could not be written") : f.message;
    case FailureKind::PastedPictureNotKept:
        return Tr("the pasted picture of zone %1 cannot be kept in a temporary file").arg(f.count);
    }
    // Reached only by a kind that has no case above; its message is better than an empty text.
    return f.message;
}

QString FailureSentence(const std::optional<Failure>& failure)
{
    // The dereference picks the overload for a plain Failure; passing the optional on would call
    // this function again without end.
    return failure ? FailureSentence(*failure) : QString();
}
