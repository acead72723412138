#pragma once
// The memory one JPG decode may take. Every allocation libjpeg makes for the decode is counted
// against a fixed limit, and one that would pass it fails the decode with libjpeg's own
// out-of-memory error instead of being made: a picture's header can claim any size, and the
// decoder believes it.

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

struct JpegShownRows;

/// Lives as the decoder's client_data from LimitJpegMemory on.
struct JpegMemory {
    std::size_t limit = 0;
    std::size_t used = 0;
    /// The library's own methods, which the counting ones call.
    jpeg_memory_mgr library{};
    /// Set by KeepOnlyShownRows.
    JpegShownRows* shownRows = nullptr;
    /// Zeroed blocks taken outside libjpeg's pools, freed by ReleaseJpegMemory.
    void* zeroed[2 * MAX_COMPONENTS] = {};
    int zeroedCount = 0;
};

/// Counts what `cinfo` allocates from now on against `memory.limit`. Call right after
/// jpeg_create_decompress; `memory` must outlive the decoder.
void LimitJpegMemory(j_decompress_ptr cinfo, JpegMemory& memory, std::size_t limit);

/// Counts `bytes` more, failing the decode (through the error manager) beyond the limit.
void ChargeJpegMemory(j_common_ptr cinfo, std::size_t bytes);

/// `bytes` of zeroes, counted, that live until ReleaseJpegMemory. calloc hands out fresh pages
/// without writing them, where libjpeg's pools would need a pass of memset.
void* AllocateZeroed(j_common_ptr cinfo, std::size_t bytes);

/// Frees what AllocateZeroed gave; call after jpeg_destroy_decompress.
void ReleaseJpegMemory(JpegMemory& memory);
