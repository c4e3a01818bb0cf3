#pragma once

#include "platform/forms/TwipsGeometry.h"
#include "reportforms/common/ZgnFormWindow.h"
#include "reportforms/common/mod_MainPaperView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class RichTextAreas;
class ZgnSpellCheck;
class clsSchue;

// What every report sheet shares: the head row (names, sex, promotion), the paper view on its grey
// desk with scroll bars, corner box and shadow, the empty-class panel, the focus model (focus
// position, text area and kind, the remembered last control), the protocol members that do not
// depend on the sheet's areas, and the shown-pupil guard: only the pupil whose report stands
// completely on the sheet takes it back on a save. A family of forms adds its areas, fields and
// card.
//
// Every control keeps its place in twips (Geo); the rules compute in twips and the widgets follow
// in pixels.
class ZgnSheet : public ZgnFormWindow {
    Q_OBJECT

public:
    ~ZgnSheet() override;

    // --- protocol
    qint32 ActFocusPos() const override { return m_actFocusPos; }
    qint32 ActTextArt() const override { return m_actTextArt; }
    qint32 ActTextBer() const override { return m_actTextBer; }
    void SetFocusToName() override;
    void ShowEmptyKla() override;
    void SetGradeBookImportOffered(bool on) override;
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
    // The twips place of a sheet control by its objectName ("hed_LERNEN", "Line3D_6").
    TwipsGeometry& Geo(const QString& name);
    bool IsZgnShown() const { return mblnIsZgnShown; }
    bool IsSchuesExist() const { return mblnIsSchuesExist; }

protected:
    // promotionFrame: the objectName of the frame "Klassenziel:"; empty for a form without one.
    ZgnSheet(const QString& formName, const QString& promotionFrame, QWidget* parent);

    // The form's own layout switch (sheet or empty-class panel).
    virtual void SetZgnLayout(bool bShow) = 0;
    // The form's answer to a user's click on a promotion option (after the colours).
    virtual void PromotionClicked(int index) { Q_UNUSED(index); }

    // Places a control and makes it findable by name through Geo.
    void RegisterGeo(const QString& name, TwipsGeometry* geo);

    // Shared steps of the forms' own members.
    void SetupScrollBars();   // sizes of the bars and the corner box, sheet at 45/45
    void TakePaperExtent();   // paper extent = sheet + 90, then the window-box resize
    void ShowEmptyPanel();    // the empty-class panel placed in the window box
    void EnableHead(bool on); // names (emptied when off), sex and promotion options
    void SetPromotion(bool versetzt);
    void SetSex(bool male);
    void BeginShow(); // shown flag off, the shown pupil forgotten
    void EndShow(const std::shared_ptr<clsSchue>& schue);
    // The pupil whose report stands on the sheet; none while a show runs or after it broke off.
    std::shared_ptr<clsSchue> ShownSchue() const { return m_shownSchue.lock(); }
    std::shared_ptr<clsSchue> CurrentSchue() const;
    void ReportFailure(const QString& proc) const;
    void RaiseKlasseEmptyChanged() { Q_EMIT KlasseEmptyChanged(); }
    void RaiseTextFontSizeChanged(qint32 size) { Q_EMIT TextFontSizeChanged(size); }
    qint32 OptionsTextSize() const;
    void setFocusPos(qint32 pos);
    void SetFocusToLastCtrl();
    void rememberLastCtrl(QObject* ctrl);
    void pb_Fenster_Resize();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Helpers for building a sheet.
    static QFont FieldFont();
    static void SetBackground(QWidget* w, const QColor& c);
    static QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, double l, double t,
                             double w, double h, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);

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
    // True while the paper extent follows the sheet at every window-box resize.
    bool m_extentFollowsSheet = true;

    // Controls.
    QFrame* pan_Kopf;
    QLineEdit* ed_ZUNAME;
    QLineEdit* ed_VORNAME;
    QFrame* Frame1;
    QRadioButton* rd_geschl[2];
    QFrame* fra_KlaZiel = nullptr;
    QRadioButton* rd_StatusVers[2] = {nullptr, nullptr};
    QWidget* pb_Fenster;
    QWidget* pb_Paper;
    QScrollBar* hscr_FensterScrollBar;
    QScrollBar* vscr_FensterScrollBar;
    QWidget* pb_ScrollFillBox;
    QWidget* picNoSchues;
    // The empty class's "oder" and its line on the grade-book import.
    QList<QWidget*> m_gradeBookLines;
    RichTextAreas* m_areas = nullptr;

    // Twips places.
    TwipsGeometry gFenster, gPaper, gHscr, gVscr, gFill, gNoSchues;
    TwipsGeometry gShadow[4];

private:
    void buildHead(const QString& promotionFrame);
    void buildDesk();
    void buildPanel();
    void Form_Activate();
    void fitDesk();
    void rd_StatusVers_Click(int index, bool byUser);
    // The spell checks over the form's areas, made at the first check (the areas are there then).
    ZgnSpellCheck* spellCheck();

    ZgnSpellCheck* m_spell = nullptr;
    QHash<QString, TwipsGeometry*> m_geo;
    std::weak_ptr<clsSchue> m_shownSchue;
};
