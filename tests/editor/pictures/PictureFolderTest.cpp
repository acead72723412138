#include "PictureFolder.h"

#include "PicturesTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PictureFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString Path(const QString& name) const { return m_folder.filePath(name); }
    void Touch(const QString& name) { WriteBytes(Path(name), "x"); }

    QTemporaryDir m_folder;
};

TEST_F(PictureFolderTest, ListsJpgFilesInTheOrderOfASortedWindowsList)
{
    for (const char* name : {"c.JPG", "B.jpg", "a.jpg", "A.jpg", "b.Jpg", ".hidden.jpg", "z.jpg"})
        Touch(QLatin1String(name));

#ifdef _WIN32
    // Windows matches names ignoring case: A.jpg is a.jpg written again, b.Jpg is B.jpg, and
    // each keeps the name it was made with.
    EXPECT_EQ(ListBackgroundPictures(m_folder.path()), QStringList({".hidden.jpg", "a.jpg", "B.jpg", "c.JPG", "z.jpg"}));
#else
    EXPECT_EQ(ListBackgroundPictures(m_folder.path()),
              QStringList({".hidden.jpg", "A.jpg", "a.jpg", "B.jpg", "b.Jpg", "c.JPG", "z.jpg"}));
#endif
}

TEST_F(PictureFolderTest, LeavesOutWhatIsNotAJpgFile)
{
    Touch(QStringLiteral("plane.jpg"));
    for (const char* name : {"notes.txt", "photo.jpeg", "plane.jpg.bak", "jpg", "planejpg", "Airliner.ini"})
        Touch(QLatin1String(name));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("x.jpg")));
#ifndef _WIN32
    // On Windows QFile::link makes a shortcut, which is a file of its own and no link.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("gone.bin")), Path(QStringLiteral("dangling.jpg"))));
#endif

    EXPECT_EQ(ListBackgroundPictures(m_folder.path()), QStringList({"plane.jpg"}));
}

TEST_F(PictureFolderTest, ALinkToAFileCountsAsAFile)
{
    Touch(QStringLiteral("stored.bin"));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("stored.bin")), Path(QStringLiteral("linked.jpg"))));

    EXPECT_EQ(ListBackgroundPictures(m_folder.path()), QStringList({"linked.jpg"}));
}

TEST_F(PictureFolderTest, AFolderWithoutPicturesOrNoFolderGivesAnEmptyList)
{
    EXPECT_TRUE(ListBackgroundPictures(m_folder.path()).isEmpty());
    EXPECT_TRUE(ListBackgroundPictures(Path(QStringLiteral("missing"))).isEmpty());
}

} // namespace
