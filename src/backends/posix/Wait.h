#pragma once
// The wait of a backend whose window system is a descriptor: it sleeps in the kernel, on the
// window system's connection and the signal watcher's descriptor, until one of them has
// something or the deadline comes, and wakes for nothing else.

#include <chrono>
#include <optional>

namespace fjv::platform::posix {

// Returns when `x_fd` or `wake_fd` can be read (either may be -1: not watched) or `deadline` has
// come, whichever is first; without a deadline, only for the descriptors. True when a descriptor
// can be read. The connection's library must have no event of its own queued when it is called.
bool WaitReadable(int x_fd, int wake_fd, std::optional<std::chrono::steady_clock::time_point> deadline);

}  // namespace fjv::platform::posix
