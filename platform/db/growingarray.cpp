/*
 * Resizes and frees blocks that lie on the heap below 2 MB and in mappings of their own from there
 * on. A block carries no record of its size: the byte count passed back decides how it is handled,
 * so it must be the one last asked for. A resize that stays on one side goes through realloc or
 * mremap, while crossing over takes a copy.
 */
#include "platform/db/growingarray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace db::growing {

namespace {

// A block from this size on is mapped on its own, in whole huge pages.
constexpr size_t HugePage = size_t(2) << 20;

bool mapped(size_t bytes)
{
    return bytes >= HugePage;
}

size_t mappedLength(size_t bytes)
{
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

void *map(size_t length)
{
    void *block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    // Only a wish: without transparent huge pages the block is mapped in ordinary pages.
    madvise(block, length, MADV_HUGEPAGE);
    return block;
}

} // namespace

void *resize(void *block, size_t from, size_t to)
{
    if (to == 0) {
        release(block, from);
        return nullptr;
    }
    if (!mapped(from) && !mapped(to)) {
        void *moved = std::realloc(block, to);
        if (!moved)
            throw std::bad_alloc();
        return moved;
    }
    if (mapped(from) && mapped(to)) {
        // 3 MB and 4 MB both round up to a 4 MB mapping, so the block stays as it is.
        if (mappedLength(from) == mappedLength(to))
            return block;
        void *moved = mremap(block, mappedLength(from), mappedLength(to), MREMAP_MAYMOVE);
        if (moved == MAP_FAILED)
            throw std::bad_alloc();
        return moved;
    }
    void *moved = mapped(to) ? map(mappedLength(to)) : std::malloc(to);
    if (!moved)
        throw std::bad_alloc();
    if (block)
        std::memcpy(moved, block, std::min(from, to));
    release(block, from);
    return moved;
}

void release(void *block, size_t bytes) noexcept
{
    if (!block)
        return;
    if (mapped(bytes))
        munmap(block, mappedLength(bytes));
    else
        std::free(block);
}

} // namespace db::growing
