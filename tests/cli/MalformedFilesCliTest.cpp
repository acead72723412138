#include "CgValueGuard.h"
#include "CliTestSupport.h"
#include "Commands.h"
#include "FileNames.h"
#include "MalformedFiles.h"
#include "ScopedLocale.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

ToolRun RunInProcess(const std::vector<std::string>& arguments)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(arguments, in, out, err);
    return {status, out.str(), err.str()};
}

// The tool's own words and figures: the record's texts, which it prints as quoted strings
// and which may hold anything, taken out.
std::string WithoutQuotedTexts(std::string_view text)
{
    std::string rest;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (quoted && text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            quoted = !quoted;
        else if (!quoted)
            rest += text[i];
    }
    return rest;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Every command runs in a process whose C locale writes 40,5, as the editor's does on a
// German desktop.
class MalformedFileCliTest : public CgValueGuard, public ::testing::WithParamInterface<MalformedFile> {
protected:
    void SetUp() override
    {
        CgValueGuard::SetUp();
        ASSERT_TRUE(WriteMalformedFile(GetParam(), file));
    }

    TemporaryFolder folder;
    const std::string file = (folder / "malformed.ini").string();
    ScopedGermanCLocale locale;
};

TEST_P(MalformedFileCliTest, ShowPrintsReadableValues)
{
    const ToolRun show = RunInProcess({"show", file});
    ASSERT_EQ(show.status, kExitOk) << show.err;
    EXPECT_EQ(show.err, "");
    EXPECT_EQ(Utf8TextProblem(show.out), "");

    const std::string figures = WithoutQuotedTexts(show.out);
    EXPECT_FALSE(std::regex_search(figures, std::regex("[0-9],[0-9]"))) << "under " << locale.name() << ":\n"
                                                                        << show.out;
    EXPECT_TRUE(std::regex_search(figures, std::regex(R"(\nFull load +-?[0-9]+ lbs \( -?[0-9]+ Kg \)\n)")))
        << show.out;
    EXPECT_TRUE(std::regex_search(figures, std::regex(R"(\nCG value +(-?[0-9]+\.[0-9]{2}|-?inf|nan) (Good|Bad) CG )")))
        << show.out;
    EXPECT_TRUE(std::regex_search(figures, std::regex(R"(\nCG position +(-?[0-9]+\.[0-9]{2} ft|-?inf ft|nan ft|n/a) )")))
        << show.out;
}

TEST_P(MalformedFileCliTest, ExportAndImportGiveTheRecordBack)
{
    const ToolRun exported = RunInProcess({"export", file});
    ASSERT_EQ(exported.status, kExitOk) << exported.err;
    EXPECT_EQ(Utf8TextProblem(exported.out), "");
    EXPECT_EQ(Utf8TextProblem(exported.err), "");
    const std::string json = (folder / "malformed.json").string();
    WriteWholeFile(json, exported.out);

    const std::string imported = (folder / "imported.ini").string();
    const ToolRun import = RunInProcess({"import", json, imported});
    // A background that names a folder would make the add-on open a picture elsewhere: the
    // import refuses it, and writes nothing (the JSON itself keeps every byte).
    if (BackgroundNameProblem(FieldText(GetParam().expected.background))) {
        EXPECT_EQ(import.status, kExitRefused);
        EXPECT_NE(import.err.find(": background: a background is a picture's file name"), std::string::npos)
            << import.err;
        EXPECT_FALSE(std::filesystem::exists(imported));
        return;
    }
    ASSERT_EQ(import.status, kExitOk) << import.err;
    EXPECT_EQ(import.err, "");
    EXPECT_EQ(ReadWholeFile(imported), FileFormOf(GetParam().expected));
}

TEST_P(MalformedFileCliTest, CheckAndEstimateAnswerReadably)
{
    const ToolRun check = RunInProcess({"check", file});
    EXPECT_TRUE(check.status == kExitOk || check.status == kExitRefused) << check.status << " " << check.err;
    EXPECT_EQ(check.err, "");
    EXPECT_EQ(Utf8TextProblem(check.out), "");
    const std::vector<std::string> lines = Lines(check.out);
    // The verdict, and for a file that passes perhaps the CG warning.
    EXPECT_TRUE(lines.size() == 1 || (lines.size() == 2 && check.status == kExitOk)) << check.out;
    for (const std::string& line : lines)
        EXPECT_TRUE(line.starts_with(file + ": ")) << line;

    const ToolRun estimate = RunInProcess({"estimate", file});
    ASSERT_EQ(estimate.status, kExitOk) << estimate.err;
    EXPECT_EQ(estimate.err, "");
    ASSERT_TRUE(estimate.out.ends_with("\n"));
    EXPECT_EQ(EstimateTextProblem(std::string_view(estimate.out).substr(0, estimate.out.size() - 1)), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, MalformedFileCliTest, ::testing::ValuesIn(MalformedLoadModelFiles()), RowName());

} // namespace
