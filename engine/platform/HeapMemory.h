#pragma once
// HeapMemory: what the process's allocator holds, and giving its free memory back to the
// system. glibc's malloc keeps freed memory for reuse: after a burst of short-lived
// allocations (a scene load, the GL driver building shaders) the heap stays large and
// resident though most of it is free. Where the allocator offers no such calls (the browser,
// other C libraries) the figures read 0 and releasing does nothing.

#include <cstddef>

namespace engine {

class HeapMemory {
public:
    /// Bytes the allocator holds free for reuse (all arenas); 0 where unknown.
    static size_t FreeBytesHeld();
    /// Gives the whole free pages of the heap back to the system (they are still free to
    /// malloc, which maps them again on use). True when the allocator supports it.
    static bool ReleaseFree();
    /// The process's resident memory in bytes (VmRSS); 0 where unknown.
    static size_t ResidentBytes();
};

}  // namespace engine
