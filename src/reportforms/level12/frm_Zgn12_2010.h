#pragma once

#include "reportforms/level12/Zgn12Sheet.h"

// The report form of class levels 1 and 2 for school years from 2010/11 on the landscape sheet: the
// left half holds behaviour and working, the right half learning, the grades (level 2, second
// half-year only), and notes and remarks, which share the rest of the half down to a fixed bottom
// line in two equal heights.
// The sheet with its profile; the form's own is its card.
class frm_Zgn12_2010 : public Zgn12Sheet {
    Q_OBJECT

public:
    explicit frm_Zgn12_2010(QWidget* parent = nullptr);

    void PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex, bool flagPreview,
                  bool flagVorab, std::optional<qint32> lPrnMode = std::nullopt) override;
};
