#include "EditorTestSupport.h"

#include "ControlRoles.h"
#include "DialogTemplate105.h"
#include "MalformedFiles.h"
#include "ScopedLocale.h"
#include "TableRows.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include <cstring>
#include <regex>

namespace {

using dialog105::ControlKind;

const std::regex kOneDecimal(R"(-?[0-9]+\.[0-9]|-?inf|nan)");
const std::regex kWholeNumber(R"(-?[0-9]+)");

// Each row of the shared table, loaded in the real dialog through the Load button, in a
// process whose C locale writes 40,5 as a German desktop's does.
class MalformedFileEditorTest : public EditorTest, public ::testing::WithParamInterface<MalformedFile> {
public:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The rows made from a new model name this picture; the others name none that exists.
        WriteJpg(ProgramFile("plane.jpg"), QSize(600, 160), QColor(60, 160, 90));
        ASSERT_TRUE(WriteMalformedFile(GetParam(), ProgramFile("malformed.ini").toStdString()));
        OpenEditor();
        ASSERT_TRUE(ui.shown.empty());
        m_loaded = record;
        std::memcpy(&m_loaded, &GetParam().expected, GetParam().storedBytes);
        LoadThroughButton(ProgramFile("malformed.ini"));
    }

    // What the file puts into the record the editor had: its new model, read over.
    const LoadModelRecord& Loaded() const { return m_loaded; }

    // Every figure a box shows is one a user can read and type back: a '.' as the decimal
    // point whatever the locale, and no text a box could not hold.
    void ExpectReadableBoxes() const
    {
        for (const dialog105::ControlTemplate& control : dialog105::kControls) {
            if (control.kind != ControlKind::Edit)
                continue;
            const std::string text = Text(control.id).toStdString();
            EXPECT_EQ(Utf8TextProblem(text), "") << "box " << control.id;
        }
        for (std::size_t i = 0; i < kStationCount; ++i) {
            const StationControls& ids = kStationControls[i];
            for (int id : {ids.posZBox, ids.posYBox})
                EXPECT_TRUE(std::regex_match(Text(id).toStdString(), kOneDecimal)) << id << ": " << Text(id).toStdString();
            const std::string capacity = Text(ids.capacityBox).toStdString();
            EXPECT_TRUE(std::regex_match(capacity, IsCargoHold(i) ? kOneDecimal : kWholeNumber))
                << ids.capacityBox << ": " << capacity;
            EXPECT_LE(Text(ids.nameBox).size(), static_cast<qsizetype>(kStationNameField));
        }
    }

    // The name typed, Save pressed, and Yes to the CG question if it comes: true when the
    // file was written, false when a save rule refused it.
    bool Save()
    {
        ui.shown.clear();
        ui.asked.clear();
        ui.yesNoAnswers = {true};
        SetText(ControlId::kNameBox, "saved");
        Click(ControlId::kSave);
        EXPECT_LE(ui.asked.size(), 1u);
        EXPECT_EQ(ui.shown.size(), 1u) << ::testing::PrintToString(TextsOf(ui.shown));
        if (ui.shown.empty())
            return false;
        const Message& outcome = ui.shown.back();
        EXPECT_EQ(Utf8TextProblem(outcome.text), "");
        if (outcome.caption == "Success")
            return true;
        EXPECT_EQ(outcome.caption, "error") << outcome.text;
        return false;
    }

    // What a user does to make any model saveable: every station ticked and given values the
    // rules take, then a picture chosen. The choice copies the controls into the record, so
    // it comes last: made first, it would copy a loaded name that has no NUL as its first 49
    // characters and a NUL, and the shorter name typed later would leave that NUL behind it.
    void EditEveryControlledField() const
    {
        for (std::size_t i = 0; i < kStationCount; ++i) {
            const StationControls& ids = kStationControls[i];
            if (!IsChecked(ids.enabledCheck))
                Click(ids.enabledCheck);
            SetText(ids.nameBox, "Edited");
            SetText(ids.capacityBox, IsCargoHold(i) ? "100.5" : "7");
            SetText(ids.posZBox, "1.5");
            SetText(ids.posYBox, "-2.5");
            if (ids.priceList != dialog105::kNoId)
                Choose(ids.priceList, kEconomy);
        }
        Choose(ControlId::kBackgroundList, Combo(ControlId::kBackgroundList)->findText("plane.jpg"));
        for (std::size_t i = 0; i < kStationCount; ++i)
            EXPECT_EQ(Text(kStationControls[i].nameBox), "Edited") << "the picture choice kept the edits";
    }

private:
    ScopedGermanCLocale m_locale;
    LoadModelRecord m_loaded{};
};

TEST_P(MalformedFileEditorTest, LoadsAndShowsReadableValues)
{
    // A background that cannot be shown is the only thing a load may report.
    for (const Message& message : ui.shown)
        EXPECT_EQ(message.text, "Unable to load image");
    EXPECT_EQ(Text(ControlId::kNameBox), "malformed");
    EXPECT_EQ(CarriedThroughDifference(record, Loaded()), "");
    ExpectReadableBoxes();

    Click(ControlId::kEstimate);
    EXPECT_EQ(EstimateTextProblem(Text(ControlId::kResultDisplay).toStdString()), "");
}

// Saved as loaded where the rules take the row's values; refused with one readable message,
// and nothing written, where they do not.
TEST_P(MalformedFileEditorTest, SavesAsLoadedOrSaysWhy)
{
    if (!Save()) {
        EXPECT_FALSE(QFile::exists(ProgramFile("saved.ini")));
        return;
    }
    const LoadModelRecord saved = ReadModelFile("saved.ini");
    EXPECT_EQ(RecordDifference(saved, record), "");
    EXPECT_EQ(CarriedThroughDifference(saved, Loaded()), "");
}

TEST_P(MalformedFileEditorTest, EditedAndSavedKeepsCarriedBytes)
{
    EditEveryControlledField();
    ASSERT_TRUE(Save());
    const LoadModelRecord saved = ReadModelFile("saved.ini");
    EXPECT_EQ(RecordDifference(saved, record), "");
    EXPECT_EQ(CarriedThroughDifference(saved, Loaded()), "");
    ExpectReadableBoxes();
}

INSTANTIATE_TEST_SUITE_P(Rows, MalformedFileEditorTest, ::testing::ValuesIn(MalformedLoadModelFiles()),
                         RowName());

} // namespace
