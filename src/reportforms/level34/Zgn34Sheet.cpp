#include "reportforms/level34/Zgn34Sheet.h"

#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "core/clsSettingsAns.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/forms/MsgBox.h"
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
#include "textbank/mod_MainTexte.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

using namespace Zgn34Heights;

namespace {

const qint32 kBerBeurt = 4; // text area of the general assessment
const qint32 kBerBem = 6;   // text area of the remarks
const QColor kDarkGrey(128, 128, 128);

// Design places of the landscape year reports' and the half-year forms' text controls (twips).
constexpr double kBeurtLeft = 7680;
constexpr double kBeurtTop = 444;
constexpr double kDivLeft = 7620;
constexpr double kBemLeftYear = 9390;
constexpr double kBemLeftHj = 7260;
constexpr double kBemTopHj = 456;

} // namespace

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
    // The controls go after the members: a focus change while they are hidden must not reach the
    // sheet any more.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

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
        e->installEventFilter(this);
    }
}

void Zgn34Sheet::buildTexts()
{
    const bool hj = m_profile.FormKind == Zgn34Profile::HalfYear;
    QWidget* areaParent = pb_Paper;
    if (m_profile.Portrait && !hj) {
        picTexte = new QWidget(pb_Paper);
        picTexte->setObjectName(QStringLiteral("picTexte"));
        SetBackground(picTexte, Qt::white);
        gTexte.setWidget(picTexte);
        gTexte.Move(60, 6240, 9192, 2412);
        RegisterGeo(QStringLiteral("picTexte"), &gTexte);
        areaParent = picTexte;
    }
    for (int i = 0; i < 24; ++i) {
        auto* line = new QWidget(areaParent);
        line->setObjectName(QStringLiteral("Line3D_%1").arg(i));
        const int k = i % 6;
        SetBackground(line, k < 2 ? kDarkGrey : (k < 4 ? QColor(Qt::black) : QColor(Qt::white)));
        gLine[i].setWidget(line);
        RegisterGeo(line->objectName(), &gLine[i]);
        line->hide();
    }
    auto makeArea = [this, areaParent](const QString& name, TwipsGeometry& g) {
        auto* h = new RichTextField(areaParent);
        h->setObjectName(name);
        h->setFrameShape(QFrame::NoFrame);
        h->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g.setWidget(h);
        RegisterGeo(name, &g);
        h->installEventFilter(this);
        connect(h, &RichTextField::KeyDown, this,
                [this, h](bool* cancel, int keyCode, int shift) { areaKeyDown(h, cancel, keyCode, shift); });
        connect(h, &RichTextField::KeyPress, this, [this, h](bool* cancel, int keyCode, int shift) {
            // Ctrl+Space turns the text number before the caret into its proposal.
            if (keyCode != 32 || shift != 2)
                return;
            *cancel = true;
            mod_Main::ReplaceTextNrInText(h == hed_BEURTEILUNG ? 3 : 4, *h, ed_VORNAME->text(),
                                          IsActiveSchueGeschlM());
            h->setFocus(Qt::OtherFocusReason);
        });
        return h;
    };

    if (m_profile.HasAssessment) {
        const bool panel = picTexte != nullptr;
        la_Beurteilung = MakeLabel(areaParent, QStringLiteral("la_Beurteilung"),
                                   QStringLiteral("Allgemeine Beurteilung :"), panel ? 0 : 7620,
                                   panel ? 84 : 60, panel ? 2112 : 1872, panel ? 252 : 192);
        gLaBeurt.setWidget(la_Beurteilung);
        gLaBeurt.Move(panel ? 0 : 7620, panel ? 84 : 60, panel ? 2112 : 1872, panel ? 252 : 192);
        hed_BEURTEILUNG = makeArea(QStringLiteral("hed_BEURTEILUNG"), gBeurt);
        gBeurt.Move(panel ? 60 : kBeurtLeft, panel ? 468 : kBeurtTop, TwipsOfMm(123), 2000);
        img_HEdDivider = new HEdDivider(areaParent);
        img_HEdDivider->setObjectName(QStringLiteral("img_HEdDivider"));
        gDiv.setWidget(img_HEdDivider);
        gDiv.Move(panel ? 0 : kDivLeft, panel ? 1344 : 6960, 7128, 100);
        RegisterGeo(QStringLiteral("img_HEdDivider"), &gDiv);
        connect(img_HEdDivider, &HEdDivider::MouseDown, this, [this](double y) { msngDividerY = y; });
        connect(img_HEdDivider, &HEdDivider::MouseMove, this, &Zgn34Sheet::dividerMove);
        connect(img_HEdDivider, &HEdDivider::MouseUp, this, [this](double) {
            msngDividerY = 0;
            SetFocusToLastCtrl();
        });
        la_Bemerkungen =
            MakeLabel(areaParent, QStringLiteral("la_Bemerkungen"), QStringLiteral("Bemerkungen :"),
                      panel ? 0 : 7620, panel ? 1464 : 7140, panel ? 1320 : 1140, panel ? 252 : 192);
        gLaBem.setWidget(la_Bemerkungen);
        gLaBem.Move(panel ? 0 : 7620, panel ? 1464 : 7140, panel ? 1320 : 1140, panel ? 252 : 192);
        hed_BEMERKUNGEN = makeArea(QStringLiteral("hed_BEMERKUNGEN"), gBem);
        gBem.Move(panel ? 1776 : kBemLeftYear, panel ? 1524 : 7200, TwipsOfMm(93), 1275);
    } else {
        la_Bemerkungen = MakeLabel(areaParent, QStringLiteral("la_Bemerkungen"),
                                   QStringLiteral("Bemerkungen :"), 7212, 60, 1140, 252);
        gLaBem.setWidget(la_Bemerkungen);
        gLaBem.Move(7212, 60, 1140, 252);
        hed_BEMERKUNGEN = makeArea(QStringLiteral("hed_BEMERKUNGEN"), gBem);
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
        const int px = TwipsGeometry::PixelsX(noteWidth);
        gLaCh.Move(7548, 2808, noteWidth,
                   std::max(480.0, (la_Gespraech->heightForWidth(px) + 2) * forms::TwipsPerPixelY()));
        RegisterGeo(QStringLiteral("la_Gespräch"), &gLaCh);
    }
    // A caption is never cut: at least as wide and high as its text needs.
    for (TwipsGeometry* g : {&gLaBeurt, &gLaBem}) {
        if (!g->Widget())
            continue;
        const QSize need = g->Widget()->sizeHint();
        g->setWidth(std::max(g->Width(), need.width() * forms::TwipsPerPixelX()));
        g->setHeight(std::max(g->Height(), need.height() * forms::TwipsPerPixelY()));
    }
    RegisterGeo(QStringLiteral("la_Bemerkungen"), &gLaBem);
    RegisterGeo(QStringLiteral("la_Beurteilung"), &gLaBeurt);

    QList<RichTextField*> areas;
    if (hed_BEURTEILUNG)
        areas << hed_BEURTEILUNG;
    areas << hed_BEMERKUNGEN;
    m_areas = new RichTextAreas(areas, rd_geschl[0], this);
    connect(m_areas, &RichTextAreas::HedRightClicked, this, &ZgnFormWindow::HedRightClicked);
}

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
    ZgnSheet::Init(std::move(rKla), rSpellCtrl, rAppSets);
    SetKlaProps();
    SetZgnLayout(false);
}

// --- layout ----------------------------------------------------------------------------------------

void Zgn34Sheet::SetZgnLayout(bool bShow)
{
    mblnIsSchuesExist = bShow;
    try {
        EnableHead(bShow);
        if (bShow) {
            picNoSchues->hide();
            pb_Paper->show();
            SetupScrollBars();
            mod_Main::DrawPaperShadow(gPaper, gShadow[0], gShadow[1], gShadow[2], gShadow[3]);
            TakePaperExtent();
            SetZgnMargins();
            // The paper extent follows the sheet's width, which the margins may have set.
            TakePaperExtent();
            FrameAreas();
            ShowFas();
            if (mobjAppSets) {
                SetHECharsRet(mobjAppSets->Ansicht()->IsCharRetVis());
                SetHECharsSpace(mobjAppSets->Ansicht()->IsCharSpaceVis());
            }
        } else {
            ShowEmptyPanel();
        }
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnLayout"));
        return;
    }
    RaiseKlasseEmptyChanged();
}

void Zgn34Sheet::SetZgnMargins()
{
    try {
        qint32 P = 0;
        qint32 unused = 0;
        hed_BEMERKUNGEN->GetPageExtent(P, unused);
        const qint32 R = mobjKla ? mobjKla->RandAussen() : 0;
        const auto margin = [P](double lineMm) { return float(P) / 1000 - 1 - float(lineMm) / 10; };
        if (hed_BEURTEILUNG) {
            gBeurt.setWidth(TwipsOfMm(m_profile.BeurtWidth(R)));
            hed_BEURTEILUNG->setMarginOption(false);
            hed_BEURTEILUNG->setLeftMargin(1.0f);
            hed_BEURTEILUNG->setRightMargin(margin(m_profile.BeurtLine(R)));
        }
        gBem.setWidth(TwipsOfMm(m_profile.BemWidth(R)));
        hed_BEMERKUNGEN->setMarginOption(false);
        hed_BEMERKUNGEN->setLeftMargin(1.0f);
        hed_BEMERKUNGEN->setRightMargin(margin(m_profile.BemLine(R)));
        if (!m_profile.WidthsFollowMargin)
            return;
        if (picTexte) {
            gDiv.setWidth(gBeurt.Width());
            img_HEdDivider->update();
            gTexte.setWidth(gBeurt.Left() + gBeurt.Width() + 120);
            gPaper.setWidth(gTexte.Left() + gTexte.Width() + 120);
        } else {
            gPaper.setWidth(gBem.Left() + gBem.Width() + 120);
        }
        mod_Main::DrawPaperShadow(gPaper, gShadow[0], gShadow[1], gShadow[2], gShadow[3]);
        FrameAreas();
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnMargins"));
    }
}

void Zgn34Sheet::BlattRandSetzen()
{
    if (!m_profile.WidthsFollowMargin)
        return;
    SetZgnMargins();
    if (mblnIsSchuesExist)
        TakePaperExtent();
}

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
    m_block->SetKla(mobjKla.get());
    m_block->SetKlaProps();
}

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
            gTexte.setTop(m_block->LabelBottom(last == 0 ? 2 : last) + 120);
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
        m_bemerkHeight = h;
        gBem.setHeight(a4 ? HjA4BemerkAreaTwips(h) : HjBemerkAreaTwips(h));
        FrameAreas();
        const double bottom = gBem.Top() + gBem.Height();
        gCh.setTop(bottom + 264);
        gLaCh.setTop(bottom + 540);
        // A tall remarks area on the portrait page pushes the note below the design sheet: the
        // sheet grows so nothing is cut off.
        const double need = gLaCh.Top() + gLaCh.Height() + 120;
        if (gPaper.Height() < need || (gPaper.Height() > 6732 && need <= 6732)) {
            gPaper.setHeight(std::max(6732.0, need));
            mod_Main::DrawPaperShadow(gPaper, gShadow[0], gShadow[1], gShadow[2], gShadow[3]);
            if (mblnIsSchuesExist)
                TakePaperExtent();
        }
    } catch (...) {
        ReportFailure(QStringLiteral("SetBemerkHeight"));
    }
}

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

void Zgn34Sheet::layoutPanel(double beurtTenths, double bemTenths)
{
    gBeurt.setHeight(TwipsOfTenths(beurtTenths));
    gDiv.setTop(gBeurt.Top() + gBeurt.Height() + 120);
    gBem.setTop(gDiv.Top() + gDiv.Height() + 120);
    gBem.setHeight(TwipsOfTenths(bemTenths));
    gLaBem.setTop(gBem.Top() - 60);
    gTexte.setHeight(gBem.Top() + gBem.Height() + 120);
    gPaper.setHeight(gTexte.Top() + gTexte.Height() + 120);
    mod_Main::DrawPaperShadow(gPaper, gShadow[0], gShadow[1], gShadow[2], gShadow[3]);
    TakePaperExtent();
    FrameAreas();
}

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
    const std::shared_ptr<clsSchue> schue = m_gradeSchue.lock();
    if (!schue)
        return 0;
    return m_profile.FormKind == Zgn34Profile::HalfYear ? schue->ZgnHj311Data()->Note(pos)
                                                        : schue->Zgn36Data()->Note(pos);
}

void Zgn34Sheet::setNoteOf(qint32 pos, qint32 note)
{
    const std::shared_ptr<clsSchue> schue = m_gradeSchue.lock();
    if (!schue)
        return;
    if (m_profile.FormKind == Zgn34Profile::HalfYear)
        schue->ZgnHj311Data()->setNote(pos, note);
    else
        schue->Zgn36Data()->setNote(pos, note);
}

void Zgn34Sheet::emptyTextsAndBirth()
{
    // Emptied before the names: a show that breaks off never leaves one pupil's texts under another
    // pupil's name.
    if (hed_BEURTEILUNG)
        hed_BEURTEILUNG->setText(QString());
    hed_BEMERKUNGEN->setText(QString());
    if (ed_GebAm) {
        ed_GebAm->clear();
        ed_GebIn[1]->clear();
        ed_GebIn[2]->clear();
    }
}

bool Zgn34Sheet::loadTexts(clsSchue& schue)
{
    QString beurt;
    QString bem;
    if (m_profile.FormKind == Zgn34Profile::HalfYear) {
        bem = schue.ZgnHj311Texte()->Bem();
    } else {
        beurt = schue.Zgn36Texte()->Beurt();
        bem = schue.Zgn36Texte()->Bem();
    }
    QStringList damaged;
    if (hed_BEURTEILUNG && !beurt.isEmpty() && !hed_BEURTEILUNG->LoadRTF(beurt))
        damaged << QStringLiteral("Allgemeine Beurteilung");
    if (!bem.isEmpty() && !hed_BEMERKUNGEN->LoadRTF(bem))
        damaged << QStringLiteral("Bemerkungen");
    if (damaged.isEmpty())
        return true;
    forms::MsgBox(
        QStringLiteral("Der gespeicherte Text im Feld '%1' ist beschädigt.\r\r"
                       "Er wird angezeigt, soweit er lesbar ist, und beim Speichern neu geschrieben.")
            .arg(damaged.join(QStringLiteral("', '"))),
        forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Zeugnis anzeigen"));
    return false;
}

void Zgn34Sheet::ShowNewZgn()
{
    try {
        BeginShow();
        m_gradeSchue.reset();
        if (!mblnIsSchuesExist)
            SetZgnLayout(true);
        const std::shared_ptr<clsSchue> schue = CurrentSchue();
        m_gradeSchue = schue;
        emptyTextsAndBirth();
        ed_ZUNAME->clear();
        ed_VORNAME->clear();
        if (!rd_geschl[0]->isChecked() && !rd_geschl[1]->isChecked()) {
            SetSex(true);
            schue->setIsGeschlM(true);
        } else {
            schue->setIsGeschlM(rd_geschl[0]->isChecked());
        }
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
                SetTexteHeight(m_rows, true, 100);
                break;
            default:
                data->setTextBeurtHeight(111);
                layoutLandscape(111);
                break;
            }
            if (!m_profile.PromotedWord().isEmpty())
                hed_BEMERKUNGEN->setText(m_profile.PromotedWord());
            data->setZgnTexteFontSize(fontSize);
        }
        for (RichTextField* h : m_areas->Areas())
            h->PostLoadReset(0);
        RaiseTextFontSizeChanged(fontSize);
        for (RichTextField* h : m_areas->Areas())
            h->PostLoadUpdate();
        FrameAreas();
        EndShow(schue);
    } catch (...) {
        ReportFailure(QStringLiteral("ShowNewZgn"));
    }
}

void Zgn34Sheet::ShowZgn(bool vblnIsZgnDataExist, bool vblnIsZgnTexteExist)
{
    try {
        BeginShow();
        m_gradeSchue.reset();
        if (!mblnIsSchuesExist)
            SetZgnLayout(true);
        const std::shared_ptr<clsSchue> schue = CurrentSchue();
        emptyTextsAndBirth();
        ed_VORNAME->setText(schue->Vorname());
        ed_ZUNAME->setText(schue->Name());
        SetSex(schue->IsGeschlM());
        if (ed_GebAm) {
            ed_GebAm->setText(schue->GebDatum());
            ed_GebIn[1]->setText(schue->GebOrt1());
            ed_GebIn[2]->setText(schue->GebOrt2());
        }
        m_block->Konfess()->SetKonf(schue->Konf());
        m_gradeSchue = schue;
        m_block->ShowNotes(vblnIsZgnDataExist);
        qint32 fontSize = 0;
        if (m_profile.FormKind == Zgn34Profile::HalfYear) {
            const auto data = schue->ZgnHj311Data();
            // The wish shows whatever the notation: the card prints it whatever the notation.
            ch_Gespraech->setChecked(vblnIsZgnDataExist && data->IsGesprErw());
            if (vblnIsZgnTexteExist)
                loadTexts(*schue);
            if (!vblnIsZgnDataExist)
                data->setZgnTexteFontSize(OptionsTextSize());
            fontSize = data->ZgnTexteFontSize();
        } else {
            const auto data = schue->Zgn36Data();
            SetPromotion(!vblnIsZgnDataExist || data->IsVersetzt());
            switch (m_profile.Heights) {
            case Zgn34Profile::Year3Portrait: {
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
        for (RichTextField* h : m_areas->Areas())
            h->PostLoadReset(0);
        RaiseTextFontSizeChanged(fontSize);
        for (RichTextField* h : m_areas->Areas())
            h->PostLoadUpdate();
        FrameAreas();
        EndShow(schue);
    } catch (...) {
        ReportFailure(QStringLiteral("ShowZgn"));
    }
}

bool Zgn34Sheet::SaveZgn()
{
    try {
        // Only the pupil whose report stands completely on the sheet takes it back.
        const std::shared_ptr<clsSchue> schue = ShownSchue();
        if (!schue || !mblnIsZgnShown)
            return true;
        QString beurt;
        QString bem;
        for (RichTextField* h : m_areas->Areas()) {
            const long before = CritErrorHandler::ReportedCount();
            const QString text = mod_Main::GetTextByField(*h);
            if (CritErrorHandler::ReportedCount() != before)
                return false; // the text could not be read: keep the stored one
            (h == hed_BEURTEILUNG ? beurt : bem) = text;
        }
        schue->setVorname(ed_VORNAME->text());
        schue->setName(ed_ZUNAME->text());
        schue->setIsGeschlM(rd_geschl[0]->isChecked());
        schue->setKonf(m_block->Konfess()->currentText());
        if (ed_GebAm) {
            schue->setGebDatum(ed_GebAm->text());
            schue->setGebOrt1(ed_GebIn[1]->text());
            schue->setGebOrt2(ed_GebIn[2]->text());
        }
        if (m_profile.FormKind == Zgn34Profile::HalfYear) {
            schue->ZgnHj311Data()->setIsGesprErw(ch_Gespraech->isChecked());
            schue->ZgnHj311Texte()->setBem(bem);
            return true;
        }
        const auto data = schue->Zgn36Data();
        data->setIsVersetzt(rd_StatusVers[0]->isChecked());
        if (m_profile.Portrait)
            data->setTextBeurtHeightA4(StoredMm(gBem.Height()));
        else
            data->setTextBeurtHeight(StoredMm(gBeurt.Height()));
        const auto texte = schue->Zgn36Texte();
        texte->setBeurt(beurt);
        texte->setBem(bem);
        return true;
    } catch (...) {
        ReportFailure(QStringLiteral("SaveZgn"));
        return false;
    }
}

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
        SetTexteHeight(m_rows, index == 0, c);
    }
}

void Zgn34Sheet::PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex, bool flagPreview,
                          bool flagVorab, std::optional<qint32> lPrnMode)
{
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
    if (pos > 0) {
        if (mblnIsHScrollVis)
            hscr_FensterScrollBar->setValue(0);
        if (mblnIsVScrollVis)
            vscr_FensterScrollBar->setValue(pos <= 16 ? 0 : vscr_FensterScrollBar->maximum());
    }
    setFocusPos(0);
}

void Zgn34Sheet::moveOn(QWidget* from)
{
    // Enter moves on in Tab order, over hidden and disabled fields; after the last visible grade
    // field comes the first text area.
    QVector<QWidget*> chain = m_block->TabChain();
    chain << (hed_BEURTEILUNG ? hed_BEURTEILUNG : hed_BEMERKUNGEN);
    const int at = int(chain.indexOf(from));
    for (int i = at + 1; i < chain.size(); ++i) {
        QWidget* w = chain.at(i);
        if (!w->isHidden() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Zgn34Sheet::areaGotFocus(RichTextField* area)
{
    for (RichTextField* h : m_areas->Areas())
        if (h != area)
            h->MoveCaret(0, 0);
    const qint32 ber = area == hed_BEURTEILUNG ? kBerBeurt : kBerBem;
    if (m_actTextBer == ber)
        return;
    if (mblnIsHScrollVis)
        hscr_FensterScrollBar->setValue(hscr_FensterScrollBar->maximum());
    if (mblnIsVScrollVis) {
        // The assessment and the half-year remarks lie at the top, the year reports' remarks at the
        // bottom.
        const bool bottom = area == hed_BEMERKUNGEN && hed_BEURTEILUNG;
        vscr_FensterScrollBar->setValue(bottom ? vscr_FensterScrollBar->maximum() : 0);
    }
    m_actTextBer = ber;
    m_actTextArt = area == hed_BEURTEILUNG ? 3 : 4;
    m_actFocusPos = 2;
    Q_EMIT FocusPosChanged(2);
}

void Zgn34Sheet::areaKeyDown(RichTextField* area, bool* cancel, int keyCode, int shift)
{
    if (keyCode != 9)
        return;
    *cancel = true;
    if (shift != 0 && shift != 1)
        return;
    QWidget* target = nullptr;
    if (shift == 0) {
        if (area == hed_BEURTEILUNG)
            target = hed_BEMERKUNGEN;
        else
            target = ch_Gespraech ? static_cast<QWidget*>(ch_Gespraech) : ed_ZUNAME;
    } else {
        if (area == hed_BEMERKUNGEN && hed_BEURTEILUNG)
            target = hed_BEURTEILUNG;
        else
            target = m_block->LastVisibleField();
    }
    if (target && !target->isHidden() && target->isEnabled())
        target->setFocus(shift == 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void Zgn34Sheet::dividerMove(double y)
{
    if (msngDividerY == 0)
        return;
    try {
        const double d = y - msngDividerY;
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
    const QEvent::Type type = event->type();
    if (watched == hed_BEURTEILUNG || watched == hed_BEMERKUNGEN) {
        if (type == QEvent::FocusIn)
            areaGotFocus(static_cast<RichTextField*>(watched));
        else if (type == QEvent::FocusOut)
            rememberLastCtrl(watched);
        return false;
    }
    if (ed_GebAm && (watched == ed_GebAm || watched == ed_GebIn[1] || watched == ed_GebIn[2])) {
        if (type == QEvent::FocusIn) {
            // The focus position of the names; the sheet does not scroll.
            setFocusPos(1);
        } else if (type == QEvent::FocusOut) {
            rememberLastCtrl(watched);
        } else if (type == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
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
        } else if (type == QEvent::FocusOut) {
            rememberLastCtrl(watched);
        } else if (type == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier))) {
                ed_ZUNAME->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Tab) {
                hed_BEMERKUNGEN->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
        return false;
    }
    return ZgnSheet::eventFilter(watched, event);
}
