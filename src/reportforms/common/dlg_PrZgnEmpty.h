#pragma once

#include "reportforms/common/ZgnPrintDialog.h"

#include <QPointer>

class PrintEngine;
class QCheckBox;
class QLineEdit;
class QPushButton;
class UpDown;
class ZgnForm;

// "Leerformulare drucken": prints blank report forms of the active report form, one per pupil with the
// name or a number of unnamed copies, with or without class data, date and guide lines. It previews as
// often as the user likes and prints once, on "&Ok", which also closes it. It stores nothing.
class dlg_PrZgnEmpty : public ZgnPrintDialog {
    Q_OBJECT

public:
    explicit dlg_PrZgnEmpty(QWidget* parent = nullptr);
    ~dlg_PrZgnEmpty() override;

    // The active report form and the main window's print engine. Read when the dialog loads.
    void Init(ZgnForm* rZgnFrm, PrintEngine* rVPE);

    // The run behind "&Ok" (no preview) and "Vorschau..." (preview): closes what is open, opens a
    // document, checks the printer, names the job when printing and hands the engine to the form.
    // True when the form handed the engine a print job that printed nothing (cancelled, failed).
    bool EvtHndPrint(bool isPreview);

protected:
    void Form_Load() override;
    QWidget* firstFocus() const override;
    void done(int result) override;

private:
    void chkSchueDaten_Click();
    void chkTxtLines_Click();
    void updLinesDist_Change();
    void cmdOk_Click();
    void cmdPreview_Click();
    void cmdHelp_Click();
    // A preview opened from here takes input while the dialog is open.
    void adoptPreview();
    void releasePreview();
    qint32 countOfPupils() const;

    ZgnForm* mobjZgnFrm = nullptr;
    PrintEngine* mobjVPE = nullptr;

    QCheckBox* chkKlaDaten = nullptr;
    QCheckBox* chkSchueDaten = nullptr;
    QCheckBox* chkDate = nullptr;
    QLineEdit* txtCountZgns = nullptr;
    UpDown* updCountZgns = nullptr;
    QCheckBox* chkTxtLines = nullptr;
    QLineEdit* txtLinesDist = nullptr;
    UpDown* updLinesDist = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdAbbrechen = nullptr;
    QPushButton* cmdHelp = nullptr;
};
