/*
 * Turns the command line of pictanza-strip into a ParsedStripArguments, which carries a
 * StripCommand, a request for help or the version, an error text, or the failure of a project that
 * could not be used. The words are split first, a project named by --project then fills the
 * command with its settings and pictures, and the remaining words are applied from left to right
 * on top of that. Captions and picture edits collect in a PendingPicture until the next picture
 * takes them. Rules that join several options are checked after the last word, because options may
 * come in any order. The usage, help and version texts at the end are built separately and read
 * nothing from the command.
 */
#include "pictanza-strip/strip_arguments.h"
#include "pictanza-strip/strip_texts.h"

#include "pictanza_version.h"
#include "pipeline/canvas_sizes.h"
#include "pipeline/command_line.h"
#include "pipeline/file_naming.h"
#include "pipeline/project_file.h"

#include "imageio/pipeline_limits.h"

#include <QColor>
#include <QFileInfo>

#include <optional>

namespace {

// Upper bound for --caption-size. The help text spells the same 1000 out by hand, so both have to
// change together.
constexpr int kMaxCaptionPixels = 1000;
// Lower bound for --max-bytes. It is a qint64 like the value it is compared with.
constexpr qint64 kMinMaxBytes = 1;

// One word that --align accepts, with the setting it stands for. Parsing keeps a pointer to the
// matching entry, so the closing checks can still see both the word and the orientation it needs.
struct AlignmentWord {
    const char* word;
    Alignment alignment;
    std::optional<Orientation> only;  // the orientation the word belongs to, if just one
};

// Two words share each end: top and left both give Start, bottom and right both give End. The
// stored setting therefore cannot tell which word was typed, and `only` is what lets "left" be
// refused for pictures side by side. "center" suits both orientations and has no `only`.
constexpr AlignmentWord kAlignmentWords[] = {
    {"top", Alignment::Start, Orientation::Landscape},  {"bottom", Alignment::End, Orientation::Landscape},
    {"left", Alignment::Start, Orientation::Portrait},  {"right", Alignment::End, Orientation::Portrait},
    {"center", Alignment::Center, std::nullopt},
};

// One word that --layout accepts, with the layout it selects.
struct LayoutWord {
    const char* word;
    StripLayoutKind layout;
};

// The refusal in the --layout branch and the help text list these words by hand, so a new entry
// has to be added there too.
constexpr LayoutWord kLayoutWords[] = {
    {"strip", StripLayoutKind::Strip},
    {"justified", StripLayoutKind::Justified},
    {"fill", StripLayoutKind::Fill},
};

// The refusal of --lossless for a type without a lossless kind, naming those that have one:
// "--lossless applies to WebP and PDF output only: give -o OUTPUT.webp or -o OUTPUT.pdf".
QString LosslessRefused()
{
    // Two parallel lists: each lossless-capable row adds one entry to both, in table order, so the
    // names and the example outputs stay in step.
    QStringList names;
    QStringList outputs;
    // Asking LosslessVariant for each row keeps the message in line with the table. A type that
    // gains a lossless kind appears in the text without a change here.
    for (const StripFileTypeRow& row : kStripFileTypes) {
        if (LosslessVariant(row.type)) {
            names << QLatin1String(row.name);
            outputs << QStringLiteral("-o OUTPUT") + QLatin1String(row.extension);
        }
    }
    // The last entry is taken off so that it can follow "and" or "or" instead of a comma. This
    // needs at least one row with a lossless variant, because takeLast may not be called on an
    // empty list.
    const QString lastName = names.takeLast();
    const QString lastOutput = outputs.takeLast();
    // Tested after the last entry is gone, so it means two or more in total. With WebP and PDF,
    // names holds WebP and lastName is PDF, which gives "WebP and PDF"; with a single type the
    // bare name is used.
    const bool several = !names.isEmpty();
    return StripText::tr("--lossless applies to %1 output only: give %2")
        .arg(several ? names.join(QStringLiteral(", ")) + StripText::tr(" and ") + lastName : lastName,
             several ? outputs.join(QStringLiteral(", ")) + StripText::tr(" or ") + lastOutput : lastOutput);
}

// Reads a whole decimal number. The result is empty for an empty text, for trailing characters as
// in "10px", for a fraction as in "3.5" and for a number outside the range of int, such as
// 3000000000. Callers add their own range checks, since negative numbers pass here.
std::optional<int> ParseInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// What --caption, --rotate, --flip and --crop give the next picture.
struct PendingPicture {
    // Whether a caption was given is kept apart from its text: an empty optional means none, while
    // --caption "" is a caption with no characters and still waits for a picture.
    std::optional<QString> caption;
    PictureEdits edits;
    QString editOption;  // the last edit option given, while one waits for its picture
    QString lengthOption;  // --width or --height, checked against the orientation at the end (not
                           // the next picture's: kept when a picture takes the rest)
};

// Reads one option that takes a value into `command`; returns the error, if any.
QString ApplyValueOption(const QString& option, const QString& value, StripCommand& command,
                         PendingPicture& pending, const AlignmentWord*& alignment)
{
    // A shorter name for the same object, not a copy: the --caption branch writes through it into
    // `pending`.
    std::optional<QString>& pendingCaption = pending.caption;
    // Each option name matches one branch. A refused value returns its message before the setting
    // is assigned, and an option given twice simply overwrites the first value.
    if (option == QLatin1String("-o")) {
        // The extension decides the file type, so output and type are stored together and a second
        // -o replaces both. Whether the type suits --lossless or a transparent background is
        // checked at the end, as those options may follow.
        const std::optional<StripFileType> type = StripFileTypeFromPath(value);
        if (!type)
            return StripText::tr("the output '%1' must end in %2").arg(value, StripFileExtensionList());
        command.output = value;
        command.type = *type;
    } else if (option == QLatin1String("--margin")) {
        // No range check: zero and negative margins are accepted, as the help promises. Only text
        // that is not a whole number is refused.
        const std::optional<int> margin = ParseInt(value);
        if (!margin)
            return StripText::tr("bad margin '%1': give a whole number of pixels").arg(value);
        command.settings.margin = *margin;
    } else if (option == QLatin1String("--background") && value == QLatin1String("none")) {
        // This branch has to stand before the general --background one, which would otherwise take
        // the word and look it up as a colour. Whether the output type can keep transparency is
        // tested once all words are read.
        command.settings.background = kNoBackground;
    } else if (option == QLatin1String("--background")) {
        // QColor::fromString takes the # notations and the named colours and returns an invalid
        // colour for anything else.
        const QColor colour = QColor::fromString(value);
        if (!colour.isValid())
            return StripText::tr("bad colour '%1': give #RRGGBB or a colour name").arg(value);
        // Some valid colours are not opaque: "transparent" has alpha 0, and "#80FF0000" is read as
        // #AARRGGBB with alpha 128. They get a message of their own that points to none, the word
        // for a transparent background.
        if (colour.alpha() != 255)
            return StripText::tr("bad colour '%1': a colour cannot be transparent (give none for a transparent background)").arg(value);
        command.settings.background = colour.rgb();
    } else if (option == QLatin1String("--quality")) {
        // The field is named for JPEG, but the help gives the same number to WebP and PDF output.
        // Both limits are allowed values.
        const std::optional<int> quality = ParseInt(value);
        if (!quality || *quality < kMinQuality || *quality > kMaxQuality)
            return StripText::tr("bad quality '%1': give a whole number from 0 to 100").arg(value);
        command.jpegQuality = *quality;
    } else if (option == QLatin1String("--caption-color")) {
        // Text must be opaque as well. Unlike --background there is no transparent alternative to
        // suggest, so one message covers unreadable and see-through colours.
        const QColor colour = QColor::fromString(value);
        if (!colour.isValid() || colour.alpha() != 255)
            return StripText::tr("bad caption colour '%1': give #RRGGBB or a colour name").arg(value);
        command.settings.captionColor = colour.rgb();
    } else if (option == QLatin1String("--caption-font")) {
        // Only a blank name is refused here, and the font database is not asked. The trimming
        // serves the test alone; the family is stored as typed.
        if (value.trimmed().isEmpty())
            return StripText::tr("bad caption font '%1': give an installed font family").arg(value);
        command.settings.captionFont = value;
    } else if (option == QLatin1String("--corner-radius")) {
        // 0 is allowed and means square corners, so it can also undo a radius that came from a
        // project.
        const std::optional<int> radius = ParseInt(value);
        if (!radius || *radius < 0 || *radius > kMaxCornerRadius)
            return StripText::tr("bad corner radius '%1': give a whole number of pixels from 0 to %2")
                .arg(value).arg(kMaxCornerRadius);
        command.settings.cornerRadius = *radius;
    } else if (option == QLatin1String("--max-bytes")) {
        // Read as a 64-bit number instead of through ParseInt, because a limit may exceed the
        // range of int: 3000000000 bytes is a valid value here but would be refused there.
        bool ok = false;
        const qint64 bytes = value.toLongLong(&ok, 10);
        if (!ok || bytes < kMinMaxBytes)
            return StripText::tr("bad size limit '%1': give a whole number of bytes, %2 or more").arg(value).arg(kMinMaxBytes);
        command.maxBytes = bytes;
    } else if (option == QLatin1String("--caption")) {
        // Held until an operand follows. A second --caption before that picture replaces the
        // first.
        pendingCaption = value;
        // Captions are switched on at once, even where a project had them off. --no-captions can
        // still win, since it is applied after the last word.
        command.settings.captions = true;
    } else if (option == QLatin1String("--caption-size")) {
        // 0 is refused along with negative numbers: the range is 1 to kMaxCaptionPixels, both
        // included.
        const std::optional<int> pixels = ParseInt(value);
        if (!pixels || *pixels < 1 || *pixels > kMaxCaptionPixels)
            return StripText::tr("bad caption size '%1': give a whole number of pixels from 1 to %2")
                .arg(value).arg(kMaxCaptionPixels);
        command.settings.captionPixels = *pixels;
    } else if (option == QLatin1String("--spacing")) {
        // Any whole number will do, negative ones too, just as for the margin.
        const std::optional<int> spacing = ParseInt(value);
        if (!spacing)
            return StripText::tr("bad spacing '%1': give a whole number of pixels").arg(value);
        command.settings.spacing = *spacing;
        // Cuts the tie by which the spacing takes the margin's value. --margin leaves this flag
        // alone, so "--spacing 5 --margin 20" and the reverse order give the same result. Without
        // this line the number stored above would not count as the user's own choice.
        command.settings.spacingFollowsMargin = false;
    } else if (option == QLatin1String("--wrap")) {
        // 0 is a real value, one unbroken row, and not an error. It also lets the command line
        // undo a project's wrapping.
        const std::optional<int> wrap = ParseInt(value);
        if (!wrap || *wrap < 0)
            return StripText::tr("bad wrap '%1': give how many pictures a row holds, or 0 for one row").arg(value);
        command.settings.wrap = *wrap;
    } else if (option == QLatin1String("--split")) {
        // A page may be as long as the longest strip side allowed, and must be at least 1 pixel
        // long.
        const std::optional<int> length = ParseInt(value);
        if (!length || *length < 1 || *length > kMaxStripSide)
            return StripText::tr("bad page length '%1': give a whole number of pixels from 1 to %2")
                .arg(value).arg(kMaxStripSide);
        command.splitLength = *length;
    } else if (option == QLatin1String("--every")) {
        // At least 1, because a batch of no pictures would never use up the list.
        const std::optional<int> every = ParseInt(value);
        if (!every || *every < 1)
            return StripText::tr("bad batch size '%1': give how many pictures each strip holds, 1 or more").arg(value);
        command.every = *every;
    } else if (option == QLatin1String("--header")) {
        // Taken as it is. An empty text is accepted too and replaces a header set by a project.
        command.settings.header = value;
    } else if (option == QLatin1String("--align")) {
        // The pointer belongs to the caller and may still hold the match of an earlier --align.
        // Without this reset, "--align top --align middle" would keep "top" and the bad second
        // word would go unnoticed.
        alignment = nullptr;
        // The words in the table differ from one another, so at most one entry matches and the
        // loop needs no early exit.
        for (const AlignmentWord& word : kAlignmentWords) {
            if (value == QLatin1String(word.word))
                alignment = &word;
        }
        if (!alignment)
            return StripText::tr("bad alignment '%1': give top, center or bottom (side by side), "
                             "left, center or right (--portrait)").arg(value);
        // The setting is stored now, but whether the word fits the orientation is left to
        // ParseStripArguments, because --portrait may come later: "--align left --portrait" is
        // valid.
        command.settings.alignment = alignment->alignment;
    } else if (option == QLatin1String("--project")) {
        // The file itself was already read by StartFromProject before the options were applied.
        // The path is kept here so that the closing checks know a project is in use.
        command.project = value;
    } else if (option == QLatin1String("--canvas")) {
        // Covers plain sizes and preset names alike, with the optional @DPI. The refusal asks
        // CanvasPresetNames for the list, so it follows the presets.
        const std::optional<CanvasSize> canvas = ParseCanvasSize(value);
        if (!canvas)
            return StripText::tr("bad canvas '%1': give WIDTHxHEIGHT in pixels (each from 1 to %2) or one of %3 "
                             "(a paper size may take @DPI, as a4@150)").arg(value).arg(kMaxStripSide)
                .arg(CanvasPresetNames());
        command.settings.canvas = *canvas;
    } else if (option == QLatin1String("--tile")) {
        // A tile is a size in pixels and takes no preset names, hence a parser separate from the
        // one for --canvas.
        const std::optional<QSize> tile = ParseTileSize(value);
        if (!tile)
            return StripText::tr("bad tile '%1': give WIDTHxHEIGHT in pixels, each from 1 to %2").arg(value)
                .arg(kMaxStripSide);
        command.settings.tile = *tile;
    } else if (option == QLatin1String("--tile-mode")) {
        if (value == QLatin1String("fit"))
            command.settings.tileMode = TileMode::Fit;
        else if (value == QLatin1String("fill"))
            command.settings.tileMode = TileMode::Fill;
        else
            return StripText::tr("bad tile mode '%1': give fit (the whole picture inside its tile) or fill "
                             "(the tile filled, the picture centre-cropped)").arg(value);
    } else if (option == QLatin1String("--layout")) {
        // Null until a word matches, which is how an unknown layout is recognised. What a layout
        // needs besides, such as a canvas, is checked at the end because it may be given later.
        const LayoutWord* found = nullptr;
        for (const LayoutWord& word : kLayoutWords) {
            if (value == QLatin1String(word.word))
                found = &word;
        }
        if (!found)
            return StripText::tr("bad layout '%1': give strip, justified or fill").arg(value);
        command.settings.layout = found->layout;
    } else if (option == QLatin1String("--width") || option == QLatin1String("--height")) {
        // One branch serves both options. option.mid(2) drops the two dashes, so the message reads
        // "bad width" or "bad height".
        const std::optional<int> length = ParseInt(value);
        if (!length || *length < 1 || *length > kMaxStripSide)
            return StripText::tr("bad %1 '%2': give a whole number of pixels from 1 to %3")
                .arg(option.mid(2), value).arg(kMaxStripSide);
        // Both options fill the same field: it is the width when rows are justified and the height
        // when columns are. If both are given, the later one supplies the number and the name kept
        // below.
        command.settings.rowLength = *length;
        // The name is remembered because the number alone cannot tell --width from --height, and
        // the orientation that decides which one fits may still change.
        pending.lengthOption = option;
    } else if (option == QLatin1String("--row-height")) {
        // The size that justified rows aim at, or the width of columns in a portrait strip. It is
        // a separate field from the overall length set by --width and --height.
        const std::optional<int> height = ParseInt(value);
        if (!height || *height < 1 || *height > kMaxStripSide)
            return StripText::tr("bad row height '%1': give a whole number of pixels from 1 to %2").arg(value)
                .arg(kMaxStripSide);
        command.settings.rowHeight = *height;
    } else if (option == QLatin1String("--max-crop")) {
        // 0 is allowed and forbids any cropping. The upper limit comes from kMaxCropPercentLimit
        // and is named in the message.
        const std::optional<int> percent = ParseInt(value);
        if (!percent || *percent < 0 || *percent > kMaxCropPercentLimit)
            return StripText::tr("bad crop allowance '%1': give a whole percentage from 0 to %2").arg(value)
                .arg(kMaxCropPercentLimit);
        command.settings.maxCrop = *percent;
    } else if (option == QLatin1String("--plan-json")) {
        // A plan file counts as output of its own: with it, the closing checks do not demand -o.
        command.planJson = value;
    } else if (option == QLatin1String("--rotate")) {
        // QString::toInt accepts a leading plus sign, so "+90" would pass as 90. It is refused
        // separately to keep to the four spellings listed in the message.
        const std::optional<int> degrees = ParseInt(value);
        if (!degrees || !IsPictureRotation(*degrees) || value.startsWith(QLatin1Char('+')))
            return StripText::tr("bad rotation '%1': give 0, 90, 180 or 270 (degrees clockwise)").arg(value);
        pending.edits.rotation = *degrees;
        // Set even for --rotate 0, so an edit that changes nothing still has to be followed by a
        // picture. If several edits wait, the last one is named in the error.
        pending.editOption = option;
    } else if (option == QLatin1String("--flip")) {
        // There is room for one flip per picture: "--flip h --flip v" leaves the vertical flip
        // alone and does not combine the two.
        if (value == QLatin1String("h"))
            pending.edits.flip = PictureFlip::Horizontal;
        else if (value == QLatin1String("v"))
            pending.edits.flip = PictureFlip::Vertical;
        else
            return StripText::tr("bad flip '%1': give h (left and right) or v (top and bottom)").arg(value);
        pending.editOption = option;
    } else if (option == QLatin1String("--crop")) {
        // Only the form of the rectangle is checked, since the picture has not been named yet and
        // is not opened here. The numbers refer to the picture as already rotated and flipped,
        // whatever the order of the options.
        const std::optional<QRect> crop = ParseCropText(value);
        if (!crop)
            return StripText::tr("bad crop '%1': give X,Y,WIDTH,HEIGHT in whole pixels, X and Y 0 or more, "
                             "WIDTH and HEIGHT 1 or more").arg(value);
        pending.edits.crop = *crop;
        pending.editOption = option;
    }
    // An empty text means the value was accepted; the caller tests for exactly that.
    return {};
}

// Used twice: ReadCommandLine asks it which options are followed by a value, and the main loop
// asks it which words to hand to ApplyValueOption. The list has to match the branches there. An
// option named here without a branch would be accepted and do nothing, and one with a branch but
// missing here would be reported as unknown.
bool TakesValue(const QString& option)
{
    return option == QLatin1String("-o") || option == QLatin1String("--margin") || option == QLatin1String("--project")
        || option == QLatin1String("--background") || option == QLatin1String("--quality")
        || option == QLatin1String("--caption") || option == QLatin1String("--caption-size")
        || option == QLatin1String("--align") || option == QLatin1String("--spacing")
        || option == QLatin1String("--wrap") || option == QLatin1String("--split")
        || option == QLatin1String("--every") || option == QLatin1String("--header")
        || option == QLatin1String("--rotate") || option == QLatin1String("--flip") || option == QLatin1String("--crop")
        || option == QLatin1String("--canvas") || option == QLatin1String("--tile")
        || option == QLatin1String("--tile-mode") || option == QLatin1String("--layout")
        || option == QLatin1String("--width") || option == QLatin1String("--height")
        || option == QLatin1String("--row-height") || option == QLatin1String("--max-crop")
        || option == QLatin1String("--plan-json")
        || option == QLatin1String("--caption-color") || option == QLatin1String("--caption-font")
        || option == QLatin1String("--corner-radius") || option == QLatin1String("--max-bytes");
}

// The project named by --project, or none.
std::optional<QString> ProjectArgument(const std::vector<CommandLineWord>& words)
{
    // Looks ahead through all the words, because the project must be loaded before any option is
    // applied, wherever --project stands. Comparing the kind as well keeps a picture file that
    // happens to be called "--project" from matching.
    for (const CommandLineWord& word : words) {
        if (word.kind == CommandLineWord::Kind::Option && word.text == QLatin1String("--project"))
            return word.value;
    }
    return std::nullopt;
}

// The command a project describes, before the options that override it.
std::optional<Failure> StartFromProject(const QString& path, StripCommand& command)
{
    // A project that cannot be read ends the parsing with the reader's own failure, which is kept
    // apart from the text errors for bad usage.
    const ProjectReadResult read = ReadProjectFile(path);
    if (!read.ok())
        return read.failure();
    // Replaces the whole set of settings. This must happen before the options are applied, or it
    // would wipe them out.
    command.settings = read->settings;
    for (const ProjectZone& zone : read->zones) {
        // A zone holds either a picture file on disk or the PNG data of a pasted picture, for
        // which PastedPictureFile supplies a path. Data, when present, takes precedence over the
        // zone's file name.
        const QString file = zone.pastedPng.isEmpty() ? zone.file : PastedPictureFile(zone.pastedPng);
        // With no path there is nothing to draw from, so the whole command fails and the failure
        // carries the zone's number. This is stricter than the treatment of a missing file below.
        if (file.isEmpty())
            return Failure::Of(FailureKind::PastedPictureNotKept).counted(zone.zone);
        // Only pictures named by path are looked for on disk. One that has gone is noted for the
        // warning and skipped, and the others keep their order, so the strip can still be made.
        if (zone.pastedPng.isEmpty() && !QFileInfo::exists(file)) {
            command.projectPicturesMissing << file;
            continue;
        }
        // Caption and edits come from the zone itself, so project pictures do not pass through
        // PendingPicture.
        command.pictures.push_back({file, zone.caption, nullptr, zone.edits});
    }
    // No failure. The list of pictures may still be empty at this point if every file was missing.
    return {};
}

// The help, a piece for each paragraph and each option, so that a new option is one new text to
// translate.
constexpr const char* kHelpPieces[] = {
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "usage: pictanza-strip [options] -o OUTPUT PICTURE...\n"
                      "\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "Joins pictures into one strip image, side by side or one above the other, with a\n"
                      "margin around and between them, and saves it as JPEG, PNG, BMP, WebP or PDF. The\n"
                      "pictures (JPEG, JPEG 2000, PNG, BMP, TGA, TIFF, GIF, ICO, HEIF/HEIC, AVIF, WebP or\n"
                      "JPEG XL) are drawn at full size, in the order given, top-aligned side by side or\n"
                      "left-aligned one above the other, unless the options below say otherwise.\n"
                      "\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "Options (in any order, before or after the pictures):\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  -o OUTPUT           the strip file to write; its extension chooses the type:\n"
                      "                      .jpg or .jpeg, .png, .bmp, .webp or .pdf (any case). No\n"
                      "                      extension is added. A PDF has one page a page of the strip\n"
                      "                      (see --split), each the strip page's pixels as one JPEG\n"
                      "                      image (or lossless, see --lossless) at 300 dpi, titled with\n"
                      "                      the --header.\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --project FILE      the pictures, captions and settings of a project saved by the\n"
                      "                      window (.pictanza); the options given override its settings,\n"
                      "                      and pictures may not be given with it. A picture it names\n"
                      "                      that is not found is left out, with a warning.\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --portrait          one picture above the other (default: side by side)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --landscape         side by side (the default; overrides a project's Portrait)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --margin N          pixels around and between the pictures, any whole number,\n"
                      "                      negative ones too (default 10). Frames need a margin of 2 or\n"
                      "                      more, captions one of 20 or more.\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --spacing N         pixels between the pictures and between rows, any whole\n"
                      "                      number; the margin stays the border around everything\n"
                      "                      (default: the margin). Captions below the first row need a\n"
                      "                      spacing of 20 or more, frames one of 2 or more.\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --wrap N            N pictures a row, rows stacked top to bottom (with --portrait\n"
                      "                      N a column, columns side by side); 0, the default, never wraps\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --background COLOR  the colour of the margins: #RRGGBB or a colour name such as\n"
                      "                      white, black or navy (default white); none leaves the\n"
                      "                      margins, the spacing and every uncovered area transparent\n"
                      "                      and keeps the pictures' own alpha (PNG, WebP and PDF only)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --corner-radius R   round each picture's corners (with its frame) by R pixels,\n"
                      "                      antialiased (default 0: square)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --shadow            each picture casts a soft shadow down and to the right into\n"
                      "                      the spacing and the margin (1 % of its shorter side, at least\n"
                      "                      2 pixels); --no-shadow: none (the default)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --caption-color COLOR\n"
                      "                      the captions' and the header's colour (default black, or\n"
                      "                      white on a background darker than half)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --caption-font FAMILY\n"
                      "                      the captions' and the header's font family, any installed\n"
                      "                      one (default the program's own face)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --frames            draw a black and white frame around each picture\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --no-frames         no frames (the default; overrides a project's Frames)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --no-captions       no captions, even where a project or --caption gives them\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --caption TEXT      print TEXT above the next picture; giving one turns captions on\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --rotate DEGREES    turn the next picture 0, 90, 180 or 270 degrees clockwise\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --flip h|v          mirror the next picture: h swaps left and right, v top and\n"
                      "                      bottom\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --crop X,Y,WIDTH,HEIGHT\n"
                      "                      keep only this rectangle of the next picture, in its pixels as\n"
                      "                      rotated and flipped. In whatever order they are given, the\n"
                      "                      edits apply as rotate, then flip, then crop, to the picture\n"
                      "                      as it stands upright (after its EXIF orientation); the file\n"
                      "                      is never changed. A crop reaching outside the picture is an\n"
                      "                      error.\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --caption-names[=number]\n"
                      "                      caption every picture without a --caption with its file's\n"
                      "                      name without the extension, or with =number its place in the\n"
                      "                      strip (1, 2, ...); turns captions on\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --header TEXT       a title centred above the pictures, in the caption font at\n"
                      "                      twice the caption size\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --caption-size PIXELS\n"
                      "                      the captions' size in pixels, 1 to 1000 (default 11). Bigger\n"
                      "                      captions need a bigger margin: 20 x PIXELS / 11, rounded up.\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --same-size         scale the pictures down to the lowest one's height (to the\n"
                      "                      narrowest one's width with --portrait), keeping their shape\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --no-same-size      every picture at its own size (the default)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --align WHERE       where pictures of different sizes stand: top, center or bottom\n"
                      "                      side by side (default top); left, center or right with\n"
                      "                      --portrait (default left)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --fit               when the strip is too large for its file type (65500 pixels a\n"
                      "                      side, 16383 for WebP, 4 GiB in all for BMP), scale the\n"
                      "                      pictures down until it fits instead of failing\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --stitch            join screenshots of one long page: neighbours whose rows (with\n"
                      "                      --portrait; columns otherwise) continue each other over a band\n"
                      "                      of at least 32 rows and 5 % of the shot become one picture,\n"
                      "                      the overlap shown once and fixed top and bottom bars (status\n"
                      "                      and navigation bars) kept from the first and last shot only\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --no-stitch         no stitching (the default; overrides a project's Stitch\n"
                      "                      Overlaps)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --split N           write pages no longer than N pixels in the direction the strip\n"
                      "                      grows (OUTPUT holiday.png: holiday-1.png, holiday-2.png, ...),\n"
                      "                      cut between pictures, or in a single tall picture at its\n"
                      "                      quietest row (see the manual page); a strip that fits one page\n"
                      "                      keeps OUTPUT's name; a PDF is one file of these pages\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --every N           one strip for each N pictures in order, the last holding the\n"
                      "                      rest (holiday-1.png, holiday-2.png, ...; with --split\n"
                      "                      holiday-2-1.png, ...), each with every other option\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --canvas SIZE       save the strip exactly SIZE: WIDTHxHEIGHT in pixels, or\n"
                      "                      square (1080x1080), 4:5 (1080x1350), story (1080x1920),\n"
                      "                      16:9 (1920x1080), a4 (2480x3508), a4-landscape, letter\n"
                      "                      (2550x3300) or letter-landscape; a paper size (or WxH) may\n"
                      "                      take @DPI (a4@150 is 1240x1754; paper defaults to 300), which\n"
                      "                      PNG and JPEG files record and PDF pages are sized by. The\n"
                      "                      strip as laid out is scaled, up or down, to fit inside it,\n"
                      "                      centred, the rest background\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --tile WIDTHxHEIGHT every picture scaled to a cell of this size (with --wrap, a\n"
                      "                      uniform grid)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --tile-mode fit|fill\n"
                      "                      fit: the whole picture inside its cell, centred (default);\n"
                      "                      fill: the cell filled, the picture centre-cropped\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --layout strip|justified|fill\n"
                      "                      strip: rows or columns as above (default); justified: rows\n"
                      "                      of one height each exactly as wide as the strip's inside\n"
                      "                      (--width, or the canvas), breaks chosen so the rows come\n"
                      "                      closest to --row-height (columns with --portrait, --height);\n"
                      "                      fill (needs --canvas): the pictures in order cut into rows\n"
                      "                      and columns covering the canvas, each centre-cropped by at\n"
                      "                      most --max-crop where needed\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --width W           justified rows: the strip's width, margins included\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --height H          justified columns (--portrait): the strip's height\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --row-height H      justified: the height rows aim at (columns: the width;\n"
                      "                      default 300); with a canvas, the one filling it best is used\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --max-crop PERCENT  fill: how much of its width or height a picture may lose,\n"
                      "                      0 to 50 (default 10)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --plan-json FILE    write the plan as JSON: the strip's size and canvas, its\n"
                      "                      pages, and for each picture its file, its rectangle in the\n"
                      "                      strip and the part of the (edited) picture shown there.\n"
                      "                      Without -o only the plan is made: nothing but the pictures'\n"
                      "                      headers is read\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --quality Q         JPEG, WebP and PDF quality from 0 to 100 (default 70); PNG,\n"
                      "                      BMP and lossless WebP and PDF ignore it\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --max-bytes N       each file at most N bytes: JPEG, WebP and PDF at the highest\n"
                      "                      quality that fits (not below 40), then, and for the lossless\n"
                      "                      types, the strip scaled down in steps until it fits; the\n"
                      "                      quality and the scale used are printed\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --lossless          with a .webp output, write lossless WebP; with a .pdf output,\n"
                      "                      pages of deflated pixels (both the PNG strip's pixels exactly)\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --quiet             show no progress; otherwise a long job shows how far it is\n"
                      "                      on standard error, when that is a terminal\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  -h, --help          show this help and exit\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --version           show the version and exit\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "  --                  end of the options: every later argument is a picture, even\n"
                      "                      one whose name starts with '-'\n"
                      "\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "On success it prints \"Full image size: W x H\" for each strip, followed by the\n"
                      "files written, one a line, when they are not just OUTPUT. Exit status: 0 when\n"
                      "everything was written; 1 when a picture cannot be read or a strip cannot be made\n"
                      "or saved (the message names the file and the reason; nothing is written when this\n"
                      "is known before saving begins); 2 for bad usage. Needs no display: without\n"
                      "QT_QPA_PLATFORM it draws offscreen.\n"
                      "\n"),
    QT_TRANSLATE_NOOP("PictanzaStrip",
                      "Examples:\n"
                      "  pictanza-strip --margin 20 --frames --caption \"Day 1\" a.jpg --caption \"Day 2\" b.jpg \\\n"
                      "                 -o holiday.png\n"
                      "  pictanza-strip --margin 10 a.jpg --rotate 90 --crop 0,100,1200,800 b.jpg -o out.png\n"
                      "                 (b.jpg turned a quarter clockwise, then cropped)\n"
                      "  pictanza-strip --canvas 4:5 --layout fill --margin 20 *.jpg -o post.jpg\n"
                      "  pictanza-strip --layout justified --width 4000 --row-height 400 *.jpg -o wall.jpg\n"),
};

}  // namespace

// Applies the words in order and stops at the first problem, so at most one message is reported.
// When a failure, an error, or a help or version request is returned, the command may be half
// filled and is not meant to be carried out. A finished command has passed the closing checks that
// compare options with each other.
ParsedStripArguments ParseStripArguments(const QStringList& arguments)
{
    ParsedStripArguments parsed;
    StripCommand& command = parsed.command;
    PendingPicture pending;  // --caption and the edit options wait for the next picture
    // Another name for the caption inside `pending`. It stays valid when addPicture resets
    // `pending`, because that assigns to the same object and does not create a new one.
    std::optional<QString>& pendingCaption = pending.caption;
    // Stays null when --align is not given, so an alignment that came from a project is not tested
    // against the orientation. It points into the constant table and therefore outlives
    // ApplyValueOption.
    const AlignmentWord* alignment = nullptr;  // checked against the orientation at the end

    // Records pictures named on the command line. command.pictures cannot answer this, since a
    // project puts its own pictures there.
    bool pictureGiven = false;
    bool noCaptions = false;  // wins over --caption wherever it stands
    // Hands everything that waits to this picture and starts afresh. In "a.jpg --rotate 90 b.jpg"
    // the first picture gets no edits and the second gets the rotation; a third would get none
    // again.
    auto addPicture = [&](const QString& file) {
        command.pictures.push_back({file, pendingCaption.value_or(QString()), nullptr, pending.edits});
        // Saved across the reset below. Otherwise "--width 4000 a.jpg" would lose the name of the
        // option, and the checks of --width against layout and orientation would be skipped.
        const QString lengthOption = pending.lengthOption;  // not the picture's: kept for the end
        pending = {};
        pending.lengthOption = lengthOption;
        pictureGiven = true;
    };

    using Kind = CommandLineWord::Kind;
    // Each word comes with its kind, and an option that takes a value comes with that value
    // attached, so the loop below never has to look at the next word.
    const std::vector<CommandLineWord> words = ReadCommandLine(arguments, TakesValue);
    // Done before the loop so that options override the project from either side of --project:
    // "--margin 20 --project FILE" keeps the margin of 20.
    if (const std::optional<QString> project = ProjectArgument(words)) {
        parsed.failure = StartFromProject(*project, command);
        if (parsed.failure)
            return parsed;
    }

    // Later words win over earlier ones for the same setting, which is also how the --no- forms
    // undo what a project or an earlier option switched on. --no-captions is the exception and
    // waits for the end.
    for (const CommandLineWord& word : words) {
        const QString& arg = word.text;
        // Pictures are kept in the order given. They are refused further down if a project is in
        // use as well.
        if (word.kind == Kind::Operand) {
            addPicture(arg);
        } else if (word.kind == Kind::Help) {
            // Ends the parsing at once, so none of the closing checks apply and "--help" works
            // without an output or a picture. An error in a word before it is still reported in
            // its place, because the words are taken in order.
            parsed.help = true;
            return parsed;
        } else if (word.kind == Kind::Version) {
            parsed.version = true;
            return parsed;
        } else if (word.kind == Kind::MissingValue) {
            // The option was the kind that takes a value but none came with it. `arg` is then the
            // option's name.
            parsed.error = StripText::tr("%1 needs a value").arg(arg);
            return parsed;
        } else if (arg == QLatin1String("--portrait")) {
            command.settings.orientation = Orientation::Portrait;
        } else if (arg == QLatin1String("--landscape")) {
            command.settings.orientation = Orientation::Landscape;
        } else if (arg == QLatin1String("--frames")) {
            command.settings.frames = true;
        } else if (arg == QLatin1String("--no-frames")) {
            command.settings.frames = false;
        } else if (arg == QLatin1String("--no-captions")) {
            // Only noted here. Clearing the setting at once would let a later --caption or
            // --caption-names turn captions on again.
            noCaptions = true;
        } else if (arg == QLatin1String("--no-same-size")) {
            command.settings.sameSize = false;
        } else if (arg == QLatin1String("--quiet")) {
            command.quiet = true;
        } else if (arg == QLatin1String("--same-size")) {
            command.settings.sameSize = true;
        } else if (arg == QLatin1String("--fit")) {
            command.fit = true;
        } else if (arg == QLatin1String("--stitch")) {
            command.settings.stitch = true;
        } else if (arg == QLatin1String("--no-stitch")) {
            command.settings.stitch = false;
        } else if (arg == QLatin1String("--caption-names") || arg == QLatin1String("--caption-names=name")) {
            // The plain form and =name mean the same. These spellings are compared as whole words
            // and are not in TakesValue, so any other text after the equals sign ends as an
            // unknown option.
            command.settings.captionNames = CaptionNames::FileNames;
            command.settings.captions = true;
        } else if (arg == QLatin1String("--caption-names=number")) {
            command.settings.captionNames = CaptionNames::Numbers;
            command.settings.captions = true;
        } else if (arg == QLatin1String("--lossless")) {
            command.lossless = true;
        } else if (arg == QLatin1String("--shadow")) {
            command.settings.shadow = true;
        } else if (arg == QLatin1String("--no-shadow")) {
            command.settings.shadow = false;
        } else if (TakesValue(arg)) {
            // `pending` and `alignment` are passed by reference, so what the option leaves behind
            // for the next picture or for the closing checks is visible here.
            parsed.error = ApplyValueOption(arg, word.value, command, pending, alignment);
            if (!parsed.error.isEmpty())
                return parsed;
        } else {
            // Reached by options that match nothing above. A new switch without a value needs its
            // own branch before this one.
            parsed.error = StripText::tr("unknown option '%1'").arg(arg);
            return parsed;
        }
    }

    // Applied after all words and after the project, so it overrides captions from either. The
    // caption texts stay with their pictures; only the setting is turned off.
    if (noCaptions)
        command.settings.captions = false;
    // One chain, so the first rule broken gives the message. It runs here because each rule needs
    // the final state: "a.jpg --caption X" fails as nothing took the caption, and "--layout
    // justified" passes with a canvas or a positive rowLength, which a project may supply too. The
    // --width and --height rules look at lengthOption, so they concern the command line alone.
    // With --layout justified, --height passes for --portrait and is refused side by side. An
    // empty picture list is refused only when there is no project.
    if (!command.project.isEmpty() && pictureGiven)
        parsed.error = StripText::tr("pictures cannot be given with --project: the project names its own");
    else if (alignment && alignment->only && *alignment->only != command.settings.orientation)
        parsed.error = StripText::tr("--align %1 does not apply to %2: give %3")
            .arg(QLatin1String(alignment->word),
                 command.settings.orientation == Orientation::Portrait ? StripText::tr("a strip made with --portrait")
                                                                      : StripText::tr("pictures side by side"),
                 command.settings.orientation == Orientation::Portrait ? StripText::tr("left, center or right")
                                                                      : StripText::tr("top, center or bottom"));
    else if (pendingCaption)
        parsed.error = StripText::tr("--caption '%1' has no picture after it").arg(*pendingCaption);
    else if (!pending.editOption.isEmpty())
        parsed.error = StripText::tr("%1 has no picture after it: it applies to the next picture given").arg(pending.editOption);
    else if (command.output.isEmpty() && command.planJson.isEmpty())
        parsed.error = StripText::tr("no output file: give -o OUTPUT (or --plan-json FILE to plan only)");
    else if (command.settings.layout == StripLayoutKind::Fill && command.settings.canvas.isNull())
        parsed.error = StripText::tr("--layout fill needs a canvas: give --canvas SIZE");
    else if (command.settings.layout == StripLayoutKind::Justified && command.settings.canvas.isNull()
             && command.settings.rowLength <= 0)
        parsed.error = command.settings.orientation == Orientation::Landscape
                           ? StripText::tr("--layout justified needs the strip's width: give --width W or --canvas SIZE")
                           : StripText::tr("--layout justified --portrait needs the strip's height: give --height H "
                                            "or --canvas SIZE");
    else if (!pending.lengthOption.isEmpty() && command.settings.layout != StripLayoutKind::Justified)
        parsed.error = StripText::tr("%1 applies to --layout justified").arg(pending.lengthOption);
    else if (pending.lengthOption == QLatin1String("--width") && command.settings.orientation == Orientation::Portrait)
        parsed.error = StripText::tr("--width does not apply to justified columns: give --height H with --portrait");
    else if (pending.lengthOption == QLatin1String("--height") && command.settings.orientation == Orientation::Landscape)
        parsed.error = StripText::tr("--height does not apply to justified rows side by side: give --width W");
    else if (command.lossless && !LosslessVariant(command.type))
        parsed.error = LosslessRefused();
    else if (command.pictures.empty() && command.project.isEmpty())
        parsed.error = StripText::tr("no picture given");
    // Swaps the plain type for its lossless kind. The value can be read without a further test
    // because the chain has already refused --lossless for a type that has none. Doing it earlier
    // would tie the result to whether -o came before --lossless.
    if (parsed.ok() && command.lossless)
        command.type = *LosslessVariant(command.type);
    // Comes after the swap so that the type tested is the one that will really be written. The
    // background may stem from a project as well as from --background none; JPEG output, for
    // example, has no alpha to hold it.
    if (parsed.ok() && TransparentBackground(command.settings) && TransparencyProblem(command.type))
        parsed.error = StripText::tr("%1 cannot keep a transparent background: save it as %2")
                           .arg(QLatin1String(StripFileTypeOf(command.type).name), TypesKeepingAlpha());
    return parsed;
}

// The short text, with one line for each way to call the program: pictures, a project, or a plan
// without an image. It is a single text to translate, unlike the help, and has to be kept in step
// with the help by hand.
QString StripUsageText()
{
    return StripText::tr(
        "usage: pictanza-strip [options] -o OUTPUT PICTURE...\n"
        "       pictanza-strip [options] -o OUTPUT --project FILE.pictanza\n"
        "       pictanza-strip [options] --plan-json FILE PICTURE...\n"
        "Try 'pictanza-strip --help' for more information.\n");
}

QString StripHelpText()
{
    // QT_TRANSLATE_NOOP merely marks the pieces for extraction and leaves them in the source
    // language. The lookup happens here, at the time of the call, so the language chosen at run
    // time is used. A piece without a translation comes out in English, and the others are not
    // affected.
    QString help;
    // The pieces are joined without separators, so each one has to bring its own line ends,
    // including the blank line after a section.
    for (const char* piece : kHelpPieces)
        help += StripText::tr(piece);
    return help;
}

QString StripVersionText()
{
    // The compiler joins the neighbouring literals, so PICTANZA_VERSION has to be a string literal
    // and not a variable. The text is the same in every language.
    return QStringLiteral("pictanza-strip " PICTANZA_VERSION "\n");
}
