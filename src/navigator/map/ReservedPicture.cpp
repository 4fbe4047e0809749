#include "navigator/map/ReservedPicture.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace map {

namespace {

constexpr int BytesPerPixel = 4;

#if defined(_WIN32)
void* reserve(std::size_t bytes)
{
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
}
void commit(void* at, std::size_t bytes)
{
    VirtualAlloc(at, bytes, MEM_COMMIT, PAGE_READWRITE);
}
void giveBack(void* base, std::size_t bytes)
{
    VirtualFree(base, bytes, MEM_DECOMMIT);
}
void unreserve(void* base, std::size_t)
{
    VirtualFree(base, 0, MEM_RELEASE);
}
#else
// Anonymous pages are zero until written and take no memory before; the
// range is not charged against the system's commit limit as a whole. No
// large pages: a tile's rows lie a whole level's row apart, and a large
// page would hold the rows of the tiles beside it too.
void* reserve(std::size_t bytes)
{
    void* at =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED)
        return nullptr;
#if defined(MADV_NOHUGEPAGE)
    madvise(at, bytes, MADV_NOHUGEPAGE);
#endif
    return at;
}
void commit(void*, std::size_t) {}
void giveBack(void* base, std::size_t bytes)
{
    madvise(base, bytes, MADV_DONTNEED);
}
void unreserve(void* base, std::size_t bytes)
{
    munmap(base, bytes);
}
#endif

} // namespace

ReservedPicture::ReservedPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * BytesPerPixel;
    base_ = reserve(bytes);
    if (!base_)
        return;
    bytes_ = bytes;
    picture_ = QImage(static_cast<uchar*>(base_), width, height, qsizetype(width) * BytesPerPixel,
                      QImage::Format_RGB32);
}

ReservedPicture::~ReservedPicture()
{
    picture_ = QImage();
    if (base_)
        unreserve(base_, bytes_);
}

std::uint32_t* ReservedPicture::row(int y)
{
    return static_cast<std::uint32_t*>(base_) + std::size_t(y) * std::size_t(picture_.width());
}

void ReservedPicture::prepareRows(int top, int rows)
{
    if (!base_ || rows <= 0)
        return;
    const std::size_t line = std::size_t(picture_.width()) * BytesPerPixel;
    commit(static_cast<uchar*>(base_) + std::size_t(top) * line, std::size_t(rows) * line);
}

void ReservedPicture::release()
{
    if (base_)
        giveBack(base_, bytes_);
}

} // namespace map
