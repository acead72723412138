#pragma once
// The application: owns the one load model of the process, the platform and the real message
// boxes, finds the program folder (ProgramFolders.h), runs the editor window modally in it and
// ends when it closes. Its one setting is the program folder last opened, and its one argument
// an optional program folder, for an editor installed away from the add-on's folder.

#include "LoadModelRecord.h"

class CEditorApp {
public:
    /// Runs the editor to its end; returns the process's exit status.
    int Run(int& argc, char** argv);

private:
    LoadModelRecord m_record{};
};
