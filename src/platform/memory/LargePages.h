#pragma once
// Memory advice for the few very large buffers (a map bitmap of hundreds of
// megabytes). Backing such a buffer with large pages makes its first touch
// far cheaper than a fault for every small page, which otherwise costs more
// than filling it.

#include <cstddef>

namespace platform {

// Asks the system to back bytes at data with large pages; the buffer's
// contents and use stay as they are. Call it before the buffer is first
// written. Where the system has no such advice this does nothing.
void adviseLargePages(void* data, std::size_t bytes);

} // namespace platform
