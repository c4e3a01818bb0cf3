#pragma once

#include "reportforms/level12/Zgn12Sheet.h"

// The report form of class levels 1 and 2 for school years from 2010/11 on the landscape sheet: the
// left half holds behaviour and working, the right half learning, the grades (level 2, second
// half-year only), and notes and remarks, which share the rest of the half down to a fixed bottom
// line in two equal heights.
class frm_Zgn12_2010 : public Zgn12Sheet {
    Q_OBJECT

public:
    explicit frm_Zgn12_2010(QWidget* parent = nullptr);

    void ShowNewZgn() override;
    void ShowZgn(bool vblnIsZgnDataExist, bool vblnIsZgnTexteExist) override;
    void PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex, bool flagPreview,
                  bool flagVorab, std::optional<qint32> lPrnMode = std::nullopt) override;
    void PrintZgnEmpty(PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues, qint32 vCountZgns,
                       bool vDoPrnKlaDaten, bool vDoPrnDate, qint32 vTextLinesDist,
                       std::optional<qint32> lPrnMode = std::nullopt) override;

    // The bottom edge of the remarks as designed (twips).
    double BemBottom() const { return msngBemBottom; }

protected:
    void SetZgnLayout(bool bShow) override;
    void Divider2Move(double d) override;

private:
    // Places the areas from the top down with the given heights (twips), then the split rule.
    void LayoutChain(double verhHeight, double arbHeight, double lernHeight);
    void PlaceNotesBlock();
    void SplitRule();

    double msngBemBottom;
};
