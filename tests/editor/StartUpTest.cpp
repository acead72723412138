#include "EditorTestSupport.h"

#include "ControlRoles.h"
#include "ProgramFolders.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <utility>

namespace {

using StartUpTest = EditorTest;

TEST(HelpPathTest, IsBinTrimguideBesideTheProgramFolder)
{
    struct Row {
        const char* what;
        QString programDir;
        QString helpPath;
    };
    const Row rows[] = {
        {"installed add-on", "/games/Addon/Editor", "/games/Addon/Bin/Trimguide.rtf"},
        {"two levels", "X/Y", "X/Bin/Trimguide.rtf"},
        {"trailing separator", "/games/Addon/Editor/", "/games/Addon/Bin/Trimguide.rtf"},
        {"drive letter", "C:/Games/Addon/Editor", "C:/Games/Addon/Bin/Trimguide.rtf"},
        {"folder in the root", "/Editor", "/Bin/Trimguide.rtf"},
        {"folder in a drive's root", "C:/Editor", "C:/Bin/Trimguide.rtf"},
        {"the root itself", "/", "/Bin/Trimguide.rtf"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(HelpPathFor(row.programDir), row.helpPath) << row.what;
}

TEST_F(StartUpTest, ProgramFolderIsTheCurrentFolderAndGivesTheHelpPath)
{
    OpenEditor();
    EXPECT_EQ(dialog->ProgramDir(), programDir);
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(programDir).canonicalFilePath());
    EXPECT_EQ(dialog->HelpPath(), root.path() + QStringLiteral("/Bin/Trimguide.rtf"));
}

TEST_F(StartUpTest, ShowsTheDefaultsOfANewModel)
{
    OpenEditor();
    struct Row {
        StationIndex station;
        const char* name;
        const char* capacity;
        const char* posZ;
        const char* posY;
    };
    const Row rows[] = {
        {kStation1, "Vip", "4", "40.0", "0.0"},
        {kStation2, "First class", "30", "30.0", "0.0"},
        {kStation3, "Business class", "84", "20.0", "0.0"},
        {kStation4, "Economy class", "254", "-10.0", "0.0"},
        {kFrontCargo, "Front cargo", "5000.0", "30.0", "-6.0"},
        {kRearCargo, "Rear cargo", "5000.0", "-30.0", "-6.0"},
    };
    for (const Row& row : rows) {
        const StationControls& ids = kStationControls[row.station];
        for (const auto& [id, text] : {std::pair{ids.nameBox, row.name}, std::pair{ids.capacityBox, row.capacity},
                                       std::pair{ids.posZBox, row.posZ}, std::pair{ids.posYBox, row.posY}})
            EXPECT_EQ(Text(id), QString::fromUtf8(text)) << "box " << id;
    }
    EXPECT_EQ(Text(ControlId::kNameBox), QString());
    for (const StationControls& station : kStationControls) {
        EXPECT_TRUE(IsChecked(station.enabledCheck)) << station.enabledCheck;
        EXPECT_TRUE(W(station.nameBox)->isEnabled()) << station.nameBox;
        EXPECT_TRUE(IsShown(station.sticker)) << station.sticker;
    }
    EXPECT_FALSE(IsChecked(ControlId::kNotPressurized));
    for (std::size_t i = 0; i < kPassengerStationCount; ++i)
        EXPECT_EQ(Combo(kStationControls[i].priceList)->currentIndex(), static_cast<int>(kVip + i));
    EXPECT_TRUE(IsChecked(ControlId::kSpecificationsRadio));
    EXPECT_EQ(dialog->SelectedSticker(), 0);
    EXPECT_EQ(Text(ControlId::kResultDisplay), QStringLiteral("-- Lbs\n(-- kg)"));
    EXPECT_EQ(Text(ControlId::kCoordinateReadout), QString());

    // The start-up picture is on screen, yet a new model has no background until one is chosen.
    EXPECT_FALSE(dialog->Background().isNull());
    EXPECT_EQ(FieldText(record.background), "");
    EXPECT_EQ(Combo(ControlId::kBackgroundList)->currentIndex(), -1);
    EXPECT_TRUE(ui.shown.empty());

    LoadModelRecord defaults;
    SetDefaults(defaults);
    EXPECT_EQ(std::memcmp(&record, &defaults, sizeof record), 0) << "start-up must not change the defaults";
}

TEST_F(StartUpTest, WindowHasItsCaptionAndFixedClientSize)
{
    OpenEditor();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Cabinrunners  -Payload editor -"));
    EXPECT_EQ(dialog->size(), QSize(742, 484));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    const QStringList prices = {"No price", "Vip", "First class", "Business", "Economy"};
    for (int list : kPriceLists)
        EXPECT_EQ(Items(list), prices) << list;
    ShowEditor();
    SaveScreenshot(QStringLiteral("editor-startup.png"));
}

TEST_F(StartUpTest, ListsTheProgramFoldersPicturesInWindowsOrder)
{
    WriteJpg(ProgramFile("c.JPG"), QSize(20, 20));
    WriteJpg(ProgramFile("B.jpg"), QSize(20, 20));
    WriteJpg(ProgramFile("a.jpg"), QSize(20, 20));
    ASSERT_TRUE(QDir(programDir).mkdir("x.jpg"));
    QFile(ProgramFile("notes.txt")).open(QIODevice::WriteOnly);
    OpenEditor();
    EXPECT_EQ(Items(ControlId::kBackgroundList), (QStringList{"a.jpg", "B.jpg", "c.JPG", "editorbackground.jpg"}));
}

TEST_F(StartUpTest, MissingStartUpPictureIsReportedOnceAndTheEditorStillOpens)
{
    ASSERT_TRUE(QFile::remove(ProgramFile("editorbackground.jpg")));
    OpenEditor();
    EXPECT_EQ(ui.shown, std::vector{ErrorMessage("Unable to load image")});
    EXPECT_TRUE(dialog->Background().isNull());
    EXPECT_EQ(Text(kStationControls[kStation1].nameBox), QStringLiteral("Vip"));
    EXPECT_EQ(Combo(ControlId::kBackgroundList)->count(), 0);
}

} // namespace
