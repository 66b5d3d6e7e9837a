#pragma once
// Converting a large decoded picture in bands of rows at once: a HEIF or AVIF picture leaves its
// library as planes that take a pass or two over every pixel to become the picture.
#include <QtGlobal>

#include <functional>

// How many threads a picture of `pixels` pixels is decoded and converted on: one below
// kThreadedDecodePixels, otherwise as many as the machine runs at once, at most kMaxDecodeThreads.
int DecodeThreadsFor(qint64 pixels);

// Calls `convert(first, end)` for `bands` bands of rows covering [0, height): the first on the
// calling thread, the others on WorkerThreads of their own (on the calling thread too when no
// thread can be started, or once it is done with its own); returns when all are done. The bands
// must not share what they write.
void ConvertInBands(int height, int bands, const std::function<void(int first, int end)>& convert);
