#include "screens/comparison/LargePageImage.h"

#include <sys/mman.h>

namespace {

constexpr size_t hugePage = size_t(2) << 20;

struct Mapping {
    void *base;
    size_t length;
};

void unmap(void *info)
{
    auto *mapping = static_cast<Mapping *>(info);
    munmap(mapping->base, mapping->length);
    delete mapping;
}

} // namespace

QImage largePageImage(QSize size, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || depth % 8 != 0)
        return QImage(size, format);
    // QImage wants rows aligned to 4 bytes.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * depth / 8 + 3) & ~qsizetype(3);
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    if (bytes < hugePage)
        return QImage(size, format);
    // Over-map by one huge page so the pixels can start on a huge page boundary.
    const size_t length = bytes + hugePage;
    void *base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return QImage(size, format);
    auto *aligned = reinterpret_cast<uchar *>((reinterpret_cast<quintptr>(base) + hugePage - 1) & ~quintptr(hugePage - 1));
    // Only a hint: without huge pages the picture works the same, just costs more to touch.
    madvise(aligned, bytes, MADV_HUGEPAGE);
    QImage image(aligned, size.width(), size.height(), bytesPerLine, format, unmap, new Mapping{base, length});
    if (image.isNull()) {
        munmap(base, length);
        return QImage(size, format);
    }
    return image;
}
