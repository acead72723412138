#include "CasePath.h"

#include "FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <string>

namespace {

std::filesystem::path FileSystemPath(const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

QString QtPath(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return QDir::fromNativeSeparators(
        QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size())));
}

} // namespace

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
