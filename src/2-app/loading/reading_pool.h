#pragma once

class QThreadPool;

// The pool pictures are read on for the window besides the zone loads, which have their own (a
// project's pictures, the zone menu's stitch texts, the loads done at once): as many at once as the
// zone loads read.
QThreadPool& ReadingPool();
