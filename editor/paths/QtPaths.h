#pragma once
// Paths between Qt and the standard library, on every platform through the UTF-8 conversion of
// FileNames.h: a QString path for std::filesystem, and a std::filesystem path for Qt (with '/',
// as Qt writes paths everywhere).

#include "FileNames.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <filesystem>
#include <string_view>

inline std::filesystem::path FileSystemPath(const QString& path)
{
    const QByteArray utf8 = path.toUtf8();
    return PathFromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

inline QString QtPath(const std::filesystem::path& path)
{
    return QDir::fromNativeSeparators(QString::fromStdString(Utf8Of(path)));
}
