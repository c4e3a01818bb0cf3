#pragma once

#include "platform/forms/KeepsTyped.h"
#include "platform/forms/ShownFields.h"

#include <QDialog>
#include <QList>

class ColWidthChoice;
class QLineEdit;
class clsPrNosFas;

// What the two column dialogs of the grade overview share: a first row of their own, the heading
// field txtColHeader under its label, the width choice under "Spaltenbreite :", "&Ok" and
// "Abbrechen". IsCanceled stays true until "&Ok" has changed the column list. At the end of the program
// what she changed goes into the column list as "&Ok" puts it there, where "&Ok" could.
class PrNotenColDialog : public QDialog, public forms::KeepsTyped {
    Q_OBJECT

public:
    ~PrNotenColDialog() override;

    bool IsCanceled() const { return m_isCanceled; }

    // A heading of blanks, which "&Ok" refuses, is answered with the rest of what she chose.
    QList<forms::TypedPart> StoreAtEnd() override;

protected:
    // The dialog's name (also the module label of its failures) and caption, the first row's label
    // and control, and the heading's label.
    PrNotenColDialog(const QString& name, const QString& caption, const QString& firstLabel, QWidget* first,
                     const QString& headerLabel, QWidget* parent);

    // Runs the load, reporting a failure as "fLoad".
    void Load(clsPrNosFas& robjDataCols);
    virtual void Form_Load() = 0;
    // Changes the column list; false keeps the dialog open (the user was told why).
    virtual bool Store() = 0;
    // Refuses a heading of blanks with the columns' message.
    bool IsHeaderOk() const;

    clsPrNosFas* m_dataCols = nullptr;
    QLineEdit* txtColHeader = nullptr;
    ColWidthChoice* m_width = nullptr;

private:
    void cmdOk_Click();

    bool m_isCanceled = true;
    forms::ShownFields m_shown;
};
