#pragma once

#include "reportforms/level12/Zgn12Sheet.h"

// The report form of class levels 1 and 2 for school years before 2010/11 on the landscape sheet:
// the grade row stands in both half-years of level 2 (greyed in the first), the notes take what
// learning leaves and the remarks keep their place at the bottom of the right half.
// The sheet with its profile; the form's own is its card.
class frm_Zgn12 : public Zgn12Sheet {
    Q_OBJECT

public:
    explicit frm_Zgn12(QWidget* parent = nullptr);

    void PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex, bool flagPreview,
                  bool flagVorab, std::optional<qint32> lPrnMode = std::nullopt) override;
};
