#pragma once

class QThreadPool;

// The pool of the one long job at a time (composing, saving, opening a project): one thread, whose
// work has WorkerThreads or the reading pool for its own parallel parts. Work is handed to it as a
// QFuture and watched from the window's thread; none is waited for there.
QThreadPool& JobPool();

// The pool the zoomed preview draws its tiles on, beside the job pool: a tile never waits for a
// save, nor a save for tiles. A few threads (the usable cores, at most 4), each tile a task of its
// own handed back as a QFuture.
QThreadPool& PreviewTilePool();
