#pragma once

#include "settings/KlaSettingsDialog.h"
#include "settings/ReportFonts.h"

class ReportFontRows;

// "Zeugnisschriften": the report fonts of the open class, in the seven rows of the class standards.
// OK stores them with the class; "&Standard wiederherstellen" fills the rows from the class
// standard of the class's level and half-year (stored only by OK). A store that fails keeps the
// dialog open with the rows as typed and the class as it was.
class frmFormZgnFonts : public KlaSettingsDialog {
    Q_OBJECT

public:
    explicit frmFormZgnFonts(QWidget* parent = nullptr);

    ReportFontRows* Rows() const { return m_rows; }

private:
    void load(const clsKla& kla) override;
    void apply(clsKla& kla) override;
    void restore(clsKla& kla) const override;
    void showStandard(const clsKlaDef& def) override;
    // Shows the fonts; the grade row only for a class with a grade notation.
    void showFonts(const ReportFonts& fonts);
    bool hasGrades() const;

    ReportFonts m_atOpening;
    ReportFontRows* m_rows = nullptr;
};
