#pragma once
// The demo program folder's pictures, drawn here: the start-up picture and side views of a
// few aircraft, nose to the right, each the size of the editor's picture area.

#include <QImage>
#include <QSize>

/// The size of the area the editor shows a background in.
constexpr QSize kDemoPictureSize{585, 157};

enum class DemoAircraft { Airliner, Regional, Bizjet };

/// A neutral start-up picture with a faint aircraft outline.
QImage DrawStartupPicture();

/// The side view of `aircraft` on a sky.
QImage DrawAircraftPicture(DemoAircraft aircraft);

/// The squares picture of BigPicture.h, `size` pixels, in 8-bit colour so that a huge one
/// takes a quarter of the memory.
QImage DrawBigPicture(QSize size);
