#pragma once

// The window reads at most this many pictures for its zones at once: enough to load a drop of large
// photos several times faster than one by one, while the worst case stays a few decode budgets.
inline constexpr int kMaxZoneLoadsAtOnce = 4;
