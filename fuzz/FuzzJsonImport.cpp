// Any text as the command-line tool's JSON form. Refusals are fine; whatever is accepted must
// export to a form that imports as the same record.
#include "JsonExport.h"
#include "JsonImport.h"
#include "LoadModelFile.h"

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LoadModelRecord record{};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ImportJson(text, record))
        return 0;

    LoadModelRecord again{};
    if (ImportJson(ExportJson(record), again) || std::memcmp(&again, &record, kRecordSize) != 0)
        __builtin_trap();
    (void)EncodeTextMode(record);
    return 0;
}
