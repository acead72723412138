// One side of the picture benchmark, as a process of its own so that its peak memory can be
// measured: "show" loads a picture as the editor shows it (the part the picture control can
// show), "full" decodes the whole file as a plain image viewer would, "make" writes a JPG.
#include "PictureLoader.h"
#include "StickerGeometry.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <cstring>

namespace {

// Wide gradients and a grid, so the encoder has real work and the file a realistic size.
bool MakePicture(const char* size, const char* file)
{
    int width = 0, height = 0;
    if (std::sscanf(size, "%dx%d", &width, &height) != 2)
        return false;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(90, 150, 220));
    sky.setColorAt(1, QColor(240, 240, 250));
    painter.fillRect(image.rect(), sky);
    painter.setPen(QColor(40, 40, 60));
    for (int x = 0; x < width; x += 97)
        painter.drawLine(x, 0, width - x, height);
    painter.end();
    return image.save(QString::fromLocal8Bit(file), "JPG", 60);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "make") == 0)
        return MakePicture(argv[2], argv[3]) ? 0 : 1;
    if (argc != 3)
        return 2;
    const QFileInfo file(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "show") == 0)
        return LoadPictureBitmap(file.absolutePath(), file.fileName(), kPictureAreaSize).isNull() ? 1 : 0;
    if (std::strcmp(argv[1], "full") == 0) {
        QImageReader::setAllocationLimit(0);
        QImageReader reader(file.absoluteFilePath());
        const QPixmap pixmap = QPixmap::fromImage(reader.read());
        return pixmap.isNull() ? 1 : 0;
    }
    return 2;
}
