// stowmaster-demo-folder: writes a demo program folder (the start-up picture, a few aircraft
// pictures and a sample load model), or one big test picture for tests and benchmarks.
//   stowmaster-demo-folder DIR
//   stowmaster-demo-folder --big WIDTHxHEIGHT FILE

#include "BigPicture.h"
#include "DemoPictures.h"

#include "LoadModelFile.h"
#include "LoadModelRecord.h"
#include "QtPaths.h"
#include "SavePicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace {

constexpr int kUsageError = 2;
// JPEG cannot hold a side longer than this.
constexpr int kMaxJpegSide = 65500;

void Fail(const QString& text) { std::fprintf(stderr, "stowmaster-demo-folder: %s\n", qUtf8Printable(text)); }

int Usage()
{
    std::fprintf(stderr, "usage: stowmaster-demo-folder DIR\n"
                         "       stowmaster-demo-folder --big WIDTHxHEIGHT FILE\n");
    return kUsageError;
}

bool WriteJpeg(const QImage& image, const QString& path, int quality)
{
    const QString failure = SavePicture(image, path, "jpeg", quality);
    if (!failure.isEmpty())
        Fail(failure);
    return failure.isEmpty();
}

// A mid-size airliner over airliner.jpg: the cabin from the VIP seats at the front to economy at
// the back, cargo under the floor, every sticker on or beside the part it tells about.
LoadModelRecord SampleAirliner()
{
    LoadModelRecord record;
    SetDefaults(record);
    SetFieldText(record.background, "airliner.jpg");
    record.stations[kStation1].capacity = 8;
    record.stations[kStation2].capacity = 16;
    record.stations[kStation3].capacity = 42;
    record.stations[kStation4].capacity = 120;
    // Places in feet from the CG, chosen so that a full aircraft balances (Good CG).
    record.stations[kStation1].posZ = 30;
    record.stations[kStation2].posZ = 20;
    record.stations[kStation3].posZ = 8;
    record.stations[kStation4].posZ = -10;
    record.stations[kFrontCargo].SetMaxWeight(6000);
    record.stations[kRearCargo].SetMaxWeight(8000);
    record.stations[kFrontCargo].posZ = 15;
    record.stations[kRearCargo].posZ = -4;

    // Picture pixels of airliner.jpg: the roof at y 60, the windows at 72 to 78, the belly at
    // 88 to 100, the wing root from x 221 to 295, the nose at 560.
    const StickerPos places[kStickerCount] = {
        {492, 4},    // aircraft specifications, in the sky at the top right
        {205, 46},   // CG marker, its middle arrow on the roof over the wing root
        {415, 60},   // station 1, the front cabin behind the cockpit
        {355, 60},   // station 2
        {280, 60},   // station 3, over the wing
        {175, 60},   // station 4, the rear cabin
        {330, 86},   // front cargo, in the belly ahead of the wing
        {160, 85},   // rear cargo, in the belly behind the wing
        {497, 140},  // total weight, below the nose at the bottom right; its wider box
        {510, 124},  // total passengers  puts both texts' left edges in line
    };
    std::copy(std::begin(places), std::end(places), std::begin(record.stickers));
    return record;
}

int WriteDemoFolder(const QString& dirPath)
{
    if (!QDir().mkpath(dirPath)) {
        Fail(QStringLiteral("cannot create the folder %1").arg(dirPath));
        return 1;
    }
    const QDir dir(dirPath);
    constexpr int kQuality = 90;
    const struct {
        const char* name;
        QImage image;
    } pictures[] = {
        {"editorbackground.jpg", DrawStartupPicture()},
        {"airliner.jpg", DrawAircraftPicture(DemoAircraft::Airliner)},
        {"regional.jpg", DrawAircraftPicture(DemoAircraft::Regional)},
        {"bizjet.jpg", DrawAircraftPicture(DemoAircraft::Bizjet)},
    };
    for (const auto& picture : pictures) {
        if (!WriteJpeg(picture.image, dir.filePath(QLatin1String(picture.name)), kQuality))
            return 1;
    }

    const QString modelPath = dir.filePath(QStringLiteral("Airliner.ini"));
    const std::string failure =
        WriteFileSafely(FileSystemPath(modelPath), EncodeTextMode(SampleAirliner()));
    if (!failure.empty()) {
        Fail(QStringLiteral("cannot write %1: %2").arg(modelPath, QString::fromStdString(failure)));
        return 1;
    }
    return 0;
}

int WriteBigPicture(const QString& sizeText, const QString& path)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(sizeText);
    const int width = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int height = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (width < 1 || height < 1 || width > kMaxJpegSide || height > kMaxJpegSide) {
        Fail(QStringLiteral("the size must be WIDTHxHEIGHT, each from 1 to %1: %2").arg(kMaxJpegSide).arg(sizeText));
        return kUsageError;
    }
    const QImage image = DrawBigPicture(QSize(width, height));
    if (image.isNull()) {
        Fail(QStringLiteral("not enough memory for a picture of %1").arg(sizeText));
        return 1;
    }
    // Low quality keeps a huge picture quick to write; the squares still come out clearly.
    constexpr int kQuality = 30;
    return WriteJpeg(image, path, kQuality) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures are drawn off screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments().mid(1);

    if (arguments.size() == 3 && arguments[0] == QLatin1String("--big"))
        return WriteBigPicture(arguments[1], arguments[2]);
    if (arguments.size() == 1 && !arguments[0].startsWith(QLatin1Char('-')))
        return WriteDemoFolder(arguments[0]);
    return Usage();
}
