#pragma once
// What the command-line tool's tests share besides the files and folders of TestFiles.h: the
// real stowmaster-cli run as a child process, and records with odd contents.

#include "LoadModelRecord.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct ToolRun {
    int status = -1;   // exit status; -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

/// Where the tool's standard output goes: into ToolRun::out, or somewhere every write fails
/// (a full device on POSIX systems, a pipe whose reader has gone on Windows).
enum class ToolOutput { Captured, Unwritable };
/// What the tool's standard input holds: the text given, or zero bytes without end (a device
/// on POSIX systems, a pipe that is never closed on Windows).
enum class ToolInput { Given, Endless };

/// Runs the real stowmaster-cli with `arguments` (UTF-8) in `folder`; `environment` entries are
/// set on top of this process's environment (an empty value removes the variable); stdin is
/// `input`.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                const std::map<std::string, std::string>& environment = {}, const std::string& input = {},
                ToolOutput output = ToolOutput::Captured, ToolInput source = ToolInput::Given);

/// A record the editor can make only partly, or not at all, named by what it holds.
struct OddRecord {
    const char* name;
    std::function<void(LoadModelRecord&)> make;

    friend void PrintTo(const OddRecord& row, std::ostream* out) { *out << row.name; }
};
/// Records that stress every way export could lose a byte.
std::vector<OddRecord> OddRecords();
