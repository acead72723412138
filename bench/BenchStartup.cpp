// One side of the start-up benchmark: a process that opens a window and ends as soon as the
// window's first frame has been painted. "editor DIR" opens the editor on the program folder
// DIR as the application does; "minimal" opens a plain Qt dialog with one label and a button,
// the least any Qt program pays for a window; "empty" starts the Qt application and ends at once,
// the floor under both.
#include "EditorDlg.h"
#include "Platform.h"
#include "QtUserInteraction.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

namespace {

class QuitOnFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QuitOnFirstPaint quitter;
    std::unique_ptr<QDialog> window;
    LoadModelRecord record{};
    std::unique_ptr<Platform> platform;
    QtUserInteraction ui;
    if (argc == 2 && std::strcmp(argv[1], "empty") == 0)
        return 0;
    if (argc == 3 && std::strcmp(argv[1], "editor") == 0) {
        platform = CreateSystemPlatform();
        window = std::make_unique<CEditorDlg>(record, QString::fromLocal8Bit(argv[2]), *platform, ui);
        ui.SetParent(window.get());
    } else if (argc == 2 && std::strcmp(argv[1], "minimal") == 0) {
        window = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(new QLabel(QStringLiteral("Hello"), window.get()));
        layout->addWidget(new QPushButton(QStringLiteral("Exit"), window.get()));
    } else {
        return 2;
    }
    window->installEventFilter(&quitter);
    window->show();
    return app.exec();
}
