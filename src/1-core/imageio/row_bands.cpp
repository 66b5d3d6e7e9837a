#include "imageio/row_bands.h"

#include "imageio/pipeline_limits.h"
#include "imageio/usable_cores.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

int DecodeThreadsFor(qint64 pixels)
{
    if (pixels < kThreadedDecodePixels)
        return 1;
    return std::clamp(UsableCores(), 1, kMaxDecodeThreads);
}

void ConvertInBands(int height, int bands, const std::function<void(int first, int end)>& convert)
{
    bands = std::clamp(bands, 1, std::max(1, height));
    const auto first = [&](int band) { return int(qint64(height) * band / bands); };
    std::vector<std::thread> helpers;
    int band = 1;
    try {
        for (; band < bands; ++band)
            helpers.emplace_back(convert, first(band), first(band + 1));
    } catch (const std::system_error&) {
        // No thread to be had: the bands not handed out are converted below.
    }
    convert(0, first(1));
    for (; band < bands; ++band)
        convert(first(band), first(band + 1));
    for (std::thread& helper : helpers)
        helper.join();
}
