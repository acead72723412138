#include "Artwork.h"

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(ArtworkTest, ApplicationIconHasBothSizesInSixteenColours)
{
    const QIcon icon = ApplicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (const QSize size : {QSize(32, 32), QSize(16, 16)}) {
        ASSERT_TRUE(icon.availableSizes().contains(size)) << size.width();
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), size);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                colours.insert(qAlpha(pixel) == 0 ? 0u : pixel);
            }
        }
        EXPECT_LE(colours.size(), 16) << size.width();
    }
}

TEST(ArtworkTest, MoveCursorIsAnOutlinedWhiteTriangleAtItsHotSpot)
{
    const QCursor cursor = MoveCursor();
    EXPECT_EQ(cursor.hotSpot(), QPoint(18, 10));
    const QImage picture = cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(32, 32));
    ASSERT_EQ(mask.size(), QSize(32, 32));

    // In a monochrome cursor a set (black) bit of the picture is drawn black, a clear one white,
    // both only where the mask is set.
    const auto drawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 32 && y < 32 && qGray(mask.pixel(x, y)) < 128;
    };
    const auto white = [&](int x, int y) { return drawn(x, y) && qGray(picture.pixel(x, y)) >= 128; };
    QRect drawnArea;
    int whitePixels = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!drawn(x, y))
                continue;
            drawnArea |= QRect(x, y, 1, 1);
            if (!white(x, y))
                continue;
            ++whitePixels;
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                EXPECT_TRUE(drawn(x + step.x(), y + step.y())) << "white pixel at the edge: " << x << ", " << y;
        }
    }
    EXPECT_GT(whitePixels, 20);
    EXPECT_TRUE(white(18, 10));
    EXPECT_TRUE(QRect(0, 0, 24, 24).contains(drawnArea));
}

TEST(ArtworkTest, CgMarkerIsFiveRedTrianglesPointingDownOnWhite)
{
    const QImage marker = CgMarkerBitmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(marker.size(), QSize(109, 12));
    EXPECT_FALSE(CgMarkerBitmap().hasAlphaChannel());

    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    int previousWidth = marker.width();
    for (int y = 0; y < marker.height(); ++y) {
        int redPixels = 0;
        int runs = 0;
        for (int x = 0; x < marker.width(); ++x) {
            const QRgb pixel = marker.pixel(x, y) | 0xff000000u;
            ASSERT_TRUE(pixel == red || pixel == white) << x << ", " << y;
            if (pixel == red) {
                ++redPixels;
                if (x == 0 || (marker.pixel(x - 1, y) | 0xff000000u) != red)
                    ++runs;
            }
        }
        // Narrower towards the bottom, five apart until the tips.
        EXPECT_LE(redPixels, previousWidth) << "row " << y;
        previousWidth = redPixels;
        if (redPixels > 0) {
            EXPECT_EQ(runs, 5) << "row " << y;
        }
    }
    EXPECT_EQ((marker.pixel(0, 0) | 0xff000000u), red);
    EXPECT_EQ((marker.pixel(0, 11) | 0xff000000u), white);
}

} // namespace
