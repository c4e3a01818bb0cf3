#pragma once

#include "reportforms/common/ZgnSheet.h"
#include "reportforms/level12/Zgn12Profile.h"

#include <QHash>
#include <QPointer>
#include <memory>

class HEdDivider;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class RichTextAreas;
class RichTextField;
class clsSchue;

// The sheet of the report forms of class levels 1 and 2: on the shared report sheet, the five
// rich-text areas with their frames and two dividers and the grade fields. A form of the family adds
// the placing and filling of its areas (show, layout, the second divider) and its card.
class Zgn12Sheet : public ZgnSheet {
    Q_OBJECT

public:
    // The five areas in the form's order.
    enum Area { Verhalten = 0, Arbeiten, Lernen, Hinweise, Bemerkungen };

    ~Zgn12Sheet() override;

    // --- protocol
    void BlattRandSetzen() override;
    bool SaveZgn() override;
    void SetZgnTexteFont(qint32 Fsize) override;

    // --- what the card, the main window and the tests read
    RichTextField* Hed(int area) const { return m_hed[area]; }
    // Class level 2 in the second half-year: grades and promotion are on the card.
    bool IsKla2Hj2() const;
    // The form's own places, widths, stored height pair and ranges.
    const Zgn12Profile& Profile() const { return m_profile; }
    // mm of a stored height to twips shown (2 mm more) and back, as stored (half to even).
    static double ShownTwips(double mm);
    static qint32 StoredMm(double twips);

protected:
    Zgn12Sheet(const Zgn12Profile& profile, QWidget* parent);

    // The form's own second divider.
    virtual void Divider2Move(double d) = 0;
    void PromotionClicked(int index) override;

    // Shared steps of the forms' own members.
    void SetZgnMargins();
    void PlaceSheetForShow(); // scroll set-up, paper extent, window-box resize, margins, marks
    void FrameAreas();        // DrawBorder of the five areas
    void SetAreaTexts();      // empties the five areas
    bool LoadAreaTexts(clsSchue& schue);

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
    void gradeKey(QLineEdit* field, const QString& text);
    void gradeDelete(QLineEdit* field);
    void areaGotFocus(int area);
    void areaKeyDown(int area, bool* cancel, int keyCode, int shift);
    void divider1Move(double y);

    const Zgn12Profile& m_profile;
};
