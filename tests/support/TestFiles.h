#pragma once
// What every test that works on real files shares: a temporary folder that is removed
// afterwards, whole files as bytes, the record as bytes, and the new model the editor saves.

#include "LoadModelRecord.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// A fresh folder under the system's temporary folder for one test.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    /// Names of the folder's entries, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path m_path;
};

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);
/// Writes `bytes` as the whole content of `path`; false when that fails.
[[nodiscard]] bool TryWriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
/// Writes `bytes` as the whole content of `path`; fails the test when that fails.
void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);

#ifdef _WIN32
/// Holds a file open without sharing it, as another program (an editor, a virus scanner) may;
/// Windows then neither replaces nor removes it: a real write failure of that platform.
class FileHeldOpen {
public:
    explicit FileHeldOpen(const std::filesystem::path& path);
    ~FileHeldOpen();
    FileHeldOpen(const FileHeldOpen&) = delete;
    FileHeldOpen& operator=(const FileHeldOpen&) = delete;
    bool held() const { return m_handle != nullptr; }

private:
    void* m_handle = nullptr;
};
#endif

/// Makes `link` a symbolic link to the file `target` (relative to the link's folder, or
/// absolute); false when this system cannot hold one (Windows without the right to make links,
/// Wine, some file systems), so that a test can say why it did not run.
[[nodiscard]] bool MakeFileLink(const std::filesystem::path& target, const std::filesystem::path& link);

std::vector<std::uint8_t> BytesOf(const LoadModelRecord& record);

/// A new model with a background, as the editor saves it after the user picked a picture.
LoadModelRecord NewModelWithBackground(const char* background = "plane.jpg");
