#pragma once
// What every fuzz target shares: a Qt application object (Qt's image readers look for their
// plugins through it) and a message handler that turns any Qt warning into a crash. Bad input is
// supposed to give a reason, never a line on stderr, so a warning is a finding like any other and
// libFuzzer keeps the input that caused it.
#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace fuzz {

inline void AbortOnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::fprintf(stderr, "Qt message on bad input: %s\n", message.toLocal8Bit().constData());
    std::abort();
}

// Called once from LLVMFuzzerInitialize.
inline void StartQt()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    qInstallMessageHandler(AbortOnQtMessage);
}

inline std::span<const std::byte> Bytes(const uint8_t* data, size_t size)
{
    return std::as_bytes(std::span(data, size));
}

// Stops the run with a message when a property the targets check does not hold; unlike assert()
// this stays on in release builds.
#define FUZZ_CHECK(condition, ...)                                         \
    do {                                                                   \
        if (!(condition)) {                                                \
            std::fprintf(stderr, "check failed: %s: ", #condition);        \
            std::fprintf(stderr, __VA_ARGS__);                             \
            std::fprintf(stderr, "\n");                                    \
            std::abort();                                                  \
        }                                                                  \
    } while (0)

}  // namespace fuzz
