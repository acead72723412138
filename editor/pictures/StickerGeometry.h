#pragma once
// Where stickers sit: the record keeps each sticker's top-left corner relative to a fixed
// picture origin in the dialog's client pixels, and a move is followed only inside a fixed
// picture area. Both are fixed numbers, the same ones the add-on's models were made with, and
// never taken from the picture control's actual place. Pure arithmetic: no widgets.

#include "LoadModelRecord.h"

#include <QPoint>
#include <QSize>
#include <QString>

constexpr QPoint kPictureOrigin{12, 252};

/// The picture area is open: its bounds themselves lie outside it.
constexpr int kPictureAreaLeft = 12;
constexpr int kPictureAreaRight = 597;
constexpr int kPictureAreaTop = 252;
constexpr int kPictureAreaBottom = 409;
/// The picture shown behind the stickers fills the area from the origin up to its bounds.
constexpr QSize kPictureAreaSize{kPictureAreaRight - kPictureAreaLeft, kPictureAreaBottom - kPictureAreaTop};
static_assert(kPictureAreaSize == QSize(585, 157));

/// A client coordinate a widget can be moved to with its size still inside int: Qt's own
/// limit for widget sizes. A loaded file may hold any int32 place, which is then clamped.
constexpr int kMaxClientCoordinate = (1 << 24) - 1;

/// The client position of a sticker at record place `pos`, each coordinate clamped to
/// +-kMaxClientCoordinate (ordinary places, up to 16 million pixels away, are not changed).
QPoint ClientFromRecord(StickerPos pos);

/// The record place of a sticker whose top-left corner is at `client`; exact for every client
/// position ClientFromRecord gives, clamped to the int32 range otherwise.
StickerPos RecordFromClient(QPoint client);

/// True where a sticker move follows the mouse: 12 < x < 597 and 252 < y < 409.
constexpr bool InsidePictureArea(QPoint client)
{
    return client.x() > kPictureAreaLeft && client.x() < kPictureAreaRight
        && client.y() > kPictureAreaTop && client.y() < kPictureAreaBottom;
}

/// The coordinate read-out for the mouse at `client`: "x %i\ny %i" with the place relative to
/// the picture origin, e.g. "x 100\ny 50" at client (112, 302).
QString CoordinateReadout(QPoint client);
