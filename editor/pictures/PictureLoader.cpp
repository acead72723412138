#include "PictureLoader.h"

#include "FileNames.h"
#include "QtPaths.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QRect>

#include <filesystem>
#include <string>

namespace {

// A load model comes from outside; its background name must not reach beyond the program
// folder, which is the only place the add-on looks for it.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(u'\0'));
}

QString ResolvePicturePath(const QString& programDir, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    return QtPath(ResolveInFolder(FileSystemPath(programDir), std::string_view(utf8.constData(), utf8.size())));
}

// The JPEG decoder makes up the rest of a picture that ends too early and calls that a
// success; a picture cut short within the part to be shown is damaged, and is refused.
class EndWatchingFile : public QFile {
public:
    using QFile::QFile;
    bool ReadPastEnd() const { return m_readPastEnd; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = QFile::readData(data, maxSize);
        if (count == 0 && maxSize > 0)
            m_readPastEnd = true;
        return count;
    }

private:
    bool m_readPastEnd = false;
};

} // namespace

QImage LoadPictureImage(const QString& programDir, const QString& name, const QSize& visible)
{
    if (!IsPlainFileName(name) || visible.isEmpty())
        return {};

    // Unbuffered, so that each read of the decoder reaches readData as it is.
    EndWatchingFile file(ResolvePicturePath(programDir, name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    // The format is fixed rather than guessed from the content: the add-on needs a JPG, and
    // Qt's JPEG decoder is the one that decodes a clip rectangle alone. Another decoder would
    // decode the whole picture first, which the allocation limit refuses for a large one.
    QImageReader reader(&file, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);

    QRect clip(QPoint(0, 0), visible);
    const QSize stored = reader.size();
    if (stored.isValid())
        clip = clip.intersected(QRect(QPoint(0, 0), stored));
    if (clip.isEmpty())
        return {};
    reader.setClipRect(clip);
    QImage image = reader.read();
    if (file.ReadPastEnd())
        return {};
    return image;
}

QPixmap LoadPictureBitmap(const QString& programDir, const QString& name, const QSize& visible)
{
    const QImage image = LoadPictureImage(programDir, name, visible);
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image);
}
