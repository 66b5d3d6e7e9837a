#include "translations/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Where the build puts the program's catalogues (qt_add_translations embeds them as resources, so
// the programs and the tests find them wherever they are run from, and a catalogue can never be
// out of step with the texts of the binary that carries it).
const char kCatalogueFolder[] = ":/i18n";

struct Catalogues {
    QTranslator program;
    QTranslator qt;
    bool loaded = false;  // the program's catalogue: without it Qt's own is not installed either
};

// The first of the user's languages that is English or has a catalogue: a French user who lists
// German second reads French, an English one who lists French second reads English.
void Load(Catalogues& catalogues)
{
    for (const QString& name : QLocale::system().uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C)
            return;
        if (catalogues.program.load(language, QStringLiteral("pictanza"), QStringLiteral("_"),
                                    QLatin1String(kCatalogueFolder))) {
            catalogues.loaded = true;
            // Qt's texts (the standard buttons, the file dialog, ...); missing ones stay English.
            (void)catalogues.qt.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return;
        }
    }
}

}  // namespace

void InstallTranslations()
{
    static Catalogues catalogues;
    static const bool once = (Load(catalogues), true);
    (void)once;
    if (!catalogues.loaded)
        return;
    QCoreApplication::installTranslator(&catalogues.program);
    if (!catalogues.qt.isEmpty())
        QCoreApplication::installTranslator(&catalogues.qt);
}
