#pragma once
// What the command-line tool's tests share: a temporary folder removed afterwards, whole-file
// bytes, the real stowmaster-cli run as a child process, and records with odd contents.

#include "LoadModelRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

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
void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);
std::vector<std::uint8_t> BytesOf(const LoadModelRecord& record);

struct ToolRun {
    int status = -1;   // exit status; -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

/// Runs the real stowmaster-cli with `arguments` in `folder`; `environment` entries are set on
/// top of this process's environment (an empty value removes the variable); stdin is `input`.
/// Standard output goes to `stdoutTo` when given (then ToolRun::out stays empty).
ToolRun RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                const std::map<std::string, std::string>& environment = {}, const std::string& input = {},
                const std::filesystem::path& stdoutTo = {});

/// A new model with a background, as the editor saves it after the user picked a picture.
LoadModelRecord NewModelWithBackground(const char* background = "plane.jpg");

/// A record the editor can make only partly, or not at all, named by what it holds.
struct OddRecord {
    const char* name;
    std::function<void(LoadModelRecord&)> make;
};
/// Records that stress every way export could lose a byte.
std::vector<OddRecord> OddRecords();
