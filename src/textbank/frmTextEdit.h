#pragma once

#include <QDialog>

class QPushButton;
class TextWordingBox;

// The dialog that changes the two wordings of one proposal, addressed by its text number within a
// kind; the proposal keeps its kind, criterion, grade and number.
class frmTextEdit : public QDialog {
    Q_OBJECT

public:
    explicit frmTextEdit(QWidget* parent = nullptr);

    // Reads the proposal (TextID = number mod 10000) into the boxes. A proposal that cannot be read
    // is told in a message naming its number; the answer is then false and the caller shows nothing.
    bool Init(qint32 vudtTextArt, qint32 vlngTextNr, bool vIsTextNrOn);

    // False only once the wordings were written.
    bool IsCanceled() const { return m_IsCanceled; }

    static QString TooLongText();

private:
    void onChanged(TextWordingBox* box, const QString& label);
    void RefreshButtons();
    void ShowMsgTextTooLong();
    void cmdOk_Click();

    qint32 m_TextArt = 0;
    qint32 m_TextNr = 0;
    bool m_IsCanceled = true;

    TextWordingBox* txtTextM;
    TextWordingBox* txtTextW;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
};
