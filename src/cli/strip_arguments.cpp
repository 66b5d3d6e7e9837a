/*
 * Turns the words of a command line into a StripCommand, or into one error text, and holds the
 * usage, help and version texts. ParseStripArguments walks the words once: flags are set on the
 * spot, options with a value go through TakesValue and ApplyValueOption, and other words become
 * pictures. Two things outlive a single word, a caption waiting for its picture and the chosen
 * alignment word. Options may come in any order, so whatever depends on two of them is checked
 * after the walk. The first error ends the parse, and its text comes back in the result.
 */
#include "cli/strip_arguments.h"

#include "pictanza_version.h"
#include "pipeline/file_naming.h"

#include <QColor>

#include <optional>

namespace {

// The quality error in ApplyValueOption and the help text spell out 0 and 100 themselves, so a new
// limit must be changed there too.
constexpr int kMinQuality = 0;
constexpr int kMaxQuality = 100;
// The caption-size error takes its upper limit from here, but the help text repeats 1000 by hand.
constexpr int kMaxCaptionPixels = 1000;

// One word that --align accepts. Two words can share an Alignment, as top and left are both Start,
// so the Alignment alone cannot tell whether the word suits the orientation; `only` keeps that.
struct AlignmentWord {
    const char* word;
    Alignment alignment;
    std::optional<Orientation> only;  // the orientation the word belongs to, if just one
};

// The words must stay distinct, because the search in ApplyValueOption runs to the end and a
// repeated word would take its last entry. The array lives as long as the program, so a pointer to
// an entry stays valid after the search.
constexpr AlignmentWord kAlignmentWords[] = {
    {"top", Alignment::Start, Orientation::Landscape},  {"bottom", Alignment::End, Orientation::Landscape},
    {"left", Alignment::Start, Orientation::Portrait},  {"right", Alignment::End, Orientation::Portrait},
    {"center", Alignment::Center, std::nullopt},
};

// Gives nothing for text that is not a whole decimal number or does not fit an int. With base 10
// fixed, "010" is 10 and "0x10" is refused.
std::optional<int> ParseInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Reads one option that takes a value into `command`; returns the error, if any.
QString ApplyValueOption(const QString& option, const QString& value, StripCommand& command,
                         std::optional<QString>& pendingCaption, const AlignmentWord*& alignment)
{
    if (option == QLatin1String("-o")) {
        // The type is settled before anything is stored, so a refused path leaves output and type
        // as they were. When -o is given twice, the last one wins.
        const std::optional<StripFileType> type = StripFileTypeFromPath(value);
        if (!type)
            return QStringLiteral("the output '%1' must end in .jpg, .jpeg, .png, .bmp or .webp").arg(value);
        command.output = value;
        command.type = *type;
    } else if (option == QLatin1String("--margin")) {
        // Only the form of the number is checked here, so -5 passes.
        const std::optional<int> margin = ParseInt(value);
        if (!margin)
            return QStringLiteral("bad margin '%1': give a whole number of pixels").arg(value);
        command.settings.margin = *margin;
    } else if (option == QLatin1String("--background")) {
        const QColor colour = QColor::fromString(value);
        if (!colour.isValid())
            return QStringLiteral("bad colour '%1': give #RRGGBB or a colour name").arg(value);
        // QColor also reads #AARRGGBB and the name "transparent", so a valid colour may still have
        // alpha: #80FF0000 has alpha 128 and is refused.
        if (colour.alpha() != 255)
            return QStringLiteral("bad colour '%1': the background cannot be transparent").arg(value);
        command.settings.background = colour.rgb();
    } else if (option == QLatin1String("--quality")) {
        const std::optional<int> quality = ParseInt(value);
        if (!quality || *quality < kMinQuality || *quality > kMaxQuality)
            return QStringLiteral("bad quality '%1': give a whole number from 0 to 100").arg(value);
        command.jpegQuality = *quality;
    } else if (option == QLatin1String("--caption")) {
        // The text waits for the next picture; a second --caption before that picture replaces it.
        // An empty text still counts as waiting, because the optional then holds a value.
        pendingCaption = value;
        // Turned on for the whole strip and not turned off again; pictures given without a caption
        // get an empty text.
        command.settings.captions = true;
    } else if (option == QLatin1String("--caption-size")) {
        const std::optional<int> pixels = ParseInt(value);
        if (!pixels || *pixels < 1 || *pixels > kMaxCaptionPixels)
            return QStringLiteral("bad caption size '%1': give a whole number of pixels from 1 to %2")
                .arg(value).arg(kMaxCaptionPixels);
        command.settings.captionPixels = *pixels;
    } else if (option == QLatin1String("--align")) {
        // Clears the word left by an earlier --align, which would otherwise hide that this one is
        // unknown.
        alignment = nullptr;
        for (const AlignmentWord& word : kAlignmentWords) {
            if (value == QLatin1String(word.word))
                alignment = &word;
        }
        if (!alignment)
            return QStringLiteral("bad alignment '%1': give top, center or bottom (side by side), "
                                  "left, center or right (--portrait)").arg(value);
        // Stored without looking at the orientation, since --portrait may still follow;
        // ParseStripArguments compares the two at the end.
        command.settings.alignment = alignment->alignment;
    }
    return {};
}

// Must name the same options as the branches of ApplyValueOption. One listed only here would
// swallow its value without effect or error; one handled only there would be reported as unknown.
bool TakesValue(const QString& option)
{
    return option == QLatin1String("-o") || option == QLatin1String("--margin")
        || option == QLatin1String("--background") || option == QLatin1String("--quality")
        || option == QLatin1String("--caption") || option == QLatin1String("--caption-size")
        || option == QLatin1String("--align");
}

}  // namespace

// Returns at the first error, or at --help or --version, and otherwise checks the finished
// command. Because help and version leave at once, they work without an output or pictures, but a
// mistake in an earlier word is reported instead of them.
ParsedStripArguments ParseStripArguments(const QStringList& arguments)
{
    ParsedStripArguments parsed;
    // A reference into the result, so whatever is parsed lands directly in what is returned.
    StripCommand& command = parsed.command;
    std::optional<QString> pendingCaption;  // --caption waits for the next picture
    const AlignmentWord* alignment = nullptr;  // checked against the orientation at the end
    bool optionsEnded = false;

    // Uses up the waiting caption, so it goes to one picture only: with `--caption A a.jpg b.jpg`,
    // a.jpg gets "A" and b.jpg an empty text. The order of the calls is the order of the pictures.
    auto addPicture = [&](const QString& file) {
        command.pictures.push_back({file, pendingCaption.value_or(QString())});
        pendingCaption.reset();
    };

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // A lone "-" is no option; it names a file like any other word.
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            addPicture(arg);
        } else if (arg == QLatin1String("--")) {
            // The words after this one take the picture branch, which is tested first, so a second
            // "--" is a picture name. A waiting caption stays and goes to the first picture that
            // follows.
            optionsEnded = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            parsed.help = true;
            return parsed;
        } else if (arg == QLatin1String("--version")) {
            parsed.version = true;
            return parsed;
        } else if (arg == QLatin1String("--portrait")) {
            command.settings.orientation = Orientation::Portrait;
        } else if (arg == QLatin1String("--frames")) {
            command.settings.frames = true;
        } else if (arg == QLatin1String("--quiet")) {
            command.quiet = true;
        } else if (arg == QLatin1String("--same-size")) {
            command.settings.sameSize = true;
        } else if (arg == QLatin1String("--fit")) {
            command.fit = true;
        } else if (arg == QLatin1String("--lossless")) {
            command.lossless = true;
        } else if (TakesValue(arg)) {
            // Keeps the ++i below inside the list when the option is the last word.
            if (i + 1 >= arguments.size()) {
                parsed.error = QStringLiteral("%1 needs a value").arg(arg);
                return parsed;
            }
            // The next word is taken as the value whatever it looks like, which is what lets
            // `--margin -5` work; `-o --quiet` likewise reads "--quiet" as the output path. The
            // ++i also keeps the loop from seeing the value as a picture.
            parsed.error = ApplyValueOption(arg, arguments[++i], command, pendingCaption, alignment);
            if (!parsed.error.isEmpty())
                return parsed;
        } else {
            parsed.error = QStringLiteral("unknown option '%1'").arg(arg);
            return parsed;
        }
    }

    // Checks that need the whole command line; only the first that fails is reported. For example,
    // `--align top --portrait` fails in either order, because top belongs to Landscape, while
    // center has no `only` and passes with both.
    if (alignment && alignment->only && *alignment->only != command.settings.orientation)
        parsed.error = QStringLiteral("--align %1 does not apply to %2: give %3")
            .arg(QLatin1String(alignment->word),
                 command.settings.orientation == Orientation::Portrait ? QStringLiteral("a strip made with --portrait")
                                                                      : QStringLiteral("pictures side by side"),
                 command.settings.orientation == Orientation::Portrait ? QStringLiteral("left, center or right")
                                                                      : QStringLiteral("top, center or bottom"));
    else if (pendingCaption)
        parsed.error = QStringLiteral("--caption '%1' has no picture after it").arg(*pendingCaption);
    else if (command.output.isEmpty())
        parsed.error = QStringLiteral("no output file: give -o OUTPUT");
    else if (command.lossless && command.type != StripFileType::Webp)
        parsed.error = QStringLiteral("--lossless applies to WebP output only: give -o OUTPUT.webp");
    else if (command.pictures.empty())
        parsed.error = QStringLiteral("no picture given");
    // Done last because --lossless may come before -o, and because the check above compares with
    // plain Webp: switching the type earlier would make that check refuse a correct command.
    if (parsed.ok() && command.lossless)
        command.type = StripFileType::WebpLossless;
    return parsed;
}

QString StripUsageText()
{
    return QStringLiteral(
        "usage: pictanza-strip [options] -o OUTPUT PICTURE...\n"
        "Try 'pictanza-strip --help' for more information.\n");
}

// The ranges and defaults are plain text here, so a change to a limit or default in the code must
// be repeated by hand.
QString StripHelpText()
{
    return QStringLiteral(
        "usage: pictanza-strip [options] -o OUTPUT PICTURE...\n"
        "\n"
        "Joins pictures into one strip image, side by side or one above the other, with a\n"
        "margin around and between them, and saves it as JPEG, PNG, BMP or WebP. The\n"
        "pictures (JPEG, JPEG 2000, PNG, BMP, TGA, TIFF, GIF, ICO, HEIF/HEIC, AVIF, WebP or\n"
        "JPEG XL) are drawn at full size, in the order given, top-aligned side by side or\n"
        "left-aligned one above the other, unless the options below say otherwise.\n"
        "\n"
        "Options (in any order, before or after the pictures):\n"
        "  -o OUTPUT           the strip file to write; its extension chooses the type:\n"
        "                      .jpg or .jpeg, .png, .bmp or .webp (any case). No extension is\n"
        "                      added.\n"
        "  --portrait          one picture above the other (default: side by side)\n"
        "  --margin N          pixels around and between the pictures, any whole number,\n"
        "                      negative ones too (default 10). Frames need a margin of 2 or\n"
        "                      more, captions one of 20 or more.\n"
        "  --background COLOR  the colour of the margins: #RRGGBB or a colour name such as\n"
        "                      white, black or navy (default white)\n"
        "  --frames            draw a black and white frame around each picture\n"
        "  --caption TEXT      print TEXT above the next picture; giving one turns captions on\n"
        "  --caption-size PIXELS\n"
        "                      the captions' size in pixels, 1 to 1000 (default 11). Bigger\n"
        "                      captions need a bigger margin: 20 x PIXELS / 11, rounded up.\n"
        "  --same-size         scale the pictures down to the lowest one's height (to the\n"
        "                      narrowest one's width with --portrait), keeping their shape\n"
        "  --align WHERE       where pictures of different sizes stand: top, center or bottom\n"
        "                      side by side (default top); left, center or right with\n"
        "                      --portrait (default left)\n"
        "  --fit               when the strip is too large for its file type (65500 pixels a\n"
        "                      side, 16383 for WebP, 4 GiB in all for BMP), scale the\n"
        "                      pictures down until it fits instead of failing\n"
        "  --quality Q         JPEG and WebP quality from 0 to 100 (default 70); PNG, BMP and\n"
        "                      lossless WebP ignore it\n"
        "  --lossless          with a .webp output, write lossless WebP (the PNG strip's\n"
        "                      pixels exactly)\n"
        "  --quiet             show no progress; otherwise a long job shows how far it is\n"
        "                      on standard error, when that is a terminal\n"
        "  -h, --help          show this help and exit\n"
        "  --version           show the version and exit\n"
        "  --                  end of the options: every later argument is a picture, even\n"
        "                      one whose name starts with '-'\n"
        "\n"
        "On success it prints \"Full image size: W x H\". Exit status: 0 when the strip was\n"
        "written; 1 when a picture cannot be read or the strip cannot be made or saved (the\n"
        "message names the file and the reason, and no output file is written); 2 for bad\n"
        "usage. Needs no display: without QT_QPA_PLATFORM it draws offscreen.\n"
        "\n"
        "Example:\n"
        "  pictanza-strip --margin 20 --frames --caption \"Day 1\" a.jpg --caption \"Day 2\" b.jpg \\\n"
        "                 -o holiday.png\n");
}

// PICTANZA_VERSION has to be a string literal, since it is joined to its neighbours at compile
// time.
QString StripVersionText()
{
    return QStringLiteral("pictanza-strip " PICTANZA_VERSION "\n");
}
