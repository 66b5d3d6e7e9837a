#pragma once
// The most heap memory a step has allocated at once, counted by the heap itself rather than by the
// resident set: a block allocated and never touched costs no resident memory but still counts, and
// nothing else in the process (shadow memory, the quarantine of freed blocks) does. Under
// AddressSanitizer its allocation hooks count; otherwise this test's own wrappers of glibc's
// malloc family do (heap_peak.cpp, linked into one test only).
#include <QtGlobal>

namespace hostile {

// Starts a new step: its peak is counted from what is allocated now.
void ResetHeapPeak();
// The most bytes allocated at once since ResetHeapPeak, beyond what was allocated then.
qint64 HeapPeakGrowthBytes();

}  // namespace hostile
