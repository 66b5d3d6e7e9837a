#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What pictanza's command line asks for: a picture for the first zone, the help or the version.
struct ProgramArguments {
    std::optional<QString> picture;  // the first picture named, even an empty word
    bool help = false;               // --help: show the help and do nothing else
    bool version = false;            // --version: show the name and version and do nothing else
    QString error;                   // a usage error for the user; empty when the arguments are good

    bool ok() const { return error.isEmpty(); }
};

// Reads the arguments after the program's name. Only the first picture counts, later ones are
// ignored; "--" ends the options, so a later argument is a picture even when it starts with "-".
// A lone "-" is a file name. Any other word starting with "-" is an unknown option, never a
// picture: a mistyped option must not become a picture named "-x".
ProgramArguments ParseProgramArguments(const QStringList& arguments);

// The two lines printed after a usage error, the full help, and "pictanza <version>".
QString ProgramUsageText();
QString ProgramHelpText();
QString ProgramVersionText();
