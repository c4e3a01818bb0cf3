#pragma once

#include "listprint/ListPrintFrame.h"

class QCheckBox;
class QRadioButton;

// "Textvorschläge drucken": prints or previews the proposals of the open text-proposal database, one
// text kind at a time, for the chosen grades, in the male ("Tim") or female ("Tina") wording: a table
// of grade, text number and wording, grouped by area and criterion, every area on a page of its own.
// The page settings ("DruckenTexte") are written back whenever the dialog closes, however it is
// closed; printing leaves the dialog open.
class dlg_PrTexte : public ListPrintFrame {
    Q_OBJECT

public:
    explicit dlg_PrTexte(QWidget* parent = nullptr);
    ~dlg_PrTexte() override;

    // The main window's engine and the program's settings; loads the dialog.
    void Init(PrintEngine* robjVPEngine, clsSettings* robjSettings);

    // The print routines of kinds 1 to 3 and of kind 4; true when a table was handed to the engine.
    bool PrintBeurteilungstexte(bool preview);
    bool PrintZusatztexte(bool preview);

protected:
    void Form_Activate() override;
    void PrintButton_Click() override;
    void cmdPreview_Click() override;
    void done(int result) override;

private:
    void Form_Load();
    void optTextart_Click(int kind);
    void RefreshButtons();
    void print(bool preview);
    bool printTexts(bool preview, bool withGrades, const QString& label);
    void noProposals();
    // The header row and the column widths, the same for both routines.
    void setUpColumns(clsTable& table, bool withGrades) const;

    int m_textArt = 1;
    bool m_isGeschlM = true;
    QRadioButton* optTextart[5] = {};
    QCheckBox* ch_Note[6] = {};
    QRadioButton* rd_Geschlecht[2] = {};
};
