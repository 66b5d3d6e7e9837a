#pragma once
// A picture file read from its start in pieces, for the decoders that read their input once, in
// order (JPEG, PNG). A strip that opens the next picture while it draws one, or a stitch search
// reading two shots at once, then holds a piece of each file instead of each whole file.
// Like ReadPictureFile, it never maps the file: a file shortened while it is read simply ends
// early, and the decoder calls the picture truncated.
#include "imageio/result.h"

#include <QFile>
#include <QString>

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class PictureFileStream {
public:
    // Opens `path` with ReadPictureFile's checks (a missing path, a folder, anything but a regular
    // file, an empty file: each its own failure) and reads its first piece.
    static Result<std::unique_ptr<PictureFileStream>> Open(const QString& path);

    PictureFileStream(const PictureFileStream&) = delete;
    PictureFileStream& operator=(const PictureFileStream&) = delete;

    // The bytes read from the file and not yet taken. Right after Open, the file's first piece,
    // enough to recognise its format.
    std::span<const std::byte> pending() const;

    // Copies the next `count` bytes to `out`. False, with fewer copied, at the end of the file or
    // on a read error (see error()).
    bool read(void* out, size_t count);

    // Takes every pending byte, reading the next piece first when none is pending. Empty at the end
    // of the file or on a read error. The bytes stay valid until the next read or take.
    std::span<const std::byte> take();

    // Why a read failed (CannotRead); nothing otherwise.
    const std::optional<Failure>& error() const { return error_; }

private:
    PictureFileStream() = default;
    bool fill();  // reads the next piece when none is pending; false at the end or on error

    QFile file_;
    std::vector<std::byte> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
    QString path_;
    std::optional<Failure> error_;
};
