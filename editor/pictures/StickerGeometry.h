#pragma once
// Where stickers sit: the record keeps each sticker's top-left corner relative to a fixed
// picture origin in the dialog's client pixels, and a move is followed only inside a fixed
// picture area. Both are fixed numbers, the same ones the add-on's models were made with, and
// never taken from the picture control's actual place. Pure arithmetic: no widgets.

#include "LoadModelRecord.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

/// The picture area: the picture shown behind the stickers fills it from the sticker origin on.
constexpr QPoint kPictureOrigin{12, 252};
constexpr QSize kPictureAreaSize{585, 157};
constexpr QRect kPictureArea{kPictureOrigin, kPictureAreaSize};

/// A client coordinate a widget can be moved to with its size still inside int: Qt's own
/// limit for widget sizes. A loaded file may hold any int32 place, which is then clamped.
constexpr int kMaxClientCoordinate = (1 << 24) - 1;

/// The client position of a sticker at record place `pos`, each coordinate clamped to
/// +-kMaxClientCoordinate (ordinary places, up to 16 million pixels away, are not changed).
QPoint ClientFromRecord(StickerPos pos);

/// The record place of a sticker whose top-left corner is at `client`; exact for every client
/// position ClientFromRecord gives, clamped to the int32 range otherwise.
StickerPos RecordFromClient(QPoint client);

/// True where a sticker move follows the mouse: inside the picture area, which is open (the
/// origin's row and column and the first ones past its size lie outside it).
constexpr bool InsidePictureArea(QPoint client)
{
    return client.x() > kPictureOrigin.x() && client.x() < kPictureOrigin.x() + kPictureAreaSize.width()
        && client.y() > kPictureOrigin.y() && client.y() < kPictureOrigin.y() + kPictureAreaSize.height();
}

/// The coordinate read-out for the mouse at `client`: "x %i\ny %i" with the place relative to
/// the picture origin, e.g. "x 100\ny 50" at client (112, 302).
QString CoordinateReadout(QPoint client);
