#pragma once

#include <QDialog>
#include <QString>

class clsSchue;
class clsSchues;
class QButtonGroup;
class KonfessComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The pupil list of the open class: lists every pupil in the class's navigation order, adds pupils,
// changes one pupil at a time and deletes the marked ones. It works on the class's lent pupil
// collection: deletions reach the database at once (with the additions and changes made so far),
// everything else when the dialog closes, however it is closed.
class frmSchuelerListe : public QDialog {
    Q_OBJECT

public:
    explicit frmSchuelerListe(QWidget* parent = nullptr);
    ~frmSchuelerListe() override;

    // The pupil whose row is marked when the list first shows; set before showing.
    void setSelSchuelerKey(const QString& v) { m_selSchuelerKey = v; }
    // The class designation for the caption, the class's pupils and the main window's height in
    // twips (for the dialog's height). Called once, before the dialog is shown.
    void Init(const QString& vstrKlaBez, clsSchues* robjSchues, double vsngHeightMain);

    // Every way of closing runs here: the pupils are stored once.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Activate();
    void FillSchuesList();
    void AddSchueToList(const clsSchue& schue);
    void RefreshSchueInList(const clsSchue& schue);
    void ClearSchueFields();
    void SetEditMode(bool v);
    void SetListButtons();
    // Stores the pupils (deletions, additions, changes) through the pupil model.
    bool syncSchues();
    bool isComplete(const QString& title);
    void takeFields(clsSchue& schue);
    void setLimitedText(QLineEdit* field, int limit, const QString& text);
    bool enterMovesFocus(QObject* watched);

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdAccept_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdHelp_Click();
    void lvwSchues_DblClick();

    clsSchues* m_schues = nullptr;
    QString m_selSchuelerKey;
    QString m_editID; // the pupil that "Ändern" loaded into the fields
    int m_rowCounter = 1;
    bool m_editMode = false;
    bool m_activated = false;
    bool m_unloaded = false;
    // A close whose store failed once; the next close leaves even when the store fails again.
    bool m_closeFailed = false;

    QTreeWidget* lvwSchues;
    QWidget* picListButtons;
    QPushButton* cmdDelete;
    QPushButton* cmdEdit;
    QWidget* picButtons;
    QLineEdit* txtName;
    QLineEdit* txtVorname;
    QRadioButton* optGeschl_0;
    QRadioButton* optGeschl_1;
    QButtonGroup* grpGeschl;
    KonfessComboBox* cboKonf;
    QLineEdit* txtGebDatum;
    QLineEdit* txtGebOrt1;
    QLineEdit* txtGebOrt2;
    QPushButton* cmdAdd;
    QPushButton* cmdAccept;
    QPushButton* cmdCancel;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;
};
