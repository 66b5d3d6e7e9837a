#include "failure_sentence.h"

#include "imageio/picture_edits.h"
#include "imageio/picture_formats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// The sentences' context in the catalogues: "Failure". Written out as Sentence::tr at each text so
// lupdate finds them all.
struct Sentence {
    Q_DECLARE_TR_FUNCTIONS(Failure)
};

QString Size(const Failure& f)
{
    return Sentence::tr("%1 x %2").arg(f.width).arg(f.height);
}

QString NativeFile(const Failure& f)
{
    return QDir::toNativeSeparators(f.file);
}

QString NativeFolder(const Failure& f)
{
    return QDir::toNativeSeparators(QFileInfo(f.file).absolutePath());
}

// Names as a list in words: "A, B or C".
QString InWords(const QStringList& names)
{
    if (names.size() < 2)
        return names.join(QString());
    return Sentence::tr("%1 or %2").arg(names.first(names.size() - 1).join(Sentence::tr(", ")), names.last());
}

QString Unreadable(const Failure& f, const QString& detail)
{
    return Sentence::tr("The %1 file can't be read: %2").arg(ImageFormatName(f.format), detail);
}

// Whole MiB, rounded so that the need never looks as small as the budget; GiB when large.
QString OverBudget(const Failure& f)
{
    const double neededMib = std::ceil(f.amount / (1024.0 * 1024.0));
    const QString needed = neededMib < 10240 ? Sentence::tr("%1 MiB").arg(neededMib, 0, 'f', 0)
                                             : Sentence::tr("%1 GiB").arg(std::ceil(neededMib / 1024), 0, 'f', 0);
    return Unreadable(f, Sentence::tr("needs more memory than allowed: %1, at most %2 MiB").arg(needed).arg(f.limit / (1024 * 1024)));
}

QString TooLargeForFileType(const Failure& f)
{
    switch (f.format) {
    case ImageFormat::Jpeg:
        return Sentence::tr("The picture is too large for JPEG: it is %1 x %2 pixels and a JPEG side can be at most %3 pixels.")
            .arg(f.width).arg(f.height).arg(f.limit);
    case ImageFormat::Webp:
        return Sentence::tr("The picture is too large for WebP: it is %1 x %2 pixels and a WebP side can be at most %3 pixels.")
            .arg(f.width).arg(f.height).arg(f.limit);
    default:
        return Sentence::tr("The picture is too large for BMP: it is %1 x %2 pixels and a BMP file can hold at most 4 GiB.")
            .arg(f.width).arg(f.height);
    }
}

QString DamagedProject(const QString& why)
{
    return Sentence::tr("This is not a Pictanza project, or it is damaged (%1).").arg(why);
}

// The crop written as the tool's --crop takes it.
QString CropOutsidePicture(const Failure& f)
{
    const QString crop = CropText(f.area);
    return f.turned ? Sentence::tr("the crop %1 reaches outside the picture, which is %2 x %3 rotated and flipped as asked")
                          .arg(crop).arg(f.width).arg(f.height)
                    : Sentence::tr("the crop %1 reaches outside the picture, which is %2 x %3").arg(crop).arg(f.width).arg(f.height);
}

QString EncoderFailed(const Failure& f)
{
    if (f.format == ImageFormat::Png)
        return Sentence::tr("The PNG encoder failed: %1.").arg(f.cause ? FailureSentence(*f.cause) : f.message);
    return Sentence::tr("The %1 encoder failed: %2").arg(ImageFormatName(f.format), f.message);
}

}  // namespace

QString FailureSentence(const Failure& f)
{
    const QString format = ImageFormatName(f.format);
    switch (f.kind) {
    case FailureKind::NotFound: return Sentence::tr("The file does not exist");
    case FailureKind::Folder: return Sentence::tr("This is a folder, not a picture file");
    case FailureKind::NotRegularFile: return Sentence::tr("This is not a regular file");
    case FailureKind::CannotOpen: return Sentence::tr("The file can't be opened: %1").arg(f.message);
    case FailureKind::CannotRead: return Sentence::tr("The file can't be read: %1").arg(f.message);
    case FailureKind::EmptyFile: return Sentence::tr("The file is empty");

    case FailureKind::NotAPicture: return Sentence::tr("Not a picture in a known format (%1)").arg(InWords(ReadableFormatNames()));
    case FailureKind::Unreadable: return Unreadable(f, f.message);
    case FailureKind::NotDecoded: return Sentence::tr("The picture could not be decoded");
    case FailureKind::Truncated: return Sentence::tr("The %1 file is truncated").arg(format);
    case FailureKind::NoPixels: return Sentence::tr("The picture has no pixels: %1 x %2").arg(f.width).arg(f.height);
    case FailureKind::PictureEmpty: return Sentence::tr("The picture has no pixels");
    case FailureKind::TooLarge: return Sentence::tr("The picture is too large: %1 x %2 pixels").arg(f.width).arg(f.height);
    case FailureKind::OutOfMemory:
        return Sentence::tr("Not enough memory for a picture of %1 x %2 pixels").arg(f.width).arg(f.height);
    case FailureKind::OverBudget: return OverBudget(f);
    case FailureKind::ThumbnailOutOfMemory: return Sentence::tr("Not enough memory for the thumbnail");
    case FailureKind::CanvasNot32Bit: return Sentence::tr("The canvas is not a 32-bit image");
    case FailureKind::NoMoreRows: return Sentence::tr("The picture has no more rows");
    case FailureKind::PictureChanged: return Sentence::tr("The picture changed while the strip was being made");
    case FailureKind::CropOutsidePicture: return CropOutsidePicture(f);

    case FailureKind::StripEmpty:
        return Sentence::tr("the strip would be %1 pixels, and a picture needs at least one pixel each way").arg(Size(f));
    case FailureKind::StripSideOverLimit:
        return Sentence::tr("the strip would be %1 pixels, and no side may be over %2").arg(Size(f)).arg(f.limit);
    case FailureKind::StripOverMemoryLimit:
        return Sentence::tr("the strip would be %1 pixels, more than the 4 GiB the program allows for it").arg(Size(f));
    case FailureKind::SplitStripSideOverLimit:
        return Sentence::tr("the strip would be %1 pixels, and even split into pages no side may be over %2").arg(Size(f)).arg(f.limit);
    case FailureKind::StripSideOverFileType:
        return Sentence::tr("the strip would be %1 pixels, and this file type allows no side over %2").arg(Size(f)).arg(f.limit);
    case FailureKind::StripPixelsOverFileType:
        return Sentence::tr("the strip would be %1 pixels, and this file type holds at most %2 pixels").arg(Size(f)).arg(f.limit);
    case FailureKind::PageSideOverFileType:
        return Sentence::tr("a page would be up to %1 pixels, and this file type allows no side over %2").arg(Size(f)).arg(f.limit);
    case FailureKind::PagePixelsOverFileType:
        return Sentence::tr("a page would be up to %1 pixels, and this file type holds at most %2 pixels").arg(Size(f)).arg(f.limit);
    case FailureKind::StripOutOfMemory:
        return Sentence::tr("not enough memory for a strip of %1 x %2 pixels").arg(f.width).arg(f.height);
    case FailureKind::PageCutOutOfMemory: return Sentence::tr("not enough memory to find where to cut the strip");

    case FailureKind::PictureWithoutPixels:
        return Sentence::tr("picture %1 is %2 x %3 pixels, and a picture needs at least one pixel each way")
            .arg(f.count).arg(f.width).arg(f.height);
    case FailureKind::CropOutOfRange:
        return Sentence::tr("the largest crop must be from 0 to %1 percent, not %2").arg(f.limit).arg(f.count);
    case FailureKind::NoRoomInsideMargins:
        return Sentence::tr("a canvas of %1 x %2 pixels leaves no room inside margins of %3").arg(f.width).arg(f.height).arg(f.margin);
    case FailureKind::CannotFillCanvas:
        return Sentence::tr("%1 pictures cannot fill a canvas of %2 x %3 pixels with a margin of %4 and a spacing of %5")
            .arg(f.count).arg(f.width).arg(f.height).arg(f.margin).arg(f.spacing);
    case FailureKind::RowsCannotFitCanvas:
        return Sentence::tr("%1 rows of pictures cannot fit a canvas of %2 x %3 pixels with a margin of %4 and a spacing of %5")
            .arg(f.count).arg(f.width).arg(f.height).arg(f.margin).arg(f.spacing);
    case FailureKind::RowsTooLong:
        return Sentence::tr("the rows would be %1 pixels long, more than the %2 a strip can have").arg(f.count).arg(f.limit);
    case FailureKind::RowsWithoutLength:
        return Sentence::tr("the rows would be %1 pixels long, and a picture needs at least one pixel").arg(f.count);
    case FailureKind::RowHeightTooSmall: return Sentence::tr("the row height must be at least one pixel");
    case FailureKind::RowsWithoutWidth: return Sentence::tr("justified rows need the strip's width or a canvas");
    case FailureKind::ColumnsWithoutHeight: return Sentence::tr("justified columns need the strip's height or a canvas");
    case FailureKind::FillWithoutCanvas: return Sentence::tr("filling a canvas needs a canvas size");
    case FailureKind::HeaderFillsCanvas:
        return Sentence::tr("the header leaves no room for the pictures on a canvas of %1 x %2 pixels").arg(f.width).arg(f.height);
    case FailureKind::PlacedStripSideOverLimit:
        return Sentence::tr("the strip would be %1 pixels before it is scaled to its canvas, and no side may be over %2")
            .arg(Size(f)).arg(f.limit);

    case FailureKind::Cancelled: return Sentence::tr("The save was cancelled.");
    case FailureKind::UnknownFileType: return Sentence::tr("Unknown file type.");
    case FailureKind::NothingToSave: return Sentence::tr("There is no picture to save.");
    case FailureKind::TooLargeForFileType: return TooLargeForFileType(f);
    case FailureKind::EncoderNotStarted: return Sentence::tr("The %1 encoder was not started.").arg(format);
    case FailureKind::EncoderShortOfRows: return Sentence::tr("The %1 encoder got fewer rows than the picture has.").arg(format);
    case FailureKind::EncoderRowCount: return Sentence::tr("The %1 encoder got %2 of %3 rows.").arg(format).arg(f.count).arg(f.total);
    case FailureKind::EncoderTooManyRows: return Sentence::tr("The %1 encoder got rows past the picture's size.").arg(format);
    case FailureKind::EncoderCouldNotStart: return Sentence::tr("The %1 encoder could not start.").arg(format);
    case FailureKind::EncoderOutOfMemory: return Sentence::tr("Not enough memory to encode the %1 file.").arg(format);
    case FailureKind::EncoderRefusedSize: return Sentence::tr("The picture is too large for %1.").arg(format);
    case FailureKind::EncoderError: return Sentence::tr("The %1 encoder failed (error %2).").arg(format).arg(f.count);
    case FailureKind::EncoderFailed: return EncoderFailed(f);
    case FailureKind::DeflateOutOfMemory: return Sentence::tr("not enough memory to compress");
    case FailureKind::DeflateError: return Sentence::tr("zlib could not compress (error %1)").arg(f.count);
    case FailureKind::DeflateLibraryFailed: return Sentence::tr("libdeflate could not compress");
    case FailureKind::DeflateCannotJoin: return Sentence::tr("libdeflate's output could not be joined");
    case FailureKind::DeflateCannotWrite: return Sentence::tr("the compressed data could not be written");
    case FailureKind::OnePicturePerFile: return Sentence::tr("A file of this type holds one picture.");
    case FailureKind::AlphaNotKept:
        return Sentence::tr("%1 cannot keep a transparent background: save it as %2.").arg(format, f.message);
    case FailureKind::SizeLimitOneFile: return Sentence::tr("A size limit applies to a strip saved as one file.");
    case FailureKind::SizeLimitUnreachable: return Sentence::tr("The strip cannot be made as small as %1 bytes.").arg(f.limit);
    case FailureKind::PdfTooLarge:
        return Sentence::tr("The picture is too large for PDF: it is %1 x %2 pixels and a PDF page's JPEG side can be at most %3 pixels.")
            .arg(f.width).arg(f.height).arg(f.limit);
    case FailureKind::PdfStartedTwice: return Sentence::tr("The PDF encoder was started twice.");
    case FailureKind::PdfResolution: return Sentence::tr("A PDF page needs a resolution above 0 dpi, not %1.").arg(f.count);
    case FailureKind::PdfNotStarted: return Sentence::tr("The PDF encoder was not started.");
    case FailureKind::PdfRowsPastPage: return Sentence::tr("The PDF encoder got rows past the page's size.");
    case FailureKind::PdfRowCount: return Sentence::tr("The PDF encoder got %1 of %2 rows.").arg(f.count).arg(f.total);
    case FailureKind::PdfEncoderFailed:
        return Sentence::tr("The PDF encoder failed: %1.").arg(f.cause ? FailureSentence(*f.cause) : f.message);
    case FailureKind::PdfFileTooLarge: return Sentence::tr("The PDF file would be larger than a PDF file can be.");
    case FailureKind::CannotWrite:
        return f.message.isEmpty() ? Sentence::tr("Could not write the file.") : Sentence::tr("Could not write the file: %1.").arg(f.message);

    case FailureKind::NoFileName: return Sentence::tr("No file name was given.");
    case FailureKind::FolderMissing: return Sentence::tr("The folder %1 does not exist.").arg(NativeFolder(f));
    case FailureKind::PermissionDenied:
        return Sentence::tr("Permission denied: %1 cannot be written in the folder %2.").arg(QFileInfo(f.file).fileName(), NativeFolder(f));
    case FailureKind::ReadOnlyDisk: return Sentence::tr("The folder %1 is on a read-only disk.").arg(NativeFolder(f));
    case FailureKind::DiskFull: return Sentence::tr("The disk is full: %1 could not be saved.").arg(NativeFile(f));
    case FailureKind::QuotaUsedUp: return Sentence::tr("The disk quota is used up: %1 could not be saved.").arg(NativeFile(f));
    case FailureKind::FileTooLargeForDisk:
        return Sentence::tr("The file is too large for this disk: %1 could not be saved.").arg(NativeFile(f));
    case FailureKind::TargetIsFolder: return Sentence::tr("%1 is a folder, not a file.").arg(NativeFile(f));
    case FailureKind::NameTooLong: return Sentence::tr("The file name is too long: %1").arg(NativeFile(f));
    case FailureKind::CannotSave: return Sentence::tr("%1 could not be saved: %2.").arg(NativeFile(f), f.message);

    case FailureKind::NotAProject: return DamagedProject(f.message);
    case FailureKind::ProjectNotAnObject: return DamagedProject(Sentence::tr("no JSON object"));
    case FailureKind::ProjectWithoutFormat: return DamagedProject(Sentence::tr("no \"format\": \"%1\"").arg(f.message));
    case FailureKind::ProjectWithoutVersion: return DamagedProject(Sentence::tr("no format version"));
    case FailureKind::ProjectZonesNotAList: return DamagedProject(Sentence::tr("\"zones\" is not a list"));
    case FailureKind::ProjectZoneNumberWrong: return DamagedProject(Sentence::tr("a zone number is missing, out of range or repeated"));
    case FailureKind::ProjectPastedNotBase64: return DamagedProject(Sentence::tr("zone %1's pasted picture is not base64").arg(f.count));
    case FailureKind::ProjectZoneWithoutPicture: return DamagedProject(Sentence::tr("zone %1 names no picture").arg(f.count));
    case FailureKind::ProjectRotationWrong:
        return DamagedProject(Sentence::tr("zone %1's \"rotate\" is not 0, 90, 180 or 270").arg(f.count));
    case FailureKind::ProjectFlipWrong: return DamagedProject(Sentence::tr("zone %1's \"flip\" is not \"h\" or \"v\"").arg(f.count));
    case FailureKind::ProjectSettingWrong:
        return DamagedProject(Sentence::tr("its setting \"%1\" has a value this program does not take").arg(f.message));
    case FailureKind::ProjectCropWrong:
        return DamagedProject(
            Sentence::tr("zone %1's \"crop\" is not [x, y, width, height] in whole pixels, width and height 1 or more").arg(f.count));
    case FailureKind::NotAProjectFile: return Sentence::tr("%1 is not a Pictanza project.").arg(NativeFile(f));
    case FailureKind::NewerProject:
        return Sentence::tr("This project was saved by a newer Pictanza (format version %1; this one reads up to %2).")
            .arg(f.amount)
            .arg(f.limit);
    case FailureKind::ProjectNotFound: return Sentence::tr("The project %1 does not exist.").arg(NativeFile(f));
    case FailureKind::ProjectUnreadable: return Sentence::tr("The project %1 cannot be read: %2.").arg(NativeFile(f), f.message);
    case FailureKind::ProjectNotWritten: return f.message.isEmpty() ? Sentence::tr("The file could not be written") : f.message;
    case FailureKind::PastedPictureNotKept:
        return Sentence::tr("the pasted picture of zone %1 cannot be kept in a temporary file").arg(f.count);
    }
    return f.message;
}

QString FailureSentence(const std::optional<Failure>& failure)
{
    return failure ? FailureSentence(*failure) : QString();
}
