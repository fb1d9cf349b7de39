#pragma once
// Changes to the process's memory map (mapping, unmapping, advising) take the kernel's map lock
// for writing, which the GUI thread's malloc takes too. Handed to a thread in the idle class on a
// busy machine, the lock then waited for that thread to get a core (2-5 ms at a time, with the
// GUI thread queued behind it). Threads in the idle class have such changes made for them by a
// thread of normal priority instead.

#include <cstddef>
#include <functional>

namespace imaging {

// Makes the mapping thread, from the calling thread and at its priority; later calls do nothing.
// Until it is made, every thread changes its own mappings.
void startMappingThreadHere();

// Runs `change` on the mapping thread when the caller is in the idle class and that thread was
// made, otherwise here; returns once it has run.
void changeMappings(const std::function<void()> &change);

// How many changes the mapping thread has made for other threads: what the tests check.
[[nodiscard]] size_t mappingChangesMadeForOthers();

} // namespace imaging
