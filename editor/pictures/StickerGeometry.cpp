#include "StickerGeometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Sums are taken in 64 bits, where no int32 place and origin can overflow.
int ClampedClient(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, -kMaxClientCoordinate, kMaxClientCoordinate));
}

std::int32_t ClampedRecord(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

QPoint ClientFromRecord(StickerPos pos)
{
    return QPoint(ClampedClient(std::int64_t{pos.x} + kPictureOrigin.x()),
                  ClampedClient(std::int64_t{pos.y} + kPictureOrigin.y()));
}

StickerPos RecordFromClient(QPoint client)
{
    return StickerPos{ClampedRecord(std::int64_t{client.x()} - kPictureOrigin.x()),
                      ClampedRecord(std::int64_t{client.y()} - kPictureOrigin.y())};
}

QString CoordinateReadout(QPoint client)
{
    return QStringLiteral("x %1\ny %2")
        .arg(std::int64_t{client.x()} - kPictureOrigin.x())
        .arg(std::int64_t{client.y()} - kPictureOrigin.y());
}
