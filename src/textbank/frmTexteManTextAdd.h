#pragma once

#include "textbank/ProposalAddDialog.h"

class QLabel;

// The manager's dialog that adds a proposal to the node chosen in its tree: kind, area, criterion
// and (kinds 1 to 3) grade are fixed and only shown; the teacher types the two wordings.
class frmTexteManTextAdd : public ProposalAddDialog {
    Q_OBJECT

public:
    explicit frmTexteManTextAdd(QWidget* parent = nullptr);

    // vlngNote is 0 for kind 4, which has no grades.
    void Init(qint32 vudtTextArt, qint32 vudtTextBer, qint32 vlngKritID, qint32 vlngNote);

protected:
    QStringList Whose() const override;

private:
    void fLoad();

    QLabel* la_TextArt;
    QLabel* la_TextBer;
    QLabel* la_Kriterium;
    QLabel* la_NoteLabel;
    QLabel* la_Note;
};
