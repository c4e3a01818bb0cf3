#pragma once

#include "textbank/ProposalWordingsDialog.h"

// The dialog that changes the two wordings of one proposal, addressed by its text number within a
// kind; the proposal keeps its kind, criterion, grade and number.
class frmTextEdit : public ProposalWordingsDialog {
    Q_OBJECT

public:
    explicit frmTextEdit(QWidget* parent = nullptr);

    // Reads the proposal (TextID = number mod 10000) into the boxes. A proposal that cannot be read
    // is told in a message naming its number; the answer is then false and the caller shows nothing.
    bool Init(qint32 vudtTextArt, qint32 vlngTextNr, bool vIsTextNrOn);

protected:
    // Writes the wordings over the proposal's.
    bool StoreWordings(const QString& textM, const QString& textW) override;
    QStringList Whose() const override;

private:
    qint32 m_TextArt = 0;
    qint32 m_TextNr = 0;
};
