#include "CasePath.h"

#include "FileNames.h"
#include "QtPaths.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <string>

QString FindIgnoringCase(const QString& base, const QStringList& components)
{
    std::filesystem::path found = FileSystemPath(base);
    for (const QString& component : components) {
        const QByteArray name = component.toUtf8();
        found = ResolveInFolder(found, std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
    }
    return QtPath(found);
}

QString FindIgnoringCase(const QString& path)
{
    // Walk up to the root ("/", "C:/" or a share), which is taken as it is.
    QFileInfo info(QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath()));
    QStringList components;
    while (!info.isRoot() && !info.fileName().isEmpty()) {
        components.prepend(info.fileName());
        info.setFile(info.path());
    }
    return FindIgnoringCase(info.filePath(), components);
}
