#pragma once

#include "settings/ReportFonts.h"

#include <QWidget>

namespace forms {
class ShownFields;
}
class QCheckBox;
class QComboBox;
class QLabel;

// The seven font rows of the class standards (tab " Zeugnisschriften ") and of the report fonts of
// a class: under "Schriftart :" the font of the report data, under "Schriftgrad :" the size lists
// and "Fett" boxes of school name, report title, form texts, class name, pupil name and subject
// grades. The lists accept only their entries; a stored font or size that a list lacks (a font the
// printer does not have) is added to it and selected, so it shows and is stored back unchanged.
class ReportFontRows : public QWidget {
    Q_OBJECT

public:
    explicit ReportFontRows(QWidget* parent = nullptr);
    // Adds its fields to the fields she sees, named alike in the class standards and a class's own window.
    void AddShown(forms::ShownFields& fields) const;

    // Fills the font list with the printer's fonts and the size lists (form texts 8 to 12, the
    // others 8 to 20). Values shown before are gone.
    void Fill();
    // Shows the fonts. Without grades the grade list and its box are disabled and keep what they
    // showed; with grades they are enabled and show the grade font.
    void Show(const ReportFonts& fonts, bool withGrades);
    // The grade list emptied and disabled with its box (a class without grade notation).
    void ClearGrades();
    // What the rows show; sizes are the numbers of the selected entries.
    ReportFonts Read() const;

    // The heading over the size rows ("Schriftgrad :" unless set).
    void setSizeHeading(const QString& text);

    QComboBox* cboZDatenFont = nullptr;
    QComboBox* cboSNameSize = nullptr;
    QCheckBox* chkSNameFett = nullptr;
    QComboBox* cboZgnTitleFontSize = nullptr;
    QCheckBox* chkZgnTitleFontBold = nullptr;
    QComboBox* cboFeldLabels = nullptr;
    QComboBox* cboKlak = nullptr;
    QCheckBox* chkKlak = nullptr;
    QComboBox* cboNamen = nullptr;
    QCheckBox* chkNamen = nullptr;
    QComboBox* cboFaNoten = nullptr;
    QCheckBox* chkFaNoten = nullptr;

    // Selects the entry that reads exactly as the text (letter case included); a text the list
    // lacks is added first.
    static void SelectOrAdd(QComboBox* list, const QString& text);

Q_SIGNALS:
    // The user chose an entry of a list or clicked a box.
    void Edited();

private:
    QLabel* m_sizeHeading = nullptr;
};
