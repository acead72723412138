#pragma once
// Windows file names ignore case; a case-sensitive file system does not. Paths that come from
// Windows (the registry, the help document's fixed name) are therefore looked up component by
// component, each one matched the way FileNames.h matches a single name: the exact name when
// it exists, else the lowest name that equals it ignoring case.

#include <QString>
#include <QStringList>

/// `base` followed by `components`, each found ignoring case inside the folder found so far.
/// From the first component that matches nothing on, the rest is appended as given, so the
/// result exists exactly when the path exists ignoring case.
QString FindIgnoringCase(const QString& base, const QStringList& components);

/// The same for a whole local path (made absolute first; '/' or the native separator).
QString FindIgnoringCase(const QString& path);
