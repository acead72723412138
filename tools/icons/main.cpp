// stowmaster-icons: the application icon for a Linux desktop, made from our own drawings.
//   stowmaster-icons SMALL.xpm LARGE.xpm NAME OUTDIR
// writes OUTDIR/hicolor/SIZExSIZE/apps/NAME.png for each size of the hicolor theme we serve.
// SMALL is the 16 x 16 drawing and LARGE the 32 x 32 one; the bigger sizes enlarge LARGE by
// whole factors with every pixel kept sharp, so they show exactly the drawing the window shows.

#include "SavePicture.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

constexpr int kUsageError = 2;
constexpr int kSizes[] = {16, 32, 64, 128, 256};

int Fail(const QString& text)
{
    std::fprintf(stderr, "stowmaster-icons: %s\n", qUtf8Printable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: stowmaster-icons SMALL.xpm LARGE.xpm NAME OUTDIR\n");
        return kUsageError;
    }
    const QString name = QString::fromLocal8Bit(argv[3]);
    const QString outDir = QString::fromLocal8Bit(argv[4]);
    QImage drawings[2];
    for (int i = 0; i < 2; ++i) {
        const QString path = QString::fromLocal8Bit(argv[1 + i]);
        drawings[i] = QImage(path);
        if (drawings[i].isNull() || drawings[i].width() != drawings[i].height())
            return Fail(QStringLiteral("%1 is no square XPM picture").arg(path));
    }

    for (const int size : kSizes) {
        // The drawing with the most pixels that fits whole times into this size.
        const QImage* source = nullptr;
        for (const QImage& drawing : drawings)
            if (size % drawing.width() == 0 && (!source || drawing.width() > source->width()))
                source = &drawing;
        if (!source)
            return Fail(QStringLiteral("no drawing fits %1 x %1 pixels").arg(size));
        const QImage icon = source->convertToFormat(QImage::Format_ARGB32)
                                .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(outDir).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(folder, name);
        if (!QDir().mkpath(folder))
            return Fail(QStringLiteral("cannot make the folder %1").arg(folder));
        if (const QString error = SavePicture(icon, path, "png"); !error.isEmpty())
            return Fail(error);
    }
    return 0;
}
