#pragma once
// Decoding the top-left part of a JPG with libjpeg-turbo, streamed from an open file, within a
// fixed memory budget. Only the rows and columns shown are decoded, for every kind of JPG: a
// progressive picture keeps the coefficients of the shown rows alone and skips the rest of each
// scan's data, so a picture of any size loads fast and in flat memory.

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <cstdio>

/// All that one decode may allocate, whatever the picture claims to be.
constexpr std::size_t kJpegMemoryBudget = std::size_t{32} << 20;

/// The top-left `visible` part (less where the picture is smaller) of the JPG read from `file`,
/// of which at most `size` bytes are read. Format_RGB32, or Format_Grayscale8 for a greyscale
/// picture; CMYK is shown as Adobe applications store it (inverted). A null image when it is
/// not a JPG, is damaged or cut short where it is shown (a picture cut short below that part
/// shows), cannot be decoded within kJpegMemoryBudget, or `visible` is empty.
QImage DecodeJpegTopLeft(std::FILE* file, std::uintmax_t size, QSize visible);
