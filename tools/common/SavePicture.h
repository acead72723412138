#pragma once
// How the tools write a picture: whole or not at all, so that a failed run leaves no half
// picture behind for a test, a benchmark or the README to pick up.

#include <QImage>
#include <QString>

/// Writes `image` as the file `path` in `format` ("jpeg", "png"); `quality` as QImageWriter
/// takes it (-1: the format's default). Empty when written, else "cannot write PATH: why".
QString SavePicture(const QImage& image, const QString& path, const char* format, int quality = -1);
