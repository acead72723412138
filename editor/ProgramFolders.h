#pragma once
// The two folders the editor depends on. Paths use '/' as Qt gives them on every platform.

#include <QString>

/// The help document: the program folder's parent, then "Bin/Trimguide.rtf"; a program folder
/// X/Y gives X/Bin/Trimguide.rtf. A program folder directly in a root (/Editor, C:/Editor) and
/// the root itself have the root as parent, so the help path is /Bin/Trimguide.rtf or
/// C:/Bin/Trimguide.rtf there.
QString HelpPathFor(const QString& programDir);
