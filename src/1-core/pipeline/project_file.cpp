/*
 * Turns a strip project into JSON and back, and puts pasted pictures into temporary files. Saving
 * goes from WriteProjectFile through ProjectJson, which calls SettingsJson once and WriteEdits for
 * each zone. Loading goes from ReadProjectFile, which checks the file itself, to ParseProjectJson,
 * which checks format and version before it reads settings and zones and returns the first failure
 * it meets. Both directions share the word tables below, so a word is written and recognised from
 * one place. Bad values of the basic settings are tolerated, while bad layout settings, edits and
 * zones refuse the project.
 */
#include "pipeline/project_file.h"

#include "pipeline/canvas_sizes.h"

#include <QColor>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr char kFormatName[] = "pictanza-project";
// A project file is a few kilobytes, or some megabytes with pasted pictures inline: anything far
// larger is no project, and is refused before it is read into memory.
constexpr qint64 kMaxProjectBytes = qint64(512) << 20;
// Zones are numbered from 1 up to and including this, so a table indexed by zone number needs one
// entry more.
constexpr int kMaxZoneNumber = 25;

struct OrientationWord {
    Orientation value;
    const char* word;
};
// The words of this table and those below stand in saved projects: a renamed word is no longer
// recognised in existing files. The first entry of a table is also what WordOf falls back to.
constexpr OrientationWord kOrientationWords[] = {{Orientation::Landscape, "landscape"},
                                                 {Orientation::Portrait, "portrait"}};

struct AlignmentWord {
    Alignment value;
    const char* word;
};
constexpr AlignmentWord kAlignmentWords[] = {
    {Alignment::Start, "start"}, {Alignment::Center, "center"}, {Alignment::End, "end"}};

struct CaptionNamesWord {
    CaptionNames value;
    const char* word;
};
constexpr CaptionNamesWord kCaptionNamesWords[] = {
    {CaptionNames::Off, "off"}, {CaptionNames::FileNames, "names"}, {CaptionNames::Numbers, "numbers"}};

struct TileModeWord {
    TileMode value;
    const char* word;
};
constexpr TileModeWord kTileModeWords[] = {{TileMode::Fit, "fit"}, {TileMode::Fill, "fill"}};

struct LayoutWord {
    StripLayoutKind value;
    const char* word;
};
constexpr LayoutWord kLayoutWords[] = {
    {StripLayoutKind::Strip, "strip"}, {StripLayoutKind::Justified, "justified"}, {StripLayoutKind::Fill, "fill"}};

// The word of a value, found by a walk through the table. A value the table lacks gives the first
// entry's word, so the result is never null; a caller for whom that would be wrong has to test the
// value first, as WriteEdits does for PictureFlip::None.
template <class Entry, size_t N>
const char* WordOf(const Entry (&entries)[N], decltype(Entry::value) value)
{
    for (const Entry& entry : entries) {
        if (entry.value == value)
            return entry.word;
    }
    return entries[0].word;
}

// The reverse of WordOf: the match is exact, upper and lower case included. A JSON value that is
// no string reads as empty text, matches no word and gives the fallback, so this cannot tell a
// missing key from a wrong one.
template <class Entry, size_t N>
decltype(Entry::value) ValueOf(const Entry (&entries)[N], const QJsonValue& word, decltype(Entry::value) fallback)
{
    for (const Entry& entry : entries) {
        if (word.toString() == QLatin1String(entry.word))
            return entry.value;
    }
    return fallback;
}

// Relative to the project's folder when the picture is in it or below it.
QString StoredPath(const QString& file, const QDir& folder)
{
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const QString relative = folder.relativeFilePath(absolute);
    // For a project in /p/strip, /p/strip/img/a.jpg becomes img/a.jpg, while /p/b.jpg would be
    // ../b.jpg and stays absolute. The slash in the test matters: a picture named "..a.jpg" inside
    // the folder is still relative. On Windows a picture on another drive has no relative path,
    // and relativeFilePath returns an absolute one.
    if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") || QDir::isAbsolutePath(relative))
        return absolute;
    return relative;
}

QJsonObject SettingsJson(const StripProject& project)
{
    const StripSettings& s = project.settings;
    QJsonObject settings;
    settings[QLatin1String("orientation")] = QLatin1String(WordOf(kOrientationWords, s.orientation));
    settings[QLatin1String("margin")] = s.margin;
    // HexRgb has no alpha, so a transparent background could not be told from a solid one by its
    // colour; the word "none" carries it instead.
    settings[QLatin1String("background")] =
        TransparentBackground(s) ? QStringLiteral("none") : QColor(s.background).name(QColor::HexRgb);
    settings[QLatin1String("frames")] = s.frames;
    settings[QLatin1String("captions")] = s.captions;
    settings[QLatin1String("sameSize")] = s.sameSize;
    settings[QLatin1String("align")] = QLatin1String(WordOf(kAlignmentWords, s.alignment));
    settings[QLatin1String("captionScale")] = s.captionScale;
    // Any wrap below 0 is stored as 0, the least that ReadSettings accepts.
    settings[QLatin1String("wrap")] = std::max(s.wrap, 0);
    if (!s.spacingFollowsMargin)
        settings[QLatin1String("spacing")] = s.spacing;  // absent: it follows the margin
    settings[QLatin1String("header")] = s.header;
    settings[QLatin1String("captionNames")] = QLatin1String(WordOf(kCaptionNamesWords, s.captionNames));
    settings[QLatin1String("stitch")] = s.stitch;
    // The layout's settings only where they differ from the plain strip's: an older program reads
    // the project as the strip it always made.
    const StripSettings plain;
    if (!s.canvas.isNull())
        settings[QLatin1String("canvas")] = CanvasSizeText(s.canvas);
    if (!s.tile.isEmpty())
        settings[QLatin1String("tile")] = TileSizeText(s.tile);
    if (s.tileMode != plain.tileMode)
        settings[QLatin1String("tileMode")] = QLatin1String(WordOf(kTileModeWords, s.tileMode));
    if (s.layout != plain.layout)
        settings[QLatin1String("layout")] = QLatin1String(WordOf(kLayoutWords, s.layout));
    if (s.rowHeight != plain.rowHeight)
        settings[QLatin1String("rowHeight")] = s.rowHeight;
    // The key differs from the field's name: rowLength is "width" in the file, here and in
    // WrongLayoutSetting.
    if (s.rowLength != plain.rowLength)
        settings[QLatin1String("width")] = s.rowLength;
    if (s.maxCrop != plain.maxCrop)
        settings[QLatin1String("maxCrop")] = s.maxCrop;
    // Written only when chosen: a project without them is drawn as before they existed.
    if (s.cornerRadius > 0)
        settings[QLatin1String("cornerRadius")] = s.cornerRadius;
    if (s.shadow)
        settings[QLatin1String("shadow")] = true;
    // Alpha 0 marks a caption colour that was not chosen. The alpha itself is not stored;
    // ReadSettings gives a colour it reads full alpha, so it counts as chosen on the next save.
    if (qAlpha(s.captionColor) != 0)
        settings[QLatin1String("captionColor")] = QColor(s.captionColor).name(QColor::HexRgb);
    if (!s.captionFont.isEmpty())
        settings[QLatin1String("captionFont")] = s.captionFont;
    return settings;
}

// A whole number in [low, high] from JSON, or none.
std::optional<int> WholeNumber(const QJsonValue& value, int low, int high)
{
    // The test works on the double, so that 12.5 is refused instead of cut to 12, and the range is
    // checked before the conversion to int, which is undefined for a number too large. 12.0 is
    // accepted as 12.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < low || number > high)
        return std::nullopt;
    return int(number);
}

// The layout's settings (see SettingsJson): absent keys keep today's strip; a value that is there
// but unusable refuses the project, since the strip would otherwise come out another size or shape
// than was saved. The key of the first such value, or nothing.
std::optional<QString> WrongLayoutSetting(const QJsonObject& json, StripSettings& s)
{
    // Settings are stored as they are read, so when a key is returned `s` may already hold the
    // values read before it; the caller drops the whole project then.
    const auto value = [&](const char* key) { return json.value(QLatin1String(key)); };
    if (const QJsonValue canvas = value("canvas"); !canvas.isUndefined()) {
        const std::optional<CanvasSize> size = ParseCanvasSize(canvas.toString());
        // isString refuses a number or an object here whatever the parser makes of the empty text
        // that toString gives for them.
        if (!size || !canvas.isString())
            return QStringLiteral("canvas");
        s.canvas = *size;
    }
    if (const QJsonValue tile = value("tile"); !tile.isUndefined()) {
        const std::optional<QSize> size = ParseTileSize(tile.toString());
        if (!size || !tile.isString())
            return QStringLiteral("tile");
        s.tile = *size;
    }
    // Unlike ValueOf, this tells a missing key (true, the setting untouched) from an unknown word
    // (false). The table comes by reference to keep its array type, which the loop needs to know
    // its end.
    const auto word = [&](const char* key, auto& words, auto& setting) -> bool {
        const QJsonValue given = value(key);
        if (given.isUndefined())
            return true;
        for (const auto& entry : words) {
            if (given.toString() == QLatin1String(entry.word)) {
                setting = entry.value;
                return true;
            }
        }
        return false;
    };
    if (!word("tileMode", kTileModeWords, s.tileMode))
        return QStringLiteral("tileMode");
    if (!word("layout", kLayoutWords, s.layout))
        return QStringLiteral("layout");
    // True for a missing key as well, with the setting untouched. A rowHeight of 0 or 200.5 gives
    // false, and so refuses the project.
    const auto number = [&](const char* key, int least, int most, int& setting) -> bool {
        if (value(key).isUndefined())
            return true;
        const std::optional<int> read = WholeNumber(value(key), least, most);
        if (read)
            setting = *read;
        return read.has_value();
    };
    if (!number("rowHeight", 1, kMaxStripSide, s.rowHeight))
        return QStringLiteral("rowHeight");
    if (!number("width", 1, kMaxStripSide, s.rowLength))
        return QStringLiteral("width");
    // 0 is allowed here, unlike for the two lengths above, which start at 1.
    if (!number("maxCrop", 0, kMaxCropPercentLimit, s.maxCrop))
        return QStringLiteral("maxCrop");
    return std::nullopt;
}

// Missing or unusable values keep their defaults.
void ReadSettings(const QJsonObject& json, StripProject& project)
{
    // The project comes in with its defaults, so passing a setting's own value as the fallback
    // leaves it as it was.
    StripSettings& s = project.settings;
    s.orientation = ValueOf(kOrientationWords, json.value(QLatin1String("orientation")), s.orientation);
    // isDouble comes first because toInt turns a missing key into 0, which would replace the
    // default margin. Negative margins are kept; 250000 is cut to 100000.
    if (json.value(QLatin1String("margin")).isDouble())
        s.margin = std::clamp(json.value(QLatin1String("margin")).toInt(), -100000, 100000);
    // Text that names no colour makes an invalid QColor and leaves the default background. rgb()
    // always gives full alpha, so a colour read here is opaque.
    if (json.value(QLatin1String("background")).toString() == QLatin1String("none"))
        s.background = kNoBackground;
    else if (const QColor colour = QColor::fromString(json.value(QLatin1String("background")).toString());
             colour.isValid())
        s.background = colour.rgb();
    // toBool returns its argument for anything but a JSON true or false, so 1 or "true" does not
    // switch a setting on.
    s.frames = json.value(QLatin1String("frames")).toBool(s.frames);
    s.captions = json.value(QLatin1String("captions")).toBool(s.captions);
    s.sameSize = json.value(QLatin1String("sameSize")).toBool(s.sameSize);
    s.alignment = ValueOf(kAlignmentWords, json.value(QLatin1String("align")), s.alignment);
    // A missing scale reads as 1 and sets 1. A number outside the four, such as 3, is not rounded
    // to a neighbour but leaves the setting alone.
    const int scale = json.value(QLatin1String("captionScale")).toInt(1);
    if (scale == 1 || scale == 2 || scale == 4 || scale == 8)
        s.captionScale = scale;
    if (json.value(QLatin1String("wrap")).isDouble())
        s.wrap = std::clamp(json.value(QLatin1String("wrap")).toInt(), 0, 100000);
    // The key's presence is itself the information: SettingsJson leaves it out while the spacing
    // follows the margin, so finding a number here must also end the following, even when it
    // equals the margin.
    if (json.value(QLatin1String("spacing")).isDouble()) {
        s.spacing = std::clamp(json.value(QLatin1String("spacing")).toInt(), -100000, 100000);
        s.spacingFollowsMargin = false;
    }
    s.header = json.value(QLatin1String("header")).toString(s.header);
    s.captionNames = ValueOf(kCaptionNamesWords, json.value(QLatin1String("captionNames")), s.captionNames);
    s.stitch = json.value(QLatin1String("stitch")).toBool(s.stitch);
    if (json.value(QLatin1String("cornerRadius")).isDouble())
        s.cornerRadius = std::clamp(json.value(QLatin1String("cornerRadius")).toInt(), 0, kMaxCornerRadius);
    s.shadow = json.value(QLatin1String("shadow")).toBool(s.shadow);
    // A missing or unreadable colour leaves captionColor untouched, so "not chosen" survives a
    // save and a load.
    if (const QColor colour = QColor::fromString(json.value(QLatin1String("captionColor")).toString());
        colour.isValid())
        s.captionColor = colour.rgb();
    s.captionFont = json.value(QLatin1String("captionFont")).toString(s.captionFont);
}

// A zone of 0 means the damage is not tied to a known zone, as real zones start at 1.
Failure Damaged(FailureKind why, int zone = 0)
{
    return Failure::Of(why).counted(zone);
}

struct FlipWord {
    PictureFlip value;
    const char* word;
};
// PictureFlip::None has no word on purpose: it is written as a missing key, and ReadEdits uses it
// to recognise an unknown word.
constexpr FlipWord kFlipWords[] = {{PictureFlip::Horizontal, "h"}, {PictureFlip::Vertical, "v"}};

// Adds keys only for edits that were made, so an untouched picture's entry stays without them and
// ReadEdits leaves its defaults in place.
void WriteEdits(const PictureEdits& edits, QJsonObject& entry)
{
    if (edits.rotation != 0)
        entry[QLatin1String("rotate")] = edits.rotation;
    if (edits.flip != PictureFlip::None)
        entry[QLatin1String("flip")] = QLatin1String(WordOf(kFlipWords, edits.flip));
    if (!edits.crop.isNull()) {
        const QRect& c = edits.crop;
        // The order x, y, width, height is all that tells the four numbers apart; ReadEdits takes
        // them by position.
        entry[QLatin1String("crop")] = QJsonArray{c.x(), c.y(), c.width(), c.height()};
    }
}

// A zone's edits, or why they cannot be read: a value that is there but is none the program writes
// is damage, not a default, since guessing would show the picture turned or cut otherwise.
std::optional<Failure> ReadEdits(const QJsonObject& entry, int zone, PictureEdits& edits)
{
    if (entry.contains(QLatin1String("rotate"))) {
        // The range only makes it a whole number of sensible size; IsPictureRotation then decides
        // which angles count.
        const std::optional<int> rotation = WholeNumber(entry.value(QLatin1String("rotate")), 0, 270);
        if (!rotation || !IsPictureRotation(*rotation))
            return Damaged(FailureKind::ProjectRotationWrong, zone);
        edits.rotation = *rotation;
    }
    if (entry.contains(QLatin1String("flip"))) {
        const QJsonValue flip = entry.value(QLatin1String("flip"));
        // No table word stands for None, so getting the fallback back means the value was not
        // understood.
        edits.flip = ValueOf(kFlipWords, flip, PictureFlip::None);
        if (edits.flip == PictureFlip::None)
            return Damaged(FailureKind::ProjectFlipWrong, zone);
    }
    if (entry.contains(QLatin1String("crop"))) {
        // Anything but an array reads as an empty one, which fails the size test below just as a
        // list of three or five numbers does.
        const QJsonArray crop = entry.value(QLatin1String("crop")).toArray();
        std::optional<int> values[4];
        // The corner may be 0 but width and height start at 1, so [0, 0, 0, 10] is refused. With a
        // wrong count the loop does not run at all, which keeps crop[i] inside the array. Whether
        // the crop lies within the picture is not checked here, since the picture's size is not
        // known.
        for (int i = 0; i < 4 && crop.size() == 4; ++i)
            values[i] = WholeNumber(crop[i], i < 2 ? 0 : 1, kMaxCropCoordinate);
        if (crop.size() != 4 || !values[0] || !values[1] || !values[2] || !values[3])
            return Damaged(FailureKind::ProjectCropWrong, zone);
        edits.crop = QRect(*values[0], *values[1], *values[2], *values[3]);
    }
    return std::nullopt;
}

}  // namespace

// Nothing is written here: projectPath only gives the folder that picture paths are made relative
// to. It has to be the path the project will be read from, or those relative paths lead elsewhere.
QByteArray ProjectJson(const StripProject& project, const QString& projectPath)
{
    const QDir folder = QFileInfo(projectPath).absoluteDir();
    QJsonArray zones;
    for (const ProjectZone& zone : project.zones) {
        QJsonObject entry;
        entry[QLatin1String("zone")] = zone.zone;
        // A pasted picture goes before a file: a zone that has both is stored with its bytes
        // inline and without the path.
        if (!zone.pastedPng.isEmpty())
            entry[QLatin1String("pastedPng")] = QString::fromLatin1(zone.pastedPng.toBase64());
        else
            entry[QLatin1String("file")] = StoredPath(zone.file, folder);
        if (!zone.caption.isEmpty())
            entry[QLatin1String("caption")] = zone.caption;
        WriteEdits(zone.edits, entry);
        zones.append(entry);
    }
    QJsonObject root;
    root[QLatin1String("format")] = QLatin1String(kFormatName);
    root[QLatin1String("version")] = kProjectFormatVersion;
    root[QLatin1String("settings")] = SettingsJson(project);
    root[QLatin1String("zones")] = zones;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Returns either the project or the first failure, never a partly read project. projectPath need
// not be readable: it serves messages and resolves relative picture paths.
ProjectReadResult ParseProjectJson(const QByteArray& json, const QString& projectPath)
{
    StripProject project;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Failure::Of(FailureKind::NotAProject).inFile(projectPath).said(parseError.errorString());
    if (!document.isObject())
        return Damaged(FailureKind::ProjectNotAnObject);
    const QJsonObject root = document.object();
    if (root.value(QLatin1String("format")).toString() != QLatin1String(kFormatName))
        return Damaged(FailureKind::ProjectWithoutFormat).said(QLatin1String(kFormatName));
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!version.isDouble() || version.toDouble() < 1)
        return Damaged(FailureKind::ProjectWithoutVersion);
    // Compared as a double, so even a huge version number reaches this message without overflowing
    // an int. The failure carries both numbers, the highest version read here and the one found.
    if (version.toDouble() > kProjectFormatVersion) {
        Failure newer = Failure::Of(FailureKind::NewerProject).inFile(projectPath).limited(kProjectFormatVersion);
        newer.amount = version.toDouble();
        return newer;
    }
    // Settings that are missing or no object read as an empty object, which keeps every default.
    // The two readers share no key, so each setting is either lenient or strict.
    ReadSettings(root.value(QLatin1String("settings")).toObject(), project);
    if (const std::optional<QString> key = WrongLayoutSetting(root.value(QLatin1String("settings")).toObject(),
                                                              project.settings))
        return Damaged(FailureKind::ProjectSettingWrong).said(*key);

    const QDir folder = QFileInfo(projectPath).absoluteDir();
    const QJsonValue zonesValue = root.value(QLatin1String("zones"));
    // A project without "zones" is valid and simply has no pictures; a value of another kind is
    // damage.
    if (!zonesValue.isUndefined() && !zonesValue.isArray())
        return Damaged(FailureKind::ProjectZonesNotAList);
    bool taken[kMaxZoneNumber + 1] = {};
    for (const QJsonValue& value : zonesValue.toArray()) {
        const QJsonObject entry = value.toObject();
        // A missing, fractional or non-numeric zone gives 0, and so does an entry that is no
        // object, so they all fail the range test that follows.
        const int number = entry.value(QLatin1String("zone")).toInt(0);
        // The range is tested before taken[number] is looked up, which keeps the index inside the
        // table. A number used twice is refused, not overwritten.
        if (number < 1 || number > kMaxZoneNumber || taken[number])
            return Damaged(FailureKind::ProjectZoneNumberWrong);
        taken[number] = true;
        ProjectZone zone;
        zone.zone = number;
        zone.caption = entry.value(QLatin1String("caption")).toString();
        if (std::optional<Failure> damage = ReadEdits(entry, number, zone.edits))
            return *damage;
        if (entry.contains(QLatin1String("pastedPng"))) {
            // Without the abort option Qt skips characters that are not Base64 and would return
            // altered bytes; with it, an error gives an empty array, caught below. Whether the
            // bytes are a PNG is not tested here.
            zone.pastedPng = QByteArray::fromBase64(entry.value(QLatin1String("pastedPng")).toString().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
            if (zone.pastedPng.isEmpty())
                return Damaged(FailureKind::ProjectPastedNotBase64, number);
        } else {
            const QString file = entry.value(QLatin1String("file")).toString();
            if (file.isEmpty())
                return Damaged(FailureKind::ProjectZoneWithoutPicture, number);
            // Undoes StoredPath: absoluteFilePath puts a relative path below the project's folder
            // and leaves an absolute one as it is. The picture need not exist for the project to
            // load.
            zone.file = QDir::cleanPath(folder.absoluteFilePath(file));
        }
        project.zones.push_back(zone);
    }
    // Zones may stand in any order in the file; callers get them by rising number, gaps kept: 5, 2
    // becomes 2, 5. The numbers are unique by now, so there are no ties.
    std::sort(project.zones.begin(), project.zones.end(),
              [](const ProjectZone& a, const ProjectZone& b) { return a.zone < b.zone; });
    return project;
}

SaveResult WriteProjectFile(const StripProject& project, const QString& path, const FileWriteHooks& hooks)
{
    // `path` is both the target and the base of the relative picture paths, so saving a project in
    // another folder writes its paths anew for that folder.
    const QByteArray json = ProjectJson(project, path);
    return WriteFileAtomically(
        path,
        [&json](QIODevice& out) {
            if (out.write(json) != json.size())
                return EncodeResult(Failure::Of(FailureKind::ProjectNotWritten).said(out.errorString()));
            return EncodeResult();
        },
        hooks);
}

ProjectReadResult ReadProjectFile(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.exists())
        return Failure::Of(FailureKind::ProjectNotFound).inFile(path);
    // A folder exists but is no file, and is refused here. A size of exactly 512 MiB still passes.
    if (!info.isFile() || info.size() > kMaxProjectBytes)
        return Failure::Of(FailureKind::NotAProjectFile).inFile(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure::Of(FailureKind::ProjectUnreadable).inFile(path).said(file.errorString());
    return ParseProjectJson(file.readAll(), path);
}

// The path of a file holding these bytes, or an empty string when there are none or it cannot be
// written. The name is made from the SHA-1 of the bytes, so pasting the same picture again gives
// the same file.
QString PastedPictureFile(const QByteArray& png)
{
    // One folder for the process, removed when it ends.
    static QTemporaryDir folder;
    if (!folder.isValid() || png.isEmpty())
        return {};
    const QString name = QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
    const QString path = folder.filePath(QStringLiteral("pasted-%1.png").arg(name));
    // The same name and size count as the same picture, already written. A missing file has size
    // 0, which `png` cannot have here, and one cut short by a failed write has another size, so
    // both are written below.
    if (QFileInfo(path).size() == png.size())
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(png) != png.size())
        return {};
    return path;
}
