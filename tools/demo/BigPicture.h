#pragma once
// The test picture of any size that stowmaster-demo-folder --big writes: squares of
// kBigPictureSquare pixels in four colours, each row of squares two colours on from the one
// above, so that any part of the picture shows where it was taken from, across and
// down. Tests and benchmarks read it back.

#include <QRgb>

constexpr int kBigPictureSquare = 64;
constexpr QRgb kBigPictureColours[4] = {
    qRgb(200, 40, 40),   // red
    qRgb(40, 170, 60),   // green
    qRgb(40, 70, 200),   // blue
    qRgb(230, 210, 50),  // yellow
};

constexpr int BigPictureColourIndex(int x, int y)
{
    return (x / kBigPictureSquare + 2 * (y / kBigPictureSquare)) % 4;
}

constexpr QRgb BigPictureColourAt(int x, int y) { return kBigPictureColours[BigPictureColourIndex(x, y)]; }
