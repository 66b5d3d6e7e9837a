#pragma once
// Stitching screenshots of one long page: neighbouring pictures whose rows (Portrait) or columns
// (Landscape) continue each other become one picture made of ranges of their files, which the strip
// then lays out and draws like any other picture. The overlaps are found on the files' own full-size
// rows in one pass over each, and a stitched picture is drawn from its files' rows as the bands
// reach them: no stitched picture is ever held whole.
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
};

struct StitchedPicture {
    StitchAxis axis = StitchAxis::Rows;
    std::vector<PictureSlice> slices;  // in order, none empty
    QSize size;
};

struct StitchedPictures {
    std::vector<StripPicture> pictures;  // a stitched picture takes the place of its run
    // For each picture, the index of the first given picture it comes from.
    std::vector<int> firstOf;
    // Pairs that overlapped at more than one offset (repeating content), for the user: the
    // larger overlap was used.
    std::vector<QString> notes;
};

// Stitches the runs of `pictures` that continue each other (see PlanStitching). A picture that
// cannot be read is left as it is, for the strip to report; pictures that continue nothing stay
// exactly as given.
StitchedPictures StitchPictures(const std::vector<StripPicture>& pictures, Orientation orientation);

// The size of a strip picture: a stitched one's, or its file's from the header.
ImageSizeResult ReadStripPictureSize(const StripPicture& picture);

// Opens a strip picture for drawing row by row at `drawnSize` (invalid: its own size): its file,
// or the slices of a stitched picture, each file opened when its rows are reached.
OpenedPictureRows OpenStripPictureRows(const StripPicture& picture, QSize drawnSize = QSize());
