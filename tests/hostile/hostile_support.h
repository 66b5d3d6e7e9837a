#pragma once
// What the hostile-input tests share: reading the corpus, measuring the memory one step takes, and
// a heap full of old bytes. Reading files and catching anything printed to stderr come from the
// shared test support.
#include "support/file_bytes.h"
#include "support/stderr_capture.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define PICTANZA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PICTANZA_UNDER_ASAN 1
#endif
#endif

namespace hostile {

inline QString CorpusPath(const QString& name)
{
    return QStringLiteral(PICTANZA_TEST_DATA "/hostile/") + name;
}

// The growth of the resident set while one step runs. Linux resets the peak ("high water mark")
// to the present size when "5" is written to /proc/self/clear_refs, so each step is measured on
// its own; where that is not allowed, the process's peak so far (getrusage) is the fallback, which
// only shows a step that raises the peak. Under AddressSanitizer the resident set holds shadow
// memory and the quarantine of freed blocks, so nothing is measured there.
class PeakMemory {
public:
    static bool measurable()
    {
#ifdef PICTANZA_UNDER_ASAN
        return false;
#else
        return true;
#endif
    }

    void start()
    {
        perStep_ = ResetPeak();
        startKiB_ = perStep_ ? StatusKiB("VmRSS:") : MaxRssKiB();
    }

    qint64 growthKiB() const
    {
        const qint64 peak = perStep_ ? StatusKiB("VmHWM:") : MaxRssKiB();
        return std::max<qint64>(0, peak - startKiB_);
    }

private:
    static bool ResetPeak()
    {
        std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
        if (!f)
            return false;
        const bool written = std::fputs("5", f) >= 0;
        return std::fclose(f) == 0 && written;
    }

    static qint64 StatusKiB(const char* field)
    {
        std::FILE* f = std::fopen("/proc/self/status", "r");
        if (!f)
            return 0;
        char line[256];
        qint64 value = 0;
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, field, std::strlen(field)) == 0) {
                value = std::atoll(line + std::strlen(field));
                break;
            }
        }
        std::fclose(f);
        return value;
    }

    static qint64 MaxRssKiB()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }

    bool perStep_ = false;
    qint64 startKiB_ = 0;
};

// Fills freed heap blocks of many sizes with a pattern, so that a decoder handing back memory it
// never wrote shows different pixels from one decode to the next.
inline void DirtyTheHeap(unsigned char pattern)
{
    std::vector<void*> blocks;
    for (size_t size = 16; size <= 256 * 1024; size *= 2) {
        for (int copies = 0; copies < 4; ++copies) {
            for (const size_t each : {size, size + size / 2}) {
                void* block = std::malloc(each);
                if (!block)
                    continue;
                std::memset(block, pattern, each);
                asm volatile("" : : "r"(block) : "memory");  // keeps the compiler from dropping the fill
                blocks.push_back(block);
            }
        }
    }
    for (void* block : blocks)
        std::free(block);
}

}  // namespace hostile
