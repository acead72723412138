#include "Estimate.h"
#include "LoadModelFile.h"
#include "LoadModelRecord.h"
#include "PictureFolder.h"
#include "PictureLoader.h"
#include "QtPaths.h"
#include "SaveChecks.h"

#include "CgValueGuard.h"
#include "PicturesTestSupport.h"
#include "ToolRun.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

class DemoFolderTest : public CgValueGuard {
protected:
    void SetUp() override
    {
        CgValueGuard::SetUp();
        ASSERT_TRUE(m_folder.isValid());
    }

    QTemporaryDir m_folder;
};

TEST_F(DemoFolderTest, WritesPicturesAndASampleModelThatUsesOne)
{
    const QString dir = m_folder.filePath(QStringLiteral("new/program"));
    ASSERT_EQ(RunDemoTool({dir}).exitCode, 0);

    EXPECT_EQ(ListBackgroundPictures(dir),
              QStringList({"airliner.jpg", "bizjet.jpg", "editorbackground.jpg", "regional.jpg"}));
    for (const QString& name : ListBackgroundPictures(dir))
        EXPECT_EQ(LoadPictureImage(dir, name, QSize(585, 157)).size(), QSize(585, 157)) << qPrintable(name);

    LoadModelRecord record;
    std::vector<Message> shown;
    ASSERT_TRUE(ReadLoadModel(record, FileSystemPath(dir), "Airliner.ini",
                              [&](const Message& message) { shown.push_back(message); }));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(FieldText(record.background), "airliner.jpg");

    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    const auto lineFeeds = std::count(bytes, bytes + sizeof record, 0x0A);
    EXPECT_EQ(QFileInfo(dir + QStringLiteral("/Airliner.ini")).size(), static_cast<qint64>(kRecordSize + lineFeeds));

    // The sample can be saved again as it is, without the CG question.
    EXPECT_EQ(CheckRecord(record), std::nullopt);
    EXPECT_TRUE(CgWithinSaveRange(ComputeEstimate(record, CapacityTextsOf(record)).cgValue));
    for (const StickerPos& place : record.stickers) {
        EXPECT_TRUE(place.x >= 0 && place.x <= 584 && place.y >= 0 && place.y <= 156)
            << place.x << ", " << place.y;
    }
}

TEST_F(DemoFolderTest, RefusesWhatItCannotDo)
{
    WriteBytes(m_folder.filePath(QStringLiteral("file")), "x");
    const QString big = m_folder.filePath(QStringLiteral("big.jpg"));

    const struct {
        const char* what;
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {"no arguments", {}, 2},
        {"a size of nothing", {"--big", "0x8000", big}, 2},
        {"a size JPEG cannot hold", {"--big", "70000x10", big}, 2},
        {"a size that is not one", {"--big", "12000", big}, 2},
        {"a folder under a file", {m_folder.filePath(QStringLiteral("file/program"))}, 1},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(RunDemoTool(row.arguments).exitCode, row.exitCode) << row.what;
        EXPECT_FALSE(QFileInfo::exists(big)) << row.what;
    }
}

TEST_F(DemoFolderTest, WritesABigPictureOfTheSizeAsked)
{
    const QString big = m_folder.filePath(QStringLiteral("big.jpg"));
    ASSERT_EQ(RunDemoTool({"--big", "1000x700", big}).exitCode, 0);

    EXPECT_EQ(LoadPictureImage(m_folder.path(), QStringLiteral("big.jpg"), QSize(2000, 2000)).size(), QSize(1000, 700));
}

} // namespace
