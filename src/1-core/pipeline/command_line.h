#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// How both programs (the window and pictanza-strip) read their command lines: the words split into
// options and operands in one way, each program giving only the meaning of its options.

struct CommandLineWord {
    enum class Kind {
        Operand,       // a file name: a word not starting with "-", a lone "-", or any word after "--"
        Option,        // an option; `value` holds the next word when the option takes one
        Help,          // -h or --help
        Version,       // --version
        MissingValue,  // an option that takes a value came last, without one (always the last word)
    };
    Kind kind = Kind::Operand;
    QString text;   // the word itself (the option for Option and MissingValue)
    QString value;  // Option: its value, when it takes one
};

// The words after the program's name, in the system's encoding, as neither program hands argv to Qt
// (Qt takes out the options it knows, -platform and the like, even after "--", where they are file
// names).
QStringList CommandLineArguments(int argc, char* argv[]);

// Splits `arguments` (those after the program's name) into words, in order. `takesValue` says which
// options take the word after them as their value (that word is taken whatever it is, even "--" or
// a word starting with "-"); the other options stand alone, known or not, for the program to judge.
// "--" itself is no word: it ends the options.
std::vector<CommandLineWord> ReadCommandLine(const QStringList& arguments,
                                             const std::function<bool(const QString& option)>& takesValue);
