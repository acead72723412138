#include "SafeWrite.h"

#include "FileNames.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryPrefix = ".stowmaster-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryHexDigits = 16;
// A temporary file of ours this old that no save holds was left by a save that was killed.
// Younger ones are left alone: a save in another process may have just created its file.
constexpr auto kStrayAge = std::chrono::minutes(1);
// As many links in a row as Linux follows before it calls them a loop.
constexpr int kMaxLinks = 40;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Short and independent of the target's name, so that a target whose name is as long as the
// file system allows still gets a temporary file beside it.
fs::path TemporaryNameIn(const fs::path& folder, unsigned attempt)
{
    static unsigned long long counter = 0;
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned long long mix = now ^ (++counter * 0x9E3779B97F4A7C15ull) ^ (attempt * 0xBF58476D1CE4E5B9ull)
                             ^ reinterpret_cast<std::uintptr_t>(&folder);
    std::string name(kTemporaryPrefix);
    std::string hex(kTemporaryHexDigits, '0');
    for (std::size_t i = kTemporaryHexDigits; i-- > 0;) {
        hex[i] = "0123456789abcdef"[mix & 0xF];
        mix >>= 4;
    }
    return folder / (name + hex + std::string(kTemporarySuffix));
}

bool IsTemporaryName(std::string_view name)
{
    if (name.size() != kTemporaryPrefix.size() + kTemporaryHexDigits + kTemporarySuffix.size()
        || !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return false;
    for (char c : name.substr(kTemporaryPrefix.size(), kTemporaryHexDigits)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The file a save of `requested` writes: links followed one by one, so that a dangling link
// gives the file it names (to be created) and a loop is told apart.
std::optional<fs::path> FollowLinks(const fs::path& requested, std::string& failure)
{
    fs::path path = requested;
    for (int links = 0; links <= kMaxLinks; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            failure = "cannot read the link " + Utf8Of(path) + ": " + error.message();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    failure = Utf8Of(requested) + ": " + ErrnoText(ELOOP);
    return std::nullopt;
}

fs::path FolderOf(const fs::path& path)
{
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

#ifdef _WIN32

// Another save's file cannot be removed while that save has it open.
bool HeldByASave(const fs::path&) { return false; }

// A read-only file could not be opened for writing in place; replacing it must not get round that.
std::string RefusalToWriteInPlace(const fs::path& path, const fs::file_status& existing)
{
    constexpr auto kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((existing.permissions() & kWriteBits) == fs::perms::none)
        return Utf8Of(path) + " is read-only";
    return {};
}

// fopen's "x" is known to the Universal CRT only; msvcrt.dll, which MinGW programs use,
// refuses the mode, so the exclusive creation is asked of the lower level instead.
std::FILE* CreateExclusive(const fs::path& path)
{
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

std::string WriteReplacement(const fs::path& path, std::span<const std::uint8_t> bytes,
                             const std::optional<fs::perms>& permissions)
{
    std::FILE* file = nullptr;
    fs::path temporary;
    for (unsigned attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = TemporaryNameIn(FolderOf(path), attempt);
        errno = 0;
        file = CreateExclusive(temporary);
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
    else if (_commit(_fileno(file)) != 0)
        fail("cannot flush to disk");
    if (std::fclose(file) != 0 && failure.empty())
        fail("cannot close");

    std::error_code error;
    if (failure.empty()) {
        if (permissions)
            fs::permissions(temporary, *permissions, error);
        fs::rename(temporary, path, error);
        if (error)
            failure = "cannot replace " + Utf8Of(path) + ": " + error.message();
    }
    if (!failure.empty())
        fs::remove(temporary, error);
    return failure;
}

#else

// A save holds its temporary file locked from creation to rename, so a file that can be
// locked belongs to no save that is still running.
bool HeldByASave(const fs::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return true;
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return held;
}

// Exactly what writing in place would refuse: the file opened for writing, without truncating
// it, by this user with all that decides it (owner, group, ACLs, a read-only mount, the
// immutable attribute), rather than guessed from the mode bits.
std::string RefusalToWriteInPlace(const fs::path& path, const fs::file_status&)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return "cannot write " + Utf8Of(path) + ": " + ErrnoText(errno);
    ::close(descriptor);
    return {};
}

// A write beyond the file-size limit raises SIGXFSZ, whose default action ends the program
// with the save half done. Held blocked for this thread while the save writes, the signal
// leaves write() failing with EFBIG, a write failure like any other; one it raised is taken
// back before the old mask returns.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld()
    {
        sigemptyset(&m_signal);
        sigaddset(&m_signal, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &m_signal, &m_previous);
        sigset_t pending;
        m_takeBack = sigismember(&m_previous, SIGXFSZ) != 1 && sigpending(&pending) == 0
                     && sigismember(&pending, SIGXFSZ) != 1;
    }
    ~FileSizeSignalHeld()
    {
        sigset_t pending;
        if (m_takeBack && sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1) {
            const timespec now{};
            sigtimedwait(&m_signal, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t m_signal{};
    sigset_t m_previous{};
    bool m_takeBack = false;
};

// Writes all of `bytes`, sets the permissions and forces it onto the disk; errno's text of
// the first failure, or nothing.
std::string Fill(int descriptor, std::span<const std::uint8_t> bytes, const std::optional<fs::perms>& permissions)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return "cannot write: " + ErrnoText(count < 0 ? errno : ENOSPC);
        written += static_cast<std::size_t>(count);
    }
    // A replaced file keeps its permissions: a model a user made read-only for others, or
    // shared with a group, stays so after the save.
    if (permissions && ::fchmod(descriptor, static_cast<mode_t>(*permissions) & 07777) != 0)
        return "cannot set the permissions: " + ErrnoText(errno);
    if (::fsync(descriptor) != 0)
        return "cannot flush to disk: " + ErrnoText(errno);
    return {};
}

std::string RenameOver(const fs::path& temporary, const fs::path& path)
{
    if (::rename(temporary.c_str(), path.c_str()) == 0)
        return {};
    const int reason = errno;
    ::unlink(temporary.c_str());
    return "cannot replace " + Utf8Of(path) + ": " + ErrnoText(reason);
}

// Named temporary file: created exclusively, locked, filled, renamed over the target.
std::string WriteThroughNamedFile(const fs::path& path, std::span<const std::uint8_t> bytes,
                                  const std::optional<fs::perms>& permissions)
{
    int descriptor = -1;
    fs::path temporary;
    for (unsigned attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = TemporaryNameIn(FolderOf(path), attempt);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            return "cannot create " + Utf8Of(temporary) + ": " + ErrnoText(errno);
    }
    if (descriptor < 0)
        return "cannot find a free temporary name beside " + Utf8Of(path);
    ::flock(descriptor, LOCK_EX);

    std::string failure = Fill(descriptor, bytes, permissions);
    if (::close(descriptor) != 0 && failure.empty())
        failure = "cannot close: " + ErrnoText(errno);
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        return failure + " (" + Utf8Of(temporary) + ")";
    }
    return RenameOver(temporary, path);
}

#ifdef O_TMPFILE
enum class Unnamed { Done, Unsupported };

// Unnamed temporary file: it gets a name only once it is complete, so a save killed before
// that leaves nothing. Unsupported when the file system or the kernel cannot make one, or
// this process cannot give it a name; then the named way is taken.
Unnamed WriteThroughUnnamedFile(const fs::path& path, std::span<const std::uint8_t> bytes,
                                const std::optional<fs::perms>& permissions, std::string& failure)
{
    const int descriptor = ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return Unnamed::Unsupported;
        failure = "cannot create a temporary file in " + Utf8Of(FolderOf(path)) + ": " + ErrnoText(errno);
        return Unnamed::Done;
    }
    ::flock(descriptor, LOCK_EX);
    failure = Fill(descriptor, bytes, permissions);
    if (!failure.empty()) {
        ::close(descriptor);
        return Unnamed::Done;
    }

    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", descriptor);
    fs::path temporary;
    bool linked = false;
    for (unsigned attempt = 0; attempt < 100 && !linked; ++attempt) {
        temporary = TemporaryNameIn(FolderOf(path), attempt);
        linked = ::linkat(AT_FDCWD, self, AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0;
        // Without /proc, the descriptor itself may be linked (a capability Linux may require).
        if (!linked && errno == ENOENT)
            linked = ::linkat(descriptor, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0;
        if (!linked && errno != EEXIST)
            break;
    }
    if (!linked) {
        ::close(descriptor);
        return Unnamed::Unsupported;
    }
    failure = RenameOver(temporary, path);
    ::close(descriptor);
    return Unnamed::Done;
}
#endif

std::string WriteReplacement(const fs::path& path, std::span<const std::uint8_t> bytes,
                             const std::optional<fs::perms>& permissions)
{
    const FileSizeSignalHeld held;
#ifdef O_TMPFILE
    std::string failure;
    if (WriteThroughUnnamedFile(path, bytes, permissions, failure) == Unnamed::Done)
        return failure;
#endif
    return WriteThroughNamedFile(path, bytes, permissions);
}

#endif

// Temporary files of ours that a killed save left in `folder`.
void RemoveStrayTemporaries(const fs::path& folder)
{
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    fs::directory_iterator it(folder, error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        if (!IsTemporaryName(Utf8Of(it->path().filename())))
            continue;
        std::error_code entryError;
        if (!fs::is_regular_file(it->symlink_status(entryError)))
            continue;
        const auto written = fs::last_write_time(it->path(), entryError);
        if (entryError || now - written < kStrayAge || HeldByASave(it->path()))
            continue;
        fs::remove(it->path(), entryError);
    }
}

} // namespace

std::string WriteFileSafely(const fs::path& requested, std::span<const std::uint8_t> bytes)
{
    // A link is followed, so that a user's link (a model kept elsewhere and linked into the
    // program folder) stays a link: the file it names is written, in its own folder, where
    // the temporary file must be for the rename to be one step.
    std::string failure;
    const std::optional<fs::path> target = FollowLinks(requested, failure);
    if (!target)
        return failure;
    const fs::path& path = *target;

    std::error_code error;
    const fs::file_status existing = fs::status(path, error);
    std::optional<fs::perms> permissions;
    if (fs::exists(existing)) {
        if (!fs::is_regular_file(existing))
            return Utf8Of(path) + " is not a regular file";
        if (std::string refusal = RefusalToWriteInPlace(path, existing); !refusal.empty())
            return refusal;
        permissions = existing.permissions();
    }

    RemoveStrayTemporaries(FolderOf(path));
    return WriteReplacement(path, bytes, permissions);
}
