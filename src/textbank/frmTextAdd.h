#pragma once

#include "textbank/ProposalAddDialog.h"

#include <QString>

class QComboBox;
class QLabel;

// The dialog that adds a proposal to the text bank while a report is written: the report field's
// kind and area, a criterion and (kinds 1 to 3) a grade, and the two wordings. Text marked in the
// report starts the wording of the pupil's sex, the first name made the placeholder. The second add
// button also hands the wording, with the name, back for the report.
class frmTextAdd : public ProposalAddDialog {
    Q_OBJECT

public:
    explicit frmTextAdd(QWidget* parent = nullptr);
    ~frmTextAdd() override;

    // Keeps the values and loads the dialog (criteria, grade, captions).
    void Init(qint32 vudtTextArt, qint32 vudtTextBer, qint32 vlngKritID, qint32 vlngNote,
              const QString& vstrVorname, bool vblnIsGeschlM, const QString& vstrSelText);

    // The wording for the report after "Hinzufügen und ...", else empty.
    QString InsertedText() const { return m_InsertedText; }
    qint32 KritID() const { return m_KritID; }
    qint32 Note() const { return m_Note; }
    // Whether the criteria of the area could be read from the bank at all; where not, the reason was
    // said and the dialog is not to be shown.
    bool CriteriaRead() const { return m_criteriaRead; }

    // The three paragraphs of the too-long message for a wording counting n characters.
    static QString TooLongText(int n);

protected:
    void showEvent(QShowEvent* e) override;
    // Without a criterion a proposal would belong to none.
    bool StoreWordings(const QString& textM, const QString& textW) override;
    // Both add buttons.
    void RefreshButtons() override;
    // The three-paragraph message with the count.
    void ShowMsgTextTooLong(int n) override;
    // Only the message: the caret stays where the teacher types.
    void WordingTooLong(TextWordingBox* box) override;
    void cmdOk_Click() override { onAdd(false); }
    QStringList Whose() const override;

private:
    void fLoad();
    void fActivate();
    bool SaveTextInDB();
    void onAdd(bool insert);

    QString m_Vorname;
    bool m_IsGeschlM = true;
    QString m_SelText;
    QString m_InsertedText;
    bool m_activated = false;
    bool m_criteriaRead = false;

    QLabel* la_TextBer;
    QComboBox* cboKrits;
    QLabel* la_Note;
    QComboBox* cboNote;
    QLabel* la_NoKrits;
    QPushButton* cmdOkReplace;
};
