/*
 * Maps one private anonymous range, lets callers drop its pages piecemeal while the addresses stay
 * reserved, and unmaps it at the end.
 */
#include "platform/memory/ReservedMemory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

std::size_t memoryPageBytes()
{
    return std::size_t(sysconf(_SC_PAGESIZE));
}

void* reserveMemory(std::size_t bytes)
{
    void* at =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null, so it is turned into nullptr here.
    if (at == MAP_FAILED)
        return nullptr;
#if defined(MADV_NOHUGEPAGE)
    madvise(at, bytes, MADV_NOHUGEPAGE);
#endif
    return at;
}

void releaseMemoryPages(void* at, std::size_t bytes)
{
    madvise(at, bytes, MADV_DONTNEED);
}

void unreserveMemory(void* base, std::size_t bytes)
{
    munmap(base, bytes);
}

} // namespace platform
