#pragma once
// The sentence a failure is shown with, or an empty text when there was none: how the tests
// compare what a step gave back with the texts the programs show.
#include "support/failure_text.h"
#include "imageio/result.h"
#include "sentences/failure_sentence.h"

#include <QString>

#include <optional>

template <typename T>
QString ErrorOf(const Result<T>& result)
{
    return result.ok() ? QString() : FailureSentence(result.failure());
}

inline QString ErrorOf(const std::optional<Failure>& failure)
{
    return failure ? FailureSentence(*failure) : QString();
}

// The format of what was read, or of the file whose reading failed (Unknown when it was not
// recognised).
template <typename T>
ImageFormat FormatOf(const Result<T>& result)
{
    return result.ok() ? result->format : result.failure().format;
}
