#pragma once
// What the model's tests share: a temporary program folder that is removed afterwards, the
// record as bytes, and a recorder for the messages the model shows.

#include "LoadModelRecord.h"
#include "Messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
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
    /// Names of the folder's entries, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path m_path;
};

std::vector<std::uint8_t> BytesOf(const LoadModelRecord& record);
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

/// A new model with a background, as the editor saves it after the user picked a picture.
LoadModelRecord NewModelWithBackground(const char* background = "plane.jpg");

struct MessageRecorder {
    std::vector<Message> shown;
    ShowMessageFn function()
    {
        return [this](const Message& message) { shown.push_back(message); };
    }
};

/// Restores g_fCgValue, which every estimate writes, after each test.
class CgValueGuard : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    float m_saved = 0;
};

inline bool operator==(const Message& a, const Message& b)
{
    return a.text == b.text && a.caption == b.caption && a.icon == b.icon;
}
void PrintTo(const Message& message, std::ostream* out);
