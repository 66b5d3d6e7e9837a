#pragma once

class QThreadPool;

// The program's thread pools, besides each document's own for its zone loads (see ZoneLoader).
// Work is handed to them as QFutures and watched from the window's thread; none is waited for there.

// The one long job at a time (composing, saving): one thread, whose work has the pipeline's
// WorkerThreads for its own parallel parts.
QThreadPool& JobPool();

// Pictures read for the window besides the zone loads (a project's pictures, the zone menu's
// stitch texts): as many at once as the zone loads.
QThreadPool& ReadingPool();
