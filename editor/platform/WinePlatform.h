#pragma once
// FS2004 installed under Wine: its registry is the prefix's system.reg, its drives are the
// prefix's dosdevices links (c: -> ../drive_c), and what lies below a drive is found ignoring
// case as Windows would. Nothing here runs Wine or needs it installed; a prefix that is
// missing, unreadable or malformed only means that FS2004 is not found.

#include "Platform.h"

class WinePlatform : public Platform {
public:
    /// A prefix folder as Wine takes it (the folder holding system.reg and dosdevices).
    explicit WinePlatform(QString prefixFolder);

    /// $WINEPREFIX when set, else ~/.wine: the prefix Wine itself would use.
    static QString DefaultPrefix();

    /// FS2004 is a 32-bit program: in a 64-bit prefix its key is the Wow6432Node twin, which is
    /// therefore read first; a 32-bit prefix has only the key itself.
    std::optional<std::string> Fs2004ExePath() override;
    /// "X:\…" through dosdevices; "." and ".." taken lexically and repeated separators
    /// collapsed, as Windows does. Nothing for a path without a drive letter (a share, a
    /// relative path) or on a drive the prefix does not map.
    std::optional<QString> LocalPathOf(const std::string& windowsPath) override;
    /// QDesktopServices::openUrl on the file's URL.
    bool OpenWithDesktop(const QString& localPath) override;

    const QString& prefixFolder() const { return m_prefix; }

private:
    std::optional<QString> DriveRoot(QChar letter) const;

    QString m_prefix;
};
