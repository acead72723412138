#include "EditorTestSupport.h"

#include "ControlRoles.h"
#include "TableRows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>

namespace {

using EndingTest = EditorTest;

// What Enter, Return and Escape do where the focus is: Enter presses a focused push button as
// Space does, does nothing anywhere else (it must never end the editor from a box), and Escape
// closes from anywhere.
enum class KeyEffect { Nothing, Closes, SaveChecksTheName, Estimates, AsksForAFile, ArmsAMove, LooksForFs2004 };

struct KeyRow {
    const char* name;
    int focused;
    Qt::Key key;
    KeyEffect effect;
    friend void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }
};

const StationControls& kStation1Controls = kStationControls[kStation1];

const KeyRow kKeyRows[] = {
    {"Return_on_Save", ControlId::kSave, Qt::Key_Return, KeyEffect::SaveChecksTheName},
    {"Enter_on_Save", ControlId::kSave, Qt::Key_Enter, KeyEffect::SaveChecksTheName},
    {"Return_on_Estimate", ControlId::kEstimate, Qt::Key_Return, KeyEffect::Estimates},
    {"Return_on_Exit", ControlId::kExit, Qt::Key_Return, KeyEffect::Closes},
    {"Enter_on_Exit", ControlId::kExit, Qt::Key_Enter, KeyEffect::Closes},
    {"Return_on_Load", ControlId::kLoadExisting, Qt::Key_Return, KeyEffect::AsksForAFile},
    {"Return_on_MoveIt", ControlId::kMoveIt, Qt::Key_Return, KeyEffect::ArmsAMove},
    {"Return_on_Browse", ControlId::kBrowseAircraft, Qt::Key_Return, KeyEffect::LooksForFs2004},
    {"Return_in_a_PosZ_box", kStation1Controls.posZBox, Qt::Key_Return, KeyEffect::Nothing},
    {"Enter_in_a_PosZ_box", kStation1Controls.posZBox, Qt::Key_Enter, KeyEffect::Nothing},
    {"Return_in_the_name_box", ControlId::kNameBox, Qt::Key_Return, KeyEffect::Nothing},
    {"Return_on_an_enabled_check", kStation1Controls.enabledCheck, Qt::Key_Return, KeyEffect::Nothing},
    {"Return_on_a_radio_button", ControlId::kSpecificationsRadio, Qt::Key_Return, KeyEffect::Nothing},
    {"Return_on_a_price_list", kStation1Controls.priceList, Qt::Key_Return, KeyEffect::Nothing},
    {"Enter_on_a_price_list", kStation1Controls.priceList, Qt::Key_Enter, KeyEffect::Nothing},
    {"Return_in_the_picture_list", ControlId::kBackgroundList, Qt::Key_Return, KeyEffect::Nothing},
    {"Return_on_the_not_pressurized_check", ControlId::kNotPressurized, Qt::Key_Return, KeyEffect::Nothing},
    {"Escape_in_a_PosZ_box", kStation1Controls.posZBox, Qt::Key_Escape, KeyEffect::Closes},
    {"Escape_on_Save", ControlId::kSave, Qt::Key_Escape, KeyEffect::Closes},
};

class KeyTest : public EditorTest, public testing::WithParamInterface<KeyRow> {};

TEST_P(KeyTest, KeyOnTheFocusedControlDoesWhatItsRowSays)
{
    const KeyRow& row = GetParam();
    OpenEditor();
    ShowEditor();
    const LoadModelRecord before = record;
    const QString noResult = Text(ControlId::kResultDisplay);
    W(row.focused)->setFocus();
    ASSERT_TRUE(W(row.focused)->hasFocus() || W(row.focused)->isAncestorOf(QApplication::focusWidget()));
    // The keypad's Enter comes with the keypad modifier.
    const Qt::KeyboardModifiers modifiers = row.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(QApplication::focusWidget(), row.key, modifiers);

    EXPECT_EQ(!dialog->isVisible(), row.effect == KeyEffect::Closes);
    if (row.effect == KeyEffect::Closes)
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(TextsOf(ui.shown), row.effect == KeyEffect::SaveChecksTheName
                                     ? std::vector<std::string>{"you must enter a filename for the saved ini file"}
              : row.effect == KeyEffect::LooksForFs2004
                  ? std::vector<std::string>{"            Unable to find FS2004 aircraft folder (fs2004 not installed?)          "}
                  : std::vector<std::string>{});
    EXPECT_EQ(Text(ControlId::kResultDisplay) != noResult, row.effect == KeyEffect::Estimates);
    EXPECT_EQ(ui.fileDialogs.size(), row.effect == KeyEffect::AsksForAFile ? 1u : 0u);
    EXPECT_EQ(dialog->CurrentMoveMode(), row.effect == KeyEffect::ArmsAMove ? CEditorDlg::Armed : CEditorDlg::Idle);
    if (row.effect == KeyEffect::Nothing)
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    EXPECT_TRUE(ui.asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyTest, testing::ValuesIn(kKeyRows), RowName());

TEST_F(EndingTest, EnterInThePictureListAddsNoTypedName)
{
    OpenEditor();
    ShowEditor();
    QComboBox* list = Combo(ControlId::kBackgroundList);
    const int count = list->count();
    list->setFocus();
    QTest::keyClicks(list, "typed.jpg");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->count(), count);
    EXPECT_EQ(list->findText("typed.jpg"), -1);
    EXPECT_TRUE(dialog->isVisible());
    Click(ControlId::kEstimate);
    EXPECT_EQ(FieldText(record.background), "") << "typed text is never read";
}

TEST_F(EndingTest, EscapeExitAndTheCloseBoxCloseAtOnce)
{
    struct Row {
        const char* what;
        void (*close)(EndingTest&);
    };
    const Row rows[] = {
        {"Escape",
         [](EndingTest& t) { QTest::keyClick(t.W(kStationControls[kStation1].posZBox), Qt::Key_Escape); }},
        {"Exit", [](EndingTest& t) { t.Click(ControlId::kExit); }},
        {"close box", [](EndingTest& t) { t.dialog->close(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OpenEditor();
        ShowEditor();
        SetText(kStationControls[kStation1].posZBox, "99.0");  // unsaved work is not asked about
        row.close(*this);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_TRUE(ui.asked.empty());
    }
}

} // namespace
