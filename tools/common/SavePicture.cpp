/*
 * Encodes an image into QSaveFile's temporary file; commit puts it at the path, so a return before
 * that leaves an earlier file there as it was.
 */
#include "SavePicture.h"

#include <QImageWriter>
#include <QSaveFile>

QString SavePicture(const QImage& image, const QString& path, const char* format, int quality)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    if (!writer.write(image) || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
    return QString();
}
