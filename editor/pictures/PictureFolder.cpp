#include "PictureFolder.h"

#include <QDir>

#include <algorithm>

QStringList ListBackgroundPictures(const QString& programDir)
{
    // Windows lists hidden files for "*.jpg" too, so hidden ones are not left out here.
    const QDir folder(programDir);
    QStringList names;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
        if (name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
        return ignoringCase != 0 ? ignoringCase < 0 : a.compare(b, Qt::CaseSensitive) < 0;
    });
    return names;
}
