#pragma once
// The user's sentence for a failure, as the window and the command-line tool show it.
#include "imageio/result.h"

#include <QString>

#include <optional>

// The sentence for `failure` ("The PNG file is truncated", "The disk is full: a.png could not be
// saved.", ...). The strip's size problems are phrases that the caller puts into its own sentence
// ("the strip would be 70000 x 100 pixels, and no side may be over 65500").
QString FailureSentence(const Failure& failure);

// The same for a failure that may not have happened: an empty text when there is none.
QString FailureSentence(const std::optional<Failure>& failure);
