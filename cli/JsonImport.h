#pragma once
// import: the JSON form that JsonExport.h writes, read back into a record. Every key export
// always writes is required; the hex keys it writes only when their bytes are not all zero may
// be left out (their bytes are then zero). Anything else is refused with one message that
// names the key: an unknown or duplicate key, a wrong type, a value outside its field, a text
// too long for its field or with a character Windows-1252 cannot hold, bad hex. Reading the
// JSON file and writing the load model are the caller's.

#include "LoadModelRecord.h"

#include <optional>
#include <string>
#include <string_view>

/// Fills `record` (from all zero) from `jsonText`. On refusal returns one line such as
/// `stations[2].seats: expected an integer, found a string`, and leaves `record` unchanged.
std::optional<std::string> ImportJson(std::string_view jsonText, LoadModelRecord& record);
