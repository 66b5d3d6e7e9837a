// The window's composer on its own: RenderStrip of the pictures given, landscape, margin 10, the
// canvas kept whole as the preview needs it. Run under /usr/bin/time for its peak memory.
//   compose_bench PICTURE...
#include "pipeline/render_strip.h"
#include "sentences/failure_sentence.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    std::vector<StripPicture> pictures;
    for (int i = 1; i < argc; ++i)
        pictures.push_back({QString::fromLocal8Bit(argv[i]), {}});
    StripSettings settings;
    const RenderResult result = RenderStrip(pictures, settings);
    if (!result.ok() || !result.skipped.empty()) {
        std::fprintf(stderr, "compose_bench: %s\n", qPrintable(result.ok() ? FailureSentence(result.skipped.front().reason) : FailureSentence(result.failure)));
        return 1;
    }
    std::printf("%lld x %lld\n", static_cast<long long>(result.width), static_cast<long long>(result.height));
    return 0;
}
