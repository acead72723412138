#pragma once
// Reads one string value out of a Wine registry file (system.reg, user.reg) without Wine.
// Only a regular file of at most 128 MiB is read, its header first, then line by line with a
// bounded line length, so a hostile file costs neither much time nor memory, and anything
// malformed simply finds nothing. It does not write, does not follow Wine's symbolic registry
// links and knows nothing of the keys it is asked for.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

/// The string value `valueName` of the first of `keys` (paths relative to the file's root,
/// '\' between names, compared ignoring case) that holds one. REG_SZ and REG_EXPAND_SZ count,
/// in Wine's quoted form (str(2):"…" too) or as hex(1)/hex(2) bytes; a value of another type,
/// a malformed line, a file that is not a Wine registry file or cannot be read give nothing.
std::optional<QString> ReadWineRegistryString(const QString& registryFile, const QStringList& keys,
                                              const QString& valueName);

/// The same for a stream open for reading at the file's start, read to at most 128 MiB.
std::optional<QString> ReadWineRegistryString(std::FILE* registry, const QStringList& keys,
                                              const QString& valueName);
