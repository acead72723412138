// Runs each comparison of the benchmark as whole processes, the two sides in turn (A B A B ...)
// so that drift of a noisy machine hits both alike, and prints one table: medians of wall time
// and of peak memory, and the median of the per-pair time ratios A/B.
#include "LoadModelFile.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunFigures {
    double seconds;
    double peakMegabytes;
};

using Command = std::vector<std::string>;

RunFigures RunOnce(const Command& command)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : command)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "stowmaster-bench: %s failed (status %d)\n", command[0].c_str(), status);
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

void Compare(const std::string& what, const Command& a, const Command& b, int runs)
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
    std::printf("%-46s %9.3f s %9.3f s %8.2f %9.1f MB %9.1f MB %8.2f\n", what.c_str(), Median(timeA),
                Median(timeB), Median(ratio), Median(memA), Median(memB), Median(memA) / Median(memB));
    std::fflush(stdout);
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
    const fs::path self = fs::canonical("/proc/self/exe").parent_path();
    const std::string picture = (self / "stowmaster-bench-picture").string();
    const std::string startup = (self / "stowmaster-bench-startup").string();
    const std::string cli = (self.parent_path() / "cli" / "stowmaster-cli").string();
    const std::string demoFolder = (self.parent_path() / "tools" / "demo" / "stowmaster-demo-folder").string();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    char pattern[] = "/tmp/stowmaster-bench-XXXXXX";
    const fs::path work = mkdtemp(pattern);

    std::printf("%d runs of each side after one warm-up; medians; ratio = A/B, pair by pair\n\n", runs);
    std::printf("%-46s %11s %11s %8s %12s %12s %8s\n", "A against B", "time A", "time B", "A/B",
                "peak A", "peak B", "A/B");

    for (const char* size : {"1000x750", "4000x3000", "12000x8000"}) {
        const std::string file = (work / (std::string("picture-") + size + ".jpg")).string();
        RunOnce({picture, "make", size, file});
        Compare(std::string("picture ") + size + ": shown part vs full decode",
                {picture, "show", file}, {picture, "full", file}, runs);
    }

    const std::string programDir = (work / "demo").string();
    RunOnce({demoFolder, programDir});
    Compare("start-up to first frame: editor vs Qt dialog", {startup, "editor", programDir},
            {startup, "minimal"}, runs);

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
