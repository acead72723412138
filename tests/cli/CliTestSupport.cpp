#include "CliTestSupport.h"

#include <bit>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

ToolRun RunTool(const std::vector<std::string>& arguments, const fs::path& folder,
                const std::map<std::string, std::string>& environment, const std::string& input,
                const fs::path& stdoutTo)
{
    const fs::path outPath = stdoutTo.empty() ? folder / ".tool-stdout" : stdoutTo;
    const fs::path errPath = folder / ".tool-stderr";
    const fs::path inPath = folder / ".tool-stdin";
    WriteWholeFile(inPath, input);

    std::vector<std::string> argv = {STOWMASTER_CLI_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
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

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | (stdoutTo.empty() ? O_TRUNC : 0), 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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

    ToolRun run;
    pid_t child = 0;
    const int failure = posix_spawn(&child, argvPointers[0], &actions, &attributes, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    // A tool that hangs (on a FIFO, say) is stopped, so that the test fails instead of waiting.
    int waitStatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(child, &waitStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &waitStatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(waitStatus))
        run.status = WEXITSTATUS(waitStatus);

    if (stdoutTo.empty()) {
        const auto out = ReadWholeFile(outPath);
        run.out.assign(out.begin(), out.end());
        fs::remove(outPath);
    }
    const auto err = ReadWholeFile(errPath);
    run.err.assign(err.begin(), err.end());
    fs::remove(errPath);
    fs::remove(inPath);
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
