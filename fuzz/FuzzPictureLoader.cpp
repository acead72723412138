// Any bytes as a JPG in the program folder, shown as the editor shows a background: through
// the picture loader, for the part the picture control shows. Whatever the file holds, the
// loader answers with a picture or with nothing, without a crash, a hang or a balloon.
#include "PictureLoader.h"
#include "StickerGeometry.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString programDir = [] {
        char pattern[] = "/tmp/fuzz-pictures-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            std::abort();
        return QString::fromLocal8Bit(made);
    }();
    QFile file(programDir + QStringLiteral("/picture.jpg"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    const QImage image = LoadPictureImage(programDir, QStringLiteral("picture.jpg"), kPictureAreaSize);
    if (!image.isNull() && (image.width() > kPictureAreaSize.width() || image.height() > kPictureAreaSize.height()))
        std::abort();
    return 0;
}
