#pragma once

#include "textbank/ProposalWordingsDialog.h"

// The dialogs that add a new proposal ("Textvorschlag hinzufügen"): it goes to a kind, area,
// criterion and (kinds 1 to 3) grade, and a wording typed once is taken into the other box when the
// user moves into that box while it is empty.
class ProposalAddDialog : public ProposalWordingsDialog {
    Q_OBJECT

public:
    ~ProposalAddDialog() override;

protected:
    ProposalAddDialog(const QString& formName, const QString& okCaption, QWidget* parent);

    // Where the proposal goes; note is not used for kind 4, which has no grades.
    void SetNode(qint32 textArt, qint32 textBer, qint32 kritID, qint32 note);

    // Adds the proposal: an additional text for kind 4, an assessment under its grade otherwise.
    bool StoreWordings(const QString& textM, const QString& textW) override;

    qint32 m_TextArt = 0;
    qint32 m_TextBer = 0;
    qint32 m_KritID = 0;
    qint32 m_Note = 0;

private:
    void onEntered(TextWordingBox* into, TextWordingBox* from, const QString& label);
};
