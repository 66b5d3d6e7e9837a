#pragma once
// A few threads that run batches of independent tasks while the calling thread goes on with other
// work (encoding the previous band of a strip), then waits for the batch.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerThreads {
public:
    using Task = std::function<void()>;

    // `count` threads, at least one; as many as the system gives when it gives fewer (with none,
    // the tasks run on the thread that waits for them).
    explicit WorkerThreads(int count);
    ~WorkerThreads();  // waits for the tasks started, then ends the threads
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Hands the tasks to the threads and returns at once. Tasks of one batch run in any order and
    // at the same time, so they must not touch the same data.
    void Start(std::vector<Task> tasks);

    // What the calling thread does while it waits for a batch.
    enum class Waiting {
        Idle,       // sleeps, so that `onEnded` is called as soon as a task ends (a window's progress)
        RunsTasks,  // runs tasks still queued itself: one thread fewer is needed to use every core
    };

    // Waits until every started task has ended, calling `onEnded` on the calling thread with the
    // index of each task in its batch as it ends. Everything the tasks wrote is visible afterwards.
    void Wait(const std::function<void(int index)>& onEnded = {}, Waiting waiting = Waiting::Idle);

    // Waits, idle, until `enough` holds, asked on the calling thread at once and again each time a
    // task ends, or until every started task has ended: for work handed over a task at a time
    // whose results are taken in order, where the caller waits for the oldest while the threads go
    // on with the others. What the tasks write for `enough` to see must be atomic. The ends it
    // sees are not reported to a later Wait's `onEnded`.
    void WaitUntil(const std::function<bool()>& enough);

    // As many threads as the machine runs at once for this process, at most `limit`, at least one.
    static int CountFor(int limit);

private:
    void Run();
    // Runs the first queued task with the lock released; `lock` is held again on return.
    void RunFront(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;   // a task was queued, or the threads must end
    std::condition_variable ended_;  // a task ended
    std::deque<std::pair<int, Task>> queued_;
    std::vector<int> endedIndices_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

