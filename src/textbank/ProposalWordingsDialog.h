#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QStringList>

class QGridLayout;
class QPushButton;
class TextWordingBox;
class clsDBTextData;

// What the dialogs that take the two wordings of a proposal share: the boy's and the girl's box with
// their captions and hints, the Ok and "Abbrechen" buttons (and a "?" where the dialog has help), the
// change check that reports a wording past its limit, and the length check before the wordings are
// stored. A dialog lays its own rows above the wordings and says how it stores them. At the end of the
// program wordings she typed are stored as Ok stores them, where Ok could.
class ProposalWordingsDialog : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    ~ProposalWordingsDialog() override;

    // False only once the wordings were stored.
    bool IsCanceled() const { return m_IsCanceled; }

    // The short too-long message.
    static QString TooLongText();

    // Wordings she changed are stored as Ok stores them; where the dialog could not store them (one
    // box empty, one too long, the bank refused), they are answered with where they were to go.
    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    // formName is the object name and the module label of reported failures.
    ProposalWordingsDialog(const QString& formName, const QString& caption, const QString& okCaption,
                           QWidget* parent);

    // The text database of the program; none while the application object is missing.
    static clsDBTextData* TxtData();

    // Adds "?", opening the help at the context.
    void AddHelpButton(const QString& context);
    // The rows of the wordings from row on: the bold heading "Textvorschlag" (withHeading), then per
    // box its caption, the box and its hint.
    void AddWordingRows(QGridLayout* grid, int row, bool withHeading);
    // The grid above the button row: Ok (and besideOk) at the left, "Abbrechen" and "?" at the right.
    // The tab order: the inputs above the wordings, the wordings, the buttons from left to right.
    void LayOut(QGridLayout* grid, const QList<QWidget*>& inputsAbove = {}, QPushButton* besideOk = nullptr);

    // Checks both wordings' length (the too-long message and the focus into the first box at fault)
    // and stores them under the hourglass; true when stored.
    bool SaveWordings();
    // Marks the dialog confirmed and closes it.
    void Confirm();
    // The wordings as now shown count as not typed by her (loaded, or taken from the report).
    void MarkShown();
    // Where the proposal goes, as the dialog shows it ("Textbereich: …"), for what the end keeps.
    virtual QStringList Whose() const { return {}; }
    // Ok: the wordings saved, the dialog confirmed.
    virtual void cmdOk_Click();
    void Report(const QString& proc) const;

    // Stores the wordings as the database holds them ("£" for the placeholders); a failure the
    // database reported answers false.
    virtual bool StoreWordings(const QString& textM, const QString& textW) = 0;
    // Enables the store buttons.
    virtual void RefreshButtons();
    // Tells that a wording counts n characters, more than the limit; by default the short message,
    // after which the dialog takes the focus back.
    virtual void ShowMsgTextTooLong(int n);
    // The change check's answer to a wording past its limit; by default the message and the part past
    // the limit selected, so deleting it makes the wording fit.
    virtual void WordingTooLong(TextWordingBox* box);

    bool m_IsCanceled = true;

    TextWordingBox* txtTextM;
    TextWordingBox* txtTextW;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp = nullptr;

private:
    void onChanged(TextWordingBox* box, const QString& label);

    // The two wordings as loaded or taken from the report.
    forms::ShownFields m_shown;
};
