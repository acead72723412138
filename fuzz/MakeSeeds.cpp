// Writes the fuzzers' seed corpus: load-model files that reach the interesting corners of the
// format (a new model, line feeds and carriage returns in values, short and over-long files)
// and the JSON export of each.
#include "JsonExport.h"
#include "LoadModelFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

struct Seed {
    const char* name;
    std::vector<std::uint8_t> file;
    bool hasRecord;
};

LoadModelRecord NewModel()
{
    LoadModelRecord record;
    SetDefaults(record);
    SetFieldText(record.background, "plane.jpg");
    return record;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir / "load-model");
    std::filesystem::create_directories(dir / "json");
    std::filesystem::create_directories(dir / "wine-registry");

    std::vector<std::pair<const char*, LoadModelRecord>> records;
    records.emplace_back("new-model", NewModel());
    LoadModelRecord lineEnds = NewModel();
    lineEnds.stations[kStation1].capacity = 10;     // 0x0A
    lineEnds.stations[kStation2].capacity = 2573;   // 0x0D 0x0A
    lineEnds.stations[kStation3].capacity = 26;     // 0x1A
    lineEnds.stickers[4] = {13, 282};
    records.emplace_back("line-ends", lineEnds);
    LoadModelRecord odd = NewModel();
    odd.stations[kStation1].posZ = std::numeric_limits<float>::quiet_NaN();
    odd.stations[kFrontCargo].SetMaxWeight(std::numeric_limits<float>::infinity());
    odd.stations[kStation4].capacity = std::numeric_limits<std::int32_t>::min();
    odd.stations[kStation2].enabled = 7;
    odd.stations[kStation3].priceClass = -1;
    std::memset(odd.stations[kRearCargo].name, 'x', kStationNameField);
    odd.reserved[17] = 0xEE;
    records.emplace_back("odd-values", odd);
    LoadModelRecord ones;
    std::memset(&ones, 0xFF, sizeof ones);
    records.emplace_back("all-ff", ones);

    for (const auto& [name, record] : records) {
        WriteBytes(dir / "load-model" / name, EncodeTextMode(record));
        const std::string json = ExportJson(record);
        WriteBytes(dir / "json" / (std::string(name) + ".json"), {json.begin(), json.end()});
    }
    // Nesting far beyond the form's three levels, followed by another key of the same object.
    const std::string deep = "{\"header\": " + std::string(2000, '[') + std::string(2000, ']') + ", \"x\": 1}";
    WriteBytes(dir / "json" / "deep.json", {deep.begin(), deep.end()});
    // system.reg as Wine writes it, with FS2004's value in each form the reader knows.
    const std::string header = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
    const std::string key = "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1703190000\n"
                            "#time=1da34c0e8f2a1b2\n";
    const std::string wowKey =
        "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1\n";
    const std::pair<const char*, std::string> registries[] = {
        {"quoted", header + key + "\"EXE Path\"=\"C:\\\\FS9\"\n\"Language\"=\"1033\"\n"},
        {"escapes", header + key + "\"EXE Path\"=\"C:\\\\Simulateur \\xe9t\\xe9 \\\"9\\\"\\101\"\n"},
        {"expand-string", header + wowKey + "\"EXE Path\"=str(2):\"C:\\\\FS9\"\n"},
        {"hex-over-lines", header + key + "\"EXE Path\"=hex(2):43,00,3a,00,5c,00,\\\n  46,00,53,00,39,00,00,00\n"},
        {"crlf", "WINE REGISTRY Version 2\r\n\r\n" + key + "\"EXE Path\"=\"C:\\\\FS9\"\r\n"},
        {"other-types", header + key + "\"EXE Path\"=dword:00000001\n\"EXE Path\"=hex:43,3a\n" + key
                            + "\"EXE Path\"=str(7):\"C:\\0\"\n"},
        {"long-line", header + "\"Junk\"=\"" + std::string(70000, 'x') + "\"\n" + key + "\"EXE Path\"=\"C:\\\\FS9\"\n"},
    };
    for (const auto& [name, text] : registries)
        WriteBytes(dir / "wine-registry" / name, {text.begin(), text.end()});
    WriteBytes(dir / "load-model" / "empty", {});
    WriteBytes(dir / "load-model" / "short", std::vector<std::uint8_t>(100, 'A'));
    WriteBytes(dir / "load-model" / "cr-run", std::vector<std::uint8_t>(kRecordSize + 7, 0x0D));
    WriteBytes(dir / "load-model" / "crlf-run", [] {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < kRecordSize + 3; ++i) {
            bytes.push_back(0x0D);
            bytes.push_back(0x0A);
        }
        return bytes;
    }());
    return 0;
}
