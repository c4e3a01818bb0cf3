#pragma once

#include "platform/forms/TwipsGeometry.h"
#include "reportforms/common/ZgnFormWindow.h"
#include "reportforms/common/mod_MainPaperView.h"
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

// The sheet of the report forms of class levels 1 and 2: the head row (names, sex, promotion), the
// paper view on its desk with scroll bars, the five rich-text areas with their frames and two
// dividers, the grade fields and the empty-class panel; and everything these forms share of the
// report-form protocol. A form of the family adds the placing and filling of its areas (show, layout,
// the second divider) and its card.
//
// Every control of the sheet keeps its place in twips (Geo); the rules compute in twips and the
// widgets follow in pixels.
class Zgn12Sheet : public ZgnFormWindow {
    Q_OBJECT

public:
    // The five areas in the form's order.
    enum Area { Verhalten = 0, Arbeiten, Lernen, Hinweise, Bemerkungen };

    ~Zgn12Sheet() override;

    // --- protocol
    qint32 ActFocusPos() const override { return m_actFocusPos; }
    qint32 ActTextArt() const override { return m_actTextArt; }
    qint32 ActTextBer() const override { return m_actTextBer; }
    void SetFocusToName() override;
    void BlattRandSetzen() override;
    void ShowEmptyKla() override;
    bool SaveZgn() override;
    void SetZgnTexteFont(qint32 Fsize) override;
    bool IsNameExistInActZgn() const override;
    clsKla* Kla() const override { return mobjKla.get(); }
    clsSchues* Schues() const override;
    QString SchueName() const override;
    QString SchueVorname() const override;
    void Init(std::shared_ptr<clsKla> rKla, SpellChecker* rSpellCtrl, clsSettings* rAppSets) override;
    void CheckSpellText() override;
    void CheckSpellZgn() override;
    void CheckSpellWord() override;
    bool IsActiveSchueGeschlM() const override;
    void SetHECharsRet(bool vIsOn) override;
    void SetHECharsSpace(bool vIsOn) override;
    void Show() override;

    // --- what the card, the main window and the tests read
    QString FormName() const { return objectName(); }
    clsSettings* AppSettings() const { return mobjAppSets; }
    RichTextField* Hed(int area) const { return m_hed[area]; }
    // The twips place of a sheet control by its objectName ("hed_LERNEN", "Line3D_6").
    TwipsGeometry& Geo(const QString& name);
    bool IsZgnShown() const { return mblnIsZgnShown; }
    bool IsSchuesExist() const { return mblnIsSchuesExist; }
    // Class level 2 in the second half-year: grades and promotion are on the card.
    bool IsKla2Hj2() const;
    // The form's own places, widths, stored height pair and ranges.
    const Zgn12Profile& Profile() const { return m_profile; }
    // mm of a stored height to twips shown (2 mm more) and back, as stored (half to even).
    static double ShownTwips(double mm);
    static qint32 StoredMm(double twips);

protected:
    Zgn12Sheet(const Zgn12Profile& profile, QWidget* parent);

    // The form's own layout switch (sheet or empty-class panel) and second divider.
    virtual void SetZgnLayout(bool bShow) = 0;
    virtual void Divider2Move(double d) = 0;

    // Shared steps of the forms' own members.
    void SetZgnMargins();
    void PlaceSheetForShow(); // scroll set-up, paper extent, window-box resize, margins, marks
    void ShowEmptyPanel();    // the empty-class panel placed in the window box
    void FrameAreas();        // DrawBorder of the five areas
    void SetAreaTexts();      // empties the five areas
    bool LoadAreaTexts(clsSchue& schue);
    void SetPromotion(bool versetzt);
    void SetSex(bool male);
    void BeginShow(); // shown flag off, the shown pupil forgotten
    void EndShow(const std::shared_ptr<clsSchue>& schue);
    std::shared_ptr<clsSchue> CurrentSchue() const;
    void ReportFailure(const QString& proc) const;
    void RaiseKlasseEmptyChanged() { Q_EMIT KlasseEmptyChanged(); }
    void RaiseTextFontSizeChanged(qint32 size) { Q_EMIT TextFontSizeChanged(size); }
    qint32 OptionsTextSize() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    std::shared_ptr<clsKla> mobjKla;
    SpellChecker* mobjSpellCtrl = nullptr;
    clsSettings* mobjAppSets = nullptr;

    qint32 m_actFocusPos = 0;
    qint32 m_actTextBer = 0;
    qint32 m_actTextArt = 0;
    bool mblnIsActivated = false;
    bool mblnIsSchuesExist = false;
    bool mblnIsZgnShown = false;
    bool mblnIsHScrollVis = false;
    bool mblnIsVScrollVis = false;
    QString mstrLastCtrlName;
    qint32 mintLastCtrlIndex = -1;
    double msngDividerY = 0;
    mod_Main::tSize mudtFensterSize;
    mod_Main::tSize mudtPaperSize;

    // Controls.
    QFrame* pan_Kopf;
    QLineEdit* ed_ZUNAME;
    QLineEdit* ed_VORNAME;
    QFrame* Frame1;
    QRadioButton* rd_geschl[2];
    QFrame* fra_KlaZiel;
    QRadioButton* rd_StatusVers[2];
    QWidget* pb_Fenster;
    QWidget* pb_Paper;
    QScrollBar* hscr_FensterScrollBar;
    QScrollBar* vscr_FensterScrollBar;
    QWidget* pb_ScrollFillBox;
    QWidget* picNoSchues;
    RichTextField* m_hed[5];
    HEdDivider* imgHEdDivider1;
    HEdDivider* imgHEdDivider2;
    QLabel* la_Deutsch;
    QLabel* la_Mathematik;
    QLineEdit* ed_DEUTSCH;
    QLineEdit* ed_MATHEMATIK;
    RichTextAreas* m_areas;

    // Twips places.
    TwipsGeometry gFenster, gPaper, gHscr, gVscr, gFill, gNoSchues;
    TwipsGeometry gHed[5];
    TwipsGeometry gDiv1, gDiv2;
    TwipsGeometry gLaVerhalten, gLaLernen, gLaMitarbeit, gLaDeutsch, gEdDeutsch, gLaMathematik, gEdMathematik,
        gLaHinweise, gLaBemerkungen;
    TwipsGeometry gLine[30];
    TwipsGeometry gShadow[4];

private:
    void buildHead();
    void buildSheet();
    void buildPanel();
    void Form_Activate();
    void pb_Fenster_Resize();
    void fitDesk();
    void SetFocusToLastCtrl();
    void rd_StatusVers_Click(int index);
    void gradeKey(QLineEdit* field, const QString& text);
    void gradeDelete(QLineEdit* field);
    void areaGotFocus(int area);
    void areaKeyDown(int area, bool* cancel, int keyCode, int shift);
    void setFocusPos(qint32 pos);
    void divider1Move(double y);
    void rememberLastCtrl(QObject* ctrl);
    void limitTyping(QLineEdit* field, int maxLength);

    const Zgn12Profile& m_profile;
    std::weak_ptr<clsSchue> m_shownSchue;
    QHash<QLineEdit*, QString> m_beforeEdit;
};
