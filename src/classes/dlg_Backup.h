#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Datenbank-Backup erstellen": copies the report-card database into a folder the user chooses as
// "Kalmo7.qmd.bak". The copy replaces an old backup only once it is complete, so a failed backup
// leaves the old one as it was.
class dlg_Backup : public QDialog {
    Q_OBJECT

public:
    explicit dlg_Backup(QWidget* parent = nullptr);
    ~dlg_Backup() override;

private:
    void Form_Load();
    void bu_Path_Click();
    void bu_Ok_Click();
    bool BackupBakDB(const QString& vFolder);
    void updateOk();

    QLabel* Label1;
    QPlainTextEdit* txtDestPath;
    QPushButton* bu_Path;
    QPushButton* bu_Ok;
    QPushButton* bu_Cancel;
};
