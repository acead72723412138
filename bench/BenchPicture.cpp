// One side of the picture benchmark, as a process of its own so that its peak memory can be
// measured: "show" loads a picture as the editor shows it (the part the picture control can
// show), "full" decodes the whole file as a plain image viewer would, "empty" starts the same
// Qt application and does nothing, "make" writes a JPG of a kind, and "inprocess" times
// "show" against "full" inside one running process, pair by pair.
#include "JpegWriter.h"
#include "PictureLoader.h"
#include "StickerGeometry.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Wide gradients and a grid, so the encoder has real work and the file a realistic size.
QImage Scenery(int width, int height)
{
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
    return image;
}

bool MakePicture(const char* size, const char* kindName, const char* file)
{
    int width = 0, height = 0;
    if (std::sscanf(size, "%dx%d", &width, &height) != 2)
        return false;
    JpegKind kind;
    kind.quality = 75;
    if (std::strcmp(kindName, "baseline") == 0) {
        kind.colour = JpegColour::YCbCr420;
    } else if (std::strcmp(kindName, "progressive") == 0) {
        kind.colour = JpegColour::YCbCr420;
        kind.progressive = true;
    } else if (std::strcmp(kindName, "progressive444") == 0) {
        kind.colour = JpegColour::YCbCr444;
        kind.progressive = true;
    } else {
        return false;
    }
    const QByteArray bytes = WriteJpeg(Scenery(width, height), kind);
    std::FILE* out = std::fopen(file, "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out)
        == static_cast<std::size_t>(bytes.size());
    return std::fclose(out) == 0 && written && !bytes.isEmpty();
}

bool Show(const QFileInfo& file)
{
    return !LoadPictureBitmap(file.absolutePath(), file.fileName(), kPictureAreaSize).isNull();
}

bool Full(const QFileInfo& file)
{
    QImageReader::setAllocationLimit(0);
    QImageReader reader(file.absoluteFilePath());
    return !QPixmap::fromImage(reader.read()).isNull();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Prints "SHOW FULL RATIO" in seconds: medians of each side and of the per-pair ratios.
bool InProcess(const QFileInfo& file, int runs)
{
    if (!Show(file) || !Full(file)) // warm-up
        return false;
    std::vector<double> show, full, ratio;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const bool shown = Show(file);
        const double a = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        const bool decoded = Full(file);
        const double b = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (!shown || !decoded)
            return false;
        show.push_back(a);
        full.push_back(b);
        ratio.push_back(a / b);
    }
    std::printf("%.6f %.6f %.6f\n", Median(show), Median(full), Median(ratio));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "make") == 0)
        return MakePicture(argv[2], argv[3], argv[4]) ? 0 : 1;
    if (argc == 2 && std::strcmp(argv[1], "empty") == 0)
        return 0;
    if (argc == 4 && std::strcmp(argv[1], "inprocess") == 0)
        return InProcess(QFileInfo(QString::fromLocal8Bit(argv[2])), std::max(1, std::atoi(argv[3]))) ? 0 : 1;
    if (argc != 3)
        return 2;
    const QFileInfo file(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "show") == 0)
        return Show(file) ? 0 : 1;
    if (std::strcmp(argv[1], "full") == 0)
        return Full(file) ? 0 : 1;
    return 2;
}
