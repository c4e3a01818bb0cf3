#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class TextWordingBox;

// The dialog that adds a proposal to the text bank while a report is written: the report field's
// kind and area, a criterion and (kinds 1 to 3) a grade, and the two wordings. Text marked in the
// report starts the wording of the pupil's sex, the first name made the placeholder. The second add
// button also hands the wording, with the name, back for the report.
class frmTextAdd : public QDialog {
    Q_OBJECT

public:
    explicit frmTextAdd(QWidget* parent = nullptr);

    // Keeps the values and loads the dialog (criteria, grade, captions).
    void Init(qint32 vudtTextArt, qint32 vudtTextBer, qint32 vlngKritID, qint32 vlngNote,
              const QString& vstrVorname, bool vblnIsGeschlM, const QString& vstrSelText);

    // False only once a proposal was stored by either add button.
    bool IsCanceled() const { return m_IsCanceled; }
    // The wording for the report after "Hinzufügen und ...", else empty.
    QString InsertedText() const { return m_InsertedText; }
    qint32 KritID() const { return m_KritID; }
    qint32 Note() const { return m_Note; }

    // The three paragraphs of the too-long message for a wording counting n characters.
    static QString TooLongText(int n);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fLoad();
    void fActivate();
    bool SaveTextInDB();
    void RefreshButtons();
    void ShowMsgTextTooLong(int n);
    void onChanged(TextWordingBox* box, const QString& label);
    void onEntered(TextWordingBox* into, TextWordingBox* from, const QString& label);
    void onAdd(bool insert);

    qint32 m_TextArt = 0;
    qint32 m_TextBer = 0;
    qint32 m_KritID = 0;
    qint32 m_Note = 0;
    QString m_Vorname;
    bool m_IsGeschlM = true;
    QString m_SelText;
    bool m_IsCanceled = true;
    QString m_InsertedText;
    bool m_activated = false;

    QLabel* la_TextBer;
    QComboBox* cboKrits;
    QLabel* la_Note;
    QComboBox* cboNote;
    QLabel* la_NoKrits;
    TextWordingBox* txtTextM;
    TextWordingBox* txtTextW;
    QPushButton* cmdOk;
    QPushButton* cmdOkReplace;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
