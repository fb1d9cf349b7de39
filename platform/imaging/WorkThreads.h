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
// Applies the niceness to the calling thread, once per thread; photo work calls it before it
// starts.
void lowerThisWorkThread();

// Makes every thread of `pool` now, from the calling thread and at its priority, and keeps them.
// A new thread takes the nice value and class of the thread that made it. Photo work that
// converts or scales a large image through Qt can make Qt's global pool's threads from a lowered
// thread, and Qt's raster painter then waits for pieces of each frame on threads in photo work's
// class. The window calls it on the GUI thread for that pool before photo work starts.
void startThreadsHere(QThreadPool *pool);

} // namespace imaging
