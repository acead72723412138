#include "Commands.h"

#include "Ansi.h"
#include "CNumbers.h"
#include "Estimate.h"
#include "FileNames.h"
#include "JsonExport.h"
#include "JsonImport.h"
#include "LoadModelFile.h"
#include "SaveChecks.h"
#include "Summary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr char kProgram[] = "stowmaster-cli";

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
     "sticker places, the estimate, and the full load's CG position in feet.\n"},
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
     "Prints the estimate the editor shows for the load model FILE: full-load weight in pounds and\n"
     "kilograms, CG value and its verdict.\n"},
    {"new", "new --background NAME OUT",
     "writes a new load model with the defaults as OUT, replacing OUT",
     "Writes a new load model with the editor's defaults and the background picture NAME (a file\n"
     "name in the program folder, without a folder) as the file OUT. An existing OUT is replaced.\n"},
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
        usage.resize(std::max<std::size_t>(usage.size() + 2, 28), ' ');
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
    err << kProgram << ": " << problem << "\n";
    if (command)
        err << UsageLine(*command);
    else
        err << "Run \"" << kProgram << " --help\" for the commands.\n";
    return kExitUsage;
}

// Why `path` could not be read, for the one line that reports it.
std::string UnreadableReason(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return "no such file";
    if (status.type() == fs::file_type::directory)
        return "is a folder, not a file";
    return "cannot be read";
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
    std::error_code error;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (!fs::is_directory(path, error))
        bytes = ReadFilePrefix(path, kMaxFileBytesRead);
    if (!bytes) {
        err << kProgram << ": " << argument << ": " << UnreadableReason(path) << "\n";
        return std::nullopt;
    }
    LoadedModel model;
    model.fileBytes = std::move(*bytes);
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
    err << kProgram << ": " << argument << ": not written: " << reason << "\n";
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

// Operands and the --help request of one command's arguments; "--" ends the options.
struct ParsedArguments {
    std::vector<std::string> operands;
    std::optional<std::string> background;
    bool help = false;
    std::string problem;
};

ParsedArguments ParseArguments(const std::vector<std::string>& arguments, bool takesBackground)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            parsed.operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            parsed.help = true;
        } else if (takesBackground && argument == "--background") {
            if (i + 1 == arguments.size()) {
                parsed.problem = "--background needs a picture name";
                return parsed;
            }
            parsed.background = arguments[++i];
        } else if (takesBackground && argument.starts_with("--background=")) {
            parsed.background = argument.substr(std::string_view("--background=").size());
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
        err << kProgram << ": " << file << ": warning: the file holds only " << model.recordBytes << " of a load model's "
            << kRecordSize << " bytes; the rest is exported as zero, and an import writes a whole load model\n";
    } else if (model.fileBytes.size() > editorForm.size()
               && std::equal(editorForm.begin(), editorForm.end(), model.fileBytes.begin())) {
        err << kProgram << ": " << file << ": warning: the bytes behind the load model (from byte "
            << editorForm.size() << " of the file on) are not part of it and are not exported\n";
    } else if (model.fileBytes != editorForm) {
        err << kProgram << ": " << file << ": warning: the file is not in the form the editor writes (a line feed "
            << "without its carriage return, or bytes behind the load model); an import writes the editor's form\n";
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

std::optional<std::string> ReadWholeFile(const std::string& argument, std::istream& in)
{
    if (argument == "-")
        return ReadBounded(in);
    const fs::path path = PathFromUtf8(argument);
    std::error_code error;
    if (fs::is_directory(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return ReadBounded(file);
}

int Import(const std::vector<std::string>& operands, std::istream& in, std::ostream& err)
{
    const std::string& jsonFile = operands[0];
    const std::string& outFile = operands[1];
    const std::string shownJsonName = jsonFile == "-" ? "standard input" : jsonFile;
    const auto json = ReadWholeFile(jsonFile, in);
    if (!json) {
        err << kProgram << ": " << shownJsonName << ": " << UnreadableReason(PathFromUtf8(jsonFile)) << "\n";
        return kExitUsage;
    }
    if (json->size() > kMaxJsonBytes) {
        err << kProgram << ": " << shownJsonName << ": larger than " << kMaxJsonBytes
            << " bytes, which no load model's JSON is\n";
        return kExitRefused;
    }
    // Windows PowerShell's ">" writes UTF-16; say so rather than report a syntax error.
    if (json->starts_with("\xFF\xFE") || json->starts_with("\xFE\xFF")) {
        err << kProgram << ": " << shownJsonName << ": the text is UTF-16; save it as UTF-8\n";
        return kExitRefused;
    }
    LoadModelRecord record{};
    if (const auto refusal = ImportJson(*json, record)) {
        err << kProgram << ": " << shownJsonName << ": " << *refusal << "\n";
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
        if (const auto refusal = FirstSaveRefusal(SaveNameOf(file), model->record)) {
            out << file << ": " << OneLine(AnsiToUtf8(*refusal)) << "\n";
            status = std::max(status, kExitRefused);
            continue;
        }
        out << file << ": ok\n";
        // The editor asks about the CG value only once every rule has passed; here it warns.
        const EstimateResult estimate = ComputeEstimate(model->record, CapacityTextsOf(model->record));
        if (!CgWithinSaveRange(estimate.cgValue))
            out << file << ": warning: the estimated CG value " << FormatFixed(estimate.cgValue, 2)
                << " is outside -1000..1000\n";
    }
    return status;
}

int Estimate(const LoadedModel& model, std::ostream& out)
{
    out << AnsiToUtf8(ComputeEstimate(model.record, CapacityTextsOf(model.record)).text) << "\n";
    return kExitOk;
}

int New(const std::string& backgroundUtf8, const std::string& outFile, std::ostream& err)
{
    std::string background;
    std::string problem;
    if (backgroundUtf8.empty())
        problem = "the name is empty";
    else if (!Utf8ToAnsiExact(backgroundUtf8, background))
        problem = "the name has a character that Windows-1252 cannot hold";
    else if (background.size() >= kBackgroundField)
        problem = "the name takes " + std::to_string(background.size()) + " bytes in Windows-1252; at most "
                + std::to_string(kBackgroundField - 1) + " fit";
    else if (background.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        problem = "a background is a picture's file name in the program folder, without a folder";
    if (!problem.empty()) {
        err << kProgram << ": --background " << backgroundUtf8 << ": " << problem << "\n";
        return kExitRefused;
    }

    LoadModelRecord record;
    SetDefaults(record);
    SetFieldText(record.background, background);
    if (const std::string failure = WriteModel(outFile, record); !failure.empty())
        return ReportWriteFailure(err, outFile, failure);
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

    const ParsedArguments parsed =
        ParseArguments({arguments.begin() + 1, arguments.end()}, command->name == "new");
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
    if (operands.size() != 1)
        return wrongCount();
    if (!parsed.background)
        return UsageError(err, "new: --background NAME is required", command);
    return New(*parsed.background, operands[0], err);
}
