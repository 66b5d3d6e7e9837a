// The sentence of every kind of failure, as the window and the command-line tool show it: each
// row is a failure with the details its site gives and the text users (and the manual) know.
#include "sentences/failure_sentence.h"

#include <QTest>

#include <vector>

namespace {

// One row of the table. It is an aggregate, so the rows in Cases() fill it by position: label,
// failure, expected text. Moving or inserting a field here means changing the rows too.
struct SentenceCase {
    // Only a label for the test's message. It points at a string literal, so it stays valid after
    // the row is copied. Labels need not be unique: "crop" names both the CropOutOfRange row and
    // the ProjectCropWrong row, and the sentence printed beside the label tells them apart. Keep
    // it plain ASCII, since the message reads it as Latin-1.
    const char* name;
    Failure failure;
    // Compared whole, so capitals, quotes and the final full stop count. Some kinds start in lower
    // case and have no full stop ("the crop 0,0,6,3 reaches outside..."), others are complete
    // sentences ("The file name is too long" has no stop, "Unknown file type." has one). Copy the
    // text as shown to the user rather than making the rows alike.
    QString sentence;
};

// Shortens the rows: most kinds do not depend on a picture format, so it defaults to Unknown and
// is given only where the row wants it set, as with ImageFormat::Png for "The PNG file can't be
// read: no IHDR chunk". The rows then chain further details onto the returned Failure.
Failure Of(FailureKind kind, ImageFormat format = ImageFormat::Unknown)
{
    // The Failure:: qualifier matters: a bare Of(kind, format) here would call this helper again
    // without end.
    return Failure::Of(kind, format);
}

// Builds an OverBudget failure from the bytes a picture needs and the bytes allowed. The need is a
// double, so a row can give a fraction of a MiB, while the budget is a whole qint64. Both are
// plain bytes; picking MiB or GiB is left to the sentence. For example, 5.5 * 1048576 = 5767168
// bytes must read "6 MiB", so the half is not cut off, and 257 * 1024 MiB must read "257 GiB",
// while the budget of 2048 MiB stays in MiB in both rows.
Failure Needing(ImageFormat format, double bytes, qint64 budget)
{
    // Kept in a named variable because amount is assigned as a field after the chain of calls has
    // ended. The budget goes in as the limit, which the sentence gives after "at most".
    Failure failure = Of(FailureKind::OverBudget, format).limited(budget);
    // The same field carries a format version in Newer(), so its unit depends on the failure's
    // kind: bytes for OverBudget.
    failure.amount = bytes;
    return failure;
}

// Builds the failure for a project whose format version is above what the program reads. The
// version is a double because a project may give a fraction: 2 must read "format version 2", with
// no decimals added, and 1.5 must read "format version 1.5", not rounded to 1 or 2.
Failure Newer(double version)
{
    // The limit is the highest version read, and the rows expect it as "this one reads up to 1".
    // Changing this number means changing the expected text of both newer-project rows.
    Failure failure = Of(FailureKind::NewerProject).limited(1);
    // For NewerProject, amount is the version found in the file, not a size in bytes.
    failure.amount = version;
    return failure;
}

// One path for the rows that need a file, chosen so its parts can be told apart in the text:
// FolderMissing shows only "/tmp/strips", PermissionDenied shows "strip.png" and the folder
// separately, and DiskFull shows the full path. The expected sentences spell the path out instead
// of using this constant, so changing it means editing them as well. This test only puts the path
// into failures and does not create the file.
const QString kFile = QStringLiteral("/tmp/strips/strip.png");

// Builds the table anew on each call. Blank lines separate groups: reading pictures, strip and
// page sizes, layout, encoding, writing to disk, and projects. Details pair with the text by
// position: sized(5, 3) reads "5 x 3", spaced(1, 2) is a margin of 1 and a spacing of 2, and
// counted(3, 10) reads "3 of 10". In cropped(), true adds "rotated and flipped as asked". The crop
// 0,10,40,30 suits that row: 0 + 40 passes the width of 30, while 10 + 30 just fits the height of
// 40.
std::vector<SentenceCase> Cases()
{
    // The qint64 type matters, not just the value: 2048 * mib is 2147483648, one more than a
    // 32-bit int can hold, so with an int here the budgets below would overflow.
    const qint64 mib = 1024 * 1024;
    // Some kinds have two rows because their text changes with the details. CannotWrite ends at
    // "the file" without a reason and adds ": No space left on device" with one; ProjectNotWritten
    // is replaced entirely by the device's words. Other rows set details the text must leave out,
    // such as the path for NotFound or the GIF format for NotDecoded. With causedBy(), the inner
    // failure's text goes inside the outer sentence: DeflateError counted(-2) under a PNG
    // EncoderFailed gives "The PNG encoder failed: zlib could not compress (error -2)."
    return {
        {"not found", Of(FailureKind::NotFound).inFile(kFile), "The file does not exist"},
        {"a folder", Of(FailureKind::Folder).inFile(kFile), "This is a folder, not a picture file"},
        {"not regular", Of(FailureKind::NotRegularFile), "This is not a regular file"},
        {"cannot open", Of(FailureKind::CannotOpen).said("Permission denied"), "The file can't be opened: Permission denied"},
        {"cannot read", Of(FailureKind::CannotRead).said("Input/output error"), "The file can't be read: Input/output error"},
        {"empty file", Of(FailureKind::EmptyFile), "The file is empty"},
        {"not a picture", Of(FailureKind::NotAPicture),
         "Not a picture in a known format (JPEG, PNG, JPEG 2000, WebP, HEIF, AVIF, JPEG XL, TGA, TIFF, GIF, BMP or ICO)"},
        {"unreadable", Of(FailureKind::Unreadable, ImageFormat::Png).said("no IHDR chunk"), "The PNG file can't be read: no IHDR chunk"},
        {"not decoded", Of(FailureKind::NotDecoded, ImageFormat::Gif), "The picture could not be decoded"},
        {"truncated", Of(FailureKind::Truncated, ImageFormat::Jpeg2000), "The JPEG 2000 file is truncated"},
        {"no pixels", Of(FailureKind::NoPixels).sized(0, 12), "The picture has no pixels: 0 x 12"},
        {"picture empty", Of(FailureKind::PictureEmpty), "The picture has no pixels"},
        {"too large", Of(FailureKind::TooLarge).sized(100000, 100000), "The picture is too large: 100000 x 100000 pixels"},
        {"out of memory", Of(FailureKind::OutOfMemory).sized(4000, 3000), "Not enough memory for a picture of 4000 x 3000 pixels"},
        {"over budget, MiB", Needing(ImageFormat::Jpeg, 5.5 * mib, 2048 * mib),
         "The JPEG file can't be read: needs more memory than allowed: 6 MiB, at most 2048 MiB"},
        {"over budget, GiB", Needing(ImageFormat::Jpeg2000, 257.0 * 1024 * mib, 2048 * mib),
         "The JPEG 2000 file can't be read: needs more memory than allowed: 257 GiB, at most 2048 MiB"},
        {"thumbnail memory", Of(FailureKind::ThumbnailOutOfMemory), "Not enough memory for the thumbnail"},
        {"canvas format", Of(FailureKind::CanvasNot32Bit), "The canvas is not a 32-bit image"},
        {"no more rows", Of(FailureKind::NoMoreRows), "The picture has no more rows"},
        {"changed", Of(FailureKind::PictureChanged), "The picture changed while the strip was being made"},
        {"crop outside", Of(FailureKind::CropOutsidePicture, ImageFormat::Png).sized(5, 3).cropped(QRect(0, 0, 6, 3), false).inFile(kFile),
         "the crop 0,0,6,3 reaches outside the picture, which is 5 x 3"},
        {"crop outside, turned", Of(FailureKind::CropOutsidePicture).sized(30, 40).cropped(QRect(0, 10, 40, 30), true),
         "the crop 0,10,40,30 reaches outside the picture, which is 30 x 40 rotated and flipped as asked"},

        {"strip empty", Of(FailureKind::StripEmpty).sized(0, 40),
         "the strip would be 0 x 40 pixels, and a picture needs at least one pixel each way"},
        {"strip side", Of(FailureKind::StripSideOverLimit).sized(70000, 100).limited(65500),
         "the strip would be 70000 x 100 pixels, and no side may be over 65500"},
        {"strip memory", Of(FailureKind::StripOverMemoryLimit).sized(60000, 60000),
         "the strip would be 60000 x 60000 pixels, more than the 4 GiB the program allows for it"},
        {"split strip side", Of(FailureKind::SplitStripSideOverLimit).sized(3000000, 10).limited(2000000),
         "the strip would be 3000000 x 10 pixels, and even split into pages no side may be over 2000000"},
        {"file type side", Of(FailureKind::StripSideOverFileType).sized(65501, 1).limited(65500),
         "the strip would be 65501 x 1 pixels, and this file type allows no side over 65500"},
        {"file type pixels", Of(FailureKind::StripPixelsOverFileType).sized(40000, 30000).limited(1073741809),
         "the strip would be 40000 x 30000 pixels, and this file type holds at most 1073741809 pixels"},
        {"page side", Of(FailureKind::PageSideOverFileType).sized(20000, 16384).limited(16383),
         "a page would be up to 20000 x 16384 pixels, and this file type allows no side over 16383"},
        {"page pixels", Of(FailureKind::PagePixelsOverFileType).sized(40000, 30000).limited(1073741809),
         "a page would be up to 40000 x 30000 pixels, and this file type holds at most 1073741809 pixels"},
        {"strip allocation", Of(FailureKind::StripOutOfMemory).sized(30000, 30000),
         "not enough memory for a strip of 30000 x 30000 pixels"},
        {"page cut memory", Of(FailureKind::PageCutOutOfMemory), "not enough memory to find where to cut the strip"},

        {"picture without pixels", Of(FailureKind::PictureWithoutPixels).counted(3).sized(0, 20),
         "picture 3 is 0 x 20 pixels, and a picture needs at least one pixel each way"},
        {"crop", Of(FailureKind::CropOutOfRange).counted(51).limited(50), "the largest crop must be from 0 to 50 percent, not 51"},
        {"no room", Of(FailureKind::NoRoomInsideMargins).sized(100, 400).spaced(60, 5),
         "a canvas of 100 x 400 pixels leaves no room inside margins of 60"},
        {"cannot fill", Of(FailureKind::CannotFillCanvas).counted(2).sized(200, 200).spaced(0, 200),
         "2 pictures cannot fill a canvas of 200 x 200 pixels with a margin of 0 and a spacing of 200"},
        {"rows cannot fit", Of(FailureKind::RowsCannotFitCanvas).counted(4).sized(20, 100).spaced(1, 2),
         "4 rows of pictures cannot fit a canvas of 20 x 100 pixels with a margin of 1 and a spacing of 2"},
        {"rows too long", Of(FailureKind::RowsTooLong).counted(3000001).limited(2000000),
         "the rows would be 3000001 pixels long, more than the 2000000 a strip can have"},
        {"rows without length", Of(FailureKind::RowsWithoutLength).counted(0),
         "the rows would be 0 pixels long, and a picture needs at least one pixel"},
        {"row height", Of(FailureKind::RowHeightTooSmall), "the row height must be at least one pixel"},
        {"rows without width", Of(FailureKind::RowsWithoutWidth), "justified rows need the strip's width or a canvas"},
        {"columns without height", Of(FailureKind::ColumnsWithoutHeight),
         "justified columns need the strip's height or a canvas"},
        {"fill without canvas", Of(FailureKind::FillWithoutCanvas), "filling a canvas needs a canvas size"},
        {"header fills canvas", Of(FailureKind::HeaderFillsCanvas).sized(300, 20),
         "the header leaves no room for the pictures on a canvas of 300 x 20 pixels"},
        {"placed strip too large", Of(FailureKind::PlacedStripSideOverLimit).sized(2000000000, 30).limited(1073741824),
         "the strip would be 2000000000 x 30 pixels before it is scaled to its canvas, and no side may be over 1073741824"},

        {"cancelled", Of(FailureKind::Cancelled), "The save was cancelled."},
        {"unknown type", Of(FailureKind::UnknownFileType), "Unknown file type."},
        {"nothing to save", Of(FailureKind::NothingToSave), "There is no picture to save."},
        {"too large for JPEG", Of(FailureKind::TooLargeForFileType, ImageFormat::Jpeg).sized(70000, 10).limited(65500),
         "The picture is too large for JPEG: it is 70000 x 10 pixels and a JPEG side can be at most 65500 pixels."},
        {"too large for WebP", Of(FailureKind::TooLargeForFileType, ImageFormat::Webp).sized(16384, 10).limited(16383),
         "The picture is too large for WebP: it is 16384 x 10 pixels and a WebP side can be at most 16383 pixels."},
        {"too large for BMP", Of(FailureKind::TooLargeForFileType, ImageFormat::Bmp).sized(40000, 30000),
         "The picture is too large for BMP: it is 40000 x 30000 pixels and a BMP file can hold at most 4 GiB."},
        {"not started", Of(FailureKind::EncoderNotStarted, ImageFormat::Jpeg), "The JPEG encoder was not started."},
        {"short of rows", Of(FailureKind::EncoderShortOfRows, ImageFormat::Png), "The PNG encoder got fewer rows than the picture has."},
        {"row count", Of(FailureKind::EncoderRowCount, ImageFormat::Bmp).counted(3, 10), "The BMP encoder got 3 of 10 rows."},
        {"too many rows", Of(FailureKind::EncoderTooManyRows, ImageFormat::Webp), "The WebP encoder got rows past the picture's size."},
        {"could not start", Of(FailureKind::EncoderCouldNotStart, ImageFormat::Webp), "The WebP encoder could not start."},
        {"encoder memory", Of(FailureKind::EncoderOutOfMemory, ImageFormat::Webp), "Not enough memory to encode the WebP file."},
        {"refused size", Of(FailureKind::EncoderRefusedSize, ImageFormat::Webp), "The picture is too large for WebP."},
        {"encoder error", Of(FailureKind::EncoderError, ImageFormat::Webp).counted(7), "The WebP encoder failed (error 7)."},
        {"JPEG failed", Of(FailureKind::EncoderFailed, ImageFormat::Jpeg).said("Bogus marker length"),
         "The JPEG encoder failed: Bogus marker length"},
        {"PNG failed", Of(FailureKind::EncoderFailed, ImageFormat::Png).causedBy(Of(FailureKind::DeflateOutOfMemory)),
         "The PNG encoder failed: not enough memory to compress."},
        {"deflate error", Of(FailureKind::EncoderFailed, ImageFormat::Png).causedBy(Of(FailureKind::DeflateError).counted(-2)),
         "The PNG encoder failed: zlib could not compress (error -2)."},
        {"libdeflate", Of(FailureKind::EncoderFailed, ImageFormat::Png).causedBy(Of(FailureKind::DeflateLibraryFailed)),
         "The PNG encoder failed: libdeflate could not compress."},
        {"libdeflate join", Of(FailureKind::EncoderFailed, ImageFormat::Png).causedBy(Of(FailureKind::DeflateCannotJoin)),
         "The PNG encoder failed: libdeflate's output could not be joined."},
        {"deflate write", Of(FailureKind::EncoderFailed, ImageFormat::Png).causedBy(Of(FailureKind::DeflateCannotWrite)),
         "The PNG encoder failed: the compressed data could not be written."},
        {"one picture", Of(FailureKind::OnePicturePerFile), "A file of this type holds one picture."},
        {"no alpha", Of(FailureKind::AlphaNotKept, ImageFormat::Bmp).said(QStringLiteral("PNG, WebP or PDF")),
         "BMP cannot keep a transparent background: save it as PNG, WebP or PDF."},
        {"size limit, several files", Of(FailureKind::SizeLimitOneFile), "A size limit applies to a strip saved as one file."},
        {"size limit unreachable", Of(FailureKind::SizeLimitUnreachable).limited(100),
         "The strip cannot be made as small as 100 bytes."},
        {"too large for PDF", Of(FailureKind::PdfTooLarge).sized(70000, 10).limited(65500),
         "The picture is too large for PDF: it is 70000 x 10 pixels and a PDF page's JPEG side can be at most 65500 pixels."},
        {"PDF started twice", Of(FailureKind::PdfStartedTwice), "The PDF encoder was started twice."},
        {"PDF resolution", Of(FailureKind::PdfResolution).counted(-3), "A PDF page needs a resolution above 0 dpi, not -3."},
        {"PDF not started", Of(FailureKind::PdfNotStarted), "The PDF encoder was not started."},
        {"PDF rows past", Of(FailureKind::PdfRowsPastPage), "The PDF encoder got rows past the page's size."},
        {"PDF row count", Of(FailureKind::PdfRowCount).counted(5, 9), "The PDF encoder got 5 of 9 rows."},
        {"PDF failed", Of(FailureKind::PdfEncoderFailed).causedBy(Of(FailureKind::DeflateOutOfMemory)),
         "The PDF encoder failed: not enough memory to compress."},
        {"PDF too large a file", Of(FailureKind::PdfFileTooLarge), "The PDF file would be larger than a PDF file can be."},
        {"write, no reason", Of(FailureKind::CannotWrite), "Could not write the file."},
        {"write", Of(FailureKind::CannotWrite).said("No space left on device"), "Could not write the file: No space left on device."},

        {"no file name", Of(FailureKind::NoFileName), "No file name was given."},
        {"folder missing", Of(FailureKind::FolderMissing).inFile(kFile), "The folder /tmp/strips does not exist."},
        {"permission", Of(FailureKind::PermissionDenied).inFile(kFile),
         "Permission denied: strip.png cannot be written in the folder /tmp/strips."},
        {"read-only", Of(FailureKind::ReadOnlyDisk).inFile(kFile), "The folder /tmp/strips is on a read-only disk."},
        {"disk full", Of(FailureKind::DiskFull).inFile(kFile), "The disk is full: /tmp/strips/strip.png could not be saved."},
        {"quota", Of(FailureKind::QuotaUsedUp).inFile(kFile), "The disk quota is used up: /tmp/strips/strip.png could not be saved."},
        {"too large for disk", Of(FailureKind::FileTooLargeForDisk).inFile(kFile),
         "The file is too large for this disk: /tmp/strips/strip.png could not be saved."},
        {"target folder", Of(FailureKind::TargetIsFolder).inFile(kFile), "/tmp/strips/strip.png is a folder, not a file."},
        {"name too long", Of(FailureKind::NameTooLong).inFile(kFile), "The file name is too long: /tmp/strips/strip.png"},
        {"cannot save", Of(FailureKind::CannotSave).inFile(kFile).said("Cross-device link"),
         "/tmp/strips/strip.png could not be saved: Cross-device link."},

        {"not JSON", Of(FailureKind::NotAProject).said("illegal value"),
         "This is not a Pictanza project, or it is damaged (illegal value)."},
        {"not an object", Of(FailureKind::ProjectNotAnObject), "This is not a Pictanza project, or it is damaged (no JSON object)."},
        {"no format", Of(FailureKind::ProjectWithoutFormat).said("pictanza-project"),
         "This is not a Pictanza project, or it is damaged (no \"format\": \"pictanza-project\")."},
        {"no version", Of(FailureKind::ProjectWithoutVersion),
         "This is not a Pictanza project, or it is damaged (no format version)."},
        {"zones not a list", Of(FailureKind::ProjectZonesNotAList),
         "This is not a Pictanza project, or it is damaged (\"zones\" is not a list)."},
        {"zone number", Of(FailureKind::ProjectZoneNumberWrong),
         "This is not a Pictanza project, or it is damaged (a zone number is missing, out of range or repeated)."},
        {"pasted not base64", Of(FailureKind::ProjectPastedNotBase64).counted(4),
         "This is not a Pictanza project, or it is damaged (zone 4's pasted picture is not base64)."},
        {"zone without picture", Of(FailureKind::ProjectZoneWithoutPicture).counted(9),
         "This is not a Pictanza project, or it is damaged (zone 9 names no picture)."},
        {"rotation", Of(FailureKind::ProjectRotationWrong).counted(2),
         "This is not a Pictanza project, or it is damaged (zone 2's \"rotate\" is not 0, 90, 180 or 270)."},
        {"flip", Of(FailureKind::ProjectFlipWrong).counted(3),
         "This is not a Pictanza project, or it is damaged (zone 3's \"flip\" is not \"h\" or \"v\")."},
        {"crop", Of(FailureKind::ProjectCropWrong).counted(5),
         "This is not a Pictanza project, or it is damaged (zone 5's \"crop\" is not [x, y, width, height] in whole pixels, "
         "width and height 1 or more)."},
        {"setting", Of(FailureKind::ProjectSettingWrong).said(QStringLiteral("canvas")),
         "This is not a Pictanza project, or it is damaged (its setting \"canvas\" has a value this program does not take)."},
        {"not a project file", Of(FailureKind::NotAProjectFile).inFile(kFile), "/tmp/strips/strip.png is not a Pictanza project."},
        {"newer project", Newer(2), "This project was saved by a newer Pictanza (format version 2; this one reads up to 1)."},
        {"newer project, a fraction", Newer(1.5),
         "This project was saved by a newer Pictanza (format version 1.5; this one reads up to 1)."},
        {"project missing", Of(FailureKind::ProjectNotFound).inFile(kFile), "The project /tmp/strips/strip.png does not exist."},
        {"project unreadable", Of(FailureKind::ProjectUnreadable).inFile(kFile).said("Permission denied"),
         "The project /tmp/strips/strip.png cannot be read: Permission denied."},
        {"project not written", Of(FailureKind::ProjectNotWritten), "The file could not be written"},
        {"project not written, the device's words", Of(FailureKind::ProjectNotWritten).said("No space left on device"),
         "No space left on device"},
        {"pasted picture", Of(FailureKind::PastedPictureNotKept).counted(7),
         "the pasted picture of zone 7 cannot be kept in a temporary file"},
    };
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test of its own, so a
// new test must be a private slot too. Neither slot keeps state in the class, so they do not
// depend on each other's order.
class TestFailureSentences : public QObject {
    Q_OBJECT

private slots:
    // Goes through the table in one slot. A failed check returns from the slot, so rows after the
    // first mismatch are not tried until that one passes. It covers the kinds that have a row in
    // Cases(), and nothing here lists the kinds separately, so a new FailureKind needs its own row
    // to be tested.
    void everyKindHasItsSentence()
    {
        // The vector returned by Cases() is a temporary, but the range loop keeps it alive to its
        // end, so the reference c stays valid. The message gives the label and the actual
        // sentence; look up the expected one in the table by the label. Both values go into a
        // single arg() call, which fills the two markers in one pass, so a percent sign in a
        // sentence is not taken for a marker.
        for (const SentenceCase& c : Cases())
            QVERIFY2(FailureSentence(c.failure) == c.sentence,
                     qPrintable(QStringLiteral("%1: \"%2\"").arg(QLatin1String(c.name), FailureSentence(c.failure))));
    }

    // Checks calls with an optional failure, where the table test passes a plain Failure. An empty
    // optional must give empty text, and a filled one the same sentence as the failure inside it.
    void noFailureHasNoSentence()
    {
        // QString's comparison treats null and empty strings as equal, so either result passes.
        QCOMPARE(FailureSentence(std::optional<Failure>()), QString());
        // The text matches the "empty file" row of Cases(), so a change of wording must be made in
        // both places. QStringLiteral gives a QString, the same type as the sentence it is
        // compared with.
        QCOMPARE(FailureSentence(std::optional<Failure>(Failure::Of(FailureKind::EmptyFile))), QStringLiteral("The file is empty"));
    }
};

// The guiless main starts a QCoreApplication, so the test runs without a display; code that needs
// widgets or fonts would need another main. The class is defined in this source file, so its moc
// output is included below, after the definition, under the source file's own base name. Renaming
// the file means renaming that include.
QTEST_GUILESS_MAIN(TestFailureSentences)
#include "test_failure_sentences.moc"
