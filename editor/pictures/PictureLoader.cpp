#include "PictureLoader.h"

#include "FileNames.h"
#include "JpegTopLeft.h"
#include "QtPaths.h"
#include "RegularFile.h"

#include <QByteArray>

#include <filesystem>
#include <string>

namespace {

// Far beyond what a camera or an image editor writes for the largest picture libjpeg opens
// (65500 pixels a side); a bigger file is not a picture anyone means to show.
constexpr std::uintmax_t kMaxPictureFileBytes = std::uintmax_t{256} << 20;

// A load model comes from outside; its background name must not reach beyond the program
// folder, which is the only place the add-on looks for it.
bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(u'\0'));
}

std::filesystem::path ResolvePicturePath(const QString& programDir, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    return ResolveInFolder(FileSystemPath(programDir), std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace

QImage LoadPictureImage(const QString& programDir, const QString& name, const QSize& visible)
{
    if (!IsPlainFileName(name) || visible.isEmpty())
        return {};
    // A FIFO, a device or a folder with a picture's name answers as a missing file does.
    const std::optional<RegularFile> file = RegularFile::Open(ResolvePicturePath(programDir, name));
    if (!file || file->Size() > kMaxPictureFileBytes)
        return {};
    return DecodeJpegTopLeft(file->Stream(), file->Size(), visible);
}

QPixmap LoadPictureBitmap(const QString& programDir, const QString& name, const QSize& visible)
{
    const QImage image = LoadPictureImage(programDir, name, visible);
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image);
}
