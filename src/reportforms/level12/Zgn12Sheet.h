#pragma once

#include "reportforms/common/ZgnSheet.h"
#include "reportforms/level12/Zgn12Profile.h"

// The sheet of the report forms of class levels 1 and 2: on the shared report sheet, the five
// rich-text areas with their frames and two dividers, the grade fields, and the one chain that
// places and fills them on show, layout switch, divider drag and margin change. What sets the four
// forms apart is their profile (places, widths, height pair, ranges, rules); a form adds only its
// card.
class Zgn12Sheet : public ZgnSheet {
    Q_OBJECT

public:
    // The five areas in the form's order.
    enum Area { Verhalten = 0, Arbeiten, Lernen, Hinweise, Bemerkungen };

    ~Zgn12Sheet() override;

    // --- protocol
    void BlattRandSetzen() override;
    void ShowNewZgn() override;
    void ShowZgn(bool vblnIsZgnDataExist, bool vblnIsZgnTexteExist) override;
    void SetZgnTexteFont(qint32 Fsize) override;
    // The blank of the form's paper format (the blanks follow the rules before 2010/11).
    void PrintZgnEmpty(PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues, qint32 vCountZgns,
                       bool vDoPrnKlaDaten, bool vDoPrnDate, qint32 vTextLinesDist,
                       std::optional<qint32> lPrnMode = std::nullopt) override;

    // --- what the card, the main window and the tests read
    RichTextField* Hed(int area) const { return m_hed[area]; }
    // Class level 2 in the second half-year: grades and promotion are on the card.
    bool IsKla2Hj2() const;
    // Whether the grade row stands on the sheet (shown, or greyed in level 2, half-year 1 before
    // 2010/11) and so takes its room above the notes.
    bool HasGradeRow() const;
    // The bottom edge of the remarks (twips): on the landscape sheet from 2010/11 the fixed line that
    // notes and remarks share down to; on the portrait sheet from 2010/11 taken after each show (0
    // after loading).
    double BemBottom() const { return msngBemBottom; }
    // The form's own places, widths, stored height pair and ranges.
    const Zgn12Profile& Profile() const { return m_profile; }
    // mm of a stored height to twips shown (2 mm more) and back, as stored (half to even).
    static double ShownTwips(double mm);
    static qint32 StoredMm(double twips);

protected:
    Zgn12Sheet(const Zgn12Profile& profile, QWidget* parent);

    void LayoutSheet() override;
    // Class level 2 in the second half-year only.
    bool PromotionInHead() const override { return IsKla2Hj2(); }
    void PromotionClicked(int index) override;
    void FrameAreas() override; // DrawBorder of the five areas
    bool SaveShown(clsSchue& schue) override;
    AreaRole RoleOf(const RichTextField* area) const override;
    QWidget* AreaTabTarget(const RichTextField* area, bool back) const override;

    void SetZgnMargins();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Controls.
    RichTextField* m_hed[5];
    HEdDivider* imgHEdDivider1;
    HEdDivider* imgHEdDivider2;
    QLabel* la_Deutsch;
    QLabel* la_Mathematik;
    QLineEdit* ed_DEUTSCH;
    QLineEdit* ed_MATHEMATIK;

    // Twips places.
    TwipsGeometry gHed[5];
    TwipsGeometry gDiv1, gDiv2;
    TwipsGeometry gLaVerhalten, gLaLernen, gLaMitarbeit, gLaDeutsch, gEdDeutsch, gLaMathematik, gEdMathematik,
        gLaHinweise, gLaBemerkungen;
    TwipsGeometry gLine[30];

private:
    void buildSheet();
    int areaIndex(const RichTextField* area) const;
    bool LoadAreaTexts(clsSchue& schue);
    // A typed character gives the field's new grade; an empty text (Delete) empties it.
    void gradeKey(QLineEdit* field, const QString& text);
    void divider1Move(double d);
    // Before 2010/11 the notes alone give what learning takes; from then on notes and remarks share
    // it.
    void divider2Move(double d);
    // Places the areas from the top down with the given box heights (mm): before 2010/11 the notes
    // take notesMm and the landscape remarks keep their place; from 2010/11 notes and remarks split
    // the rest of the landscape half, or are notesMm each on the portrait sheet, which then takes
    // the remarks' bottom from there.
    void LayoutChain(qint32 verhMm, qint32 arbMm, qint32 lernMm, qint32 notesMm);
    // The portrait sheet's height: by the class alone, a new report's column and the room below.
    double PortraitSheetHeight() const;
    void PlaceNotesBlock();
    void SplitRule();

    const Zgn12Profile& m_profile;
    double msngBemBottom = 0;
};
