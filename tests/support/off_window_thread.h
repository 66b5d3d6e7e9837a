#pragma once
// The picture decoders refuse the window's thread in a debug build (imageio/window_thread_check.h),
// so a window test that decodes a picture itself (a saved strip, a built-in picture) does it where
// the program would: on another thread, the test waiting for it. Not through QFuture::result(),
// which runs a task not yet started on the waiting thread itself.

#include <QThreadPool>

#include <future>
#include <type_traits>
#include <utility>

template <class Function>
auto OffWindowThread(Function&& function)
{
    std::packaged_task<std::invoke_result_t<Function>()> task(std::forward<Function>(function));
    auto result = task.get_future();
    QThreadPool::globalInstance()->start([&task] { task(); });
    return result.get();
}
