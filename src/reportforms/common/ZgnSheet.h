#pragma once

#include "platform/forms/TwipsGeometry.h"
#include "reportforms/common/ZgnFormWindow.h"
#include "reportforms/common/mod_MainPaperView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class HEdDivider;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class RichTextAreas;
class RichTextField;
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
    // Only the pupil whose report stands completely on the sheet takes it back (SaveShown).
    bool SaveZgn() override;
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
    // The controls go after the members: a focus change while they are hidden must not reach the
    // sheet any more. A form calls this from its destructor.
    void DisconnectControls();

    // The layout switch: the head, then the sheet with the view options' marks or the empty-class
    // panel.
    void SetZgnLayout(bool bShow);
    // The form's own steps when its sheet shows (places, scroll bars, margins).
    virtual void LayoutSheet() = 0;
    // Whether the head shows the promotion options (on a form that has them).
    virtual bool PromotionInHead() const { return true; }
    // The form's answer to a user's click on a promotion option (after the colours).
    virtual void PromotionClicked(int index) { Q_UNUSED(index); }
    // The 3-D frames around the text areas.
    virtual void FrameAreas() = 0;
    // Writes the sheet back to the pupil whose report stands on it.
    virtual bool SaveShown(clsSchue& schue) = 0;

    // What a text area stands for in the focus model (text area and kind of the text-proposal bank)
    // and where the sheet scrolls to show it.
    struct AreaRole {
        qint32 textBer;
        qint32 textArt;
        bool right;
        bool bottom;
    };
    virtual AreaRole RoleOf(const RichTextField* area) const = 0;
    // Where Tab (back: Shift+Tab) leads from a text area; a hidden or disabled one takes no focus.
    virtual QWidget* AreaTabTarget(const RichTextField* area, bool back) const = 0;

    // Places a control and makes it findable by name through Geo.
    void RegisterGeo(const QString& name, TwipsGeometry* geo);
    // A text area on parent, placed by g and findable by name: the sheet follows its focus, Tab
    // moves on in the form's order and Ctrl+Space turns the text number before the caret into its
    // proposal.
    RichTextField* MakeArea(QWidget* parent, const QString& name, TwipsGeometry& g);
    // The form's text areas in their order, for the shared steps and the spell checks.
    void TakeAreas(const QList<RichTextField*>& areas);
    // A divider on parent, placed by g and findable by name; while it is dragged, moved gets the
    // distance from where the drag began.
    HEdDivider* MakeDivider(QWidget* parent, const QString& name, TwipsGeometry& g,
                            std::function<void(double)> moved);
    // A label on parent placed by g (twips).
    static QLabel* PlaceLabel(TwipsGeometry& g, QWidget* parent, const QString& name, const QString& text,
                              double l, double t, double w, double h,
                              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
    // A box on parent in colour, placed by g and findable by name.
    QWidget* MakeBox(QWidget* parent, const QString& name, const QColor& colour, TwipsGeometry& g);
    // count frame lines on parent, six an area in the colours of a 3-D border, findable by name.
    void MakeFrameLines(QWidget* parent, TwipsGeometry* lines, int count);

    // Shared steps of the forms' own members.
    void SetupScrollBars();   // sizes of the bars and the corner box, sheet at 45/45
    void TakePaperExtent();   // paper extent = sheet + 90, then the window-box resize
    void ShowEmptyPanel();    // the empty-class panel placed in the window box
    void EnableHead(bool on); // names (emptied when off), sex and promotion options
    void SetPromotion(bool versetzt);
    void SetSex(bool male);
    void DrawShadow(); // the sheet's shadow after its size changed
    // The sheet ends 120 twips right of rightEdge; shadow and frames follow.
    void SetPaperWidth(double rightEdge);
    // An area widthMm wide with its text line lineMm behind the 1-cm left margin.
    static void SetAreaWidth(TwipsGeometry& g, RichTextField& area, double widthMm, double lineMm);
    // The sheet scrolled to a side where its bars show.
    void ScrollSheetTo(bool right, bool bottom);

    // The first steps of every show: the shown flag off and the shown pupil forgotten, the sheet
    // laid out, and the areas emptied before the names, so a show that breaks off never leaves one
    // pupil's texts under another pupil's name. Returns the current pupil.
    std::shared_ptr<clsSchue> BeginShow();
    // The last steps: the areas laid out in the report's font size and framed, the report standing
    // on the sheet.
    void EndShow(const std::shared_ptr<clsSchue>& schue, qint32 fontSize);
    void ShowHead(const clsSchue& schue);
    // A new report: names empty, the sex as the sheet holds it (male when none is chosen).
    void ShowNewHead(clsSchue& schue);
    void SaveHead(clsSchue& schue) const;
    // A stored text for its area; an empty text or a missing area is passed over.
    struct StoredText {
        RichTextField* area;
        QString text;
        QString field;
    };
    // Loads the texts; a damaged one is shown as far as it is readable and named in one message.
    static bool LoadStoredTexts(const QList<StoredText>& texts);
    // The areas' texts in their order; none when one could not be read (the failure is reported).
    std::optional<QStringList> AreaTextsForSave() const;
    // The pupil whose report stands on the sheet; none while a show runs or after it broke off.
    std::shared_ptr<clsSchue> ShownSchue() const { return m_shownSchue.lock(); }
    std::shared_ptr<clsSchue> CurrentSchue() const;
    void ReportFailure(const QString& proc) const;
    // A show that broke off: reported, and the sheet takes no typing until the next show ends.
    void ReportShowFailure(const QString& proc);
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
    // An option of the head: its text and where it stands in its frame (twips).
    struct Option {
        const char* text;
        double left, width;
    };
    void buildHead(const QString& promotionFrame);
    // A frame of the head with its caption.
    QFrame* buildHeadFrame(const QString& name, double left, double width, const QString& captionName,
                           const QString& caption, double captionWidth);
    // The pair of options "<name>_0" and "<name>_1" in frame.
    static void buildOptions(QFrame* frame, QRadioButton* (&pair)[2], const QString& name,
                             const Option (&options)[2], double top);
    void buildDesk();
    void buildPanel();
    void Form_Activate();
    void fitDesk();
    // Makes the sheet's writable fields read-only while no report stands whole on it, and opens
    // them again.
    void setTypingLocked(bool locked);
    void rd_StatusVers_Click(int index, bool byUser);
    void areaEntered(RichTextField* area);
    void areaKeyDown(RichTextField* area, bool* cancel, int keyCode, int shift);
    // The spell checks over the form's areas, made at the first check (the areas are there then).
    ZgnSpellCheck* spellCheck();

    ZgnSpellCheck* m_spell = nullptr;
    QHash<QString, TwipsGeometry*> m_geo;
    std::weak_ptr<clsSchue> m_shownSchue;
    QList<QPointer<QWidget>> m_lockedFields;
};
