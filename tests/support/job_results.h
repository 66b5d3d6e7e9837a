#pragma once
// Composing and saving run in jobs off the window's thread and hand their results on later, so a
// test that composes or saves waits for the result before it looks at it.

#include "jobs/running_job.h"
#include "preview/compose_strip.h"
#include "preview/save_strip.h"

#include <QTest>

#include <optional>
#include <utility>

// Runs the event loop until `start`, given a callback, has called it with its result, and returns
// the result; none when it has not come within `timeoutMs`.
template <class Result, class Start>
std::optional<Result> WaitForResult(Start&& start, int timeoutMs = 60000)
{
    std::optional<Result> result;
    std::forward<Start>(start)([&result](Result given) { result = std::move(given); });
    QTest::qWaitFor([&result] { return result.has_value(); }, timeoutMs);
    return result;
}

// The document's strip composed as Preview, Copy Image and Print compose it, once it is made.
inline ComposedStrip ComposeAndWait(const DocumentState& document, std::optional<StripFileType> forType = std::nullopt)
{
    const std::optional<ComposedStrip> composed = WaitForResult<ComposedStrip>(
        [&](ComposedThen then) { ComposeStrip(document, std::move(then), forType); });
    return composed ? *composed : ComposedStrip{};
}

// The Save command on `document`, once it has ended: whether the file was written.
inline bool SaveAndWait(StripDocument& document)
{
    const std::optional<bool> saved = WaitForResult<bool>([&](SavedThen then) { SaveStrip(document, std::move(then)); });
    return saved.value_or(false);
}
