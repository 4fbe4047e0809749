#pragma once
// Address ranges reserved up front whose pages take memory only once they
// are written, and can be given back one by one (a map level's picture of
// hundreds of megabytes of which a few screens are drawn).

#include <cstddef>

namespace platform {

// The size of one page of memory, in bytes.
std::size_t memoryPageBytes();

// Reserves bytes of zeroed, writable memory that is not charged against the
// system's commit limit as a whole; nullptr when the range cannot be had.
// No large pages: the caller gives back parts far smaller than one.
void* reserveMemory(std::size_t bytes);
// Gives back the pages of [at, at + bytes) (whole pages): they read as zero
// again and hold no memory until they are written.
void releaseMemoryPages(void* at, std::size_t bytes);
// Ends a reservation made by reserveMemory.
void unreserveMemory(void* base, std::size_t bytes);

} // namespace platform
