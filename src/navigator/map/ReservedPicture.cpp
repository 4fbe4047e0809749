/*
 * Puts a QImage over a reserved address range, with row addressing and page release both stepping
 * by the image's page-rounded line length. After a failed reservation the picture stays null and
 * release does nothing, but row must not be called.
 */
#include "navigator/map/ReservedPicture.h"

#include "platform/memory/ReservedMemory.h"

#include <algorithm>

namespace map {

namespace {

constexpr int BytesPerPixel = 4;

} // namespace

ReservedPicture::ReservedPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const std::size_t page = platform::memoryPageBytes();
    // With 4096-byte pages, a width of 1500 needs 6000 bytes, rounded up to 8192.
    const std::size_t line = (std::size_t(width) * BytesPerPixel + page - 1) / page * page;
    const std::size_t bytes = line * std::size_t(height);
    base_ = platform::reserveMemory(bytes);
    if (!base_)
        return;
    bytes_ = bytes;
    pageColumnWidth_ = int(page / BytesPerPixel);
    picture_ = QImage(static_cast<uchar*>(base_), width, height, qsizetype(line), QImage::Format_RGB32);
}

ReservedPicture::~ReservedPicture()
{
    // The image does not own the range, so copies of it must not outlive this object.
    picture_ = QImage();
    if (base_)
        platform::unreserveMemory(base_, bytes_);
}

std::uint32_t* ReservedPicture::row(int y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<uchar*>(base_) +
                                            std::size_t(y) * std::size_t(picture_.bytesPerLine()));
}

void ReservedPicture::release(const QRect& area)
{
    // A null picture leaves this empty, which keeps the zero pageColumnWidth_ out of the division
    // below.
    const QRect inside = area & picture_.rect();
    if (inside.isEmpty())
        return;
    // Whole pages of each row: the right edge rounded up to the next page
    // column stays within the row's own pages.
    const int right = std::min((inside.right() / pageColumnWidth_ + 1) * pageColumnWidth_,
                               int(picture_.bytesPerLine() / BytesPerPixel));
    // At width 1500, an area from 1024 to 1499 gets right 2048, so 4096 bytes per row.
    const std::size_t bytes = std::size_t(right - inside.left()) * BytesPerPixel;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        platform::releaseMemoryPages(row(y) + inside.left(), bytes);
}

} // namespace map
