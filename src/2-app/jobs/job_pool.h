#pragma once

class QThreadPool;

// The pool of the one long job at a time (composing, saving, opening a project): one thread, whose
// work has WorkerThreads or the reading pool for its own parallel parts. Work is handed to it as a
// QFuture and watched from the window's thread; none is waited for there.
QThreadPool& JobPool();
