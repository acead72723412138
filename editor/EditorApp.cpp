#include "EditorApp.h"

#include "EditorDlg.h"
#include "Platform.h"
#include "QtUserInteraction.h"

#include <QApplication>

int CEditorApp::Run(int& argc, char** argv)
{
    QApplication application(argc, argv);
    const std::unique_ptr<Platform> platform = CreateSystemPlatform();
    QtUserInteraction ui;
    // Message boxes of the start-up come before the window is shown, as they always have.
    CEditorDlg dialog(m_record, QCoreApplication::applicationDirPath(), *platform, ui);
    ui.SetParent(&dialog);
    dialog.exec();
    return 0;
}
