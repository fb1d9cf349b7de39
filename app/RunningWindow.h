#pragma once
// One window per desktop session: a second `pelorin` (the file manager's "Open With" while the
// window is open) hands its photo files to the window already running, over the session bus
// as the freedesktop Application interface's Open, and ends; without files it raises that
// window (Activate). Where there is no session bus, every start has a window of its own.

#include <QList>
#include <QUrl>

class QWindow;

namespace RunningWindow {

// True when a running window took the files (or came to the front): the caller then ends.
[[nodiscard]] bool handOver(const QList<QUrl> &files);
// Makes this the window later starts hand over to: their files go to OpenedPhotos, and the
// window comes to the front.
void serve(QWindow *window);

} // namespace RunningWindow
