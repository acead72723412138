#include "StickerGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct AreaCase {
    const char* what;
    QPoint client;
    bool inside;
};

const AreaCase kAreaCases[] = {
    {"left bound", {12, 300}, false},
    {"first column", {13, 300}, true},
    {"last column", {596, 300}, true},
    {"right bound", {597, 300}, false},
    {"top bound", {300, 252}, false},
    {"first row", {300, 253}, true},
    {"last row", {300, 408}, true},
    {"bottom bound", {300, 409}, false},
    {"top-left corner inside", {13, 253}, true},
    {"bottom-right corner inside", {596, 408}, true},
    {"origin itself", {12, 252}, false},
    {"far away", {-100000, 100000}, false},
};

TEST(StickerGeometryTest, PictureAreaIsOpenAtItsBounds)
{
    for (const AreaCase& row : kAreaCases)
        EXPECT_EQ(InsidePictureArea(row.client), row.inside) << row.what;
}

struct PlaceCase {
    const char* what;
    StickerPos record;
    QPoint client;
};

const PlaceCase kPlaceCases[] = {
    {"a dragged sticker", {100, 50}, {112, 302}},
    {"the CG marker's default", {2, 144}, {14, 396}},
    {"the picture origin", {0, 0}, {12, 252}},
    {"left of and above the picture", {-20, -300}, {-8, -48}},
    {"the largest place kept as it is", {kMaxClientCoordinate - 12, kMaxClientCoordinate - 252},
     {kMaxClientCoordinate, kMaxClientCoordinate}},
};

TEST(StickerGeometryTest, RecordPlacesAreClientPixelsFromThePictureOrigin)
{
    for (const PlaceCase& row : kPlaceCases) {
        const QPoint client = ClientFromRecord(row.record);
        EXPECT_EQ(client, row.client) << row.what;
        const StickerPos back = RecordFromClient(client);
        EXPECT_EQ(back.x, row.record.x) << row.what;
        EXPECT_EQ(back.y, row.record.y) << row.what;
    }
}

TEST(StickerGeometryTest, ExtremePlacesOfALoadedFileAreClampedWithoutOverflow)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

    EXPECT_EQ(ClientFromRecord({kMin, kMax}), QPoint(-kMaxClientCoordinate, kMaxClientCoordinate));
    EXPECT_EQ(ClientFromRecord({kMax, kMin}), QPoint(kMaxClientCoordinate, -kMaxClientCoordinate));

    const StickerPos low = RecordFromClient(QPoint(kMin, kMin));
    EXPECT_EQ(low.x, kMin);
    EXPECT_EQ(low.y, kMin);
    const StickerPos high = RecordFromClient(QPoint(kMax, kMax));
    EXPECT_EQ(high.x, kMax - 12);
    EXPECT_EQ(high.y, kMax - 252);
}

TEST(StickerGeometryTest, ReadoutShowsThePlaceOnTwoLines)
{
    EXPECT_EQ(CoordinateReadout(QPoint(112, 302)), QStringLiteral("x 100\ny 50"));
    EXPECT_EQ(CoordinateReadout(QPoint(13, 253)), QStringLiteral("x 1\ny 1"));
    EXPECT_EQ(CoordinateReadout(QPoint(5, 200)), QStringLiteral("x -7\ny -52"));
    EXPECT_EQ(CoordinateReadout(QPoint(std::numeric_limits<int>::min(), 0)),
              QStringLiteral("x -2147483660\ny -252"));
}

} // namespace
