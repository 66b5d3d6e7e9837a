#pragma once
// Saving a strip nobody needs to see: it is drawn in bands of rows straight into the encoder, so
// the whole strip is never in memory. The pictures of a band are decoded on worker threads while
// the encoder writes the band before it.
#include "pipeline/atomic_file.h"
#include "pipeline/encoders.h"
#include "pipeline/strip_plan.h"
#include "pipeline/strip_settings.h"

#include <QString>

#include <vector>

struct BandSaveResult {
    std::vector<SkippedPicture> skipped;  // pictures that could not be read: nothing was saved
    std::optional<Failure> failure;       // no strip can be made (its size), nothing was saved
    SaveResult saved;                     // the encoder's or the file system's error
    qint64 width = 0;                     // the strip's size as laid out
    qint64 height = 0;
    std::vector<QString> files;           // the files written, in order: one a page, or the one file
    bool stopped = false;                 // options.stop was set: the page being saved is not written
    // With options.maxBytes: the quality the file was written at (-1 for a lossless type), the
    // scale its pictures were drawn at (1: full size) and its size in bytes.
    int quality = -1;
    double scale = 1;
    qint64 bytes = 0;

    // Saved whole: no picture skipped, a strip of a size that can be made, and written.
    bool ok() const { return skipped.empty() && !failure && saved.ok(); }
};

// Draws the strip of `pictures` in bands of `bandRows` rows (0: about 8 MiB of pixels a band) and
// saves it to `path` atomically as `type`. The file has the bytes of rendering the whole strip and
// encoding it (JPEG and BMP byte for byte, PNG pixel for pixel). Any picture that cannot be read
// stops the save and leaves the file system as it was. Captions are in DefaultCaptionFont.
BandSaveResult SaveStripInBands(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                                const QString& path, StripFileType type, const EncodeOptions& options = {},
                                int bandRows = 0, const FileWriteHooks& hooks = {});

// The same for a plan made already (see PlanStrip), saved as its pages (see PlanPages): one page
// under `path` itself, several as path-1.ext, path-2.ext, ... (see PageFileName), each written
// atomically in turn; for a type whose pages are one file (PDF), every page in the one file at
// `path`. A page its type cannot hold is refused before any file is written. Once options.stop is
// set the file being written is given up within a band: it is not touched. A PDF's title is
// options.title, or else the strip's header. A canvas with a resolution (settings.canvas.dpi) sets
// options.dpi and recordDpi: PDF pages of that size, PNG and JPEG files recording it.
//
// With options.maxBytes the strip, saved as one file, is at most that many bytes: JPEG, WebP and
// PDF at the highest quality from kMinLimitedQuality to 100 that fits (a bisection, each trial
// encoded to memory from the strip drawn once and kept, up to kMaxKeptStripBytes of one page, or
// else drawn again in bands); where even that quality is too large,
// and for the lossless types, the pictures are drawn smaller in steps until it fits. The file is
// then written atomically from the bytes found. A strip saved as several files is refused.
BandSaveResult SavePlannedStrip(const StripPlan& plan, const QString& path, StripFileType type,
                                const EncodeOptions& options = {}, int bandRows = 0,
                                const FileWriteHooks& hooks = {});

// How many rows a band of a strip `width` pixels wide has when none is asked for: about 1 MiB of
// 32-bit pixels, a multiple of 16 rows (JPEG's largest block height) when that many fit. Small
// bands stay in the processor's cache between the workers that draw them and the encoder that
// reads them: on the twelve-photograph strip 1 MiB bands took 0.26 s against 0.31 s for 8 MiB.
int DefaultBandRows(int width);

