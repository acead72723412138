#include "EditorTestSupport.h"

#include "ControlRoles.h"

#include <QLabel>

namespace {

using StickerTest = EditorTest;

TEST_F(StickerTest, RecordPairsPlaceTheStickersAndReadBack)
{
    OpenEditor();
    LoadModelRecord model;
    SetDefaults(model);
    model.stickers[3] = {100, 50};
    model.stickers[0] = {0, 0};
    model.stickers[9] = {-20, 300};
    LoadModel(model);
    EXPECT_EQ(W(1016)->pos(), QPoint(112, 302));
    EXPECT_EQ(W(1039)->pos(), QPoint(12, 252));
    EXPECT_EQ(W(1069)->pos(), QPoint(-8, 552));
    for (std::size_t i = 0; i < kStickerCount; ++i)
        EXPECT_TRUE(IsShown(kStickerControls[i])) << i;

    Click(ControlId::kEstimate);
    for (std::size_t i = 0; i < kStickerCount; ++i) {
        EXPECT_EQ(record.stickers[i].x, model.stickers[i].x) << i;
        EXPECT_EQ(record.stickers[i].y, model.stickers[i].y) << i;
    }
}

TEST_F(StickerTest, StickersOfDisabledStationsStayHidden)
{
    OpenEditor();
    LoadModelRecord model;
    SetDefaults(model);
    model.stations[kStation4].enabled = 0;
    model.stations[kRearCargo].enabled = 0;
    LoadModel(model);
    EXPECT_FALSE(IsShown(1021));
    EXPECT_FALSE(IsShown(1066));
    EXPECT_TRUE(IsShown(1014));
    Click(ControlId::kEstimate);
    EXPECT_EQ(record.stickers[5].y, 90) << "a hidden sticker keeps its place";
}

TEST_F(StickerTest, LabelsAreBoldExceptTheSpecificationsAndLieOverThePicture)
{
    OpenEditor();
    for (int id : kBoldStickers)
        EXPECT_TRUE(W(id)->font().bold()) << id;
    EXPECT_FALSE(W(1039)->font().bold());
    EXPECT_EQ(W(1039)->font().family(), W(1075)->font().family());
    auto* marker = qobject_cast<QLabel*>(W(1038));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->size(), QSize(109, 12));
    EXPECT_FALSE(marker->pixmap().isNull());
    for (int id : kStickerControls) {
        EXPECT_TRUE(W(id)->testAttribute(Qt::WA_TransparentForMouseEvents)) << id;
        EXPECT_FALSE(W(id)->autoFillBackground()) << id;
    }
    EXPECT_TRUE(W(ControlId::kPicture)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
