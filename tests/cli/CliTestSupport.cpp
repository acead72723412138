#include "CliTestSupport.h"

#include "FileNames.h"

#include <bit>
#include <chrono>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <thread>

#ifdef _WIN32
#include "WindowsApi.h"
#else
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kToolDeadline{30};

struct ToolFiles {
    fs::path in, out, err;
};

#ifdef _WIN32
std::wstring Wide(const std::string& utf8) { return PathFromUtf8(utf8).wstring(); }

// Quoted so that the C runtime's splitting of the command line gives `argument` back.
std::wstring QuotedArgument(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(2 * backslashes, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

bool SameName(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// This process's environment with `environment` on top, as the block CreateProcessW takes.
// Names are compared ignoring case, as Windows does.
std::wstring EnvironmentBlock(const std::map<std::string, std::string>& environment)
{
    std::wstring block;
    wchar_t* strings = GetEnvironmentStringsW();
    for (const wchar_t* entry = strings; *entry; entry += std::wcslen(entry) + 1) {
        const std::wstring text = entry;
        const std::wstring name = text.substr(0, text.find(L'=', 1));   // "=C:=C:\..." keeps its leading '='
        bool replaced = false;
        for (const auto& item : environment)
            replaced = replaced || SameName(name, Wide(item.first));
        if (!replaced)
            block += text + L'\0';
    }
    FreeEnvironmentStringsW(strings);
    for (const auto& [name, value] : environment)
        if (!value.empty())
            block += Wide(name) + L'=' + Wide(value) + L'\0';
    block += L'\0';
    return block;
}

HANDLE OpenInheritable(const fs::path& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

int Spawn(const std::vector<std::string>& argv, const fs::path& folder,
          const std::map<std::string, std::string>& environment, const ToolFiles& files, ToolOutput output,
          ToolInput source)
{
    std::wstring commandLine;
    for (const std::string& argument : argv)
        commandLine += (commandLine.empty() ? L"" : L" ") + QuotedArgument(Wide(argument));
    std::wstring block = EnvironmentBlock(environment);

    HANDLE in = INVALID_HANDLE_VALUE;
    HANDLE feed = nullptr;
    if (source == ToolInput::Given) {
        in = OpenInheritable(files.in, GENERIC_READ, OPEN_EXISTING);
    } else {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (!CreatePipe(&in, &feed, &inherit, 0))
            in = INVALID_HANDLE_VALUE;
        else
            SetHandleInformation(feed, HANDLE_FLAG_INHERIT, 0);
    }
    HANDLE err = OpenInheritable(files.err, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE out = INVALID_HANDLE_VALUE;
    if (output == ToolOutput::Captured) {
        out = OpenInheritable(files.out, GENERIC_WRITE, CREATE_ALWAYS);
    } else {
        // Every write to a pipe whose reading end is closed fails, as when the reader of
        // `stowmaster-cli export | ...` has gone.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE reader = nullptr;
        if (CreatePipe(&reader, &out, &inherit, 0))
            CloseHandle(reader);
        else
            out = INVALID_HANDLE_VALUE;
    }
    const auto closeAll = [&] {
        for (HANDLE handle : {in, out, err})
            if (handle != INVALID_HANDLE_VALUE)
                CloseHandle(handle);
    };
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        closeAll();
        if (feed)
            CloseHandle(feed);
        throw std::runtime_error("cannot open the tool's standard files");
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                        block.data(), folder.c_str(), &startup, &process);
    closeAll();
    // Zeros until the tool has gone, and its end of the pipe with it.
    std::thread feeding;
    if (feed) {
        feeding = std::thread([feed] {
            static const char zeros[65536] = {};
            DWORD written = 0;
            while (WriteFile(feed, zeros, sizeof zeros, &written, nullptr)) {
            }
            CloseHandle(feed);
        });
    }
    if (!started) {
        if (feeding.joinable())
            feeding.join();
        throw std::runtime_error("cannot start " + argv[0]);
    }
    // A tool that hangs is stopped, so that the test fails instead of waiting.
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(kToolDeadline.count() * 1000)) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 0xC0000001u);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    if (feeding.joinable())
        feeding.join();
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // A crash ends the process with its exception code (0xC0000005 and the like) as the status.
    return code >= 0xC0000000u ? -1 : static_cast<int>(code);
}
#else
int Spawn(const std::vector<std::string>& argvIn, const fs::path& folder,
          const std::map<std::string, std::string>& environment, const ToolFiles& files, ToolOutput output,
          ToolInput source)
{
    std::vector<std::string> argv = argvIn;
    std::vector<char*> argvPointers;
    for (std::string& argument : argv)
        argvPointers.push_back(argument.data());
    argvPointers.push_back(nullptr);

    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!environment.contains(text.substr(0, text.find('='))))
            env.push_back(text);
    }
    for (const auto& [name, value] : environment)
        if (!value.empty())
            env.push_back(name + "=" + value);
    std::vector<char*> envPointers;
    for (std::string& entry : env)
        envPointers.push_back(entry.data());
    envPointers.push_back(nullptr);

    // Every write to the full device fails with ENOSPC.
    const char* outPath = output == ToolOutput::Captured ? files.out.c_str() : "/dev/full";
    const char* inPath = source == ToolInput::Given ? files.in.c_str() : "/dev/zero";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    // The tool starts with the signals' own actions, as from a shell: a test that ignores
    // SIGXFSZ must not hide that the tool would die of it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const int failure = posix_spawn(&child, argvPointers[0], &actions, &attributes, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    // A tool that hangs (on a FIFO, say) is stopped, so that the test fails instead of waiting.
    int waitStatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + kToolDeadline;
    while (waitpid(child, &waitStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &waitStatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}
#endif

// The tool writes text as each platform's programs do: on Windows every line ends in CR LF.
// The tests compare the lines, so they get them with LF, after a bare LF failed the test.
std::string ToolText(const std::vector<std::uint8_t>& bytes)
{
    std::string text(bytes.begin(), bytes.end());
#ifdef _WIN32
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines += '\n';
            ++i;
            continue;
        }
        if (text[i] == '\n')
            ADD_FAILURE() << "a line of the tool's output ends in a bare LF: " << text.substr(0, i);
        lines += text[i];
    }
    text = std::move(lines);
#endif
    return text;
}

} // namespace

ToolRun RunTool(const std::vector<std::string>& arguments, const fs::path& folder,
                const std::map<std::string, std::string>& environment, const std::string& input, ToolOutput output,
                ToolInput source)
{
    const ToolFiles files{folder / ".tool-stdin", folder / ".tool-stdout", folder / ".tool-stderr"};
    WriteWholeFile(files.in, input);

    std::vector<std::string> argv = {STOWMASTER_CLI_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    ToolRun run;
    run.status = Spawn(argv, folder, environment, files, output, source);

    if (output == ToolOutput::Captured) {
        run.out = ToolText(ReadWholeFile(files.out));
        fs::remove(files.out);
    }
    run.err = ToolText(ReadWholeFile(files.err));
    fs::remove(files.err);
    fs::remove(files.in);
    return run;
}

std::vector<OddRecord> OddRecords()
{
    auto bytesOf = [](LoadModelRecord& record) { return reinterpret_cast<std::uint8_t*>(&record); };
    auto floatBits = [](std::uint32_t bits) { return std::bit_cast<float>(bits); };
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

    return {
        {"NewModel", [](LoadModelRecord& r) { r = NewModelWithBackground(); }},
        {"AllZero", [](LoadModelRecord& r) { r = LoadModelRecord{}; }},
        {"AllFF", [=](LoadModelRecord& r) { std::memset(bytesOf(r), 0xFF, sizeof r); }},
        {"NonFiniteAndOddFloats",
         [=](LoadModelRecord& r) {
             r = NewModelWithBackground();
             r.stations[0].posZ = std::numeric_limits<float>::quiet_NaN();
             r.stations[0].posY = floatBits(0x7FA00001);   // signalling NaN with a payload
             r.stations[1].posZ = floatBits(0xFFC12345);   // negative NaN with a payload
             r.stations[1].posY = std::numeric_limits<float>::infinity();
             r.stations[2].posZ = -std::numeric_limits<float>::infinity();
             r.stations[2].posY = -0.0f;
             r.stations[3].posZ = std::numeric_limits<float>::denorm_min();
             r.stations[3].posY = floatBits(0x807FFFFF);   // the largest negative denormal
             r.stations[4].SetMaxWeight(std::numeric_limits<float>::max());
             r.stations[4].posZ = std::numeric_limits<float>::min();
             r.stations[4].posY = 0.1f;
             r.stations[5].SetMaxWeight(floatBits(0x7F800001));
             r.stations[5].posZ = 16777217.0f;
             r.stations[5].posY = 123456792.0f;
         }},
        {"TextsWithoutNul",
         [](LoadModelRecord& r) {
             r = NewModelWithBackground();
             std::memset(r.header, 'H', sizeof r.header);
             std::memset(r.background, 'b', sizeof r.background);
             std::memset(r.stations[2].name, 'n', sizeof r.stations[2].name);
         }},
        {"BytesBehindNuls",
         [](LoadModelRecord& r) {
             r = NewModelWithBackground();
             std::memcpy(r.header + 60, "old header", 10);
             r.header[255] = 'z';
             r.background[sizeof r.background - 1] = 7;
             std::memcpy(r.stations[0].name + 4, "previous name", 13);
             r.stations[1].name[50] = 'X';   // the two bytes the editor never writes
             r.stations[1].name[51] = 'Y';
             r.stations[4].name[51] = 1;
         }},
        {"Windows1252Names",
         [](LoadModelRecord& r) {
             r = NewModelWithBackground("Flugzeug \xE4\xF6\xFC\xDF \x80\x99\x9F.jpg");
             SetFieldText(r.stations[0].name, "\x81\x8D\x8F\x90\x9D");   // bytes 1252 leaves undefined
             SetFieldText(r.stations[1].name, "Premi\xE8re \xAB\xBB \xA0\xFF");
             SetFieldText(r.stations[2].name, "\x8A\x8C\x8E\x9A\x9C\x9E");
         }},
        {"LineEndAndEofBytes",
         [](LoadModelRecord& r) {
             r = NewModelWithBackground("\r\n\x1A\n\r.jpg");
             r.stations[0].capacity = 10;      // 0A 00 00 00
             r.stations[1].capacity = 2573;    // 0D 0A 00 00
             r.stations[2].capacity = 26;      // 1A 00 00 00
             r.stations[3].capacity = 0x0D0D0A0A;
             r.stickers[0] = {0x0A0D0A0D, 0x1A1A1A1A};
             r.stickers[1] = {282, 26};
             SetFieldText(r.stations[4].name, "\r\r\n\n\x1A");
             r.reserved[0] = 0x0D;
             r.reserved[sizeof r.reserved - 1] = 0x0D;   // a CR as the very last byte
         }},
        {"ExtremeIntegers",
         [=](LoadModelRecord& r) {
             r = NewModelWithBackground();
             for (std::size_t i = 0; i < kStationCount; ++i) {
                 r.stations[i].enabled = i % 2 ? kMin : kMax;
                 r.stations[i].priceClass = i % 2 ? kMax : kMin;
             }
             r.stations[0].capacity = kMin;
             r.stations[1].capacity = kMax;
             r.stations[2].capacity = -1;
             r.stickers[9] = {kMin, kMax};
             r.notPressurized = kMin;
         }},
        {"ReservedBytesAndCargoPriceSlots",
         [](LoadModelRecord& r) {
             r = NewModelWithBackground();
             for (std::size_t i = 0; i < sizeof r.reserved; ++i)
                 r.reserved[i] = static_cast<std::uint8_t>(i * 7 + 1);
             for (std::size_t s = 0; s < kStationCount; ++s)
                 std::memcpy(r.stations[s].reserved, "\x01\x00\x0A\xFF", 4);
             r.stations[kFrontCargo].priceClass = 4;
             r.stations[kRearCargo].priceClass = static_cast<std::int32_t>(0xFF000000u);
             r.reserved[3] = 0;   // zeros inside the range stay where they are
         }},
        {"ControlCharactersAndQuotes",
         [](LoadModelRecord& r) {
             r = NewModelWithBackground("\"quoted\" \t\b\f\x7F.jpg");
             SetFieldText(r.stations[kStation2].name, "\\back\\ \"slash\"");
             char controls[32];
             for (int i = 1; i < 32; ++i)
                 controls[i - 1] = static_cast<char>(i);
             controls[31] = '\0';
             SetFieldText(r.header, controls);
         }},
    };
}
