#include "EditorApp.h"

#include "EditorDlg.h"
#include "Messages.h"
#include "Platform.h"
#include "ProgramFolders.h"
#include "QtUserInteraction.h"

#include <QApplication>
#include <QSettings>

int CEditorApp::Run(int& argc, char** argv)
{
    QApplication application(argc, argv);
    // A Wayland desktop matches the window to its installed launcher and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(STOWMASTER_APP_ID));
    const std::unique_ptr<Platform> platform = CreateSystemPlatform();
    QtUserInteraction ui;
    QSettings settings(QString::fromLatin1(kApplicationName), QString::fromLatin1(kApplicationName));
    const ProgramFolderChoice choice = ChooseProgramFolder(
        QApplication::arguments().mid(1), QCoreApplication::applicationDirPath(), settings, ui);
    if (!choice.folder)
        return choice.exitStatus;
    // A start-up message (a missing start-up picture) shows before the window, so the user
    // knows why the window opens without its picture.
    CEditorDlg dialog(m_record, *choice.folder, *platform, ui);
    ui.SetParent(&dialog);
    dialog.exec();
    return 0;
}
