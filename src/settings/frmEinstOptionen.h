#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QSet>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class UpDown;
class clsSettings;
class clsSettingsOpt;

// "Optionen": the program options of the current user on five tabs: the class grade list ("Noten-
// übersicht"), the grade entry, the report texts' default size, the folders of the program's files
// and the database check and backups at start. The options are stored when the dialog closes after
// OK, or by any way once a folder was changed; folders are written as soon as they change. The data
// folder is stored for the next start; this run keeps its own. At the end of the program the options
// are stored as OK stores them; where the settings file refuses them, what she changed is given back
// under the tab that shows it.
class frmEinstOptionen : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit frmEinstOptionen(QWidget* parent = nullptr);
    ~frmEinstOptionen() override;

    // The application's settings; the options are loaded at once.
    void Init(clsSettings* rAppSettings);

    static QString Caption() { return QStringLiteral("Optionen"); }
    // The message after a new data folder was chosen (folders as shown): what the next start does
    // there, and that the data of the folder in use (oldFolder) stay there. A folder that holds a
    // report-card database already is said as such, with whose it is and when it was last changed; only
    // a folder without one gets the advice to copy her data there.
    static QString NewDataFolderText(const QString& newFolder, const QString& oldFolder);

    QList<forms::TypedPart> StoreAtEnd() override;

public Q_SLOTS:
    // Every way of closing passes here: the options are stored unless the dialog was cancelled.
    void done(int r) override;

private:
    void Form_Load();
    void fillLists();
    // Stores the options shown; false when one of them could not be stored (the teacher has been
    // told once).
    bool SaveOptions();
    void chkNosListMoveActCell_Click();
    void chkCritNosMarked_Click();
    void chkAutoBackupDB_Click();
    void cmdPalette_Click(int index);
    void cmdChangeFolders_Click();
    void cmdFolderStnd_Click();
    void setFolderDataExch(const QString& folder);
    void showColor(int index, qint32 windowsColor);
    QTreeWidgetItem* addFolderRow(const QString& key, const QString& caption, const QString& folder);
    void loaded(const char* option) { m_loaded.insert(QLatin1String(option)); }
    bool isLoaded(const char* option) const { return m_loaded.contains(QLatin1String(option)); }

    clsSettings* m_settings = nullptr;
    clsSettingsOpt* m_opt = nullptr;
    bool m_isCanceled = true;
    // The options whose controls were loaded: only they are stored, so a load that stopped early
    // never writes controls it did not reach.
    QSet<QString> m_loaded;
    qint32 m_color[2] = {0, 0};
    // The options of each tab as she sees them (the folders' tab has none: a folder is written when
    // it is chosen).
    static constexpr int TabCount = 5;
    forms::ShownFields m_shown[TabCount];

    QTabWidget* SSTab1;
    QComboBox* cboNosListFontSize;
    QLineEdit* txtNosListFasColWidth;
    UpDown* udNosListFasColWidth;
    QFrame* shpBackColor[2];
    QPushButton* cmdPalette[2];
    QComboBox* cboNosFormat;
    QCheckBox* chkNosListMoveActCell;
    QComboBox* cboNosListMoveDir;
    QCheckBox* chkCritNosMarked;
    QComboBox* cboCritNo;
    QComboBox* cboNosEingFontSize;
    QComboBox* cboFontSizeZgnTxt;
    QTreeWidget* lvwFolders;
    QPushButton* cmdChangeFolders;
    QPushButton* cmdFolderStnd;
    QCheckBox* chkAutoCheckDB;
    QCheckBox* chkAutoBackupDB;
    QLineEdit* txtCountAutoBackups;
    UpDown* updCountAutoBackups;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
