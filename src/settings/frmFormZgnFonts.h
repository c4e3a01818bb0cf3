#pragma once

#include "settings/ReportFonts.h"

#include <QDialog>

class QPushButton;
class ReportFontRows;
class clsKla;

// "Zeugnisschriften": the report fonts of the open class, in the seven rows of the class standards.
// OK stores them with the class; "&Standard wiederherstellen" fills the rows from the class
// standard of the class's level and half-year (stored only by OK). A store that fails keeps the
// dialog open with the rows as typed and the class as it was.
class frmFormZgnFonts : public QDialog {
    Q_OBJECT

public:
    explicit frmFormZgnFonts(QWidget* parent = nullptr);

    // The open class; loads the rows from it.
    void Init(clsKla* robjKla);
    // True until OK has stored the fonts.
    bool IsCanceled() const { return m_isCanceled; }

    ReportFontRows* Rows() const { return m_rows; }

private:
    void SetZgnFonts();
    bool SaveZgnFonts();
    void cmdOk_Click();
    void cmdShowDefFonts_Click();
    bool hasGrades() const;

    clsKla* m_kla = nullptr;
    ReportFonts m_atOpening;
    bool m_isCanceled = true;
    ReportFontRows* m_rows = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdShowDefFonts = nullptr;
};
