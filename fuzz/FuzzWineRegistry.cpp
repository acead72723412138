// Any bytes as a Wine prefix's system.reg, searched as Browse searches it for FS2004's
// installation folder: whatever it holds, the reader answers without a crash or a hang.
#include "Platform.h"
#include "WineRegistry.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QStringList keys = [] {
        const QString key = QString::fromLatin1(kFs2004Key);
        QString wow6432Key = key;
        wow6432Key.insert(key.indexOf(u'\\') + 1, QStringLiteral("Wow6432Node\\"));
        return QStringList{wow6432Key, key};
    }();
    static const QString valueName = QString::fromLatin1(kExePathValue);

    // An empty file is a row of the reader's tests; fmemopen wants at least one byte.
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!file)
        return 0;
    const std::optional<QString> value = ReadWineRegistryString(file, keys, valueName);
    std::fclose(file);
    if (value)
        (void)value->toUtf8();
    return 0;
}
