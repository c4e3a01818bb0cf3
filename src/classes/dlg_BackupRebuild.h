#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// "Zeugnisdaten wiederherstellen": puts a backup the user picks in place of the report-card
// database, after a safety copy of the current one among the automatic backups. Lists the automatic
// backups with what the program kept in the folder of her home (time from their names) or the manual
// ones of a folder (time of their last change), newest first.
class dlg_BackupRebuild : public QDialog {
    Q_OBJECT

public:
    explicit dlg_BackupRebuild(QWidget* parent = nullptr);
    ~dlg_BackupRebuild() override;

    // The automatic backup's time stamp as its name holds it ("05.03.2014  07:45:09"); the name's
    // characters are taken as they stand.
    static QString AutoBackupTimeText(const QString& fileName);

private:
    void optAutoBackups_Click();
    void optUserBackups_Click();
    void FillUserBackupList();
    void cmdPath_Click();
    void cmdOk_Click();
    // Fills the list with the rows (name, time text) or the row "( Keine vorhanden )"; paths, where
    // given, the file of each row, which may lie in another folder than the one the choice names.
    void fillRows(const QList<QPair<QString, QString>>& rows, const QStringList& paths = {});
    // The role of a row's file where the list names one.
    static constexpr int PathRole = Qt::UserRole + 1;
    QString autoFolder() const;

    QLabel* Label6;
    QRadioButton* optAutoBackups;
    QRadioButton* optUserBackups;
    QPlainTextEdit* txtPath;
    QPushButton* cmdPath;
    QLabel* Label1;
    QTreeWidget* lvwBackups;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
