#include "pipeline/save_strip_image.h"

SaveResult SaveStripImageWith(const QImage& strip, const QString& path, StripFileType type,
                              const EncodeOptions& options, const FileWriteHooks& hooks)
{
    // A picture the format cannot hold is refused before the file system is touched.
    if (EncodeResult check = CheckStripEncodable(strip, type); !check.ok())
        return SaveResultOf(check);
    return WriteFileAtomically(
        path, [&](QIODevice& out) { return EncodeStrip(strip, type, out, options); }, hooks);
}

SaveResult SaveStripImage(const QImage& strip, const QString& path, StripFileType type,
                          const EncodeOptions& options)
{
    return SaveStripImageWith(strip, path, type, options, {});
}
