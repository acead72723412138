#include "JpegMemory.h"

#include <jerror.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

JpegMemory& MemoryOf(j_common_ptr cinfo)
{
    return *static_cast<JpegMemory*>(cinfo->client_data);
}

// Rows times the bytes of one row, with the row pointers; saturates rather than wraps.
std::size_t ArrayBytes(std::size_t perRow, std::size_t rows)
{
    const std::size_t row = perRow + sizeof(void*);
    if (rows != 0 && row > std::numeric_limits<std::size_t>::max() / rows)
        return std::numeric_limits<std::size_t>::max();
    return row * rows;
}

void* AllocSmall(j_common_ptr cinfo, int pool, std::size_t bytes)
{
    ChargeJpegMemory(cinfo, bytes);
    return MemoryOf(cinfo).library.alloc_small(cinfo, pool, bytes);
}

void* AllocLarge(j_common_ptr cinfo, int pool, std::size_t bytes)
{
    ChargeJpegMemory(cinfo, bytes);
    return MemoryOf(cinfo).library.alloc_large(cinfo, pool, bytes);
}

JSAMPARRAY AllocSampleArray(j_common_ptr cinfo, int pool, JDIMENSION samplesPerRow, JDIMENSION rows)
{
    ChargeJpegMemory(cinfo, ArrayBytes(std::size_t{samplesPerRow} * sizeof(JSAMPLE), rows));
    return MemoryOf(cinfo).library.alloc_sarray(cinfo, pool, samplesPerRow, rows);
}

JBLOCKARRAY AllocBlockArray(j_common_ptr cinfo, int pool, JDIMENSION blocksPerRow, JDIMENSION rows)
{
    ChargeJpegMemory(cinfo, ArrayBytes(std::size_t{blocksPerRow} * sizeof(JBLOCK), rows));
    return MemoryOf(cinfo).library.alloc_barray(cinfo, pool, blocksPerRow, rows);
}

} // namespace

void ChargeJpegMemory(j_common_ptr cinfo, std::size_t bytes)
{
    JpegMemory& memory = MemoryOf(cinfo);
    if (bytes > memory.limit - memory.used)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    memory.used += bytes;
}

void LimitJpegMemory(j_decompress_ptr cinfo, JpegMemory& memory, std::size_t limit)
{
    memory.limit = limit;
    memory.library = *cinfo->mem;
    cinfo->client_data = &memory;
    cinfo->mem->alloc_small = AllocSmall;
    cinfo->mem->alloc_large = AllocLarge;
    cinfo->mem->alloc_sarray = AllocSampleArray;
    cinfo->mem->alloc_barray = AllocBlockArray;
    // Whole-image arrays that libjpeg lays out itself: with no backing store it fails rather
    // than take more than this.
    cinfo->mem->max_memory_to_use = static_cast<long>(limit);
}

void* AllocateZeroed(j_common_ptr cinfo, std::size_t bytes)
{
    JpegMemory& memory = MemoryOf(cinfo);
    if (memory.zeroedCount == static_cast<int>(std::size(memory.zeroed))) {
        void* block = AllocLarge(cinfo, JPOOL_IMAGE, bytes);
        std::memset(block, 0, bytes);
        return block;
    }
    ChargeJpegMemory(cinfo, bytes);
    void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
    if (!block)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
    memory.zeroed[memory.zeroedCount++] = block;
    return block;
}

void ReleaseJpegMemory(JpegMemory& memory)
{
    for (int i = 0; i < memory.zeroedCount; ++i)
        std::free(memory.zeroed[i]);
    memory.zeroedCount = 0;
}
