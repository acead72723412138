// Any bytes as a load-model file: read them as the editor and the command-line tool do, then
// show, check, estimate and save the result. Saving and reading back must give the record
// again, and so must exporting and importing it.
#include "Estimate.h"
#include "JsonExport.h"
#include "JsonImport.h"
#include "LoadModelFile.h"
#include "SaveChecks.h"
#include "Summary.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LoadModelRecord record{};
    DecodeTextMode({data, size}, record);

    (void)SummaryText(record);
    (void)FirstSaveRefusal("fuzz", record);
    (void)ComputeEstimate(record, CapacityTextsOf(record));

    LoadModelRecord reread{};
    const std::vector<std::uint8_t> file = EncodeTextMode(record);
    if (DecodeTextMode(file, reread) != kRecordSize || std::memcmp(&reread, &record, kRecordSize) != 0)
        __builtin_trap();

    LoadModelRecord imported{};
    if (ImportJson(ExportJson(record), imported) || std::memcmp(&imported, &record, kRecordSize) != 0)
        __builtin_trap();
    return 0;
}
