#pragma once
// Replacing a file whole or not at all. The content is written under a temporary file in the
// target's folder, flushed to disk and then renamed over the target in one step, so that the
// target holds either the old content or the new, whatever happens meanwhile. This header does
// not know what the bytes are; the load model's file form lives in LoadModelFile.h.
//
// On Linux the temporary file has no name until it is complete (O_TMPFILE), so a save killed
// half-way leaves nothing behind. Where that is not possible the temporary file is named
// ".stowmaster-" and 16 hex digits ".tmp"; one that a killed save left is removed by a later
// save in the same folder.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

/// Writes `bytes` as the whole content of `path` safely. Links are followed to the file they
/// name, which is created when missing (its folder must exist); a loop of links is a failure.
/// A target this user could not open for writing in place (permissions, a read-only mount) is
/// not replaced, and neither is a folder or anything else that is not a regular file. A
/// replaced file keeps its permissions. A file-size limit makes the write fail, without a
/// signal ending the program. On failure the target is untouched, no temporary file is left,
/// and the reason is returned; an empty text means success.
std::string WriteFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
