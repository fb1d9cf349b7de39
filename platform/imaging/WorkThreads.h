#pragma once
// The pool for work that takes time: whole photos (compressing, decoding for display, thumbnails),
// library scans, file copies.
//
// Never Qt's global pool. Qt's raster painter (the software scene graph, QImage scaling) splits
// large fills and scaled draws into pieces on the global pool and the GUI thread waits for them;
// a photo running on that pool made the window wait for the rest of the photo.

class QThreadPool;

namespace imaging {

// As many threads as cores; idle threads end after Qt's usual 30 seconds.
QThreadPool *workThreads();
// The threads of runs that keep several photos in flight on idle cores' time (OrderedWork), and
// nothing else: a thread cannot leave the idle class without a privilege a user does not have,
// so a thread once in it must never take the window's other work (scans, file moves, the
// comparison's pictures), which on a busy machine would wait for an idle core without end.
QThreadPool *idleLaneThreads();

// How many photos a compression run keeps in flight: the usable cores unless set (the window
// leaves one core to its drawing, the command line takes --jobs); at least one.
int photosInFlight();
void setPhotosInFlight(int photos);
// The usable cores, at least one.
int usableCores();
// How many photos the runs' lanes are working on now (OrderedWork); outside a run,
// photosInFlight(). A photo coded while another runs beside it on two cores must not take
// the second core for itself, but a run of one photo, and the last photo of a run, may.
int photosRunning();
// Counts the calling lane's photo in photosRunning() while it lives.
class RunningPhoto
{
public:
    RunningPhoto();
    ~RunningPhoto();
    RunningPhoto(const RunningPhoto &) = delete;
    RunningPhoto &operator=(const RunningPhoto &) = delete;
};

// How many nice steps below the rest of the process the threads doing photo work run; 0, the
// default, leaves them alone. The window lowers them so that its frames get a core at once.
void setWorkNiceness(int steps);
// A run that keeps more than one photo in flight takes a core only when nothing else of normal
// priority wants it (Linux's idle scheduling class): a waking GUI thread or painter thread then
// takes the core at once instead of a few milliseconds later. Off by default; the window sets it.
void setWorkOnIdleCores(bool idle);
[[nodiscard]] bool workOnIdleCores();
// Applies the niceness to the calling thread, once per thread; photo work calls it before it
// starts.
void lowerThisWorkThread();
// Puts the calling thread in the idle class for good; only for idleLaneThreads(). Threads it
// makes from then on start in that class too (the codec's helpers, made by a photo's lane).
void takeIdleCoresOnThisThread();
// Whether the calling thread runs in the idle class (taken here or inherited from its maker).
[[nodiscard]] bool thisThreadOnIdleCores();

// Makes every thread of `pool` now, from the calling thread and at its priority, and keeps them.
// A new thread takes the nice value and class of the thread that made it. Photo work that
// converts or scales a large image through Qt can make Qt's global pool's threads from a lowered
// thread, and Qt's raster painter then waits for pieces of each frame on threads in photo work's
// class; and a run's lanes made at its start cost the GUI thread a stack mapping each, under the
// memory-map lock the photos starting beside them queue on. The window calls it on the GUI thread
// for both before photo work starts.
void startThreadsHere(QThreadPool *pool);

} // namespace imaging
