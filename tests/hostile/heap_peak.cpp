#include "heap_peak.h"

#include "hostile_support.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#include <malloc.h>
#include <unistd.h>

namespace {

std::atomic<qint64> g_allocated{0};
std::atomic<qint64> g_peak{0};
std::atomic<qint64> g_base{0};

void Allocated(qint64 bytes)
{
    const qint64 now = g_allocated.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    qint64 peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void Freed(qint64 bytes)
{
    g_allocated.fetch_sub(bytes, std::memory_order_relaxed);
}

}  // namespace

namespace hostile {

void ResetHeapPeak()
{
    const qint64 now = g_allocated.load(std::memory_order_relaxed);
    g_base.store(now, std::memory_order_relaxed);
    g_peak.store(now, std::memory_order_relaxed);
}

qint64 HeapPeakGrowthBytes()
{
    return std::max<qint64>(0, g_peak.load(std::memory_order_relaxed) - g_base.load(std::memory_order_relaxed));
}

}  // namespace hostile

#ifdef PICTANZA_UNDER_ASAN

// From the sanitizer runtime (GCC ships no header for them).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                              void (*onFree)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* block);
}

namespace {

void OnMalloc(const volatile void*, size_t size)
{
    Allocated(qint64(size));
}

// Called before the block is released, so its size is still known.
void OnFree(const volatile void* block)
{
    Freed(qint64(__sanitizer_get_allocated_size(block)));
}

const int g_hooks = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);

}  // namespace

#else

// Every allocation of the process goes through these (an executable's definitions come before the
// C library's); each forwards to glibc's own and counts the usable size of the block.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

void* Counted(void* block)
{
    if (block)
        Allocated(qint64(malloc_usable_size(block)));
    return block;
}

}  // namespace

extern "C" {

void* malloc(size_t size)
{
    return Counted(__libc_malloc(size));
}

void* calloc(size_t count, size_t size)
{
    return Counted(__libc_calloc(count, size));
}

void free(void* block)
{
    if (block)
        Freed(qint64(malloc_usable_size(block)));
    __libc_free(block);
}

void* realloc(void* block, size_t size)
{
    const qint64 before = block ? qint64(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    if (moved || size == 0)  // realloc(block, 0) frees the block
        Freed(before);
    return Counted(moved);
}

void* memalign(size_t alignment, size_t size)
{
    return Counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size)
{
    void* block = memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *out = block;
    return 0;
}

void* valloc(size_t size)
{
    return memalign(size_t(sysconf(_SC_PAGESIZE)), size);
}
}

#endif
