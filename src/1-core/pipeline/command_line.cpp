/*
 * Turns argv into strings and sorts them, in one pass from left to right, into operands, options
 * and requests for help or the version. `takesValue` decides whether an option uses up the next
 * word; when it is empty, options all stand alone.
 */
#include "pipeline/command_line.h"

QStringList CommandLineArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::vector<CommandLineWord> ReadCommandLine(const QStringList& arguments,
                                             const std::function<bool(const QString& option)>& takesValue)
{
    using Kind = CommandLineWord::Kind;
    std::vector<CommandLineWord> words;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // A lone "-" is no option; it names a file like any other word.
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            words.push_back({Kind::Operand, arg, {}});
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            words.push_back({Kind::Help, arg, {}});
        } else if (arg == QLatin1String("--version")) {
            words.push_back({Kind::Version, arg, {}});
        } else if (takesValue && takesValue(arg)) {
            if (i + 1 >= arguments.size()) {
                words.push_back({Kind::MissingValue, arg, {}});
                break;
            }
            // Stepping `i` here uses up the value, so it is not read again as a word: if -o takes
            // a value, "-o -- -x" gives -o with "--", then -x still as an option.
            words.push_back({Kind::Option, arg, arguments[++i]});
        } else {
            words.push_back({Kind::Option, arg, {}});
        }
    }
    return words;
}
