#pragma once

#include "classes/ExchangeDialog.h"

#include <QString>

class ExchangeDestination;
class QLabel;
class QProgressBar;
class QPushButton;

// The standards export and import: the list of what the standards comprise, a heading over the
// destination (a stick or a folder), a status line over a busy bar, and ?/&Ok/Abbrechen. "&Ok" is
// usable while no run is under way and a destination is chosen; it hands the destination to the
// dialog's Transfer and closes the dialog when that succeeded.
class StandardsDialog : public ExchangeDialog {
    Q_OBJECT

public:
    ~StandardsDialog() override;

protected:
    // The names and texts in which the two dialogs differ.
    struct Names {
        QString form;        // object name and module label of failure reports
        QString title;       // window title
        QString heading;     // over the destination
        QString field;       // the destination's folder field
        QString fieldLabel;  // its label
        QString pathCaption; // the caption of its picker button
        QString status;      // the status line's name
        QString statusText;  // and its text
        QString bar;         // the busy bar's name
        QString helpTopic;
    };

    StandardsDialog(const Names& names, QWidget* parent);

    // Exports into or imports from the folder; true closes the dialog.
    virtual bool Transfer(const QString& folder) = 0;
    // After a transfer that succeeded, before the dialog closes.
    virtual void Succeeded() {}

    void Form_Activate() override;
    void updateOk();
    // The busy bar moves while the run goes on and stands still otherwise.
    virtual void play(bool on);

    const QString mForm;
    ExchangeDestination* m_dest;
    QLabel* m_status;
    QProgressBar* m_bar;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    void cmdOk_Click();
};
