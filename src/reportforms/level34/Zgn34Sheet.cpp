/*
 * Runs the report sheet of all six forms, with the profile choosing the controls, the sizes and
 * the height rule. The constructor builds the controls, Init hands over the class and lays the
 * sheet out, then ShowNewZgn or ShowZgn fills it for a pupil and SaveShown writes it back. Grades
 * take another way: the grade block reads and writes them directly in the pupil's data through
 * noteOf and setNoteOf. ShowFas computes m_rows and m_texteHeight, which the show methods use, so
 * it has to run before a year report is shown.
 */
#include "reportforms/level34/Zgn34Sheet.h"

#include "core/clsSettings.h"
#include "core/clsSettingsAns.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/forms/Twips.h"
#include "platform/forms/TypingLimit.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/HEdDivider.h"
#include "reportforms/common/KonfessComboBox.h"
#include "reportforms/common/RichTextAreas.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level34/GradeBlock.h"
#include "reportforms/level34/GradeField.h"
#include "reportforms/level34/PromotionRemarks.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/Zgn34Print.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

using namespace Zgn34Heights;

namespace {

const qint32 kBerBeurt = 4; // text area of the general assessment
const qint32 kBerBem = 6;   // text area of the remarks

// Design places of the landscape year reports' and the half-year forms' text controls (twips).
constexpr double kBeurtLeft = 7680;
constexpr double kBeurtTop = 444;
constexpr double kDivLeft = 7620;
constexpr double kBemLeftYear = 9390;
constexpr double kBemLeftHj = 7260;
constexpr double kBemTopHj = 456;

} // namespace

// The controls are made in a fixed order: birth fields, grade block, texts, and the Tab chain
// last, because buildTabChain links controls that must already exist. Forms without a promotion
// pass an empty frame name to the base class.
Zgn34Sheet::Zgn34Sheet(const Zgn34Profile& profile, QWidget* parent)
    : ZgnSheet(profile.FormName, profile.HasPromotion() ? QStringLiteral("Frame2") : QString(), parent),
      m_profile(profile)
{
    const bool hj = m_profile.FormKind == Zgn34Profile::HalfYear;
    // Window, window box and sheet as placed at design.
    if (hj) {
        resize(TwipsGeometry::PixelsX(15204), TwipsGeometry::PixelsY(10464));
        gFenster.Move(30, 660, 15012, 9492);
        gPaper.Move(45, 45, 14592, 6732);
    } else if (m_profile.Portrait) {
        resize(TwipsGeometry::PixelsX(11856), TwipsGeometry::PixelsY(10068));
        gFenster.Move(60, 660, 11352, 9192);
        gPaper.Move(60, 60, 9612, 8772);
    } else {
        resize(TwipsGeometry::PixelsX(15072), TwipsGeometry::PixelsY(9924));
        gFenster.Move(60, 660, 14952, 9192);
        gPaper.Move(45, 45, 14892, 8592);
    }
    if (fra_KlaZiel) {
        // The class-3/4 frame holds its options a little further left than the level-2 one.
        TwipsGeometry(rd_StatusVers[0]).Move(1140, 225, 1092, 252);
        TwipsGeometry(rd_StatusVers[1]).Move(2280, 225, 1515, 252);
    }

    if (m_profile.HasBirthFields())
        buildBirthFields();
    // The sheet is the block's QObject parent and deletes it, so the accessors and connections
    // that capture this do not outlive the sheet's QObject part.
    m_block = new GradeBlock(m_profile.FormName, GradeBlockLayout::Of(m_profile.Block), pb_Paper, this);
    m_block->SetNoteAccess([this](qint32 p) { return noteOf(p); },
                           [this](qint32 p, qint32 n) { setNoteOf(p, n); });
    connect(m_block, &GradeBlock::FocusArrived, this, &Zgn34Sheet::gradeFocus);
    connect(m_block, &GradeBlock::FocusLeft, this, [this](const QString& name, int index) {
        mstrLastCtrlName = name;
        mintLastCtrlIndex = index;
    });
    connect(m_block, &GradeBlock::EnterPressed, this, &Zgn34Sheet::moveOn);
    buildTexts();
    buildTabChain();
}

Zgn34Sheet::~Zgn34Sheet()
{
    // This body runs while the class's members still exist; the child controls are deleted later,
    // in the QWidget destructor.
    DisconnectControls();
}

// Called for the class-4 forms alone. Elsewhere in this class a non-null ed_GebAm is the test for
// birth fields, so the three edits have to be made together. ed_GebIn is used with the indexes 1
// and 2.
void Zgn34Sheet::buildBirthFields()
{
    MakeLabel(pb_Paper, QStringLiteral("la_GebAm"), QStringLiteral("Geboren am :"), 60, 168, 1092, 252);
    MakeLabel(pb_Paper, QStringLiteral("la_GebIn"), QStringLiteral("Geboren in :"), 60, 660, 1092, 252);
    ed_GebAm = new QLineEdit(pb_Paper);
    ed_GebAm->setObjectName(QStringLiteral("ed_GebAm"));
    TwipsGeometry(ed_GebAm).Move(1188, 120, 2136, 315);
    forms::LimitTyping(ed_GebAm, 25);
    for (int i = 1; i <= 2; ++i) {
        ed_GebIn[i] = new QLineEdit(pb_Paper);
        ed_GebIn[i]->setObjectName(QStringLiteral("ed_GebIn_%1").arg(i));
        TwipsGeometry(ed_GebIn[i]).Move(1188, i == 1 ? 612 : 972, 5685, 315);
        forms::LimitTyping(ed_GebIn[i], 50);
    }
    for (QLineEdit* e : {ed_GebAm, ed_GebIn[1], ed_GebIn[2]}) {
        e->setFont(FieldFont());
        // The event filter gives these fields their Enter key handling and their focus position.
        e->installEventFilter(this);
    }
}

// The portrait year reports put their text areas into a panel of their own, picTexte; the other
// forms put them straight on the paper. A non-null picTexte later tells the two cases apart. The
// heights set here are starting values: layoutLandscape, layoutPanel or SetBemerkHeight replaces
// them.
void Zgn34Sheet::buildTexts()
{
    const bool hj = m_profile.FormKind == Zgn34Profile::HalfYear;
    QWidget* areaParent = pb_Paper;
    if (m_profile.Portrait && !hj) {
        picTexte = MakeBox(pb_Paper, QStringLiteral("picTexte"), Qt::white, gTexte);
        gTexte.Move(60, 6240, 9192, 2412);
        areaParent = picTexte;
    }
    // The lines get the same parent as the areas, so both use the same coordinates. They stay
    // hidden until FrameAreas shows those in use.
    MakeFrameLines(areaParent, gLine, 24);
    for (TwipsGeometry& line : gLine)
        line.Widget()->hide();

    if (m_profile.HasAssessment) {
        const bool panel = picTexte != nullptr;
        la_Beurteilung = PlaceLabel(gLaBeurt, areaParent, QStringLiteral("la_Beurteilung"),
                                    QStringLiteral("Allgemeine Beurteilung :"), panel ? 0 : 7620,
                                    panel ? 84 : 60, panel ? 2112 : 1872, panel ? 252 : 192);
        hed_BEURTEILUNG = MakeArea(areaParent, QStringLiteral("hed_BEURTEILUNG"), gBeurt);
        gBeurt.Move(panel ? 60 : kBeurtLeft, panel ? 468 : kBeurtTop, TwipsOfMm(123), 2000);
        img_HEdDivider = MakeDivider(areaParent, QStringLiteral("img_HEdDivider"), gDiv,
                                     [this](double d) { dividerMove(d); });
        gDiv.Move(panel ? 0 : kDivLeft, panel ? 1344 : 6960, 7128, 100);
        la_Bemerkungen =
            PlaceLabel(gLaBem, areaParent, QStringLiteral("la_Bemerkungen"), QStringLiteral("Bemerkungen :"),
                       panel ? 0 : 7620, panel ? 1464 : 7140, panel ? 1320 : 1140, panel ? 252 : 192);
        hed_BEMERKUNGEN = MakeArea(areaParent, QStringLiteral("hed_BEMERKUNGEN"), gBem);
        gBem.Move(panel ? 1776 : kBemLeftYear, panel ? 1524 : 7200, TwipsOfMm(93), 1275);
    } else {
        la_Bemerkungen = PlaceLabel(gLaBem, areaParent, QStringLiteral("la_Bemerkungen"),
                                    QStringLiteral("Bemerkungen :"), 7212, 60, 1140, 252);
        hed_BEMERKUNGEN = MakeArea(areaParent, QStringLiteral("hed_BEMERKUNGEN"), gBem);
        gBem.Move(kBemLeftHj, kBemTopHj, TwipsOfMm(93), 1812);
        ch_Gespraech = new QCheckBox(QStringLiteral("  Ein Gespräch ist erwünscht."), areaParent);
        ch_Gespraech->setObjectName(QStringLiteral("ch_Gespräch"));
        ch_Gespraech->setFont(FieldFont());
        gCh.setWidget(ch_Gespraech);
        gCh.Move(7236, 2532, 2760, 240);
        RegisterGeo(QStringLiteral("ch_Gespräch"), &gCh);
        ch_Gespraech->installEventFilter(this);
        la_Gespraech = new QLabel(
            QStringLiteral("Nehmen Sie bitte Verbindung mit dem/der Klassenlehrer/in auf."), areaParent);
        la_Gespraech->setObjectName(QStringLiteral("la_Gespräch"));
        la_Gespraech->setWordWrap(true);
        la_Gespraech->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        gLaCh.setWidget(la_Gespraech);
        // The note wraps within the remarks' width, on as many lines as it needs.
        const double noteWidth = std::max(2448.0, TwipsOfMm(93) - (7548 - kBemLeftHj));
        // heightForWidth counts in pixels, so the width is converted first and the height
        // converted back. The width is 5272.4 twips (93 mm) less the indent of 288, which is
        // 4984.4; the note thus ends at the right edge of the remarks. Two spare pixels are added
        // to the height, and 480 twips is the minimum.
        const int px = TwipsGeometry::PixelsX(noteWidth);
        gLaCh.Move(7548, 2808, noteWidth,
                   std::max(480.0, (la_Gespraech->heightForWidth(px) + 2) * forms::TwipsPerPixelY()));
        RegisterGeo(QStringLiteral("la_Gespräch"), &gLaCh);
    }
    // A caption is never cut: at least as wide and high as its text needs.
    for (TwipsGeometry* g : {&gLaBeurt, &gLaBem}) {
        // The half-year forms make no assessment label, so gLaBeurt has no widget there.
        if (!g->Widget())
            continue;
        // The size hint is in pixels and the geometry in twips. Taking the larger value means a
        // caption grows where the font needs it but does not shrink below its design size.
        const QSize need = g->Widget()->sizeHint();
        g->setWidth(std::max(g->Width(), need.width() * forms::TwipsPerPixelX()));
        g->setHeight(std::max(g->Height(), need.height() * forms::TwipsPerPixelY()));
    }
    RegisterGeo(QStringLiteral("la_Bemerkungen"), &gLaBem);
    RegisterGeo(QStringLiteral("la_Beurteilung"), &gLaBeurt);

    // The order matters: SaveShown takes the first text as the assessment and the last as the
    // remarks.
    QList<RichTextField*> areas;
    if (hed_BEURTEILUNG)
        areas << hed_BEURTEILUNG;
    areas << hed_BEMERKUNGEN;
    TakeAreas(areas);
}

// Collects the controls the form really has in the order a user fills them in, then links
// neighbours. setTabOrder places its second widget right after its first, so the pairs have to be
// set from front to back.
void Zgn34Sheet::buildTabChain()
{
    QVector<QWidget*> chain{ed_ZUNAME, ed_VORNAME, rd_geschl[0], rd_geschl[1]};
    if (fra_KlaZiel)
        chain << rd_StatusVers[0] << rd_StatusVers[1];
    if (ed_GebAm)
        chain << ed_GebAm << ed_GebIn[1] << ed_GebIn[2];
    chain << m_block->TabChain();
    if (hed_BEURTEILUNG)
        chain << hed_BEURTEILUNG;
    chain << hed_BEMERKUNGEN;
    if (ch_Gespraech)
        chain << ch_Gespraech;
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void Zgn34Sheet::Init(std::shared_ptr<clsKla> rKla, SpellChecker* rSpellCtrl, clsSettings* rAppSets)
{
    // The class is moved into the base call, so what follows has to use mobjKla and not rKla. The
    // base comes first because SetKlaProps already reads mobjKla.
    ZgnSheet::Init(std::move(rKla), rSpellCtrl, rAppSets);
    SetKlaProps();
    SetZgnLayout(false);
}

// --- layout ----------------------------------------------------------------------------------------

void Zgn34Sheet::LayoutSheet()
{
    // The frames are drawn after SetZgnMargins because they follow the areas' widths. ShowFas ends
    // the pass, since it sets the heights and the panel top that depend on the class's subjects.
    SetupScrollBars();
    DrawShadow();
    TakePaperExtent();
    SetZgnMargins();
    // The paper extent follows the sheet's width, which the margins may have set.
    TakePaperExtent();
    FrameAreas();
    ShowFas();
}

// Sets the areas' widths from the profile and the class's outer margin, taken as 0 without a
// class. With a margin of 10, the portrait year reports get 195 - 10 = 185 mm for the assessment
// and 145 mm for the remarks, with lines of 175 and 135 mm.
void Zgn34Sheet::SetZgnMargins()
{
    try {
        const qint32 R = mobjKla ? mobjKla->RandAussen() : 0;
        if (hed_BEURTEILUNG)
            SetAreaWidth(gBeurt, *hed_BEURTEILUNG, m_profile.BeurtWidth(R), m_profile.BeurtLine(R));
        SetAreaWidth(gBem, *hed_BEMERKUNGEN, m_profile.BemWidth(R), m_profile.BemLine(R));
        if (!m_profile.WidthsFollowMargin)
            return;
        if (picTexte) {
            // The widths build on one another: divider as wide as the assessment, panel 120 twips
            // beyond its right edge, paper up to the panel's right edge. The assessment's width
            // therefore has to be set first.
            gDiv.setWidth(gBeurt.Width());
            img_HEdDivider->update();
            gTexte.setWidth(gBeurt.Left() + gBeurt.Width() + 120);
            SetPaperWidth(gTexte.Left() + gTexte.Width());
        } else {
            // The half-year portrait form has no panel, so the paper ends at the right edge of the
            // remarks.
            SetPaperWidth(gBem.Left() + gBem.Width());
        }
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnMargins"));
    }
}

// Applies a changed outer margin. Forms with fixed widths have nothing to do here, and the paper
// extent is taken again only while there are pupils.
void Zgn34Sheet::BlattRandSetzen()
{
    if (!m_profile.WidthsFollowMargin)
        return;
    SetZgnMargins();
    if (mblnIsSchuesExist)
        TakePaperExtent();
}

// Draws six lines around each box: 18 to 23 for the assessment, 6 to 11 for the year reports'
// remarks, 0 to 5 for the half-year remarks. The lines do not follow the areas by themselves, so
// code that moves or resizes an area has to call this afterwards.
void Zgn34Sheet::FrameAreas()
{
    if (hed_BEURTEILUNG) {
        mod_Main::DrawBorder(gBeurt, gLine, 18);
        mod_Main::DrawBorder(gBem, gLine, 6);
    } else {
        mod_Main::DrawBorder(gBem, gLine, 0);
    }
    for (int i = 0; i < 24; ++i) {
        const bool used = hed_BEURTEILUNG ? ((i >= 18) || (i >= 6 && i < 12)) : i < 6;
        gLine[i].Widget()->setVisible(used);
    }
}

void Zgn34Sheet::SetKlaProps()
{
    // The block holds a bare pointer while mobjKla keeps the class alive. It is handed over here
    // and again in ShowFas, so the block does not stay on a class the sheet has given up.
    m_block->SetKla(mobjKla.get());
    m_block->SetKlaProps();
}

// Brings the sheet in line with the class's subjects. The block has to be laid out first, because
// LabelBottom gives the places as last laid out. Without a class nothing changes.
void Zgn34Sheet::ShowFas()
{
    try {
        if (!mobjKla)
            return;
        m_block->SetKla(mobjKla.get());
        m_block->ShowFas();
        m_rows = Zgn34Heights::SubjectRows(*mobjKla);
        if (m_profile.FormKind == Zgn34Profile::HalfYear) {
            SetBemerkHeight(m_rows);
        } else if (picTexte) {
            const qint32 last = LastFaPos(*mobjKla);
            // The panel starts 120 twips below the label of the last filled position; with no
            // subject at all it starts below position 2.
            gTexte.setTop(m_block->LabelBottom(last == 0 ? 2 : last) + 120);
            // The class-3 space depends on the class alone and can be kept for the pupils. The
            // class-4 space also depends on the promotion, so SetTexteHeight computes it anew.
            if (m_profile.FormKind == Zgn34Profile::Year3)
                m_texteHeight = Zgn34Heights::TexteHeight(*mobjKla, m_rows);
        }
    } catch (...) {
        ReportFailure(QStringLiteral("ShowFas"));
    }
}

void Zgn34Sheet::SetBemerkHeight(qint32 rows)
{
    try {
        const bool a4 = m_profile.Portrait;
        const float h = a4 ? HjA4BemerkHeight(*mobjKla, rows) : HjBemerkHeight(*mobjKla, rows);
        // This is the box itself in 0.1 mm; the area on the screen is 3 mm (landscape) or 2 mm
        // (portrait) taller. A landscape box of 500 gives an area of 53 mm or 3004.7 twips, so its
        // bottom lies at about 3460.7 and the check box at 3724.7.
        m_bemerkHeight = h;
        gBem.setHeight(a4 ? HjA4BemerkAreaTwips(h) : HjBemerkAreaTwips(h));
        FrameAreas();
        const double bottom = gBem.Top() + gBem.Height();
        gCh.setTop(bottom + 264);
        gLaCh.setTop(bottom + 540);
        // A tall remarks area on the portrait page pushes the note below the design sheet: the
        // sheet grows so nothing is cut off.
        const double need = gLaCh.Top() + gLaCh.Height() + 120;
        // 6732 is the design height from the constructor. A need of 7500 makes the sheet 7500
        // high; once the need is down to 6732 or less, the sheet returns to 6732.
        if (gPaper.Height() < need || (gPaper.Height() > 6732 && need <= 6732)) {
            gPaper.setHeight(std::max(6732.0, need));
            DrawShadow();
            if (mblnIsSchuesExist)
                TakePaperExtent();
        }
    } catch (...) {
        ReportFailure(QStringLiteral("SetBemerkHeight"));
    }
}

// Applies the geometry for one stored assessment height. The assessment's top is fixed, so its
// height and everything below it change. At 100 mm the divider lies at 6336.4, the assessment area
// is 5782.7 twips high and the remarks area 1899.2.
void Zgn34Sheet::layoutLandscape(float textBeurtHeight)
{
    const LandscapeTexts g = LandscapeGeometry(textBeurtHeight);
    gBeurt.setHeight(g.BeurtHeight);
    gDiv.setTop(g.DividerTop);
    gLaBem.setTop(g.BemLabelTop);
    gBem.setTop(g.BemTop);
    gBem.setHeight(g.BemHeight);
    FrameAreas();
}

// Stacks the panel from top to bottom, with places computed from the control above, so the order
// of these lines must stay. Areas of 480 and 120 tenths put the divider at about 3309, the remarks
// at 3529 and make the panel about 4330 twips high. The paper height also needs the panel's top,
// which ShowFas sets.
void Zgn34Sheet::layoutPanel(double beurtTenths, double bemTenths)
{
    gBeurt.setHeight(TwipsOfTenths(beurtTenths));
    gDiv.setTop(gBeurt.Top() + gBeurt.Height() + 120);
    gBem.setTop(gDiv.Top() + gDiv.Height() + 120);
    gBem.setHeight(TwipsOfTenths(bemTenths));
    gLaBem.setTop(gBem.Top() - 60);
    gTexte.setHeight(gBem.Top() + gBem.Height() + 120);
    gPaper.setHeight(gTexte.Top() + gTexte.Height() + 120);
    DrawShadow();
    TakePaperExtent();
    FrameAreas();
}

// The class-4 portrait layout; c is the remarks box in 0.1 mm. A space of 560 with c = 100 leaves
// 460 for the assessment, and the areas become 480 and 120 on the screen. This is the same sum as
// in Zgn4A4Texts, so both have to change together.
void Zgn34Sheet::SetTexteHeight(qint32 rows, bool promoted, qint32 c)
{
    try {
        const qint32 s = Zgn4TextSpace(*mobjKla, rows, promoted);
        const qint32 e = std::max(s - c, 100);
        layoutPanel(e + 20, c + 20);
    } catch (...) {
        ReportFailure(QStringLiteral("SetTexteHeight"));
    }
}

// --- show and save ---------------------------------------------------------------------------------

qint32 Zgn34Sheet::noteOf(qint32 pos) const
{
    // The pupil is held weakly, so the sheet does not keep it alive through the grades. With no
    // pupil set, or one that is gone, the grade reads as 0.
    const std::shared_ptr<clsSchue> schue = m_gradeSchue.lock();
    if (!schue)
        return 0;
    return m_profile.FormKind == Zgn34Profile::HalfYear ? schue->ZgnHj311Data()->Note(pos)
                                                        : schue->Zgn36Data()->Note(pos);
}

void Zgn34Sheet::setNoteOf(qint32 pos, qint32 note)
{
    const std::shared_ptr<clsSchue> schue = m_gradeSchue.lock();
    // A grade typed while no pupil is set is dropped, so it cannot land in another pupil's data.
    if (!schue)
        return;
    if (m_profile.FormKind == Zgn34Profile::HalfYear)
        schue->ZgnHj311Data()->setNote(pos, note);
    else
        schue->Zgn36Data()->setNote(pos, note);
}

void Zgn34Sheet::emptyBirth()
{
    // Both show methods call this early, so no birth data of the pupil shown before remains in the
    // fields.
    if (ed_GebAm) {
        ed_GebAm->clear();
        ed_GebIn[1]->clear();
        ed_GebIn[2]->clear();
    }
}

bool Zgn34Sheet::loadTexts(clsSchue& schue)
{
    if (m_profile.FormKind == Zgn34Profile::HalfYear)
        return LoadStoredTexts(
            {{hed_BEMERKUNGEN, schue.ZgnHj311Texte()->Bem(), QStringLiteral("Bemerkungen")}});
    const auto t = schue.Zgn36Texte();
    return LoadStoredTexts({{hed_BEURTEILUNG, t->Beurt(), QStringLiteral("Allgemeine Beurteilung")},
                            {hed_BEMERKUNGEN, t->Bem(), QStringLiteral("Bemerkungen")}});
}

// Shows a pupil with a fresh report and writes the starting values into the pupil's data at once:
// grades, promotion, text height and font size. The birth fields stay empty and the denomination
// box takes its first entry.
void Zgn34Sheet::ShowNewZgn()
{
    try {
        // Cut off from the old pupil before the controls change, and joined to the new one before
        // ClearNotes, which sets the grades to 0 through setNoteOf.
        m_gradeSchue.reset();
        const std::shared_ptr<clsSchue> schue = BeginShow();
        m_gradeSchue = schue;
        emptyBirth();
        ShowNewHead(*schue);
        m_block->Konfess()->SelectFirst();
        m_block->ClearNotes();
        qint32 fontSize = OptionsTextSize();
        if (m_profile.FormKind == Zgn34Profile::HalfYear) {
            ch_Gespraech->setChecked(false);
            schue->ZgnHj311Data()->setZgnTexteFontSize(fontSize);
        } else {
            const auto data = schue->Zgn36Data();
            data->setIsVersetzt(true);
            SetPromotion(true);
            switch (m_profile.Heights) {
            case Zgn34Profile::Year3Portrait:
                data->setTextBeurtHeightA4(10);
                {
                    const PortraitTexts t = Zgn3A4Texts(m_texteHeight, 10);
                    layoutPanel(t.Beurt, t.Bem);
                }
                break;
            case Zgn34Profile::Year4Portrait:
                data->setTextBeurtHeightA4(10);
                // 100 is the 10 mm stored just above, in the 0.1 mm that SetTexteHeight expects.
                SetTexteHeight(m_rows, true, 100);
                break;
            default:
                // 111 mm is the height the design places were made for, so the divider and the
                // remarks do not shift.
                data->setTextBeurtHeight(111);
                layoutLandscape(111);
                break;
            }
            // Class 4 has no word for a promoted pupil, so its remarks get no starting text here.
            if (!m_profile.PromotedWord().isEmpty())
                hed_BEMERKUNGEN->setText(m_profile.PromotedWord());
            data->setZgnTexteFontSize(fontSize);
        }
        EndShow(schue, fontSize);
    } catch (...) {
        ReportShowFailure(QStringLiteral("ShowNewZgn"));
    }
}

// Shows a pupil's stored report. The two flags are independent: grades and data may exist without
// texts, and then the remarks may still start with the promotion word.
void Zgn34Sheet::ShowZgn(bool vblnIsZgnDataExist, bool vblnIsZgnTexteExist)
{
    try {
        m_gradeSchue.reset();
        const std::shared_ptr<clsSchue> schue = BeginShow();
        emptyBirth();
        ShowHead(*schue);
        if (ed_GebAm) {
            ed_GebAm->setText(schue->GebDatum());
            ed_GebIn[1]->setText(schue->GebOrt1());
            ed_GebIn[2]->setText(schue->GebOrt2());
        }
        m_block->Konfess()->SetKonf(schue->Konf());
        m_gradeSchue = schue;
        // Needs m_gradeSchue from the line above, because the block fetches the grades through
        // noteOf.
        m_block->ShowNotes(vblnIsZgnDataExist);
        qint32 fontSize = 0;
        if (m_profile.FormKind == Zgn34Profile::HalfYear) {
            const auto data = schue->ZgnHj311Data();
            // The wish shows whatever the notation: the card prints it whatever the notation.
            ch_Gespraech->setChecked(vblnIsZgnDataExist && data->IsGesprErw());
            if (vblnIsZgnTexteExist)
                loadTexts(*schue);
            // The options' size is written into the data first, so the read below gives a valid
            // size with or without a stored report.
            if (!vblnIsZgnDataExist)
                data->setZgnTexteFontSize(OptionsTextSize());
            fontSize = data->ZgnTexteFontSize();
        } else {
            const auto data = schue->Zgn36Data();
            // A pupil without stored data counts as promoted.
            SetPromotion(!vblnIsZgnDataExist || data->IsVersetzt());
            switch (m_profile.Heights) {
            case Zgn34Profile::Year3Portrait: {
                // Zgn3A4Texts clamps the stored height: 3 mm shows as 7 mm, and a value that is no
                // number as 10 mm.
                const PortraitTexts t = Zgn3A4Texts(m_texteHeight, data->TextBeurtHeightA4());
                layoutPanel(t.Beurt, t.Bem);
                break;
            }
            case Zgn34Profile::Year4Portrait:
                SetTexteHeight(m_rows, data->IsVersetzt(), Zgn4BemTenths(data->TextBeurtHeightA4()));
                break;
            default:
                layoutLandscape(data->TextBeurtHeight());
                break;
            }
            if (vblnIsZgnTexteExist)
                loadTexts(*schue);
            else if (data->IsVersetzt() && !m_profile.PromotedWord().isEmpty())
                hed_BEMERKUNGEN->setText(m_profile.PromotedWord());
            if (!vblnIsZgnDataExist)
                data->setZgnTexteFontSize(OptionsTextSize());
            fontSize = data->ZgnTexteFontSize();
        }
        EndShow(schue, fontSize);
    } catch (...) {
        ReportShowFailure(QStringLiteral("ShowZgn"));
    }
}

// Writes the shown controls into the pupil. The grades are missing here because they already went
// into the data as they were typed.
bool Zgn34Sheet::SaveShown(clsSchue& schue)
{
    // The texts are fetched before anything is written, so a failure here returns false with the
    // pupil unchanged.
    const std::optional<QStringList> texts = AreaTextsForSave();
    if (!texts)
        return false;
    // With a single area, first and last are the same text, so the assessment must be left empty
    // there.
    const QString beurt = hed_BEURTEILUNG ? texts->first() : QString();
    const QString bem = texts->last();
    SaveHead(schue);
    schue.setKonf(m_block->Konfess()->currentText());
    if (ed_GebAm) {
        schue.setGebDatum(ed_GebAm->text());
        schue.setGebOrt1(ed_GebIn[1]->text());
        schue.setGebOrt2(ed_GebIn[2]->text());
    }
    if (m_profile.FormKind == Zgn34Profile::HalfYear) {
        schue.ZgnHj311Data()->setIsGesprErw(ch_Gespraech->isChecked());
        schue.ZgnHj311Texte()->setBem(bem);
        return true;
    }
    const auto data = schue.Zgn36Data();
    data->setIsVersetzt(rd_StatusVers[0]->isChecked());
    // One height is enough, as the other box follows from it: portrait keeps the remarks,
    // landscape the assessment. StoredMm takes off the 2 mm the screen adds, so a remarks area of
    // 680.3 twips (12 mm) is stored as 10.
    if (m_profile.Portrait)
        data->setTextBeurtHeightA4(StoredMm(gBem.Height()));
    else
        data->setTextBeurtHeight(StoredMm(gBeurt.Height()));
    const auto texte = schue.Zgn36Texte();
    texte->setBeurt(beurt);
    texte->setBem(bem);
    return true;
}

// The areas change even when no pupil is shown; the size is stored only for a shown pupil.
void Zgn34Sheet::SetZgnTexteFont(qint32 Fsize)
{
    try {
        const QString font = mobjKla->ZgnTexteFont();
        for (RichTextField* h : m_areas->Areas())
            mod_Main::objHED_FontSet(*h, font, Fsize);
        const std::shared_ptr<clsSchue> schue = ShownSchue();
        if (!schue)
            return;
        if (m_profile.FormKind == Zgn34Profile::HalfYear)
            schue->ZgnHj311Data()->setZgnTexteFontSize(Fsize);
        else
            schue->Zgn36Data()->setZgnTexteFontSize(Fsize);
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnTexteFont"));
    }
}

// Index 0 is promoted, 1 is not promoted. On class 4 the word for a promoted pupil is empty, so
// agreeing there clears the remarks. If the teacher declines, the text stays but the chosen option
// still counts.
void Zgn34Sheet::PromotionClicked(int index)
{
    const QString word = index == 1 ? QStringLiteral("Nicht versetzt") : m_profile.PromotedWord();
    const bool replace = PromotionRemarks::MayReplace(hed_BEMERKUNGEN->Text(), word);
    if (replace)
        hed_BEMERKUNGEN->setText(word);
    if (m_profile.ClickRelays()) {
        // The text space follows the promotion; the remarks start again at 10 mm unless the teacher
        // kept them.
        const qint32 c = replace ? 100 : qint32(std::lround(gBem.Height() * 254 / 1440)) - 20;
        // Kept remarks keep their height: an area of 907.1 twips is 160 tenths, less the screen's
        // extra 20 gives 140. Rounding comes first, so a small conversion remainder does not alter
        // the height.
        SetTexteHeight(m_rows, index == 0, c);
    }
}

void Zgn34Sheet::PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex, bool flagPreview,
                          bool flagVorab, std::optional<qint32> lPrnMode)
{
    // Printing gets the sheet itself and the arguments unchanged, an empty print mode included.
    Zgn34Print::PrintZgn(*this, oVPE, lSchueStartIndex, lSchueEndIndex, flagPreview, flagVorab, lPrnMode);
}

void Zgn34Sheet::PrintZgnEmpty(PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues, qint32 vCountZgns,
                               bool vDoPrnKlaDaten, bool vDoPrnDate, qint32 vTextLinesDist,
                               std::optional<qint32> lPrnMode)
{
    Zgn34Print::PrintZgnEmpty(*this, rVPE, vIsPreview, vForAllSchues, vCountZgns, vDoPrnKlaDaten, vDoPrnDate,
                              vTextLinesDist, lPrnMode);
}

// --- keys, focus and mouse -------------------------------------------------------------------------

void Zgn34Sheet::gradeFocus(int pos)
{
    // Positions 17 to 20, the two lowest rows, ask for the other end of the sheet than 1 to 16.
    // The denomination box arrives as 0 and does not scroll.
    if (pos > 0)
        ScrollSheetTo(false, pos > 16);
    setFocusPos(0);
}

void Zgn34Sheet::moveOn(QWidget* from)
{
    // Enter moves on in Tab order, over hidden and disabled fields; after the last visible grade
    // field comes the first text area.
    QVector<QWidget*> chain = m_block->TabChain();
    chain << (hed_BEURTEILUNG ? hed_BEURTEILUNG : hed_BEMERKUNGEN);
    // For a control outside the chain indexOf gives -1, and the search starts at the front.
    const int at = int(chain.indexOf(from));
    for (int i = at + 1; i < chain.size(); ++i) {
        QWidget* w = chain.at(i);
        // isHidden tells whether the control itself was hidden, so it does not depend on whether
        // the window is on the screen yet. If nothing suitable follows, the focus stays where it
        // is.
        if (!w->isHidden() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

ZgnSheet::AreaRole Zgn34Sheet::RoleOf(const RichTextField* area) const
{
    const bool beurt = area == hed_BEURTEILUNG;
    // The assessment and the half-year remarks lie at the top, the year reports' remarks at the
    // bottom.
    const bool bottom = area == hed_BEMERKUNGEN && hed_BEURTEILUNG;
    // On the half-year forms hed_BEURTEILUNG is null, so their one area takes the remarks' role
    // and counts as lying at the top.
    return {beurt ? kBerBeurt : kBerBem, beurt ? 3 : 4, true, bottom};
}

// Closes the Tab round by hand for the text areas. Forward it runs from the assessment to the
// remarks, then to the check box if there is one, then to the surname; backward from the first
// text area to the last visible grade field.
QWidget* Zgn34Sheet::AreaTabTarget(const RichTextField* area, bool back) const
{
    if (!back) {
        if (area == hed_BEURTEILUNG)
            return hed_BEMERKUNGEN;
        return ch_Gespraech ? static_cast<QWidget*>(ch_Gespraech) : ed_ZUNAME;
    }
    if (area == hed_BEMERKUNGEN && hed_BEURTEILUNG)
        return hed_BEURTEILUNG;
    return m_block->LastVisibleField();
}

void Zgn34Sheet::dividerMove(double d)
{
    try {
        // d is in twips, positive downwards. What the assessment gains the remarks lose, so the
        // sum stays the same and one stored height is enough. A step that would leave an area at
        // 500 or less is dropped whole: with 1276 twips of remarks, 700 is accepted and 800 is
        // not.
        if (float(gBeurt.Height() + d) > 500 && float(gBem.Height() - d) > 500) {
            gDiv.setTop(gDiv.Top() + d);
            gLaBem.setTop(gLaBem.Top() + d);
            gBem.Move(gBem.Left(), gBem.Top() + d, gBem.Width(), gBem.Height() - d);
            gBeurt.setHeight(gBeurt.Height() + d);
            FrameAreas();
        }
    } catch (...) {
        ReportFailure(QStringLiteral("img_HEdDivider_MouseMove"));
    }
}

bool Zgn34Sheet::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a control is passed to the base first; otherwise the branches below would end with
    // false and the base would miss it for the birth fields and the check box.
    const QEvent::Type type = event->type();
    // The text areas and every control's leaving take the shared handling.
    if (type == QEvent::FocusOut)
        return ZgnSheet::eventFilter(watched, event);
    if (ed_GebAm && (watched == ed_GebAm || watched == ed_GebIn[1] || watched == ed_GebIn[2])) {
        if (type == QEvent::FocusIn) {
            // The focus position of the names; the sheet does not scroll.
            setFocusPos(1);
        } else if (type == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter goes from the birth date through the two birthplace lines to the religion
                // grade. Returning true uses the key up, so the edit does not handle it as well.
                QWidget* next = watched == ed_GebAm      ? static_cast<QWidget*>(ed_GebIn[1])
                                : watched == ed_GebIn[1] ? static_cast<QWidget*>(ed_GebIn[2])
                                                         : static_cast<QWidget*>(m_block->Field(1));
                next->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return false;
    }
    if (ch_Gespraech && watched == ch_Gespraech) {
        if (type == QEvent::FocusIn) {
            setFocusPos(0);
        } else if (type == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            // Shift+Tab can arrive as Backtab or as Tab with Shift, so plain Tab is tested with
            // its modifier here.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier))) {
                ed_ZUNAME->setFocus(Qt::TabFocusReason);
                return true;
            }
            // A Tab that gets this far carries Shift, since the plain one has returned above.
            // Other keys, such as the space bar that toggles the box, pass through to the control.
            if (k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Tab) {
                hed_BEMERKUNGEN->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
        return false;
    }
    return ZgnSheet::eventFilter(watched, event);
}
