#include "imageio/worker_threads.h"

#include "imageio/usable_cores.h"

#include <algorithm>
#include <system_error>

WorkerThreads::WorkerThreads(int count)
{
    count = std::max(count, 1);
    threads_.reserve(size_t(count));
    try {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] { Run(); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for, perhaps none: Wait runs what none of them can.
    }
}

WorkerThreads::~WorkerThreads()
{
    Wait();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

int WorkerThreads::CountFor(int limit)
{
    return std::max(1, std::min(UsableCores(), limit));
}

void WorkerThreads::Start(std::vector<Task> tasks)
{
    {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < tasks.size(); ++i)
            queued_.emplace_back(int(i), std::move(tasks[i]));
    }
    // One task wakes one thread: waking them all, for work handed over a task at a time, would
    // have every idle thread queue for the lock ahead of the caller at each task, on a busy machine.
    if (tasks.size() == 1)
        wake_.notify_one();
    else
        wake_.notify_all();
}

void WorkerThreads::Wait(const std::function<void(int index)>& onEnded, Waiting waiting)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if ((waiting == Waiting::RunsTasks || threads_.empty()) && !queued_.empty()) {
            RunFront(lock);
            continue;
        }
        std::vector<int> ended;
        ended.swap(endedIndices_);
        const bool done = queued_.empty() && running_ == 0;
        if (!ended.empty() && onEnded) {
            lock.unlock();
            for (int index : ended)
                onEnded(index);
            lock.lock();
            continue;
        }
        if (done)
            return;
        ended_.wait(lock, [this] { return !endedIndices_.empty() || (queued_.empty() && running_ == 0); });
    }
}

void WorkerThreads::WaitUntil(const std::function<bool()>& enough)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        endedIndices_.clear();  // each end recorded from here on wakes this wait to ask again
        lock.unlock();
        const bool stop = enough();
        lock.lock();
        if (stop || (queued_.empty() && running_ == 0))
            return;
        if (threads_.empty() && !queued_.empty())
            RunFront(lock);
        else
            ended_.wait(lock, [this] { return !endedIndices_.empty() || (queued_.empty() && running_ == 0); });
    }
}

void WorkerThreads::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty())
            return;  // stopping, and nothing left to run
        RunFront(lock);
    }
}

void WorkerThreads::RunFront(std::unique_lock<std::mutex>& lock)
{
    auto [index, task] = std::move(queued_.front());
    queued_.pop_front();
    ++running_;
    lock.unlock();
    task();
    lock.lock();
    --running_;
    endedIndices_.push_back(index);
    ended_.notify_all();
}
