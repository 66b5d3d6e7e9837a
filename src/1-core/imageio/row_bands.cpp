/*
 * Splits a picture's rows into near-equal bands and converts them on the calling thread and
 * temporary helpers together.
 */
#include "imageio/row_bands.h"

#include "imageio/pipeline_limits.h"
#include "imageio/usable_cores.h"
#include "imageio/worker_threads.h"

#include <algorithm>
#include <vector>

int DecodeThreadsFor(qint64 pixels)
{
    if (pixels < kThreadedDecodePixels)
        return 1;
    return std::clamp(UsableCores(), 1, kMaxDecodeThreads);
}

void ConvertInBands(int height, int bands, const std::function<void(int first, int end)>& convert)
{
    // No more bands than rows, so none is empty; a height of 0 still makes one call.
    bands = std::clamp(bands, 1, std::max(1, height));
    // Each band ends where the next starts: 10 rows in 3 bands split at 0, 3, 6 and 10.
    const auto first = [&](int band) { return int(qint64(height) * band / bands); };
    if (bands == 1) {
        convert(0, height);
        return;
    }
    // The calling thread converts the first band and then, with the helpers, whatever is left.
    WorkerThreads helpers(bands - 1);
    std::vector<WorkerThreads::Task> tasks;
    for (int band = 1; band < bands; ++band)
        tasks.push_back([&convert, from = first(band), to = first(band + 1)] { convert(from, to); });
    helpers.Start(std::move(tasks));
    convert(0, first(1));
    // The tasks hold `convert` by reference, so they must finish before this returns.
    helpers.Wait({}, WorkerThreads::Waiting::RunsTasks);
}
