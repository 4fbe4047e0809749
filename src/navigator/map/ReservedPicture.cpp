#include "navigator/map/ReservedPicture.h"

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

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
void giveBack(void* at, std::size_t bytes)
{
    madvise(at, bytes, MADV_DONTNEED);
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
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t line = (std::size_t(width) * BytesPerPixel + page - 1) / page * page;
    const std::size_t bytes = line * std::size_t(height);
    base_ = reserve(bytes);
    if (!base_)
        return;
    bytes_ = bytes;
    pageColumnWidth_ = int(page / BytesPerPixel);
    picture_ = QImage(static_cast<uchar*>(base_), width, height, qsizetype(line), QImage::Format_RGB32);
}

ReservedPicture::~ReservedPicture()
{
    picture_ = QImage();
    if (base_)
        unreserve(base_, bytes_);
}

std::uint32_t* ReservedPicture::row(int y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<uchar*>(base_) +
                                            std::size_t(y) * std::size_t(picture_.bytesPerLine()));
}

void ReservedPicture::release(const QRect& area)
{
    const QRect inside = area & picture_.rect();
    if (inside.isEmpty())
        return;
    // Whole pages of each row: the right edge rounded up to the next page
    // column stays within the row's own pages.
    const int right = std::min((inside.right() / pageColumnWidth_ + 1) * pageColumnWidth_,
                               int(picture_.bytesPerLine() / BytesPerPixel));
    const std::size_t bytes = std::size_t(right - inside.left()) * BytesPerPixel;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        giveBack(row(y) + inside.left(), bytes);
}

} // namespace map
