#pragma once
// The user's choices of a strip in rows or columns, as the tests give them.
#include "pipeline/strip_settings.h"

// A spacing below 0 follows the margin; a wrap of 0 keeps one row (column).
inline StripSettings GridChoices(bool portrait, int margin, int spacing = -1, int wrap = 0)
{
    StripSettings s;
    s.orientation = portrait ? Orientation::Portrait : Orientation::Landscape;
    s.margin = margin;
    s.spacing = spacing;
    s.spacingFollowsMargin = spacing < 0;
    s.wrap = wrap;
    return s;
}
