#include "ToolRun.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kArt = QStringLiteral(STOWMASTER_ART_DIR);
const QString kName = QStringLiteral("test.icon");

// stowmaster-icons on our own drawings, as the build runs it for the desktop icons.
class IconToolTest : public ::testing::Test {
protected:
    ToolRun Run(const QString& small, const QString& large) const
    {
        return RunTool(STOWMASTER_ICONS_TOOL, {small, large, kName, out.path()});
    }
    QString IconPath(int size) const
    {
        return QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(out.path()).arg(size).arg(kName);
    }

    QTemporaryDir out;
};

TEST_F(IconToolTest, EachSizeIsTheDrawingEnlargedWithSharpPixels)
{
    const QString small = kArt + QStringLiteral("/application_icon_16.xpm");
    const QString large = kArt + QStringLiteral("/application_icon_32.xpm");
    const ToolRun run = Run(small, large);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const struct {
        int size;
        QString drawing;
    } rows[] = {{16, small}, {32, large}, {64, large}, {128, large}, {256, large}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        const QImage icon = QImage(IconPath(row.size)).convertToFormat(QImage::Format_ARGB32);
        const QImage drawing = QImage(row.drawing).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(row.size, row.size));
        const int factor = row.size / drawing.width();
        int differing = 0;
        for (int y = 0; y < row.size; ++y)
            for (int x = 0; x < row.size; ++x)
                differing += icon.pixel(x, y) != drawing.pixel(x / factor, y / factor);
        EXPECT_EQ(differing, 0);
        // The sky disc's corners stay transparent on any panel colour.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    }
}

TEST_F(IconToolTest, RefusesWhatIsNoSquareDrawing)
{
    const QString large = kArt + QStringLiteral("/application_icon_32.xpm");
    const struct {
        const char* what;
        QString small;
    } rows[] = {
        {"missing", kArt + QStringLiteral("/missing.xpm")},
        {"not square", kArt + QStringLiteral("/cg_marker.xpm")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ToolRun run = Run(row.small, large);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(row.small.toStdString() + " is no square XPM picture"), std::string::npos) << run.err;
        EXPECT_TRUE(QDir(out.path()).isEmpty()) << "nothing is written";
    }
    EXPECT_EQ(RunTool(STOWMASTER_ICONS_TOOL, {large}).exitCode, 2);
}

} // namespace
