#include "PicturesTestSupport.h"

#include <QFile>
#include <QPainter>
#include <QRect>

#ifdef _WIN32
#include "WindowsApi.h"
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <cstdlib>

QImage QuadrantPicture(QSize size, const Quadrants& colours)
{
    QImage image(size, QImage::Format_RGB32);
    const int midX = size.width() / 2;
    const int midY = size.height() / 2;
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, midX, midY), QColor(colours.topLeft));
    painter.fillRect(QRect(midX, 0, size.width() - midX, midY), QColor(colours.topRight));
    painter.fillRect(QRect(0, midY, midX, size.height() - midY), QColor(colours.bottomLeft));
    painter.fillRect(QRect(midX, midY, size.width() - midX, size.height() - midY), QColor(colours.bottomRight));
    return image;
}

void SaveJpeg(const QImage& image, const QString& path, int quality)
{
    ASSERT_TRUE(image.save(path, "JPEG", quality)) << qPrintable(path);
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

::testing::AssertionResult ColourNear(QRgb actual, QRgb expected, int slack)
{
    const bool near = std::abs(qRed(actual) - qRed(expected)) <= slack
        && std::abs(qGreen(actual) - qGreen(expected)) <= slack
        && std::abs(qBlue(actual) - qBlue(expected)) <= slack;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "colour " << qPrintable(QColor(actual).name()) << " is not near " << qPrintable(QColor(expected).name());
}

long PeakResidentKilobytes()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}
