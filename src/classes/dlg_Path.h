#pragma once

#include "platform/base/EntryWay.h"
#include "platform/forms/KeepsTyped.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QModelIndex;
class QPushButton;
namespace forms {
class WayFolderModel;
}
class QTreeView;

// The folder picker "Verzeichnis auswählen": a volume (mount point) in the drive list, then a folder
// of it in the folder tree; hidden folders (her own data folder lies in „~/.local“) are listed where
// „Versteckte Ordner anzeigen“ is ticked, and always on the way to the folder it opens at. The caller sets
// SelPath to the folder it opens at (empty: the home folder), runs the dialog and reads SelPath: the chosen
// folder ending in one "/", or "" after "Abbrechen" or Escape. The close box keeps the folder chosen last, as
// "Ok" does. Every folder is listed as the way to an exchange folder reaches it now (forms::WayFolderModel):
// a link that way does not pass is shown as such and never entered, also where it came in the place of a
// folder shown, and a folder behind it is not taken; no file of a folder shown is opened. What the folder is
// chosen for is its caller's to do (a backup, an export, a new data folder): at the end of the program
// nothing is done with it, and a folder she moved to is given back.
class dlg_Path : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    explicit dlg_Path(QWidget* parent = nullptr);
    ~dlg_Path() override;

    QString SelPath() const { return m_selPath; }
    void setSelPath(const QString& v) { m_startPath = v; }
    // What the folder is chosen for, as the sentence about a link refused on its way names it (an
    // exchange folder unless set).
    void setGoal(EntryWay::Goal goal);

    // Whether a volume or folder can be shown: a folder that exists and can be listed. An empty new
    // stick passes.
    static bool IsPathAvailable(const QString& path);
    // The mount point among the given ones that holds the path (the longest that matches).
    static QString VolumeOf(const QString& path, const QStringList& mountPoints);
    // Runs the picker over parent from the folder start: the folder chosen, or "" for none.
    static QString Choose(QWidget* parent, const QString& start);

    QList<forms::TypedPart> StoreAtEnd() override;

public Q_SLOTS:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fActivate();
    void dlbDrive_Change();
    void selectFolder(const QString& path);
    void chkHidden_Click();
    void ftvFolder_Select(const QModelIndex& current);
    // Whether the folder chosen lies behind a link the way to an exchange folder does not pass; the
    // sentence that says so is shown.
    bool choiceRefused() const;

    QString m_startPath;
    QString m_selPath;
    QString m_shownFirst;
    QString m_lastGoodDrive;
    bool m_activated = false;
    EntryWay::Goal m_goal = EntryWay::Goal::ExchangeFile;

    forms::WayFolderModel* m_model;
    QLabel* Label3;
    QComboBox* dlbDrive;
    QLabel* lblFolder;
    QTreeView* ftvFolder;
    QCheckBox* chkHidden;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
