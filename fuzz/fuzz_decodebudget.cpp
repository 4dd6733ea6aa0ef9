// Pictures offered for thumbnails, of any format their bytes look like: whatever the decoding
// budget admits is decoded whole within its memory (the image and a copy of it, the decoder's own
// allocations, the text of a PNG's chunks), and the judging leaves the device where it was. The
// time it takes is held to by libFuzzer's -timeout.
#include "fuzzcheck.h"
#include "thumbnails/decodebudget.h"
#include "thumbnails/pngchunks.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstdint>

namespace {

constexpr qint64 budgetBytes = qint64(DecodeBudget::megabytes) * 1024 * 1024;

// The most bytes held at once since it was last reset, of all the process's heap.
std::atomic<size_t> heldAtMost{0};

void noteAllocation(const volatile void *, size_t)
{
    const size_t held = __sanitizer_get_current_allocated_bytes();
    size_t most = heldAtMost.load(std::memory_order_relaxed);
    while (held > most && !heldAtMost.compare_exchange_weak(most, held, std::memory_order_relaxed)) {
    }
}

void noteRelease(const volatile void *)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteRelease);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&bytes);
    FUZZ_CHECK(device.open(QIODevice::ReadOnly));
    const QByteArray format = QImageReader::imageFormat(&device);
    const bool admitted = DecodeBudget::admits(&device, format);
    FUZZ_CHECK(device.pos() == 0);
    if (!admitted)
        return 0;
    if (format == "png") {
        const std::optional<PngChunks> chunks = PngChunks::read(&device);
        FUZZ_CHECK(chunks && chunks->mostTextBytes() <= DecodeBudget::pngTextBytes);
    }
    const size_t before = __sanitizer_get_current_allocated_bytes();
    heldAtMost = before;
    {
        // Whole, with no limit of Qt's own: the budget alone keeps it in bounds.
        QImageReader reader(&device, format);
        reader.setAllocationLimit(0);
        const QImage image = reader.read();
        FUZZ_CHECK(image.sizeInBytes() * 2 <= budgetBytes);
    }
    FUZZ_CHECK(qint64(heldAtMost - before) <= budgetBytes);
    return 0;
}
