// Runs each comparison of the benchmark as whole processes, the two sides in turn (A B A B ...)
// so that drift of a noisy machine hits both alike, and prints one table: medians of wall time
// and of peak memory, and the median of the per-pair time ratios A/B. Pictures are measured
// twice: as whole processes (start-up, decode and peak memory together) and inside one process
// (the decoder's own time, which is what a running editor pays). Start-up is measured on Qt's
// offscreen platform and on a real X server (Xvfb), as users see it.
#include "LoadModelFile.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunFigures {
    double seconds;
    double peakMegabytes;
};

struct Medians {
    double timeA, timeB, ratio, peakA, peakB;
};

using Command = std::vector<std::string>;

// Runs `command`; its standard output goes to `output` when given, else nowhere.
RunFigures RunOnce(const Command& command, std::string* output = nullptr)
{
    int pipeEnds[2] = {-1, -1};
    if (output && pipe(pipeEnds) != 0) {
        std::perror("stowmaster-bench: pipe");
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(output ? pipeEnds[1] : devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : command)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (output) {
        close(pipeEnds[1]);
        char buffer[256];
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
            output->append(buffer, static_cast<std::size_t>(got));
        close(pipeEnds[0]);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "stowmaster-bench: %s %s failed (status %d)\n", command[0].c_str(),
                     command.size() > 1 ? command[1].c_str() : "", status);
        std::exit(1);
    }
    return {elapsed.count(), usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Medians Measure(const Command& a, const Command& b, int runs)
{
    RunOnce(a); // warm-up: file cache, dynamic loader
    RunOnce(b);
    std::vector<double> timeA, timeB, memA, memB, ratio;
    for (int i = 0; i < runs; ++i) {
        const RunFigures ra = RunOnce(a);
        const RunFigures rb = RunOnce(b);
        timeA.push_back(ra.seconds);
        timeB.push_back(rb.seconds);
        memA.push_back(ra.peakMegabytes);
        memB.push_back(rb.peakMegabytes);
        ratio.push_back(ra.seconds / rb.seconds);
    }
    return {Median(timeA), Median(timeB), Median(ratio), Median(memA), Median(memB)};
}

void PrintRow(const std::string& what, const Medians& m, int pairs, std::optional<double> floorPeak = {})
{
    std::printf("%-50s %5d %9.4f s %9.4f s %8.3f %8.1f MB %8.1f MB", what.c_str(), pairs, m.timeA, m.timeB,
                m.ratio, m.peakA, m.peakB);
    if (floorPeak)
        std::printf(" %+9.1f MB", m.peakA - *floorPeak);
    std::printf("\n");
    std::fflush(stdout);
}

Medians Compare(const std::string& what, const Command& a, const Command& b, int runs,
                std::optional<double> floorPeak = {})
{
    const Medians m = Measure(a, b, runs);
    PrintRow(what, m, runs, floorPeak);
    return m;
}

void WriteModels(const fs::path& dir, int count, std::vector<std::string>& names)
{
    fs::create_directories(dir);
    LoadModelRecord record;
    SetDefaults(record);
    SetFieldText(record.background, "plane.jpg");
    for (int i = 0; i < count; ++i) {
        record.stations[kStation4].capacity = 100 + i % 150;
        record.stickers[9].x = i % 500;
        const fs::path path = dir / ("aircraft" + std::to_string(i) + ".ini");
        if (!WriteFileSafely(path, EncodeTextMode(record)).empty()) {
            std::fprintf(stderr, "stowmaster-bench: cannot write %s\n", path.c_str());
            std::exit(1);
        }
        names.push_back(path.string());
    }
}

// A virtual X server of our own for the start-up rows; it ends with the benchmark.
struct XServer {
    pid_t pid = -1;
    std::string display;
};

std::optional<XServer> StartXvfb()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (pid < 0 || number.empty()) {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return std::nullopt;
    }
    return XServer{pid, ":" + number};
}

void StopXvfb(const XServer& server)
{
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
}

void PrintHeader(const char* section, bool withFloor)
{
    std::printf("\n%s\n%-50s %5s %11s %11s %8s %11s %11s%s\n", section, "A against B", "pairs", "time A",
                "time B", "A/B", "peak A", "peak B", withFloor ? "   A above empty" : "");
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    if (argc == 3 && std::string(argv[1]) == "--runs")
        runs = std::max(1, std::atoi(argv[2]));
    else if (argc != 1) {
        std::fprintf(stderr, "usage: stowmaster-bench [--runs N]\n");
        return 2;
    }
    // Start-up is short and noisy: it gets at least 21 pairs.
    const int startupRuns = std::max(21, runs);
    const fs::path self = fs::canonical("/proc/self/exe").parent_path();
    const std::string picture = (self / "stowmaster-bench-picture").string();
    const std::string startup = (self / "stowmaster-bench-startup").string();
    const std::string cli = (self.parent_path() / "cli" / "stowmaster-cli").string();
    const std::string demoFolder = (self.parent_path() / "tools" / "demo" / "stowmaster-demo-folder").string();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    char pattern[] = "/tmp/stowmaster-bench-XXXXXX";
    const fs::path work = mkdtemp(pattern);

    std::printf("%d runs of each side after one warm-up (start-up: %d); medians; ratio = A/B, pair by pair\n", runs,
                startupRuns);

    PrintHeader("Pictures as whole processes: the editor's loader (shown part) against a full decode", true);
    const Medians floor = Measure({picture, "empty"}, {picture, "empty"}, runs);
    PrintRow("empty Qt process (the floor) vs itself", floor, runs, floor.peakA);
    struct Picture {
        std::string label;
        std::string file;
        int pairs; // in-process: a small picture's decode is short, so it gets more pairs
    };
    std::vector<Picture> pictures;
    for (const char* kind : {"baseline", "progressive", "progressive444"}) {
        for (const char* size : {"1000x750", "4000x3000", "12000x8000", "20000x15000"}) {
            const std::string file = (work / (std::string(kind) + "-" + size + ".jpg")).string();
            RunOnce({picture, "make", size, kind, file});
            const std::string label = std::string(kind) + " " + size;
            pictures.push_back({label, file, std::string(size) == "1000x750" || std::string(size) == "4000x3000"
                                                 ? std::max(21, runs)
                                                 : runs});
            Compare(label + ": shown vs full", {picture, "show", file}, {picture, "full", file}, runs, floor.peakA);
        }
    }

    std::printf("\nPictures inside one process: decoder time of the shown part against a full decode\n");
    std::printf("%-50s %5s %11s %11s %8s\n", "picture", "pairs", "shown", "full", "A/B");
    for (const Picture& p : pictures) {
        std::string output;
        RunOnce({picture, "inprocess", p.file, std::to_string(p.pairs)}, &output);
        double shown = 0, full = 0, ratio = 0;
        if (std::sscanf(output.c_str(), "%lf %lf %lf", &shown, &full, &ratio) != 3) {
            std::fprintf(stderr, "stowmaster-bench: no in-process figures for %s\n", p.label.c_str());
            return 1;
        }
        std::printf("%-50s %5d %9.4f s %9.4f s %8.4f\n", p.label.c_str(), p.pairs, shown, full, ratio);
        std::fflush(stdout);
    }

    const std::string programDir = (work / "demo").string();
    RunOnce({demoFolder, programDir});
    PrintHeader("Start-up to the first frame", false);
    const auto startupRows = [&](const std::string& platform) {
        Compare(std::string("empty Qt process vs Qt dialog (").append(platform).append(")"), {startup, "empty"},
                {startup, "minimal"}, startupRuns);
        Compare(std::string("editor vs Qt dialog (").append(platform).append(")"), {startup, "editor", programDir},
                {startup, "minimal"}, startupRuns);
    };
    startupRows("offscreen");
    if (const std::optional<XServer> x = StartXvfb()) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DISPLAY", x->display.c_str(), 1);
        startupRows("Xvfb");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        StopXvfb(*x);
    } else {
        std::printf("(Xvfb could not be started: no start-up rows on an X server)\n");
    }

    PrintHeader("The command-line companion", false);
    std::vector<std::string> models;
    WriteModels(work / "models", 10000, models);
    Command check{cli, "check"};
    Command cat{"/bin/cat"};
    check.insert(check.end(), models.begin(), models.end());
    cat.insert(cat.end(), models.begin(), models.end());
    Compare("check 10,000 load models vs cat of them", check, cat, runs);

    fs::remove_all(work);
    return 0;
}
