#include "EditorTestSupport.h"

#include "ControlRoles.h"
#include "StickerGeometry.h"
#include "ToolRun.h"

#include <QLabel>
#include <QStyle>

namespace {

// The editor in the demo program folder that the run command opens, as a user first sees it
// and with the sample model loaded; each view is saved as a screenshot beside the tests.
class DemoFolderEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        const ToolRun tool = RunDemoTool({programDir});
        ASSERT_EQ(tool.exitCode, 0) << tool.err;
        OpenEditor();
        ShowEditor();
    }

    QImage Picture() const { return qobject_cast<QLabel*>(W(ControlId::kPicture))->pixmap().toImage(); }
    /// What the window shows of the part `inPicture` of the picture area.
    QImage Seen(const QRect& inPicture) const
    {
        return dialog->grab().toImage().copy(inPicture.translated(kPictureArea.topLeft()));
    }
    /// Where a sticker label's text shows, in the label's alignment within its box.
    static QRect TextRect(const QLabel& sticker)
    {
        return QStyle::alignedRect(Qt::LeftToRight, sticker.alignment(), sticker.sizeHint(), sticker.geometry());
    }
};

TEST_F(DemoFolderEditorTest, StartsWithItsPicture)
{
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(Picture().size(), kPictureArea.size());
    // Right of the stickers' default places the window shows the picture itself, pixel for
    // pixel, from the sticker origin on.
    const QRect bare(130, 0, kPictureArea.width() - 130, kPictureArea.height());
    EXPECT_EQ(Seen(bare), Picture().copy(bare));
    SaveScreenshot(QStringLiteral("editor-demo-startup.png"));
}

TEST_F(DemoFolderEditorTest, SampleModelSpreadsItsStickersOverThePicture)
{
    LoadThroughButton(ProgramFile("Airliner.ini"));
    ASSERT_TRUE(ui.shown.empty()) << testing::PrintToString(TextsOf(ui.shown));
    EXPECT_EQ(Text(ControlId::kBackgroundList), "airliner.jpg");

    // What shows of a sticker is its text, placed in its box as the label aligns it, or its
    // picture; the rest of the box is transparent.
    std::vector<QRect> seen;
    for (std::size_t i = 0; i < kStickerCount; ++i) {
        SCOPED_TRACE(testing::Message() << "sticker " << i);
        auto* sticker = qobject_cast<QLabel*>(W(kStickerControls[i]));
        ASSERT_NE(sticker, nullptr);
        EXPECT_TRUE(IsShown(kStickerControls[i]));
        EXPECT_EQ(sticker->pos(), QPoint(record.stickers[i].x + 12, record.stickers[i].y + 252));
        EXPECT_GE(sticker->width(), sticker->sizeHint().width()) << "whole text";
        EXPECT_GE(sticker->height(), sticker->sizeHint().height()) << "whole text";
        const QRect shown = TextRect(*sticker);
        EXPECT_TRUE(kPictureArea.contains(shown)) << "whole on the picture";
        for (const QRect& other : seen)
            EXPECT_FALSE(other.intersects(shown)) << "no sticker over another";
        seen.push_back(shown);
    }
    SaveScreenshot(QStringLiteral("editor-demo-airliner.png"));
}

TEST_F(DemoFolderEditorTest, DisabledStationsLeaveThePictureBareWhereTheirStickersWere)
{
    LoadThroughButton(ProgramFile("Airliner.ini"));
    Click(kStationControls[kStation4].enabledCheck);
    Click(kStationControls[kRearCargo].enabledCheck);
    for (std::size_t station = 0; station < kStationCount; ++station) {
        SCOPED_TRACE(testing::Message() << "station index " << station);
        const auto* sticker = qobject_cast<QLabel*>(W(kStationControls[station].sticker));
        ASSERT_NE(sticker, nullptr);
        const QRect text = TextRect(*sticker).translated(-kPictureArea.topLeft());
        const bool off = station == kStation4 || station == kRearCargo;
        EXPECT_EQ(Seen(text) == Picture().copy(text), off);
    }
    SaveScreenshot(QStringLiteral("editor-demo-airliner-stations-off.png"));
}

} // namespace
