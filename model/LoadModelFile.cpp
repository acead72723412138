#include "LoadModelFile.h"

#include "Ansi.h"
#include "FileNames.h"
#include "RegularFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>

// The only platform difference of the model: opening by a path that may hold any character,
// and forcing written data onto the disk.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

namespace {
std::FILE* OpenFile(const std::filesystem::path& path, bool createExclusive)
{
    if (!createExclusive)
        return _wfopen(path.c_str(), L"rb");
    // fopen's "x" is known to the Universal CRT only; msvcrt.dll, which MinGW programs use,
    // refuses the mode, so the exclusive creation is asked of the lower level instead.
    int descriptor = -1;
    const errno_t opened = _wsopen_s(&descriptor, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                                     _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (opened != 0) {
        errno = opened;
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    if (!file) {
        const int reason = errno;
        _close(descriptor);
        _wremove(path.c_str());
        errno = reason;
    }
    return file;
}
bool SyncToDisk(std::FILE* file) { return _commit(_fileno(file)) == 0; }
} // namespace
#else
#include <unistd.h>

namespace {
std::FILE* OpenFile(const std::filesystem::path& path, bool createExclusive)
{
    return std::fopen(path.c_str(), createExclusive ? "wbx" : "rb");
}
bool SyncToDisk(std::FILE* file) { return fsync(fileno(file)) == 0; }
} // namespace
#endif

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Short and independent of the target's name, so that a target whose name is as long as the
// file system allows still gets a temporary file beside it.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target, unsigned attempt)
{
    static unsigned long long counter = 0;
    const auto now = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned long long mix = now ^ (++counter * 0x9E3779B97F4A7C15ull) ^ (attempt * 0xBF58476D1CE4E5B9ull)
                             ^ reinterpret_cast<std::uintptr_t>(&target);
    char hex[17];
    for (int i = 15; i >= 0; --i) {
        hex[i] = "0123456789abcdef"[mix & 0xF];
        mix >>= 4;
    }
    hex[16] = '\0';
    return target.parent_path() / (std::string(".stowmaster-") + hex + ".tmp");
}

} // namespace

std::vector<std::uint8_t> EncodeTextMode(const LoadModelRecord& record)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    std::vector<std::uint8_t> out;
    out.reserve(kRecordSize + 16);
    for (std::size_t i = 0; i < kRecordSize; ++i) {
        if (bytes[i] == kLineFeed)
            out.push_back(kCarriageReturn);
        out.push_back(bytes[i]);
    }
    return out;
}

std::size_t DecodeTextMode(std::span<const std::uint8_t> fileBytes, LoadModelRecord& record)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    std::size_t stored = 0;
    std::size_t i = 0;
    // A pair is looked at whole even for the last record byte, as the runtime peeks behind a
    // CR before it stores anything; a 0x1A is an ordinary byte (a capacity of 26 holds one).
    while (stored < kRecordSize && i < fileBytes.size()) {
        if (fileBytes[i] == kCarriageReturn && i + 1 < fileBytes.size() && fileBytes[i + 1] == kLineFeed) {
            bytes[stored++] = kLineFeed;
            i += 2;
        } else {
            bytes[stored++] = fileBytes[i++];
        }
    }
    return stored;
}

std::optional<std::vector<std::uint8_t>> ReadFilePrefix(const std::filesystem::path& path,
                                                         std::size_t maxBytes)
{
    FileContent content = ReadRegularFilePrefix(path, maxBytes);
    if (content.outcome != ReadOutcome::Ok)
        return std::nullopt;
    return std::move(content.bytes);
}

std::string WriteFileSafely(const std::filesystem::path& requested, std::span<const std::uint8_t> bytes)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // A link is followed, as writing in place did: the file it names is replaced, in its own
    // folder, where the temporary file must be for the rename to be one step.
    fs::path path = requested;
    if (fs::is_symlink(fs::symlink_status(requested, error))) {
        fs::path resolved = fs::weakly_canonical(requested, error);
        if (!error)
            path = std::move(resolved);
    }
    const fs::file_status existing = fs::status(path, error);
    const bool replacingFile = !error && fs::is_regular_file(existing);
    // Writing in place could not open a read-only file; replacing it must not get round that.
    constexpr auto kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (replacingFile && (existing.permissions() & kWriteBits) == fs::perms::none)
        return Utf8Of(path) + " is read-only";

    std::FILE* file = nullptr;
    std::filesystem::path temporary;
    for (unsigned attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = TemporaryNameFor(path, attempt);
        errno = 0;
        file = OpenFile(temporary, true);
        const int reason = errno;
        if (!file && reason != EEXIST)
            return "cannot create " + Utf8Of(temporary) + ": " + ErrnoText(reason);
    }
    if (!file)
        return "cannot find a free temporary name beside " + Utf8Of(path);

    std::string failure;
    const auto fail = [&](const char* what) {
        const int reason = errno; // before anything else can change it
        failure = std::string(what) + " " + Utf8Of(temporary) + ": " + ErrnoText(reason);
    };
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        fail("cannot write");
    else if (std::fflush(file) != 0)
        fail("cannot write");
    else if (!SyncToDisk(file))
        fail("cannot flush to disk");
    if (std::fclose(file) != 0 && failure.empty())
        fail("cannot close");

    if (failure.empty()) {
        // A replaced file keeps its permissions, as it did when it was overwritten in place.
        if (replacingFile)
            fs::permissions(temporary, existing.permissions(), error);
        fs::rename(temporary, path, error);
        if (error)
            failure = "cannot replace " + Utf8Of(path) + ": " + error.message();
    }
    if (!failure.empty())
        fs::remove(temporary, error);
    return failure;
}

bool ReadLoadModel(LoadModelRecord& record, const std::filesystem::path& programDir,
                   const std::string& fileName, const ShowMessageFn& showMessage)
{
    const auto bytes = ReadFilePrefix(ResolveInFolder(programDir, fileName), kMaxFileBytesRead);
    if (!bytes) {
        if (showMessage)
            showMessage(ErrorMessage(kMsgUnableToLoadIni));
        return false;
    }
    DecodeTextMode(*bytes, record);
    return true;
}

bool WriteLoadModel(const LoadModelRecord& record, const std::filesystem::path& programDir,
                    const std::string& fileName, const ShowMessageFn& showMessage)
{
    // On Windows the save replaces a file whose name differs only in case; so it does here.
    const auto target = ResolveInFolder(programDir, AnsiToUtf8(fileName));
    const std::vector<std::uint8_t> bytes = EncodeTextMode(record);
    const bool saved = WriteFileSafely(target, bytes).empty();
    if (showMessage) {
        if (saved)
            showMessage({SavedMessageText(fileName), kSuccessCaption, MessageIcon::Information});
        else
            showMessage(PlainMessage(kMsgUnableToWrite));
    }
    return saved;
}

std::string SavedMessageText(const std::string& fileName)
{
    return std::string(15, ' ') + fileName + " File saved" + std::string(24, ' ');
}
