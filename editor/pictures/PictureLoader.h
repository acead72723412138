#pragma once
// Loading a background picture for the picture control. Only the top-left part that the
// control can show is decoded, so a picture of any size loads fast and in little memory; the
// picture is shown as stored (no turning by its orientation tag), as the add-on shows it.
// One exception to the memory: a progressive JPG makes the decoder keep the whole picture's
// coefficients (about 3 bytes a pixel) while it reads, whatever part is shown.
// Choosing, showing and reporting a failure are the dialog's.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

/// The top-left `visible` part (or less, when the picture is smaller) of the JPG `name` in
/// `programDir`. `name` is a file name of that folder, found ignoring case when no file has
/// that exact name. A null image when the name is not a plain file name (empty, "." or "..",
/// or holding '/' or '\\'), when the file cannot be opened, is not a JPG or cannot be decoded,
/// or when `visible` is empty. The image owns its pixels.
QImage LoadPictureImage(const QString& programDir, const QString& name, const QSize& visible);

/// LoadPictureImage as a pixmap for the picture control; a null pixmap on failure. Needs the
/// GUI application to exist.
QPixmap LoadPictureBitmap(const QString& programDir, const QString& name, const QSize& visible);
