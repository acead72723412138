#include "EditorTestSupport.h"

#include "ControlRoles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>

namespace {

using EndingTest = EditorTest;

TEST_F(EndingTest, EnterNeitherClosesNorPressesAnything)
{
    OpenEditor();
    ShowEditor();
    const LoadModelRecord before = record;
    const StationControls& station1 = kStationControls[kStation1];
    const int targets[] = {station1.posZBox,     ControlId::kNameBox,
                           ControlId::kSave,     ControlId::kExit,
                           ControlId::kEstimate, station1.enabledCheck,
                           ControlId::kSpecificationsRadio, station1.priceList};
    for (int id : targets) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            W(id)->setFocus();
            QTest::keyClick(W(id), key);
            EXPECT_TRUE(dialog->isVisible()) << "Enter in control " << id;
        }
    }
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(Text(ControlId::kResultDisplay), QStringLiteral("-- Lbs\n(-- kg)"));
}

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

TEST_F(EndingTest, TypingPartOfAPictureNameDoesNotChooseIt)
{
    WriteJpg(ProgramFile("airliner.jpg"), QSize(40, 20));
    OpenEditor();
    ShowEditor();
    QComboBox* list = Combo(ControlId::kBackgroundList);
    list->setFocus();
    QTest::keyClicks(list, "air");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->currentIndex(), -1);
    Click(ControlId::kEstimate);
    EXPECT_EQ(FieldText(record.background), "");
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
