#pragma once
// The application: owns the one load model of the process, the platform and the real message
// boxes, runs the editor window modally in the folder of the executable and ends when it
// closes. It has no settings, no command-line options and no state of its own beyond these.

#include "LoadModelRecord.h"

class CEditorApp {
public:
    /// Runs the editor to its end; returns the process's exit status.
    int Run(int& argc, char** argv);

private:
    LoadModelRecord m_record{};
};
