#include "navigator/map/ReservedPicture.h"

#include <sys/mman.h>

namespace map {

namespace {

constexpr int BytesPerPixel = 4;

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
void giveBack(void* base, std::size_t bytes)
{
    madvise(base, bytes, MADV_DONTNEED);
}
void unreserve(void* base, std::size_t bytes)
{
    munmap(base, bytes);
}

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

void ReservedPicture::release()
{
    if (base_)
        giveBack(base_, bytes_);
}

} // namespace map
