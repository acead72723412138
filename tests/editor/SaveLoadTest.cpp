#include "EditorTestSupport.h"

#include "CNumbers.h"
#include "ControlRoles.h"
#include "Estimate.h"
#include "FileSizeLimit.h"
#include "LoadModelFile.h"
#include "SaveChecks.h"
#include "TableRows.h"
#include "TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWindow>

#include <cstring>
#include <functional>
#include <limits>

#include <sys/stat.h>

namespace {

class SaveLoadTest : public EditorTest {
protected:
    // A model as a user would load it: defaults, a background that exists, odd decimals.
    LoadModelRecord SampleModel() const
    {
        LoadModelRecord model;
        SetDefaults(model);
        std::strcpy(model.background, "plane.jpg");
        model.stations[kStation1].posZ = 12.34f;
        model.stations[kStation2].posY = -5.55f;
        model.stations[kFrontCargo].SetMaxWeight(1234.56f);
        model.stations[kRearCargo].posZ = -29.96f;
        model.stickers[3] = {100, 50};
        std::memset(model.reserved, 0xA5, sizeof model.reserved);
        return model;
    }

    QStringList FolderEntries() const
    {
        return QDir(programDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Ready to save: a background chosen and a name typed.
    void PrepareGoodSave(const QString& name = QStringLiteral("737"))
    {
        Choose(ControlId::kBackgroundList, Combo(ControlId::kBackgroundList)->findText("editorbackground.jpg"));
        SetText(ControlId::kNameBox, name);
    }
};

TEST_F(SaveLoadTest, LoadingShowsTheModelAndNamesIt)
{
    WriteJpg(ProgramFile("plane.jpg"), QSize(700, 250), QColor(60, 160, 90));
    OpenEditor();
    Click(ControlId::kEstimate);
    const LoadModelRecord model = SampleModel();
    LoadModel(model, "737.ini");

    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].first, programDir);
    EXPECT_EQ(ui.fileDialogs[0].second, QStringLiteral("loadmodel file (*.ini)"));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Cabinrunner  -Payload editor -  Editing 737.ini"));
    EXPECT_EQ(Text(ControlId::kNameBox), "737");
    EXPECT_EQ(Text(ControlId::kResultDisplay), QStringLiteral("-- lbs\n( -- Kg )"));
    EXPECT_EQ(Combo(ControlId::kBackgroundList)->currentText(), "plane.jpg");
    EXPECT_EQ(Text(kStationControls[kStation1].posZBox), "12.3");
    EXPECT_EQ(dialog->Background().toImage().pixelColor(5, 5).green() > 120, true);
    EXPECT_EQ(std::memcmp(&record, &model, sizeof record), 0);
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(programDir).canonicalFilePath());

    SaveScreenshot(QStringLiteral("editor-loaded.png"));
}

TEST_F(SaveLoadTest, NameBoxTakesTheNameUpToItsFirstInnerFullStopAndTheTitleShowsItWhole)
{
    const std::pair<const char*, const char*> rows[] = {
        {"a.b.ini", "a"}, {".hidden.ini", ".hidden"}, {"noextension", "noextension"},
#ifndef _WIN32
        // Windows allows no '*' in a file name, so no model there is named with Qt's [*].
        {"x[*]y.ini", "x[*]y"},
#endif
    };
    OpenEditor();
    ShowEditor();
    for (const auto& [file, shown] : rows) {
        LoadModel(SampleModel(), QString::fromUtf8(file));
        EXPECT_EQ(Text(ControlId::kNameBox), QString::fromUtf8(shown)) << file;
        EXPECT_EQ(dialog->windowHandle()->title().toStdString(),
                  std::string("Cabinrunner  -Payload editor -  Editing ") + file);
    }
}

TEST_F(SaveLoadTest, LoadLooksTheChosenNameUpInTheProgramFolder)
{
    OpenEditor();
    QTemporaryDir elsewhere;
    const QString other = elsewhere.path() + QStringLiteral("/737.ini");
    WriteWholeFile(other.toStdString(), EncodeTextMode(SampleModel()));
    const LoadModelRecord before = record;
    const QString title = dialog->windowTitle();
    LoadThroughButton(other);
    EXPECT_EQ(TextsOf(ui.shown), std::vector<std::string>{"unable to load ini file"});
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    EXPECT_EQ(dialog->windowTitle(), title);
    EXPECT_EQ(Text(ControlId::kNameBox), "");

    // A name chosen in another case opens the program folder's file, as on Windows.
    WriteModel("737.ini", SampleModel());
    LoadThroughButton(elsewhere.path() + QStringLiteral("/737.INI"));
    EXPECT_EQ(record.stations[kStation1].posZ, 12.34f);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Cabinrunner  -Payload editor -  Editing 737.INI"));

    const LoadModelRecord loaded = record;
    ui.shown.clear();
    Click(ControlId::kLoadExisting);  // cancelled
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(std::memcmp(&record, &loaded, sizeof record), 0);
}

#ifndef _WIN32
// A FIFO once blocked Load for ever and a device was read without end; whatever is not a
// regular file is answered as a missing file is.
TEST_F(SaveLoadTest, LoadOfSomethingNotAFileIsAnsweredAsAMissingFile)
{
    OpenEditor();
    ASSERT_EQ(mkfifo(ProgramFile("fifo.ini").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(ProgramFile("fifo.ini"), ProgramFile("link-to-fifo.ini")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ProgramFile("zero.ini")));
    ASSERT_TRUE(QDir(programDir).mkdir(QStringLiteral("folder.ini")));
    const LoadModelRecord before = record;
    for (const char* name : {"fifo.ini", "link-to-fifo.ini", "zero.ini", "folder.ini"}) {
        ui.shown.clear();
        LoadThroughButton(ProgramFile(QString::fromLatin1(name)));
        EXPECT_EQ(TextsOf(ui.shown), std::vector<std::string>{"unable to load ini file"}) << name;
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << name;
    }
}

#endif

// A real write failure during the save: a file-size limit on POSIX systems (which once ended
// the editor with SIGXFSZ in the middle of a save, and every unsaved edit with it); on Windows,
// which knows no such limit, a file another program holds open without sharing it, which
// cannot be replaced. Either is a write failure like any other.
TEST_F(SaveLoadTest, FailedWriteFailsTheSaveAndKeepsTheEdits)
{
    OpenEditor();
    PrepareGoodSave();
    SetText(kStationControls[kStation1].posZBox, "41.0");
    WriteWholeFile(ProgramFile("737.ini").toStdString(), std::string("the old file"));
    const QStringList before = FolderEntries();

    {
#ifndef _WIN32
        const FileSizeLimit failure(1000);
        ASSERT_TRUE(failure.active());
#else
        const FileHeldOpen failure(ProgramFile("737.ini").toStdWString());
        ASSERT_TRUE(failure.held());
#endif
        Click(ControlId::kSave);
    }

    EXPECT_EQ(ui.shown, std::vector{PlainMessage("SaveCFG->Unable to write to cfg file\n")});
    const QByteArray old("the old file");
    QFile file(ProgramFile("737.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(FolderEntries(), before);
    EXPECT_EQ(Text(kStationControls[kStation1].posZBox), "41.0");
    EXPECT_EQ(record.stations[kStation1].posZ, 41.0f);
}

// Stored values the boxes cannot show as they are; the command-line tool's estimate promises
// what the editor shows after loading them.
struct ReadBackRow {
    const char* name;
    std::function<void(LoadModelRecord&)> change;
    friend void PrintTo(const ReadBackRow& row, std::ostream* out) { *out << row.name; }
};

class EstimateAfterLoadingTest : public SaveLoadTest, public testing::WithParamInterface<ReadBackRow> {};

TEST_P(EstimateAfterLoadingTest, IsWhatTheEditorShows)
{
    OpenEditor();
    LoadModelRecord model = SampleModel();
    GetParam().change(model);
    LoadModel(model);
    Click(ControlId::kEstimate);

    EXPECT_EQ(Text(ControlId::kResultDisplay).toStdString(), EstimateAfterLoading(model).text);
    const LoadModelRecord expected = RecordAsTheEditorReadsItBack(model);
    for (std::size_t i = 0; i < kStationCount; ++i) {
        SCOPED_TRACE(testing::Message() << "station index " << i);
        EXPECT_EQ(record.stations[i].enabled, expected.stations[i].enabled);
        EXPECT_EQ(record.stations[i].capacity, expected.stations[i].capacity);
        EXPECT_EQ(std::memcmp(&record.stations[i].posZ, &expected.stations[i].posZ, sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(&record.stations[i].posY, &expected.stations[i].posY, sizeof(float)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EstimateAfterLoadingTest,
    testing::Values(
        ReadBackRow{"AsSampled", [](LoadModelRecord&) {}},
        ReadBackRow{"EnabledFieldsOtherThanOne",
                    [](LoadModelRecord& r) {
                        r.stations[kStation2].enabled = 2;
                        r.stations[kStation4].enabled = -7;
                        r.stations[kRearCargo].enabled = 1000;
                    }},
        ReadBackRow{"TwoDecimals",
                    [](LoadModelRecord& r) {
                        r.stations[kStation1].posZ = 40.04f;
                        r.stations[kFrontCargo].posY = -6.06f;
                        r.stations[kFrontCargo].SetMaxWeight(5000.05f);
                    }},
        ReadBackRow{"WeightBeyondTheFloatsTenths",
                    [](LoadModelRecord& r) { r.stations[kRearCargo].SetMaxWeight(2097152.25f); }},
        ReadBackRow{"NoNumbers",
                    [](LoadModelRecord& r) {
                        r.stations[kStation3].posZ = std::numeric_limits<float>::quiet_NaN();
                        r.stations[kFrontCargo].SetMaxWeight(std::numeric_limits<float>::infinity());
                        r.stations[kRearCargo].posZ = -std::numeric_limits<float>::infinity();
                    }},
        ReadBackRow{"LargestFloats",
                    [](LoadModelRecord& r) {
                        r.stations[kFrontCargo].SetMaxWeight(std::numeric_limits<float>::max());
                        r.stations[kStation4].posZ = -std::numeric_limits<float>::max();
                    }}),
    RowName());

struct BackgroundRow {
    const char* name;
    const char* background;
    std::vector<const char*> pictures;
    const char* selected;  // empty: nothing selected
    bool pictureLoads;

    friend void PrintTo(const BackgroundRow& row, std::ostream* out) { *out << row.name; }
};

class LoadedBackgroundTest : public SaveLoadTest, public testing::WithParamInterface<BackgroundRow> {};

TEST_P(LoadedBackgroundTest, IsSelectedByItsBeginningIgnoringCase)
{
    const BackgroundRow& row = GetParam();
    ASSERT_TRUE(QFile::remove(ProgramFile("editorbackground.jpg")));
    for (const char* picture : row.pictures)
        WriteJpg(ProgramFile(picture), QSize(100, 100));
    OpenEditor();
    ui.shown.clear();
    LoadModelRecord model = SampleModel();
    std::memset(model.background, 0, sizeof model.background);
    std::strcpy(model.background, row.background);
    LoadModel(model);
    const QComboBox* list = Combo(ControlId::kBackgroundList);
    EXPECT_EQ(list->currentIndex() >= 0 ? list->currentText().toStdString() : std::string(), row.selected);
    EXPECT_EQ(FieldText(record.background), row.background);
    EXPECT_EQ(ui.shown.empty(), row.pictureLoads) << testing::PrintToString(TextsOf(ui.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LoadedBackgroundTest,
    testing::Values(BackgroundRow{"ExactName", "plane.jpg", {"plane.jpg"}, "plane.jpg", true},
                    BackgroundRow{"OtherCase", "PLANE.JPG", {"plane.jpg"}, "plane.jpg", true},
                    BackgroundRow{"SearchStartsAtTheSecondItem", "a", {"a.jpg", "ab.jpg"}, "ab.jpg", false},
                    BackgroundRow{"AndWrapsRoundToTheFirst", "a.j", {"a.jpg", "b.jpg"}, "a.jpg", false},
                    BackgroundRow{"MissingPicture", "gone.jpg", {"plane.jpg"}, "", false},
                    BackgroundRow{"NameOutsideTheProgramFolder", "../outside.jpg", {"../outside.jpg"}, "", false}),
    RowName());

TEST_F(SaveLoadTest, LoadThenSaveWritesWhatTheBoxesShow)
{
    WriteJpg(ProgramFile("Plane.jpg"), QSize(700, 250));
    OpenEditor();
    const LoadModelRecord model = SampleModel();
    LoadModel(model, "737.ini");
    Click(ControlId::kSave);

    EXPECT_EQ(TextsOf(ui.shown), std::vector<std::string>{SavedMessageText("737.ini")});
    const LoadModelRecord saved = ReadModelFile("737.ini");
    auto asShown = [](float value) { return static_cast<float>(CAtof(FormatFixed(value, 1))); };
    for (std::size_t i = 0; i < kStationCount; ++i) {
        EXPECT_EQ(saved.stations[i].posZ, asShown(model.stations[i].posZ)) << i;
        EXPECT_EQ(saved.stations[i].posY, asShown(model.stations[i].posY)) << i;
    }
    EXPECT_EQ(saved.stations[kFrontCargo].MaxWeight(), 1234.6f);
    EXPECT_EQ(saved.stations[kStation1].posZ, 12.3f);
    EXPECT_EQ(saved.stations[kStation2].posY, -5.6f);
    EXPECT_EQ(FieldText(saved.background), "Plane.jpg") << "the list item's text, not the loaded name";
    EXPECT_EQ(saved.stickers[3].x, 100);
    EXPECT_EQ(saved.stickers[3].y, 50);
    EXPECT_EQ(std::memcmp(saved.reserved, model.reserved, sizeof saved.reserved), 0);
    EXPECT_EQ(std::memcmp(saved.header, model.header, sizeof saved.header), 0);
}

TEST_F(SaveLoadTest, EachRefusalShowsItsMessageAndWritesNothing)
{
    struct Row {
        const char* what;
        std::function<void(SaveLoadTest&)> edit;
        std::string message;
    };
    const Row rows[] = {
        {"empty name", [](SaveLoadTest& t) { t.SetText(ControlId::kNameBox, ""); },
         "you must enter a filename for the saved ini file"},
        {"name with extension", [](SaveLoadTest& t) { t.SetText(ControlId::kNameBox, "737.ini"); },
         "you must enter a filename without extension eg: \"737\" instead of \"737.ini\""},
        {"station name of 60 characters, stored as 49",
         [](SaveLoadTest& t) { t.SetText(kStationControls[kStation2].nameBox, QString(60, u'x')); },
         "Only 16 characters allowed for station name"},
        {"256 passengers", [](SaveLoadTest& t) { t.SetText(kStationControls[kStation1].capacityBox, "256"); },
         "Only 255 passengers max for one station"},
        {"rear cargo too heavy",
         [](SaveLoadTest& t) { t.SetText(kStationControls[kRearCargo].capacityBox, "40000.1"); },
         "Rear Cargo weight over 40000 lbs"},
        {"station 3 too high", [](SaveLoadTest& t) { t.SetText(kStationControls[kStation3].posYBox, "50.1"); },
         "the station 3 position Y is over 50 or -50"},
    };
    OpenEditor();
    const QStringList before = FolderEntries();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PrepareGoodSave();
        row.edit(*this);
        ui.shown.clear();
        Click(ControlId::kSave);
        EXPECT_EQ(ui.shown, std::vector{ErrorMessage(row.message)});
        EXPECT_TRUE(ui.asked.empty());
        EXPECT_EQ(FolderEntries(), before);
        Choose(ControlId::kBackgroundList, 0);  // shows the record again, undoing the edit of this row
        SetText(kStationControls[kStation2].nameBox, "First class");
        SetText(kStationControls[kStation1].capacityBox, "4");
        SetText(kStationControls[kRearCargo].capacityBox, "5000.0");
        SetText(kStationControls[kStation3].posYBox, "0.0");
    }
    // The record holds what the boxes held when the last save was refused.
    EXPECT_EQ(FieldText(record.stations[kStation3].name), "Business class");
}

TEST_F(SaveLoadTest, NewModelNeedsAPictureChosenFirst)
{
    OpenEditor();
    SetText(ControlId::kNameBox, "737");
    Click(ControlId::kSave);
    EXPECT_EQ(TextsOf(ui.shown), std::vector<std::string>{"you must select a bmp background  before saving"});
    EXPECT_FALSE(QFile::exists(ProgramFile("737.ini")));
}

TEST_F(SaveLoadTest, GoodSaveWritesTheFileAndSaysSo)
{
    OpenEditor();
    PrepareGoodSave();
    SetText(kStationControls[kStation1].posZBox, "41.0");
    Click(ControlId::kSave);

    EXPECT_EQ(ui.shown, std::vector{SuccessMessage("               737.ini File saved                        ")});
    EXPECT_TRUE(ui.asked.empty());
    const LoadModelRecord saved = ReadModelFile("737.ini");
    EXPECT_EQ(std::memcmp(&saved, &record, sizeof saved), 0);
    EXPECT_EQ(saved.stations[kStation1].posZ, 41.0f);
    EXPECT_EQ(FieldText(saved.background), "editorbackground.jpg");
    EXPECT_TRUE(Text(ControlId::kResultDisplay).startsWith("84400 lbs"));
}

TEST_F(SaveLoadTest, CgOutOfRangeAsksAndNoWritesNothing)
{
    OpenEditor();
    PrepareGoodSave();
    Click(kStationControls[kStation4].enabledCheck);  // without station 4 the CG value is 5480

    ui.yesNoAnswers = {false};
    Click(ControlId::kSave);
    EXPECT_EQ(ui.asked, std::vector{WarningQuestion(kCgQuestion)});
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(QFile::exists(ProgramFile("737.ini")));
    EXPECT_TRUE(Text(ControlId::kResultDisplay).endsWith("Bad CG")) << "the estimate ran before the question";

    ui.yesNoAnswers = {true};
    Click(ControlId::kSave);
    EXPECT_EQ(TextsOf(ui.shown), std::vector<std::string>{SavedMessageText("737.ini")});
    EXPECT_EQ(ReadModelFile("737.ini").stations[kStation4].enabled, 0);
}

} // namespace
