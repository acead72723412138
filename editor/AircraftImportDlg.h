#pragma once
// The preview of stations imported from an aircraft.cfg: the file's stations, the load-model
// stations they become and every warning, the same table stowmaster-cli from-aircraft prints,
// with Apply and Cancel. It only shows the import; what Apply does to the editor is the
// editor's (EditorDlgImport.cpp).

#include "AircraftImport.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CAircraftImportDlg : public QDialog {
public:
    /// `sourcePath` names the file or folder that was read, as the user chose it.
    CAircraftImportDlg(const AircraftImport& import, const QString& sourcePath, QWidget* parent = nullptr);

    QString TableText() const;
    QPushButton* ApplyButton() const { return m_apply; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    QLabel* m_source = nullptr;
    QPlainTextEdit* m_table = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};
