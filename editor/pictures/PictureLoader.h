#pragma once
// Loading a background picture for the picture control. Only the top-left part that the
// control can show is decoded, baseline or progressive, so a picture of any size loads fast and
// within a fixed memory budget; the picture is shown as stored (no turning by its orientation
// tag), as the add-on shows it.
// Choosing, showing and reporting a failure are the dialog's.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

/// The top-left `visible` part (or less, when the picture is smaller) of the JPG `name` in
/// `programDir`. `name` is a file name of that folder, found ignoring case when no file has
/// that exact name. A null image when the name is not a plain file name (empty, "." or "..",
/// or holding '/' or '\\'), when it is not a regular file (or a link to one), is larger than any
/// JPG sensibly is, is not a JPG, is damaged or cut short within the part shown, cannot be
/// decoded within kJpegMemoryBudget, or when `visible` is empty. The image owns its pixels.
QImage LoadPictureImage(const QString& programDir, const QString& name, const QSize& visible);

/// LoadPictureImage as a pixmap for the picture control; a null pixmap on failure. Needs the
/// GUI application to exist.
QPixmap LoadPictureBitmap(const QString& programDir, const QString& name, const QSize& visible);
