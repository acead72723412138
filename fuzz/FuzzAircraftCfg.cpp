// Any bytes as an aircraft.cfg. Reading and converting must finish without a fault and within
// the reader's bounds, and whatever the conversion makes must pass the save rules once applied
// to a new model: every value it gives has been brought inside them.
#include "AircraftImport.h"
#include "SaveChecks.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const AircraftCfg cfg = ReadAircraftCfg(std::string_view(reinterpret_cast<const char*>(data), size));
    if (cfg.warnings.size() > kMaxCfgWarnings + 1)
        __builtin_trap();
    for (const ImportOptions& options : {ImportOptions{}, ImportOptions{kMinPassengerWeight, PositionsFrom::Datum}}) {
        const AircraftImport import = ConvertStations(cfg, options);
        (void)ImportTableText(import);
        if (!import.problem.empty())
            continue;
        LoadModelRecord record;
        SetDefaults(record);
        SetFieldText(record.background, "plane.jpg");
        ApplyImport(import, record);
        if (CheckRecord(record))
            __builtin_trap();
    }
    return 0;
}
