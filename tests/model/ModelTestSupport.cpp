#include "ModelTestSupport.h"

#include "Estimate.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>

TemporaryFolder::TemporaryFolder()
{
    std::mt19937_64 random(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    for (;;) {
        m_path = std::filesystem::temp_directory_path() / ("stowmaster-model-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(m_path))
            return;
    }
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code error;
    // A test may have made the folder read-only.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_path, error);
}

std::vector<std::string> TemporaryFolder::entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> BytesOf(const LoadModelRecord& record)
{
    std::vector<std::uint8_t> bytes(kRecordSize);
    std::memcpy(bytes.data(), &record, kRecordSize);
    return bytes;
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

LoadModelRecord NewModelWithBackground(const char* background)
{
    LoadModelRecord record;
    SetDefaults(record);
    SetFieldText(record.background, background);
    return record;
}

void CgValueGuard::SetUp() { m_saved = g_fCgValue; }
void CgValueGuard::TearDown() { g_fCgValue = m_saved; }

void PrintTo(const Message& message, std::ostream* out)
{
    const char* icons[] = {"None", "Error", "Warning", "Information"};
    *out << "{\"" << message.text << "\", \"" << message.caption << "\", "
         << icons[static_cast<int>(message.icon)] << "}";
}
