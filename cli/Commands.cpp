#include "Commands.h"

#include "AircraftImport.h"
#include "Ansi.h"
#include "CNumbers.h"
#include "Estimate.h"
#include "FileNames.h"
#include "JsonExport.h"
#include "JsonImport.h"
#include "JsonText.h"
#include "LoadModelFile.h"
#include "RegularFile.h"
#include "SaveChecks.h"
#include "Summary.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr char kProgram[] = "stowmaster-cli";

// Text from outside (a name, a parser's quote of the input) as one line may show it: valid
// UTF-8 stays, while control characters, DEL, the C1 controls and bytes that are not UTF-8
// are written as escapes, so that no input can end the line or drive the terminal.
std::string Shown(std::string_view text)
{
    std::string shown;
    const auto escape = [&](unsigned char byte) {
        switch (byte) {
        case '\n': shown += "\\n"; return;
        case '\r': shown += "\\r"; return;
        case '\t': shown += "\\t"; return;
        default: break;
        }
        constexpr char kHex[] = "0123456789ABCDEF";
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xF];
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F)
                escape(lead);
            else
                shown += static_cast<char>(lead);
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        bool valid = length != 0 && i + length <= text.size();
        char32_t code = length ? lead & (0x7Fu >> length) : 0;
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and code points beyond U+10FFFF are not UTF-8 either.
        valid = valid && !(length == 3 && code < 0x800) && !(length == 4 && (code < 0x10000 || code > 0x10FFFF))
             && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid && !(code >= 0x80 && code <= 0x9F)) {
            shown.append(text.substr(i, length));
            i += length;
        } else if (valid) {
            for (std::size_t k = 0; k < length; ++k)
                escape(static_cast<unsigned char>(text[i + k]));
            i += length;
        } else {
            escape(lead);
            ++i;
        }
    }
    return shown;
}

// One line of the tool's own: "stowmaster-cli: SUBJECT: TEXT", both escaped as Shown does.
void Report(std::ostream& err, std::string_view subject, std::string_view text)
{
    err << kProgram << ": " << Shown(subject) << ": " << Shown(text) << "\n";
}


struct CommandHelp {
    std::string_view name;
    std::string_view usage;   // after "stowmaster-cli "
    std::string_view summary;
    std::string_view text;
};

constexpr CommandHelp kCommands[] = {
    {"show", "show FILE",
     "a readable summary of a load model, with the estimate",
     "Prints a readable summary of the load model FILE: every station (enabled, name, seats or\n"
     "maximum weight, Pos Z, Pos Y, price class), the background, the pressurisation flag, the ten\n"
     "sticker places, the estimate as the editor shows it once it has loaded FILE, and the full\n"
     "load's CG position in feet. Where the stored values give another estimate (the editor counts\n"
     "every station whose enabled field is not 0 and reads its boxes to one decimal), that one\n"
     "follows, labelled.\n"},
    {"export", "export FILE",
     "the load model as JSON on standard output",
     "Prints the load model FILE as JSON on standard output. The JSON names every field and keeps\n"
     "every byte, so that importing it writes the identical file. A file shorter than a load model\n"
     "is exported as the whole record it reads as (the rest zero), and a warning says so.\n"},
    {"import", "import JSON OUT",
     "writes the load model JSON describes as OUT, replacing OUT",
     "Writes the load model that JSON describes (in the form export prints; - reads standard\n"
     "input) as the file OUT. An existing OUT is replaced; a refused JSON writes nothing.\n"},
    {"check", "check FILE...",
     "the editor's save rules for each file",
     "Applies the editor's save rules to each load model FILE, with its name (without \".ini\") as\n"
     "the typed name, and prints \"FILE: ok\" or \"FILE: \" and the editor's message for the first rule\n"
     "it breaks (line feeds printed as spaces). For a file that passes, an estimated CG value\n"
     "outside -1000..1000 adds a warning line; it does not fail the check.\n"
     "Exit status: 0 when every file passes, 1 when any is refused, 2 when a file cannot be read.\n"},
    {"estimate", "estimate FILE",
     "the estimate the editor shows for the load model",
     "Prints the estimate the editor shows for the load model FILE once it has loaded it: full-load\n"
     "weight in pounds and kilograms, CG value and its verdict. Like the editor, it counts every\n"
     "station whose enabled field is not 0 and reads positions and weights as its boxes show\n"
     "them, to one decimal.\n"},
    {"new", "new --background NAME OUT",
     "writes a new load model with the defaults as OUT, replacing OUT",
     "Writes a new load model with the editor's defaults and the background picture NAME (a file\n"
     "name in the program folder, without a folder) as the file OUT. An existing OUT is replaced.\n"},
    {"from-aircraft", "from-aircraft AIRCRAFT.CFG OUT",
     "writes a load model with the stations of an aircraft.cfg as OUT",
     "Reads the [weight_and_balance] stations of AIRCRAFT.CFG (or of the aircraft.cfg in the\n"
     "aircraft folder given instead) and writes a load model with them as the file OUT, replacing\n"
     "OUT. Crew is left out, cargo goes to the holds (forward of the empty-weight CG the front one),\n"
     "passengers are grouped by the class their names give into at most four stations, each group\n"
     "where its seats put it. It prints each station of the file, the model's stations and every\n"
     "warning: what could not be read, what was estimated (~) and what was changed to fit the\n"
     "editor's save rules. Everything else is a new model's.\n"
     "Options:\n"
     "  --background NAME   the background picture (default: OUT's name with .jpg)\n"
     "  --pax-weight LB     a person's weight, to count a zone's seats (default 170, 50 to 500)\n"
     "  --from empty-cg|datum\n"
     "                      places from the empty-weight CG (default) or from the datum\n"
     "  --dry-run           only prints; OUT may be left out\n"},
    {"help", "help [COMMAND]",
     "the commands, or what one of them does",
     "Prints the commands, or what COMMAND does.\n"},
};

const CommandHelp* FindCommand(std::string_view name)
{
    for (const CommandHelp& command : kCommands)
        if (command.name == name)
            return &command;
    return nullptr;
}

std::string UsageLine(const CommandHelp& command)
{
    return "usage: " + std::string(kProgram) + " " + std::string(command.usage) + "\n";
}

std::string OverallHelp()
{
    std::string text = "usage: " + std::string(kProgram) + " COMMAND [ARGUMENTS]\n\n"
                       "Shows, checks, exports and imports Stowmaster load models.\n\nCommands:\n";
    for (const CommandHelp& command : kCommands) {
        std::string usage(command.usage);
        usage.resize(std::max<std::size_t>(usage.size() + 2, 33), ' ');
        text += "  " + usage + std::string(command.summary) + "\n";
    }
    text += "\nRun \"" + std::string(kProgram) + " help COMMAND\" or \"" + std::string(kProgram)
          + " COMMAND --help\" for what a command does.\n"
            "Load models are read as the editor reads them; files are written whole or not at all.\n"
            "Exit status: 0 success, 1 refused or not written, 2 usage error or a file that cannot be read.\n";
    return text;
}

int UsageError(std::ostream& err, const std::string& problem, const CommandHelp* command)
{
    err << kProgram << ": " << Shown(problem) << "\n";
    if (command)
        err << UsageLine(*command);
    else
        err << "Run \"" << kProgram << " --help\" for the commands.\n";
    return kExitUsage;
}

// Why `path` could not be read, for the one line that reports it. Whatever is not a regular
// file is answered as a missing one is, naming what it is.
std::string UnreadableReason(const fs::path& path, ReadOutcome outcome)
{
    if (outcome == ReadOutcome::Failed)
        return "cannot be read";
    std::error_code error;
    switch (fs::status(path, error).type()) {
    case fs::file_type::not_found: return "no such file";
    case fs::file_type::directory: return "is a folder, not a file";
    case fs::file_type::fifo: return "is a FIFO, not a file";
    case fs::file_type::socket: return "is a socket, not a file";
    case fs::file_type::block:
    case fs::file_type::character: return "is a device, not a file";
    case fs::file_type::regular: return "cannot be opened";
    default: return "is not a file";
    }
}

struct LoadedModel {
    LoadModelRecord record{};
    std::size_t recordBytes = 0;
    std::vector<std::uint8_t> fileBytes;
};

// As the editor reads a load model: the file's bytes over an all-zero record.
std::optional<LoadedModel> ReadModel(const std::string& argument, std::ostream& err)
{
    const fs::path path = PathFromUtf8(argument);
    FileContent content = ReadRegularFilePrefix(path, kMaxFileBytesRead);
    if (content.outcome != ReadOutcome::Ok) {
        Report(err, argument, UnreadableReason(path, content.outcome));
        return std::nullopt;
    }
    LoadedModel model;
    model.fileBytes = std::move(content.bytes);
    model.recordBytes = DecodeTextMode(model.fileBytes, model.record);
    return model;
}

// A command on one load model: reads it as the editor does, or says why it cannot and ends
// with the exit status of an unreadable file.
int WithModel(const std::string& argument, std::ostream& err, const std::function<int(const LoadedModel&)>& command)
{
    const auto model = ReadModel(argument, err);
    return model ? command(*model) : kExitUsage;
}

std::string WriteModel(const std::string& argument, const LoadModelRecord& record)
{
    return WriteFileSafely(PathFromUtf8(argument), EncodeTextMode(record));
}

int ReportWriteFailure(std::ostream& err, const std::string& argument, const std::string& reason)
{
    Report(err, argument, "not written: " + reason);
    return kExitRefused;
}

std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The name the editor's name box would hold to save this file: its name without ".ini".
std::string SaveNameOf(const std::string& argument)
{
    std::string name = Utf8Of(PathFromUtf8(argument).filename());
    constexpr std::string_view kExtension = ".ini";
    if (name.size() >= kExtension.size()
        && EqualsIgnoringCase(std::string_view(name).substr(name.size() - kExtension.size()), kExtension))
        name.erase(name.size() - kExtension.size());
    return Utf8ToAnsi(name);
}

// An option of a command; those with a value name what the value is when it is missing.
struct KnownOption {
    std::string_view name;
    std::string_view missingValue;   // empty for a flag
};

constexpr KnownOption kBackgroundOption{"--background", "--background needs a picture name"};
constexpr KnownOption kNewOptions[] = {kBackgroundOption};
constexpr KnownOption kFromAircraftOptions[] = {
    kBackgroundOption,
    {"--pax-weight", "--pax-weight needs a weight in pounds"},
    {"--from", "--from needs empty-cg or datum"},
    {"--dry-run", {}},
};

// Operands, options and the --help request of one command's arguments; "--" ends the options.
struct ParsedArguments {
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> options;   // a flag's value is empty
    bool help = false;
    std::string problem;

    std::optional<std::string> Option(std::string_view name) const
    {
        const auto found = options.find(name);
        return found == options.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
};

ParsedArguments ParseArguments(const std::vector<std::string>& arguments, std::span<const KnownOption> known)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            parsed.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
            continue;
        }
        const std::string_view name = std::string_view(argument).substr(0, argument.find('='));
        const auto option = std::find_if(known.begin(), known.end(), [&](const KnownOption& s) { return s.name == name; });
        const bool takesValue = option != known.end() && !option->missingValue.empty();
        if (option != known.end() && name.size() < argument.size() && takesValue) {
            parsed.options[std::string(name)] = argument.substr(name.size() + 1);
        } else if (option != known.end() && name.size() == argument.size()) {
            if (!takesValue) {
                parsed.options[std::string(name)] = std::string();
            } else if (i + 1 == arguments.size()) {
                parsed.problem = std::string(option->missingValue);
                return parsed;
            } else {
                parsed.options[std::string(name)] = arguments[++i];
            }
        } else if (parsed.problem.empty()) {
            parsed.problem = "unknown option " + argument;
        }
    }
    return parsed;
}

int Show(const LoadedModel& model, std::ostream& out)
{
    out << SummaryText(model.record);
    return kExitOk;
}

int Export(const std::string& file, const LoadedModel& model, std::ostream& out, std::ostream& err)
{
    out << ExportJson(model.record);

    const std::vector<std::uint8_t> editorForm = EncodeTextMode(model.record);
    if (model.recordBytes < kRecordSize) {
        Report(err, file, "warning: the file holds only " + std::to_string(model.recordBytes) + " of a load model's "
                              + std::to_string(kRecordSize)
                              + " bytes; the rest is exported as zero, and an import writes a whole load model");
    } else if (model.fileBytes.size() > editorForm.size()
               && std::equal(editorForm.begin(), editorForm.end(), model.fileBytes.begin())) {
        Report(err, file, "warning: the bytes behind the load model (from byte " + std::to_string(editorForm.size())
                              + " of the file on) are not part of it and are not exported");
    } else if (model.fileBytes != editorForm) {
        Report(err, file, "warning: the file is not in the form the editor writes (a line feed without its carriage "
                          "return, or bytes behind the load model); an import writes the editor's form");
    }
    return kExitOk;
}

// An exported load model takes a few kilobytes. Reading stops a little beyond this, so that
// an endless or huge input (a device, a wrong file) is refused instead of taking all memory.
constexpr std::size_t kMaxJsonBytes = 1 << 20;

// The stream's bytes, or more than kMaxJsonBytes of them when it holds more.
std::optional<std::string> ReadBounded(std::istream& stream)
{
    std::string text;
    char chunk[64 * 1024];
    while (text.size() <= kMaxJsonBytes) {
        stream.read(chunk, sizeof chunk);
        if (stream.gcount() <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad())
        return std::nullopt;
    return text;
}

// The JSON text of the import's argument; standard input for "-". A file is read only when it
// is a regular one, so that a FIFO or a device cannot hang the tool or feed it without end.
struct JsonInput {
    ReadOutcome outcome = ReadOutcome::NotAFile;
    std::string text;
};

JsonInput ReadJsonInput(const std::string& argument, std::istream& in)
{
    if (argument == "-") {
        std::optional<std::string> text = ReadBounded(in);
        if (!text)
            return {ReadOutcome::Failed, {}};
        if (text->size() > kMaxJsonBytes)
            return {ReadOutcome::TooLarge, {}};
        return {ReadOutcome::Ok, std::move(*text)};
    }
    FileContent content = ReadRegularFile(PathFromUtf8(argument), kMaxJsonBytes);
    return {content.outcome, std::string(content.bytes.begin(), content.bytes.end())};
}

// Texts that are not UTF-8, told by their byte order mark or by the NULs that ASCII text has
// in them (the first two characters of any JSON document are ASCII).
const char* OtherUnicodeForm(std::string_view text)
{
    using namespace std::string_view_literals;
    if (text.starts_with("\xFF\xFE\0\0"sv) || text.starts_with("\0\0\xFE\xFF"sv))
        return "UTF-32";
    if (text.starts_with("\xFF\xFE"sv) || text.starts_with("\xFE\xFF"sv))
        return "UTF-16";
    if (text.size() >= 4) {
        const auto nul = [&](std::size_t i) { return text[i] == '\0'; };
        if ((!nul(0) && nul(1) && nul(2) && nul(3)) || (nul(0) && nul(1) && nul(2) && !nul(3)))
            return "UTF-32";
        if ((!nul(0) && nul(1) && !nul(2) && nul(3)) || (nul(0) && !nul(1) && nul(2) && !nul(3)))
            return "UTF-16";
    }
    return nullptr;
}

int Import(const std::vector<std::string>& operands, std::istream& in, std::ostream& err)
{
    const std::string& jsonFile = operands[0];
    const std::string& outFile = operands[1];
    const std::string shownJsonName = jsonFile == "-" ? "standard input" : jsonFile;
    const JsonInput json = ReadJsonInput(jsonFile, in);
    if (json.outcome == ReadOutcome::TooLarge) {
        Report(err, shownJsonName,
               "larger than " + std::to_string(kMaxJsonBytes) + " bytes, which no load model's JSON is");
        return kExitRefused;
    }
    if (json.outcome != ReadOutcome::Ok) {
        Report(err, shownJsonName,
               jsonFile == "-" ? "cannot be read" : UnreadableReason(PathFromUtf8(jsonFile), json.outcome));
        return kExitUsage;
    }
    // Windows PowerShell's ">" writes UTF-16; say so rather than report a syntax error.
    if (const char* form = OtherUnicodeForm(json.text)) {
        Report(err, shownJsonName, std::string("the text is ") + form + "; save it as UTF-8");
        return kExitRefused;
    }
    LoadModelRecord record{};
    if (const auto refusal = ImportJson(json.text, record)) {
        Report(err, shownJsonName, *refusal);
        return kExitRefused;
    }
    if (const auto problem = BackgroundNameProblem(FieldText(record.background))) {
        Report(err, shownJsonName, std::string("background: ") + problem);
        return kExitRefused;
    }
    if (const std::string failure = WriteModel(outFile, record); !failure.empty())
        return ReportWriteFailure(err, outFile, failure);
    return kExitOk;
}

int Check(const std::vector<std::string>& files, std::ostream& out, std::ostream& err)
{
    int status = kExitOk;
    for (const std::string& file : files) {
        const auto model = ReadModel(file, err);
        if (!model) {
            status = kExitUsage;
            continue;
        }
        std::optional<std::string> refusal = FirstSaveRefusal(SaveNameOf(file), model->record);
        if (refusal) {
            refusal = OneLine(AnsiToUtf8(*refusal));
        } else if (const std::string background = FieldText(model->record.background);
                   const char* problem = BackgroundNameProblem(background)) {
            // The add-on opens the picture by this name in its own folder.
            refusal = "background " + JsonQuoted(AnsiToUtf8(background)) + ": " + problem;
        }
        if (refusal) {
            out << Shown(file) << ": " << *refusal << "\n";
            status = std::max(status, kExitRefused);
            continue;
        }
        out << Shown(file) << ": ok\n";
        // The editor asks about the CG value only once every rule has passed; here it warns.
        const EstimateResult estimate = ComputeEstimate(model->record, CapacityTextsOf(model->record));
        if (!CgWithinSaveRange(estimate.cgValue))
            out << Shown(file) << ": warning: on the stored values, the estimated CG value "
                << FormatFixed(estimate.cgValue, 2) << " is outside -1000..1000\n";
    }
    return status;
}

int Estimate(const LoadedModel& model, std::ostream& out)
{
    out << AnsiToUtf8(EstimateAfterLoading(model.record).text) << "\n";
    return kExitOk;
}

// Why a --background name cannot be a record's background; empty when it can, with its
// Windows-1252 form in `background`.
std::string BackgroundProblem(const std::string& backgroundUtf8, std::string& background)
{
    std::string problem;
    if (backgroundUtf8.empty())
        problem = "the name is empty";
    else if (!Utf8ToAnsiExact(backgroundUtf8, background))
        problem = "the name has a character that Windows-1252 cannot hold";
    else if (background.size() >= kBackgroundField)
        problem = "the name takes " + std::to_string(background.size()) + " bytes in Windows-1252; at most "
                + std::to_string(kBackgroundField - 1) + " fit";
    else if (const char* folderProblem = BackgroundNameProblem(background))
        problem = folderProblem;
    return problem;
}

int New(const std::string& backgroundUtf8, const std::string& outFile, std::ostream& err)
{
    std::string background;
    if (const std::string problem = BackgroundProblem(backgroundUtf8, background); !problem.empty()) {
        Report(err, "--background " + backgroundUtf8, problem);
        return kExitRefused;
    }

    LoadModelRecord record;
    SetDefaults(record);
    SetFieldText(record.background, background);
    if (const std::string failure = WriteModel(outFile, record); !failure.empty())
        return ReportWriteFailure(err, outFile, failure);
    return kExitOk;
}

std::optional<ImportOptions> ImportOptionsOf(const ParsedArguments& parsed, std::ostream& err, const CommandHelp* command,
                                             int& status)
{
    ImportOptions options;
    if (const auto weight = parsed.Option("--pax-weight")) {
        const std::string_view text = *weight;
        const bool number = !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos
                         && std::count(text.begin(), text.end(), '.') <= 1 && text != ".";
        options.passengerWeight = number ? CAtof(text) : 0;
        if (!number || options.passengerWeight < kMinPassengerWeight || options.passengerWeight > kMaxPassengerWeight) {
            status = UsageError(err, "--pax-weight " + *weight + ": not a weight from " + FormatFixed(kMinPassengerWeight, 0)
                                         + " to " + FormatFixed(kMaxPassengerWeight, 0) + " lbs", command);
            return std::nullopt;
        }
    }
    if (const auto from = parsed.Option("--from")) {
        if (*from == "datum") {
            options.from = PositionsFrom::Datum;
        } else if (*from != "empty-cg") {
            status = UsageError(err, "--from " + *from + ": expected empty-cg or datum", command);
            return std::nullopt;
        }
    }
    return options;
}

int FromAircraft(const ParsedArguments& parsed, std::ostream& out, std::ostream& err, const CommandHelp* command)
{
    const bool dryRun = parsed.Option("--dry-run").has_value();
    const std::vector<std::string>& operands = parsed.operands;
    if (operands.size() != 2 && !(dryRun && operands.size() == 1))
        return UsageError(err, "from-aircraft: wrong number of arguments", command);
    int status = kExitOk;
    const auto options = ImportOptionsOf(parsed, err, command, status);
    if (!options)
        return status;

    std::string background;
    if (operands.size() == 2) {
        // The model must pass the editor's save rules under the name it is saved as.
        if (const auto refusal = CheckSaveName(SaveNameOf(operands[1])))
            return ReportWriteFailure(err, operands[1], "the editor would refuse the name: " + OneLine(AnsiToUtf8(*refusal)));
        const std::string backgroundUtf8 = parsed.Option("--background").value_or(AnsiToUtf8(SaveNameOf(operands[1])) + ".jpg");
        if (const std::string problem = BackgroundProblem(backgroundUtf8, background); !problem.empty()) {
            Report(err, "--background " + backgroundUtf8, problem);
            return kExitRefused;
        }
    }

    const fs::path source = PathFromUtf8(operands[0]);
    const AircraftImport import = ImportAircraftCfg(source, *options);
    if (!import.problem.empty()) {
        // A folder is named by the file in it that was read, once there is one.
        const fs::path cfg = AircraftCfgPathOf(source);
        std::error_code error;
        const std::string shown = cfg != source && fs::exists(cfg, error) ? Utf8Of(cfg) : operands[0];
        Report(err, shown, import.problem);
        return import.fileNotRead ? kExitUsage : kExitRefused;
    }
    out << ImportTableText(import);
    if (dryRun)
        return kExitOk;

    LoadModelRecord record;
    SetDefaults(record);
    SetFieldText(record.background, background);
    ApplyImport(import, record);
    if (const auto refusal = CheckRecord(record))
        return ReportWriteFailure(err, operands[1], "the editor would refuse it: " + OneLine(AnsiToUtf8(*refusal)));
    if (const std::string failure = WriteModel(operands[1], record); !failure.empty())
        return ReportWriteFailure(err, operands[1], failure);
    return kExitOk;
}

int Help(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err)
{
    if (operands.empty()) {
        out << OverallHelp();
        return kExitOk;
    }
    const CommandHelp* command = FindCommand(operands[0]);
    if (!command || operands.size() > 1)
        return UsageError(err, command ? "help takes one command" : "unknown command \"" + operands[0] + "\"",
                          FindCommand("help"));
    out << UsageLine(*command) << "\n" << command->text;
    return kExitOk;
}

} // namespace

int RunCli(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (arguments.empty())
        return UsageError(err, "no command given", nullptr);
    const std::string& name = arguments[0];
    if (name == "--help" || name == "-h") {
        out << OverallHelp();
        return kExitOk;
    }
    const CommandHelp* command = FindCommand(name);
    if (!command)
        return UsageError(err, "unknown command \"" + name + "\"", nullptr);

    std::span<const KnownOption> known;
    if (command->name == "new")
        known = kNewOptions;
    else if (command->name == "from-aircraft")
        known = kFromAircraftOptions;
    const ParsedArguments parsed = ParseArguments({arguments.begin() + 1, arguments.end()}, known);
    if (parsed.help) {
        out << UsageLine(*command) << "\n" << command->text;
        return kExitOk;
    }
    if (!parsed.problem.empty())
        return UsageError(err, parsed.problem, command);
    const std::vector<std::string>& operands = parsed.operands;
    auto wrongCount = [&] { return UsageError(err, std::string(command->name) + ": wrong number of arguments", command); };

    if (command->name == "help")
        return Help(operands, out, err);
    const auto oneFile = [&](const std::function<int(const LoadedModel&)>& run) {
        return operands.size() == 1 ? WithModel(operands[0], err, run) : wrongCount();
    };
    if (command->name == "show")
        return oneFile([&](const LoadedModel& model) { return Show(model, out); });
    if (command->name == "export")
        return oneFile([&](const LoadedModel& model) { return Export(operands[0], model, out, err); });
    if (command->name == "import")
        return operands.size() == 2 ? Import(operands, in, err) : wrongCount();
    if (command->name == "check")
        return !operands.empty() ? Check(operands, out, err) : wrongCount();
    if (command->name == "estimate")
        return oneFile([&](const LoadedModel& model) { return Estimate(model, out); });
    if (command->name == "from-aircraft")
        return FromAircraft(parsed, out, err, command);
    if (operands.size() != 1)
        return wrongCount();
    const auto background = parsed.Option("--background");
    if (!background)
        return UsageError(err, "new: --background NAME is required", command);
    return New(*background, operands[0], err);
}
