#pragma once
// What every step of the pipeline hands back: its value, or a Failure saying what went wrong and
// with which file, size, limit or library message. No sentence is made here: the programs make
// one from the failure where they show it (FailureSentence, in src/2-app/sentences), which is
// where a translation comes in.
#include "imageio/image_format.h"

#include <QRect>
#include <QString>

#include <cassert>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

enum class FailureKind {
    // Reading a file
    NotFound,        // the path names nothing
    Folder,          // the path is a folder
    NotRegularFile,  // a pipe, a device, ...
    CannotOpen,      // message: the system's reason
    CannotRead,      // message: the system's reason
    EmptyFile,

    // Decoding a picture (format: the file's)
    NotAPicture,           // in no format the program reads
    Unreadable,            // message: the decoder's or its library's reason (damaged, unsupported)
    NotDecoded,            // the decoder gave no pixels and no reason
    Truncated,             // the file ends before the picture does
    NoPixels,              // width x height as the header gives them, one of them 0 or less
    PictureEmpty,          // read, but with no pixels
    TooLarge,              // width x height over the picture limits
    OutOfMemory,           // width x height could not be allocated
    OverBudget,            // amount: the bytes needed; limit: the bytes allowed
    ThumbnailOutOfMemory,  // the thumbnail could not be allocated
    CanvasNot32Bit,        // a picture drawn onto a canvas of another format
    NoMoreRows,            // a picture read past its last row
    PictureChanged,        // the file changed between the strip's passes
    CropOutsidePicture,    // area: the crop; width x height: the picture rotated and flipped as
                           // asked (turned: whether it was); file: the picture's

    // The strip's size (width x height; limit: the side or pixels allowed)
    StripEmpty,                // a side of 0 pixels
    StripSideOverLimit,        // a side over the program's limit for a canvas
    StripOverMemoryLimit,      // more than the memory the program allows for a canvas
    SplitStripSideOverLimit,   // a side over the limit even for a strip saved as pages
    StripSideOverFileType,     // a side over the file type's limit
    StripPixelsOverFileType,   // more pixels than the file type holds
    PageSideOverFileType,      // a page's side (the largest page) over the file type's limit
    PagePixelsOverFileType,    // a page holding more pixels than the file type does
    StripOutOfMemory,          // the strip's canvas could not be allocated
    PageCutOutOfMemory,        // no memory to look for where to cut the pages

    // Layouts that size the pictures (justified rows, filling a canvas)
    PictureWithoutPixels,      // count: the picture, from 1; width x height
    CropOutOfRange,            // count: the largest crop asked for, percent; limit: the most allowed
    NoRoomInsideMargins,       // width x height: the canvas; margin
    CannotFillCanvas,          // count: the pictures; width x height: the canvas; margin, spacing
    RowsCannotFitCanvas,       // count: the rows; width x height: the canvas; margin, spacing
    RowsTooLong,               // count: the rows' length; limit: the longest a strip may be
    RowsWithoutLength,         // count: the rows' length asked for, less than a pixel
    RowHeightTooSmall,
    RowsWithoutWidth,          // justified rows with neither the strip's width nor a canvas
    ColumnsWithoutHeight,      // justified columns with neither the strip's height nor a canvas
    FillWithoutCanvas,         // filling a canvas with no canvas size
    HeaderFillsCanvas,         // width x height: the canvas the header leaves no room on
    PlacedStripSideOverLimit,  // width x height: the strip before it is scaled to its canvas; limit

    // Encoding (format: the file type's)
    Cancelled,              // the user stopped the save
    UnknownFileType,
    NothingToSave,          // an empty picture
    TooLargeForFileType,    // width x height; limit: the side (JPEG, WebP) allowed
    EncoderNotStarted,      // rows given before the encoder began
    EncoderShortOfRows,     // finished before the last row
    EncoderRowCount,        // count of total rows given when finished
    EncoderTooManyRows,     // rows given past the picture's height
    EncoderCouldNotStart,
    EncoderOutOfMemory,
    EncoderRefusedSize,     // the library refused the picture's size
    EncoderError,           // count: the library's error number
    EncoderFailed,          // message (or cause): the library's reason
    DeflateOutOfMemory,     // the PNG compressor's memory
    DeflateError,           // count: zlib's error number
    DeflateLibraryFailed,   // libdeflate refused a piece
    DeflateCannotJoin,      // libdeflate's piece could not be joined to the stream
    DeflateCannotWrite,     // the compressed data could not be written
    CannotWrite,            // message: the device's reason, may be empty
    OnePicturePerFile,      // a second page given to a file type of one picture
    AlphaNotKept,           // a transparent strip for a type without alpha; message: the types with it
    SizeLimitOneFile,       // a size limit for a strip saved as several files
    SizeLimitUnreachable,   // limit: the bytes allowed, which no scale of the strip gets within

    // PDF, which no picture format of the reader's names
    PdfTooLarge,            // width x height; limit: the side of a page's JPEG
    PdfStartedTwice,
    PdfResolution,          // count: the dpi asked for, 0 or less
    PdfNotStarted,
    PdfRowsPastPage,
    PdfRowCount,            // count of total rows given when the page ended
    PdfEncoderFailed,       // cause: the compressor's failure
    PdfFileTooLarge,        // past the largest offset a PDF file can hold

    // Saving a file (file: the path as given)
    NoFileName,
    FolderMissing,
    PermissionDenied,
    ReadOnlyDisk,
    DiskFull,
    QuotaUsedUp,
    FileTooLargeForDisk,
    TargetIsFolder,
    NameTooLong,
    CannotSave,  // message: the system's reason

    // Projects (file: the project's path)
    NotAProject,          // message: the JSON parser's reason
    // Not a project, or damaged: what is wrong in it
    ProjectNotAnObject,         // JSON, but not an object
    ProjectWithoutFormat,       // message: the format name it should give
    ProjectWithoutVersion,
    ProjectZonesNotAList,
    ProjectZoneNumberWrong,     // missing, out of range or repeated
    ProjectPastedNotBase64,     // count: the zone
    ProjectZoneWithoutPicture,  // count: the zone
    ProjectRotationWrong,       // count: the zone whose "rotate" is not 0, 90, 180 or 270
    ProjectFlipWrong,           // count: the zone whose "flip" is not "h" or "v"
    ProjectCropWrong,
    ProjectSettingWrong,        // message: the setting's key, whose value the program does not take           // count: the zone whose "crop" is not four whole pixels
    NotAProjectFile,      // not a regular file, or far too large for one
    NewerProject,         // amount: its format version; limit: the newest this program reads
    ProjectNotFound,
    ProjectUnreadable,    // message: the system's reason
    ProjectNotWritten,    // message: the device's reason, may be empty
    PastedPictureNotKept, // count: the zone whose pasted picture could not be put in a file
};

struct Failure {
    FailureKind kind = FailureKind::Unreadable;
    ImageFormat format = ImageFormat::Unknown;
    QString file;
    qint64 width = 0;
    qint64 height = 0;
    qint64 limit = 0;
    qint64 count = 0;
    qint64 total = 0;
    qint64 margin = 0;
    qint64 spacing = 0;
    double amount = 0;
    QRect area;           // a rectangle of a picture (a crop)
    bool turned = false;  // the picture was rotated or flipped before `area` was taken of it
    QString message;  // a library's or the system's own words, or a decoder's technical detail
    std::shared_ptr<const Failure> cause;  // the failure underneath, where one leads to another

    // A failure with a file format, a size, a library message: only the details it needs.
    static Failure Of(FailureKind kind, ImageFormat format = ImageFormat::Unknown)
    {
        Failure failure;
        failure.kind = kind;
        failure.format = format;
        return failure;
    }
    Failure& inFile(const QString& path)
    {
        file = path;
        return *this;
    }
    Failure& sized(qint64 w, qint64 h)
    {
        width = w;
        height = h;
        return *this;
    }
    Failure& limited(qint64 value)
    {
        limit = value;
        return *this;
    }
    Failure& counted(qint64 done, qint64 of = 0)
    {
        count = done;
        total = of;
        return *this;
    }
    Failure& spaced(qint64 around, qint64 between)
    {
        margin = around;
        spacing = between;
        return *this;
    }
    Failure& cropped(const QRect& rect, bool turnedFirst)
    {
        area = rect;
        turned = turnedFirst;
        return *this;
    }
    Failure& said(const QString& text)
    {
        message = text;
        return *this;
    }
    Failure& causedBy(const Failure& underneath)
    {
        cause = std::make_shared<const Failure>(underneath);
        return *this;
    }
};

// A value, or the Failure that stopped it (as std::expected<T, Failure> will be).
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() { return *std::get_if<0>(&state_); }
    const T& value() const { return *std::get_if<0>(&state_); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    // The value, or `fallback` when there is none.
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

    const Failure& failure() const
    {
        assert(!ok());
        return *std::get_if<1>(&state_);
    }

private:
    std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return !failure_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Failure& failure() const
    {
        assert(!ok());
        return *failure_;
    }

private:
    std::optional<Failure> failure_;
};

// A step that succeeded with nothing to hand back.
inline Result<void> Done()
{
    return {};
}
