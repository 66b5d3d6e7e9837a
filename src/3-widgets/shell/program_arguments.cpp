#include "shell/program_arguments.h"

#include "pictanza_version.h"

ProgramArguments ParseProgramArguments(const QStringList& arguments)
{
    ProgramArguments parsed;
    bool optionsEnded = false;
    for (const QString& arg : arguments) {
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            if (!parsed.picture)
                parsed.picture = arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            parsed.help = true;
            return parsed;
        } else if (arg == QLatin1String("--version")) {
            parsed.version = true;
            return parsed;
        } else {
            parsed.error = QStringLiteral("unknown option '%1'").arg(arg);
            return parsed;
        }
    }
    return parsed;
}

QString ProgramUsageText()
{
    return QStringLiteral(
        "usage: pictanza [options] [PICTURE]\n"
        "Try 'pictanza --help' for more information.\n");
}

QString ProgramHelpText()
{
    return QStringLiteral(
        "usage: pictanza [options] [PICTURE]\n"
        "\n"
        "Opens the Pictanza window, which joins up to 25 pictures into one strip image,\n"
        "side by side or one above the other, and saves it as JPEG, PNG or BMP.\n"
        "PICTURE (JPEG, JPEG 2000, PNG, BMP, TGA, TIFF, GIF or ICO) is loaded into the\n"
        "first zone; further pictures are ignored. Drop more pictures on the zones.\n"
        "\n"
        "Options:\n"
        "  -h, --help   show this help and exit\n"
        "  --version    show the version and exit\n"
        "  --           end of the options: a later argument is the picture, even one\n"
        "               whose name starts with '-'\n"
        "\n"
        "Qt's own options (-platform, -style, ...) are not read from the command line;\n"
        "Qt's environment variables do the same, for example QT_QPA_PLATFORM=xcb.\n"
        "Exit status: 0, or 2 for bad usage.\n");
}

QString ProgramVersionText()
{
    return QStringLiteral("pictanza " PICTANZA_VERSION "\n");
}
