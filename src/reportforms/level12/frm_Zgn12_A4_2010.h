#pragma once

#include "reportforms/level12/Zgn12Sheet.h"

// The report form of class levels 1 and 2 for school years from 2010/11 on one portrait A4 sheet:
// the five areas in one column, the grades (level 2, second half-year only) between learning and
// the notes, and notes and remarks of one height that follows the stored learning height.
// The sheet with its profile; the form's own is its card.
class frm_Zgn12_A4_2010 : public Zgn12Sheet {
    Q_OBJECT

public:
    explicit frm_Zgn12_A4_2010(QWidget* parent = nullptr);

    void PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex, bool flagPreview,
                  bool flagVorab, std::optional<qint32> lPrnMode = std::nullopt) override;
};
