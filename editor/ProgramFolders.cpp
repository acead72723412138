#include "ProgramFolders.h"

#include <QDir>

QString HelpPathFor(const QString& programDir)
{
    const QString folder = QDir::cleanPath(programDir);
    const qsizetype cut = folder.lastIndexOf(u'/');
    const QString parent = cut < 0 ? folder : folder.left(cut);
    return parent + QStringLiteral("/Bin/Trimguide.rtf");
}
