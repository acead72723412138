/*
 * Draws small side views of aircraft, and a squares picture of any size, into images in memory. A
 * DemoAircraft picks an AircraftShape, whose few numbers DrawAircraft turns into fin, hull, wing
 * and engines, mostly by fractions of length and height. The start-up picture uses the same
 * routine without fills and gets bare outlines. Parts are painted back to front, so the order of
 * the calls decides what covers what. The squares picture needs no painter: it writes colour
 * indices straight into the scan lines.
 */
#include "DemoPictures.h"

#include "BigPicture.h"

#include <QBrush>
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

// One side view, in picture pixels. The fuselage runs from tailX to noseX about centreY;
// everything else hangs off it.
struct AircraftShape {
    // The hull's end, not the leftmost point: fin and stabiliser reach up to 0.03 of the length
    // behind it, for Regional to 70 - 13.5 = 56.5.
    double tailX;
    double noseX;
    double centreY;
    double height;
    bool tTail;
    bool highWing;
    bool propeller;
    // Wins over propeller when both are set, as DrawAircraft tests it first.
    bool rearEngines;
    int windowCount;
    QColor livery;
    QColor tail;
};

AircraftShape ShapeOf(DemoAircraft aircraft)
{
    switch (aircraft) {
    case DemoAircraft::Regional:
        return {70, 520, 82, 32, true, true, true, false, 16, QColor(30, 130, 90), QColor(30, 130, 90)};
    case DemoAircraft::Bizjet:
        return {120, 470, 84, 26, true, false, false, true, 6, QColor(120, 120, 130), QColor(40, 40, 60)};
    case DemoAircraft::Airliner:
        break;
    }
    // Airliner breaks out of the switch to here, so a value without a case gets this shape too.
    // The values go by position and must keep the order of AircraftShape's fields.
    return {30, 560, 80, 40, false, false, false, false, 30, QColor(25, 80, 180), QColor(200, 40, 30)};
}

QPolygonF Polygon(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

void FillSky(QPainter& painter, const QRectF& area)
{
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(110, 160, 220));
    sky.setColorAt(0.7, QColor(190, 215, 240));
    sky.setColorAt(1.0, QColor(225, 235, 245));
    painter.fillRect(area, sky);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    // The puffs stand at fixed picture pixels, whatever the area, and are half transparent, so
    // overlapping ones look denser.
    for (const QRectF& puff : {QRectF(60, 118, 90, 22), QRectF(110, 110, 70, 24), QRectF(400, 20, 80, 16),
                               QRectF(440, 14, 60, 18), QRectF(250, 128, 110, 20)})
        painter.drawEllipse(puff);
}

QPainterPath FuselagePath(const AircraftShape& s)
{
    const double top = s.centreY - s.height / 2;
    const double bottom = s.centreY + s.height / 2;
    const double length = s.noseX - s.tailX;
    QPainterPath path;
    path.moveTo(s.tailX, top - s.height * 0.1);
    path.lineTo(s.tailX + length * 0.16, top);
    path.lineTo(s.noseX - length * 0.09, top);
    // Both curves meet at the nose tip with upright tangents, since the control points on either
    // side share noseX; moving one alone puts a kink there. For Airliner the tip is at (560, 86),
    // between a top of 60 and a bottom of 100.
    path.cubicTo(s.noseX - length * 0.03, top, s.noseX, s.centreY + s.height * 0.05, s.noseX,
                 s.centreY + s.height * 0.15);
    path.cubicTo(s.noseX, bottom, s.noseX - length * 0.05, bottom, s.noseX - length * 0.1, bottom);
    path.lineTo(s.tailX + length * 0.28, bottom);
    path.lineTo(s.tailX, s.centreY - s.height * 0.1);
    path.closeSubpath();
    return path;
}

void DrawAircraft(QPainter& painter, const AircraftShape& s, const QPen& outline, bool filled)
{
    const double top = s.centreY - s.height / 2;
    const double bottom = s.centreY + s.height / 2;
    const double length = s.noseX - s.tailX;
    const auto at = [&](double fraction) { return s.tailX + length * fraction; };
    // Without a fill, earlier parts show through later ones, so hidden edges stay visible in the
    // outline drawing.
    const auto fill = [&](const QColor& colour) { painter.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush)); };
    painter.setPen(outline);

    // The fin first, so the fuselage covers its root.
    const double finTop = s.tTail ? top - s.height * 1.45 : top - s.height * 1.3;
    fill(s.tail);
    painter.drawPolygon(Polygon({{s.tailX + length * 0.02, top - s.height * 0.05},
                                 {s.tailX - length * 0.02, finTop},
                                 {at(0.07), finTop},
                                 {at(0.2), top + 1}}));
    fill(QColor(225, 228, 235));
    // A T-tail carries the stabiliser 2 pixels below the fin's tip: for Regional 66 - 46.4 + 2 =
    // 21.6. Otherwise it sits at the hull, for Airliner at 80 - 6 = 74.
    const double stabiliserY = s.tTail ? finTop + 2 : s.centreY - s.height * 0.15;
    const double stabiliserX = s.tTail ? s.tailX - length * 0.03 : s.tailX + length * 0.01;
    painter.drawPolygon(Polygon({{stabiliserX, stabiliserY}, {stabiliserX + length * 0.13, stabiliserY - 1},
                                 {stabiliserX + length * 0.15, stabiliserY + 4}, {stabiliserX + length * 0.02, stabiliserY + 5}}));

    fill(QColor(245, 246, 250));
    painter.drawPath(FuselagePath(s));

    if (filled) {
        painter.save();
        // The clip trims the plain rectangles below to the hull's curves; the belly one reaches
        // well past the bottom and relies on it.
        painter.setClipPath(FuselagePath(s));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(190, 196, 206));
        painter.drawRect(QRectF(s.tailX, s.centreY + s.height * 0.22, length, s.height));
        painter.setBrush(s.livery);
        painter.drawRect(QRectF(s.tailX, s.centreY + s.height * 0.05, length, s.height * 0.14));
        painter.setBrush(QColor(40, 50, 70));
        const double windowY = s.centreY - s.height * 0.2;
        const double first = at(0.22);
        // Spreads the windows from 0.22 to 0.82 of the length: Airliner has 318 / 30 = 10.6 pixels
        // from one to the next, each 4 wide.
        const double step = (at(0.82) - first) / s.windowCount;
        for (int i = 0; i < s.windowCount; ++i)
            painter.drawRoundedRect(QRectF(first + i * step, windowY, 4, 6), 1.5, 1.5);
        painter.drawPolygon(Polygon({{at(0.915), top + s.height * 0.22}, {at(0.955), top + s.height * 0.22},
                                     {at(0.975), top + s.height * 0.42}, {at(0.915), top + s.height * 0.42}}));
        // Brings back the outline pen and drops the clip, without which the wing and engines would
        // be cut off at the hull.
        painter.restore();
    }

    fill(QColor(175, 182, 195));
    if (s.highWing) {
        painter.drawPolygon(Polygon({{at(0.42), top + 2}, {at(0.56), top + 2}, {at(0.53), top - 5}, {at(0.44), top - 5}}));
    } else {
        painter.drawPolygon(Polygon({{at(0.5), bottom - 4}, {at(0.36), bottom - 4}, {at(0.3), bottom + 12},
                                     {at(0.34), bottom + 13}}));
    }

    fill(QColor(205, 210, 220));
    if (s.rearEngines) {
        painter.drawRoundedRect(QRectF(at(0.16), top - s.height * 0.35, length * 0.15, s.height * 0.55), 6, 6);
        fill(QColor(60, 65, 75));
        painter.drawEllipse(QRectF(at(0.3), top - s.height * 0.3, 5, s.height * 0.45));
    } else if (s.propeller) {
        const QRectF nacelle(at(0.44), top - 2, length * 0.14, s.height * 0.38);
        painter.drawRoundedRect(nacelle, 5, 5);
        fill(QColor(60, 65, 75));
        // The nose points right, so the propeller stands just ahead of the nacelle's right edge,
        // centred on its height.
        painter.drawRect(QRectF(nacelle.right() + 1, nacelle.center().y() - s.height * 0.6, 2, s.height * 1.2));
    } else {
        const QRectF nacelle(at(0.36), bottom + 2, length * 0.13, s.height * 0.45);
        painter.drawRoundedRect(nacelle, 7, 7);
        fill(QColor(60, 65, 75));
        painter.drawEllipse(QRectF(nacelle.right() - 5, nacelle.top() + 1, 6, nacelle.height() - 2));
    }
}

} // namespace

QImage DrawStartupPicture()
{
    QImage image(kDemoPictureSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kDemoPictureSize.height());
    ground.setColorAt(0.0, QColor(214, 219, 226));
    ground.setColorAt(1.0, QColor(236, 238, 241));
    // A new QImage's pixels are uninitialised, so the ground has to cover the whole picture before
    // the grid and outline go on.
    painter.fillRect(image.rect(), ground);

    painter.setPen(QPen(QColor(200, 205, 214), 1));
    for (int x = 0; x < kDemoPictureSize.width(); x += 24)
        painter.drawLine(x, 0, x, kDemoPictureSize.height());
    for (int y = 0; y < kDemoPictureSize.height(); y += 24)
        painter.drawLine(0, y, kDemoPictureSize.width(), y);

    DrawAircraft(painter, ShapeOf(DemoAircraft::Airliner), QPen(QColor(160, 168, 182), 1.5), false);
    return image;
}

QImage DrawAircraftPicture(DemoAircraft aircraft)
{
    QImage image(kDemoPictureSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    FillSky(painter, image.rect());
    DrawAircraft(painter, ShapeOf(aircraft), QPen(QColor(45, 55, 75), 1.2), true);
    return image;
}

QImage DrawBigPicture(QSize size)
{
    QImage image(size, QImage::Format_Indexed8);
    // An empty size or a failed allocation gives a null image, which goes back to the caller
    // before any scan line is touched.
    if (image.isNull())
        return image;
    image.setColorCount(4);
    for (int i = 0; i < 4; ++i)
        image.setColor(i, kBigPictureColours[i]);
    // Filled a run of squares at a time: a picture of a hundred million pixels is made in
    // well under a second this way.
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size.width(); x += kBigPictureSquare) {
            // Each run starts on a multiple of the square's size, so one index holds for all of
            // it. The last is cut to the width: 150 pixels give runs of 64, 64 and 22.
            const int run = std::min(kBigPictureSquare, size.width() - x);
            std::memset(line + x, BigPictureColourIndex(x, y), static_cast<std::size_t>(run));
        }
    }
    return image;
}
