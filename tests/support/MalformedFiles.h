#pragma once
// Load-model files that no editor writes, for the tests that prove a malformed file loads
// without a crash, shows readable values and saves back without losing a byte: empty, short,
// exact, huge, without a NUL, all 0xFF, runs of 0x1A, CR and CR LF, NaN, infinite, denormal
// and negative-zero floats in every float field, extreme integers, and the bytes the editor
// carries through untouched. The model's, the command-line tool's and the editor's tests all
// run the same table. No GoogleTest here: the editor's tests link this as it is.

#include "LoadModelRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct MalformedFile {
    /// What the file holds, as a test name (letters, digits and '_' only).
    std::string name;
    /// Makes the file's bytes; made on demand, as one row is 10 MiB.
    std::function<std::vector<std::uint8_t>()> makeBytes;
    /// The record after reading the file over an all-zero record. Every byte of it is one the
    /// editor carries through, so saving this record and reading it back gives it again.
    LoadModelRecord expected{};
    /// How many leading record bytes the file replaces; a shorter file leaves the rest of the
    /// record it is read over as it was.
    std::size_t storedBytes = 0;

    std::vector<std::uint8_t> Bytes() const { return makeBytes(); }
};

/// The whole table, built anew at each call.
std::vector<MalformedFile> MalformedLoadModelFiles();

/// Writes the row's bytes as the whole content of `path`; false when that fails.
bool WriteMalformedFile(const MalformedFile& file, const std::filesystem::path& path);

/// The file the editor writes for `record`: each 0x0A byte as 0x0D 0x0A. Made here, apart
/// from the model's own writer, so that tests can hold that writer to it.
std::vector<std::uint8_t> FileFormOf(const LoadModelRecord& record);

/// Empty when the two records are identical; otherwise where they first differ and how many
/// bytes differ, in one line.
std::string RecordDifference(const LoadModelRecord& actual, const LoadModelRecord& expected);

/// Empty when `saved` keeps every byte of `loaded` that the editor carries through from a
/// loaded file to the next save, whatever the user changed in the controls: the header, the
/// station and record reserved ranges, the cargo holds' price-class slots, the two bytes
/// behind each station name's 50, and the bytes behind the NUL of the saved background and
/// names. Otherwise the first one lost and how many are, in one line.
std::string CarriedThroughDifference(const LoadModelRecord& saved, const LoadModelRecord& loaded);

/// Empty when `text` is valid UTF-8 without a NUL; otherwise what is wrong and where.
std::string Utf8TextProblem(std::string_view text);

/// Empty when `text` is the estimate's result text with readable figures: whole pounds and
/// kilograms, a CG value with two decimals and a '.' (or "inf", "-inf", "nan"), and the label
/// "Good CG" or "Bad CG"; otherwise what is wrong.
std::string EstimateTextProblem(std::string_view text);

/// Lets GoogleTest print a row by its name instead of its bytes.
void PrintTo(const MalformedFile& file, std::ostream* out);
