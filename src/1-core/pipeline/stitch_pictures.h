#pragma once
// Stitching screenshots of one long page: neighbouring pictures whose rows (Portrait) or columns
// (Landscape) continue each other become one picture made of ranges of their files, which the strip
// then lays out and draws like any other picture. The overlaps are found on the files' own full-size
// rows in one pass over each, and a stitched picture is drawn from its files' rows as the bands
// reach them: no stitched picture is ever held whole, unless the caller lets the search keep the
// rows it decoded for drawing (where memory allows: see StitchPictures's keepBytes).
#include "imageio/decode.h"
#include "imageio/picture_rows.h"
#include "pipeline/stitch_rows.h"
#include "pipeline/strip_settings.h"

#include <QSize>
#include <QString>

#include <vector>

// Lines [first, end) of a file: rows of a Portrait picture, columns of a Landscape one.
struct PictureSlice {
    QString file;
    int first = 0;
    int end = 0;
    // Portrait: the slice's rows as the search decoded them, kept for drawing, so the file is not
    // decoded again. Null: drawn from the file.
    std::shared_ptr<const std::vector<QRgb>> rows;
    PictureEdits edits = {};  // the shot's: its lines are the edited picture's
};

struct StitchedPicture {
    StitchAxis axis = StitchAxis::Rows;
    std::vector<PictureSlice> slices;  // in order, none empty
    QSize size;
};

// What one given picture adds to the stitched pictures.
struct KeptLines {
    int picture = -1;  // the stitched picture it is part of (an index into `pictures`)
    bool joined = false;  // false: it continues nothing and nothing continues it
    // Its rows (Portrait) or columns (Landscape) [first, end) that the stitched picture shows;
    // empty when the shots around it show all it has.
    int first = 0;
    int end = 0;
};

struct StitchedPictures {
    StitchAxis axis = StitchAxis::Rows;
    std::vector<StripPicture> pictures;  // a stitched picture takes the place of its run
    // For each picture, the index of the first given picture it comes from.
    std::vector<int> firstOf;
    std::vector<KeptLines> kept;  // for each given picture
    // Pairs that overlapped at more than one offset (repeating content): `shot` is the given
    // index of the pair's second picture; the larger overlap was used. `notes` says the same for
    // the user, naming the files.
    std::vector<StitchTie> ties;
    std::vector<QString> notes;
};

// Stitches the runs of `pictures` that continue each other (see PlanStitching). A picture that
// cannot be read is left as it is, for the strip to report; pictures that continue nothing stay
// exactly as given. With `keepBytes`, the search keeps up to that many bytes of the Portrait
// shots' decoded rows while it reads them, and the slices of the stitched pictures keep their
// rows from it (see PictureSlice::rows): those shots are decoded once. `headers` are the pictures'
// headers (ReadStripPictureSize) when the caller has read them already; empty, they are read here.
StitchedPictures StitchPictures(const std::vector<StripPicture>& pictures, Orientation orientation,
                                qint64 keepBytes = 0, const std::vector<ImageSizeResult>& headers = {});

// The bytes of rows the stitched pictures keep (see PictureSlice::rows).
qint64 KeptRowBytes(const std::vector<StripPicture>& pictures);
// Lets the slices keep their rows, in the strip's order, while they come to at most `bytes`; the
// later ones are drawn from their files again.
void KeepRowBytesWithin(std::vector<StripPicture>& pictures, qint64 bytes);

// StitchPictures, remembering its last answers: asked again about the same files, unchanged since
// (the same FileStamp: size, modification and status-change times), it answers without reading them again, the captions
// taken from `pictures`. The window asks it for the preview, the save and each zone's kept rows.
// Rows kept for drawing (keepBytes) come with a new answer only: a remembered one reads nothing,
// so its pictures are drawn from their files. Safe to call from any thread.
StitchedPictures StitchPicturesRemembered(const std::vector<StripPicture>& pictures, Orientation orientation,
                                          qint64 keepBytes = 0, const std::vector<ImageSizeResult>& headers = {});

// The size of a strip picture: a stitched one's, or its file's from the header as edited (an error
// when its crop does not fit).
ImageSizeResult ReadStripPictureSize(const StripPicture& picture);

// Opens a strip picture for drawing row by row at `drawnSize` (invalid: its own size): its file as
// edited, or the slices of a stitched picture, each file opened when its rows are reached. With a
// `shown` rectangle (in the edited picture's pixels) only that part of it, resized to drawnSize:
// the picture's crop narrowed to it (see WithShownPart), so it is read as any crop is.
OpenedPictureRows OpenStripPictureRows(const StripPicture& picture, QSize drawnSize = QSize(),
                                       const QRect& shown = QRect());
