#pragma once
// What the picture tests share: real JPG files made on the spot, colour comparison with the
// slack JPEG needs, and the process's peak memory.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

/// Colours of the quadrant picture: each quarter its own, so a part taken from the wrong place
/// or scaled instead of cut shows in the colours.
struct Quadrants {
    QRgb topLeft = qRgb(220, 30, 30);
    QRgb topRight = qRgb(30, 180, 40);
    QRgb bottomLeft = qRgb(30, 60, 220);
    QRgb bottomRight = qRgb(240, 220, 40);
};

/// A picture of `size` in four quadrants split at the middle.
QImage QuadrantPicture(QSize size, const Quadrants& colours = {});

/// Saves `image` as a JPG file; fails the test when it cannot.
void SaveJpeg(const QImage& image, const QString& path, int quality = 95);
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

/// Each channel of `actual` within `slack` of `expected`.
::testing::AssertionResult ColourNear(QRgb actual, QRgb expected, int slack = 24);

/// The most memory the process has held so far, in kilobytes.
long PeakResidentKilobytes();
