#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TextWordingBox;

// The manager's dialog that adds a proposal to the node chosen in its tree: kind, area, criterion
// and (kinds 1 to 3) grade are fixed and only shown; the teacher types the two wordings.
class frmTexteManTextAdd : public QDialog {
    Q_OBJECT

public:
    explicit frmTexteManTextAdd(QWidget* parent = nullptr);

    // vlngNote is 0 for kind 4, which has no grades.
    void Init(qint32 vudtTextArt, qint32 vudtTextBer, qint32 vlngKritID, qint32 vlngNote);

    // False only once the proposal was stored.
    bool IsCanceled() const { return m_IsCanceled; }

private:
    void fLoad();
    void onEntered(TextWordingBox* into, TextWordingBox* from, const QString& label);
    void onChanged(TextWordingBox* box, const QString& label);
    void RefreshButtons();
    void ShowMsgTextTooLong();
    void cmdOk_Click();

    qint32 m_TextArt = 0;
    qint32 m_TextBer = 0;
    qint32 m_KritID = 0;
    qint32 m_Note = 0;
    bool m_IsCanceled = true;

    QLabel* la_TextArt;
    QLabel* la_TextBer;
    QLabel* la_Kriterium;
    QLabel* la_NoteLabel;
    QLabel* la_Note;
    TextWordingBox* txtTextM;
    TextWordingBox* txtTextW;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
