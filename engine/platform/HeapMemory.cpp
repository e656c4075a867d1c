/*
 * Reads the allocator's free bytes through glibc and the resident size through Linux's proc file,
 * with compile-time branches that give 0 or false elsewhere.
 */
#include "engine/platform/HeapMemory.h"

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine {

// The version test is there because mallinfo2 needs glibc 2.33 or newer.
size_t HeapMemory::FreeBytesHeld() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 info = mallinfo2();
    return info.fordblks;  // fast bins included
#else
    return 0;
#endif
}

bool HeapMemory::ReleaseFree() {
#if defined(__GLIBC__)
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

size_t HeapMemory::ResidentBytes() {
#if defined(__linux__)
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long pagesTotal = 0, pagesResident = 0;
    const int read = std::fscanf(f, "%llu %llu", &pagesTotal, &pagesResident);
    std::fclose(f);
    if (read != 2) return 0;
    const long page = sysconf(_SC_PAGESIZE);
    // The file counts pages, so 1000 resident pages of 4096 bytes give 4096000; a failed sysconf
    // also falls back to 4096.
    return static_cast<size_t>(pagesResident) * static_cast<size_t>(page > 0 ? page : 4096);
#else
    return 0;
#endif
}

}  // namespace engine
