#pragma once
// Our tools run as the scripts run them: a process of its own, to its end. For the tests that
// link Qt; the demo tool's path comes from the test target (STOWMASTER_DEMO_FOLDER_TOOL).

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

struct ToolRun {
    int exitCode = -1;  // -1: it crashed or did not end in time
    std::string err;
};

inline ToolRun RunTool(const char* tool, const QStringList& arguments)
{
    // A huge picture takes the demo tool a while on a loaded machine.
    constexpr int kTimeoutMs = 120000;
    QProcess process;
    process.start(QString::fromUtf8(tool), arguments);
    const bool ended = process.waitForFinished(kTimeoutMs);
    return {ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
}

#ifdef STOWMASTER_DEMO_FOLDER_TOOL
/// stowmaster-demo-folder DIR (a demo program folder) or --big WIDTHxHEIGHT FILE (one picture).
inline ToolRun RunDemoTool(const QStringList& arguments) { return RunTool(STOWMASTER_DEMO_FOLDER_TOOL, arguments); }
#endif
