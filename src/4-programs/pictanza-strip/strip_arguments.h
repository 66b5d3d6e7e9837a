#pragma once

#include "pipeline/encoders.h"
#include "pipeline/strip_settings.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

// What one run of pictanza-strip is asked to do. The caption font (see RenderingFor) is left to
// the caller, which needs a running QGuiApplication to make it.
struct StripCommand {
    std::vector<StripPicture> pictures;
    StripSettings settings;
    QString output;
    StripFileType type = StripFileType::Png;
    int jpegQuality = kDefaultJpegQuality;
    bool quiet = false;  // no progress line, even on a terminal
    bool fit = false;  // --fit: a strip too large for its file type is scaled down until it fits
    int splitLength = 0;  // --split: pages no longer than this; 0 writes one file
    int every = 0;        // --every: one strip for each this many pictures; 0 makes one strip
    // --project: the pictures came from this project file, and those it could not find are left
    // out of the strip with a warning (named here) instead of failing it.
    QString project;
    QStringList projectPicturesMissing;
    bool lossless = false;  // --lossless: a .webp output is lossless (type WebpLossless)
    // --plan-json: the plan is written to this file as JSON; without -o nothing else is done.
    QString planJson;
    qint64 maxBytes = 0;    // --max-bytes: each file at most this many bytes; 0: no limit
};

struct ParsedStripArguments {
    StripCommand command;
    bool help = false;     // --help was given: show the help and do nothing else
    bool version = false;  // --version was given: show the name and version and do nothing else
    QString error;         // a usage error for the user; empty when the arguments are good
    std::optional<Failure> failure;  // the project file cannot be read (not a usage error)

    // Arguments to run with: no usage error, and the project (if any) read.
    bool ok() const { return error.isEmpty() && !failure; }
};

// Reads the arguments after the program's name. Options and pictures may come in any order;
// "--" ends the options, so later arguments are pictures even when they start with "-". With
// --project FILE the project's pictures and settings come first and every option given overrides
// its setting; pictures may not be given with it.
ParsedStripArguments ParseStripArguments(const QStringList& arguments);

// The two usage lines printed after a usage error, the full help for --help, and
// "pictanza-strip <version>" for --version.
QString StripUsageText();
QString StripHelpText();
QString StripVersionText();
