/*
 * Reads and writes the window's options and geometry in an INI file. Each function opens its own
 * QSettings through ProgramSettings, and changes reach the file at the latest when that object is
 * destroyed. Reading checks the file first and then each value, so one bad value costs only
 * itself; writing stores values as they are and leaves the checks to the next read.
 */
#include "settings/program_settings.h"

#include <QFileInfo>
#include <QVariant>

namespace {

// The keys, one per remembered value (the recent projects keep theirs, recent_projects.cpp).
constexpr char kStayOnTopKey[] = "window/stayOnTop";
// The part before the slash becomes the INI section. A renamed key no longer finds the value an
// earlier run stored.
constexpr char kViewAfterSaveKey[] = "window/viewAfterSave";
constexpr char kConfirmWhenDropKey[] = "window/confirmWhenDrop";
constexpr char kGeometryKey[] = "window/geometry";
constexpr char kPictureFolderKey[] = "folders/pictures";
constexpr char kSaveFolderKey[] = "folders/save";
constexpr char kSaveTypeKey[] = "save/type";

// A settings file Qt could not parse is read as empty: none of what it says can be trusted.
bool Readable(const QSettings& settings)
{
    return settings.status() == QSettings::NoError;
}

// "true" or "false", as QSettings writes a bool; anything else is the default.
bool FlagOr(const QSettings& settings, const char* key, bool fallback)
{
    // A value read from an INI file is text, while one set in this run may still be a bool;
    // toString() gives "true" or "false" for both.
    const QString text = settings.value(QLatin1String(key)).toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return fallback;
}

// A folder that still exists, or nothing.
QString FolderOr(const QSettings& settings, const char* key)
{
    const QVariant value = settings.value(QLatin1String(key));
    // An unquoted comma in an INI value makes Qt read a list, which is not taken as a folder.
    if (value.typeId() != QMetaType::QString)
        return {};
    const QString folder = value.toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? QFileInfo(folder).absoluteFilePath() : QString();
}

// A type by the name the pipeline gives it ("PNG", "lossless WebP").
std::optional<StripFileType> TypeNamed(const QString& name)
{
    for (const StripFileTypeRow& row : kStripFileTypes) {
        if (name == QLatin1String(row.name))
            return row.type;
    }
    return std::nullopt;
}

}  // namespace

QSettings ProgramSettings()
{
    // QSettings cannot be copied, so it has to be created in the return statement itself.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("pictanza"), QStringLiteral("pictanza"));
}

WindowOptions ReadRememberedOptions()
{
    WindowOptions options;
    const QSettings settings = ProgramSettings();
    if (!Readable(settings))
        return options;
    // The value already in `options` is the fallback, so the defaults stand only in WindowOptions.
    options.stayOnTop = FlagOr(settings, kStayOnTopKey, options.stayOnTop);
    options.viewAfterSave = FlagOr(settings, kViewAfterSaveKey, options.viewAfterSave);
    options.confirmWhenDrop = FlagOr(settings, kConfirmWhenDropKey, options.confirmWhenDrop);
    options.pictureFolder = FolderOr(settings, kPictureFolderKey);
    options.lastSaveFolder = FolderOr(settings, kSaveFolderKey);
    options.saveType = TypeNamed(settings.value(QLatin1String(kSaveTypeKey)).toString());
    return options;
}

void RememberOptions(const WindowOptions& options)
{
    QSettings settings = ProgramSettings();
    settings.setValue(QLatin1String(kStayOnTopKey), options.stayOnTop);
    settings.setValue(QLatin1String(kViewAfterSaveKey), options.viewAfterSave);
    settings.setValue(QLatin1String(kConfirmWhenDropKey), options.confirmWhenDrop);
    settings.setValue(QLatin1String(kPictureFolderKey), options.pictureFolder);
    settings.setValue(QLatin1String(kSaveFolderKey), options.lastSaveFolder);
    // With no type chosen the key is removed; otherwise the next run would read the old type
    // again.
    if (options.saveType)
        settings.setValue(QLatin1String(kSaveTypeKey), QString::fromLatin1(StripFileTypeOf(*options.saveType).name));
    else
        settings.remove(QLatin1String(kSaveTypeKey));
}

QByteArray RememberedWindowGeometry()
{
    const QSettings settings = ProgramSettings();
    // A byte array is marked as such in the INI file, so a hand-written plain text has another
    // type and is refused.
    const QVariant value = settings.value(QLatin1String(kGeometryKey));
    return Readable(settings) && value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

void RememberWindowGeometry(const QByteArray& geometry)
{
    ProgramSettings().setValue(QLatin1String(kGeometryKey), geometry);
}
