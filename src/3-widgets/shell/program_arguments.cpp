/*
 * Reduces the command line to one outcome for Main (a picture to open, help, version or an error)
 * and supplies the console texts that go with it.
 */
#include "shell/program_arguments.h"

#include "pictanza_version.h"
#include "pipeline/command_line.h"

#include <QCoreApplication>

// The first deciding word wins: "--help --bad" shows the help, while "--bad --help" is a usage
// error. Main installs the translations before calling this, since the error text is translated
// here.
ProgramArguments ParseProgramArguments(const QStringList& arguments)
{
    using Kind = CommandLineWord::Kind;
    ProgramArguments parsed;
    // No option of the window's takes a value.
    for (const CommandLineWord& word : ReadCommandLine(arguments, {})) {
        switch (word.kind) {
        case Kind::Operand:
            // With "a.png b.png" only a.png is kept; the scan still goes on, so a later --help or
            // unknown option counts.
            if (!parsed.picture)
                parsed.picture = word.text;
            break;
        case Kind::Help:
            parsed.help = true;
            return parsed;
        case Kind::Version:
            parsed.version = true;
            return parsed;
        case Kind::Option:
        case Kind::MissingValue:
            parsed.error = QCoreApplication::translate("ProgramArguments", "unknown option '%1'").arg(word.text);
            return parsed;
        }
    }
    // Reached with operands only or no words at all; in the latter case picture stays unset and
    // Main starts without one.
    return parsed;
}

// Main appends this straight after its error line.
QString ProgramUsageText()
{
    return QCoreApplication::translate("ProgramArguments",
                                       "usage: pictanza [options] [PICTURE]\n"
                                       "Try 'pictanza --help' for more information.\n");
}

QString ProgramHelpText()
{
    return QCoreApplication::translate(
        "ProgramArguments",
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
    // Adjacent literals are joined at compile time, so PICTANZA_VERSION must be a string literal.
    return QStringLiteral("pictanza " PICTANZA_VERSION "\n");
}
