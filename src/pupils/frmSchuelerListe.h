#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QList>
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
// everything else when the dialog closes, however it is closed. At the end of the program the pupil
// in the fields is taken as "Hinzufügen" or "Übernehmen" takes it, and the list stored.
class frmSchuelerListe : public QDialog, public forms::KeepsTyped {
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
    // The pupil typed into the fields is added or changed, and the list stored; what could not be
    // taken or stored is answered.
    QList<forms::TypedPart> StoreAtEnd() override;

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
    bool isComplete() const;
    bool isComplete(const QString& title);
    void takeFields(clsSchue& schue);
    // Adds the pupil of the fields, or takes them into the pupil being changed; false where the
    // fields are not complete.
    bool addFromFields();
    bool acceptFields();
    // The fields changed since they were last filled or emptied.
    QList<forms::TypedField> typedFields() const { return m_shown.Changed(); }
    void markShown() { m_shown.Take(); }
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
    // The fields as last filled or emptied; the same fields against none, which names every field
    // that holds a value; what she typed into pupils not stored yet.
    forms::ShownFields m_shown;
    forms::ShownFields m_filled;
    QList<forms::TypedPart> m_unstored;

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
