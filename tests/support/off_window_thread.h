#pragma once
// The picture decoders refuse the window's thread in a debug build (imageio/window_thread_check.h),
// so a window test that decodes a picture itself (a saved strip, a built-in picture) does it where
// the program would: on another thread, the test waiting for it.

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

template <class Function>
auto OffWindowThread(Function&& function)
{
    return QtConcurrent::run(std::forward<Function>(function)).result();
}
