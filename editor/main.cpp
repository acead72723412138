#include "EditorApp.h"

int main(int argc, char** argv)
{
    CEditorApp app;
    return app.Run(argc, argv);
}
