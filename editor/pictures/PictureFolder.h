#pragma once
// The background pictures a program folder offers: its JPG files, found as Windows finds
// "*.jpg" and ordered as a sorted Windows list shows them. Listing only; loading a picture is
// PictureLoader.h's.

#include <QString>
#include <QStringList>

/// Names (no folder) of the files in `programDir` whose names end in ".jpg" ignoring case.
/// Folders are left out whatever their name; a link to a file counts as a file, a dangling link
/// does not. Ordered ignoring case, names equal but for case in a fixed order among themselves,
/// so a.jpg, B.jpg, c.JPG come in that order. Empty when the folder cannot be read.
QStringList ListBackgroundPictures(const QString& programDir);
