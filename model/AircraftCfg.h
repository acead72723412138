#pragma once
// FS2004's aircraft.cfg as people ship it: Windows-1252 text (UTF-8 when it starts with a
// byte-order mark), CR LF, LF or CR line ends mixed, `;` and `//` comments anywhere outside
// quotes (a section's header line too), sections and keys in any letter case. A general INI
// reader gets such files wrong, so this one reads them tolerantly and says what it could not
// read, line by line. It only reads; turning the stations into a load model is AircraftImport.h.
//
// Rules when a file says a thing twice, the way Windows' profile functions read an .ini file:
// a section given again continues the first one, and of a key given twice the first wins.

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// No aircraft.cfg comes near this; a bigger file is refused before it is read.
constexpr std::size_t kMaxCfgFileBytes = 4 * 1024 * 1024;
/// Longer lines (a livery's description can take a few thousand characters) are not read.
constexpr std::size_t kMaxCfgLineChars = 64 * 1024;
/// Warnings kept; one more line says how many were not listed.
constexpr std::size_t kMaxCfgWarnings = 100;

struct CfgEntry {
    std::string key;    // lower case
    std::string value;  // Windows-1252, quotes of a quoted whole value removed, trimmed
    std::size_t line = 0;
};

struct CfgSection {
    std::string name;   // lower case, without the brackets
    std::size_t line = 0;
    std::vector<CfgEntry> entries;           // in file order, each key once
    std::map<std::string, std::size_t> keys; // key -> index into entries

    const CfgEntry* Find(std::string_view key) const;
};

/// Collects warnings up to kMaxCfgWarnings, then counts the rest.
class CfgWarnings {
public:
    void Add(std::size_t line, const std::string& text);
    void Add(const std::string& text);
    /// The warnings, and a last line for those not listed.
    std::vector<std::string> Texts() const;

private:
    std::vector<std::string> m_texts;
    std::size_t m_notListed = 0;
};

struct CfgText {
    std::vector<CfgSection> sections;
    std::map<std::string, std::size_t> index; // section name -> index into sections

    const CfgSection* Find(std::string_view name) const;
};

/// Reads any bytes as aircraft.cfg text; what it cannot read becomes a warning.
CfgText ParseCfgText(std::string_view bytes, CfgWarnings& warnings);

/// A position from the datum in feet: longitudinal (forward positive), lateral (right
/// positive), vertical (up positive).
struct CfgPosition {
    double longitudinal = 0;
    double lateral = 0;
    double vertical = 0;
};

/// One `station_load.N`: the load it starts with, in pounds, and where it sits.
struct CfgStation {
    int number = 0;
    double weight = 0;
    CfgPosition position;
    std::string name;   // the fifth field, or station_name.N; may be empty
    std::size_t line = 0;
};

struct WeightAndBalance {
    std::optional<int> maxNumberOfStations;
    std::optional<CfgPosition> emptyWeightCg;
    std::vector<CfgStation> stations; // in number order
};

struct AircraftCfg {
    WeightAndBalance weightAndBalance;
    std::vector<std::string> warnings;
    /// Why the file gives no stations at all (no [weight_and_balance] section, no
    /// station_load); empty when it gives some.
    std::string problem;
    /// The problem is that the file could not be read at all (missing, not a regular file,
    /// unreadable); a file too large to be an aircraft.cfg counts as read and refused.
    bool notRead = false;
};

/// The [weight_and_balance] section of aircraft.cfg text.
AircraftCfg ReadAircraftCfg(std::string_view bytes);

/// aircraft.cfg itself, or the one in a folder (its name found ignoring case). Only a regular
/// file of at most kMaxCfgFileBytes is read; otherwise `problem` says why not.
AircraftCfg ReadAircraftCfgFile(const std::filesystem::path& fileOrFolder);

/// The file ReadAircraftCfgFile reads for `fileOrFolder`.
std::filesystem::path AircraftCfgPathOf(const std::filesystem::path& fileOrFolder);
