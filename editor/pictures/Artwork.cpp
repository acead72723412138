#include "Artwork.h"

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace {

constexpr QPoint kMoveCursorHotSpot{18, 10};

QImage ArtImage(const char* name)
{
    return QImage(QStringLiteral(":/art/") + QLatin1String(name));
}

} // namespace

QIcon ApplicationIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(ArtImage("application_icon_32.xpm")));
    icon.addPixmap(QPixmap::fromImage(ArtImage("application_icon_16.xpm")));
    return icon;
}

QCursor MoveCursor()
{
    // A monochrome cursor is a picture and a mask: set bits of the picture are black, clear
    // ones white, and only pixels set in the mask are drawn.
    const QImage art = ArtImage("move_cursor.xpm").convertToFormat(QImage::Format_ARGB32);
    QImage picture(art.size(), QImage::Format_MonoLSB);
    QImage mask(art.size(), QImage::Format_MonoLSB);
    for (QImage* image : {&picture, &mask}) {
        image->setColorCount(2);
        image->setColor(0, QColor(Qt::white).rgb());
        image->setColor(1, QColor(Qt::black).rgb());
        image->fill(0);
    }
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            const QRgb pixel = art.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            mask.setPixel(x, y, 1);
            if (qGray(pixel) < 128)
                picture.setPixel(x, y, 1);
        }
    }
    return QCursor(QBitmap::fromImage(picture), QBitmap::fromImage(mask), kMoveCursorHotSpot.x(),
                   kMoveCursorHotSpot.y());
}

QPixmap CgMarkerBitmap()
{
    return QPixmap::fromImage(ArtImage("cg_marker.xpm").convertToFormat(QImage::Format_RGB888));
}
