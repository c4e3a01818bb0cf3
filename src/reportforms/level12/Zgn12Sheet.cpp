/*
 * Runs the report sheet of class levels 1-2 for whichever profile it is given. The controls are
 * built once at the profile's design places; each show then reads two stored heights in
 * millimetres, derives the others from them and stacks the areas from top to bottom. Dragging a
 * divider changes the shown heights only, and saving turns them back into millimetres. Widths take
 * a separate path, from the class's outer margin. The area index ties together the areas, their
 * geometries, their frame lines and their texts.
 */
#include "reportforms/level12/Zgn12Sheet.h"

#include "core/clsSettings.h"
#include "core/clsSettingsAns.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/base/Vb.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/common/HEdDivider.h"
#include "reportforms/common/RichTextAreas.h"
#include "reportforms/common/mod_MainRichText.h"
#include "reportforms/level12/print/BlankCard12Landscape.h"
#include "reportforms/level12/print/BlankCard12Portrait.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace {

// The order here is the area index, shared by m_hed, gHed, kTextBer and the profile's hed. Tests
// such as i <= Lernen for the wide areas rest on it too, so a reordering has to reach all of them.
const char* const kHedNames[5] = {"hed_VERHALTEN", "hed_ARBEITEN", "hed_LERNEN", "hed_HINWEISE",
                                  "hed_BEMERKUNGEN"};
// The text-area numbers of the text-proposal bank for the five areas.
const qint32 kTextBer[5] = {1, 2, 3, 5, 6};

const QColor kDarkGrey(128, 128, 128);

} // namespace

Zgn12Sheet::Zgn12Sheet(const Zgn12Profile& profile, QWidget* parent)
    : ZgnSheet(profile.formName, QStringLiteral("fra_KlaZiel"), parent), m_profile(profile)
{
    // Creates the areas and grade fields, so it has to run before the tab order and the remarks'
    // bottom line below use them.
    buildSheet();

    // The keyboard order of the head and the sheet; the areas move on their own (Tab handling). The
    // learning area hands Tab to German and the notes hand Shift+Tab to mathematics, so the grade
    // fields follow learning in the order they stand: German, then mathematics, then the notes.
    // (With mathematics first, Tab from German led back into learning, which sent it to German.)
    QWidget::setTabOrder(rd_StatusVers[1], m_hed[Verhalten]);
    QWidget::setTabOrder(m_hed[Verhalten], m_hed[Arbeiten]);
    QWidget::setTabOrder(m_hed[Arbeiten], m_hed[Lernen]);
    QWidget::setTabOrder(m_hed[Lernen], ed_DEUTSCH);
    QWidget::setTabOrder(ed_DEUTSCH, ed_MATHEMATIK);
    QWidget::setTabOrder(ed_MATHEMATIK, m_hed[Hinweise]);
    QWidget::setTabOrder(m_hed[Hinweise], m_hed[Bemerkungen]);

    resize(TwipsGeometry::PixelsX(profile.formWidth), TwipsGeometry::PixelsY(profile.formHeight));
    // The landscape remarks end at a fixed line, read before anything has moved them; the portrait
    // column takes it from each show.
    msngBemBottom = profile.portrait ? 0 : gHed[Bemerkungen].Top() + gHed[Bemerkungen].Height();
}

Zgn12Sheet::~Zgn12Sheet()
{
    // Done here because Qt deletes the child widgets only in the QWidget destructor, when this
    // class's members are already gone and its handlers must not run any more.
    DisconnectControls();
}

// Places every control at its design position. The later layout changes mostly tops and heights,
// so the left edges set here stay in force.
void Zgn12Sheet::buildSheet()
{
    const Zgn12Profile& P = m_profile;
    const auto move = [](TwipsGeometry& g, const Zgn12Profile::Place& p) { g.Move(p.l, p.t, p.w, p.h); };
    move(gFenster, P.fenster);
    move(gPaper, P.paper);
    // Five areas with six lines each: area i owns the lines from 6 * i to 6 * i + 5, so the
    // remarks, index 4, own 24 to 29.
    MakeFrameLines(pb_Paper, gLine, 30);
    // The remarks' frame is drawn the other way round.
    for (int i = 24; i < 28; ++i)
        SetBackground(gLine[i].Widget(), i < 26 ? QColor(Qt::black) : kDarkGrey);

    const auto placed = [&](TwipsGeometry& g, const char* name, const char* text,
                            const Zgn12Profile::Place& p,
                            Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
        QLabel* la = PlaceLabel(g, pb_Paper, QString::fromLatin1(name), QString::fromUtf8(text), p.l, p.t,
                                p.w, p.h, align);
        // The address of the geometry is handed over, so g must be a member that lives as long as
        // the sheet, not a local.
        RegisterGeo(la->objectName(), &g);
        return la;
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    placed(gLaVerhalten, "la_Verhalten", "Verhalten :", P.laVerhalten);
    placed(gLaMitarbeit, "la_Mitarbeit", "Arbeiten :", P.laMitarbeit);
    placed(gLaLernen, "la_Lernen", "Lernen :", P.laLernen);
    la_Deutsch = placed(gLaDeutsch, "la_Deutsch", "Deutsch :", P.laDeutsch, right);
    la_Mathematik = placed(gLaMathematik, "la_Mathematik", "Mathematik :", P.laMathematik, right);
    placed(gLaHinweise, "la_Hinweise", "Hinweise :", P.laHinweise, right);
    placed(gLaBemerkungen, "la_Bemerkungen", "Bemerkungen :", P.laBemerkungen, right);

    for (int i = 0; i < 5; ++i) {
        m_hed[i] = MakeArea(pb_Paper, QString::fromLatin1(kHedNames[i]), gHed[i]);
        move(gHed[i], P.hed[i]);
    }
    TakeAreas({m_hed[0], m_hed[1], m_hed[2], m_hed[3], m_hed[4]});

    // Both dividers hand over a distance in twips, positive downwards. The first trades height
    // between behaviour and working, the second between learning and what stands below it.
    imgHEdDivider1 =
        MakeDivider(pb_Paper, QStringLiteral("imgHEdDivider1"), gDiv1, [this](double d) { divider1Move(d); });
    move(gDiv1, P.div1);
    imgHEdDivider2 =
        MakeDivider(pb_Paper, QStringLiteral("imgHEdDivider2"), gDiv2, [this](double d) { divider2Move(d); });
    move(gDiv2, P.div2);

    const struct {
        QLineEdit*& field;
        const char* name;
        TwipsGeometry& g;
        const Zgn12Profile::Place& place;
    } grades[] = {{ed_DEUTSCH, "ed_DEUTSCH", gEdDeutsch, P.edDeutsch},
                  {ed_MATHEMATIK, "ed_MATHEMATIK", gEdMathematik, P.edMathematik}};
    for (const auto& f : grades) {
        // f.field refers to the member pointer itself, so this assignment fills ed_DEUTSCH or
        // ed_MATHEMATIK as well as e.
        QLineEdit* e = f.field = new QLineEdit(pb_Paper);
        e->setObjectName(QString::fromLatin1(f.name));
        f.g.setWidget(e);
        move(f.g, f.place);
        RegisterGeo(e->objectName(), &f.g);
        e->setFont(FieldFont());
        e->setAlignment(Qt::AlignCenter);
        // The text always comes from the grade value: nothing typed, pasted or dropped reaches it.
        e->setReadOnly(true);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setAcceptDrops(false);
        // The read-only field takes no typed text, so key presses are caught in eventFilter, which
        // hands them to gradeKey.
        e->installEventFilter(this);
    }
}

// --- protocol --------------------------------------------------------------------------------------

void Zgn12Sheet::BlattRandSetzen()
{
    SetZgnMargins();
}

// Copies what is shown into the pupil's objects. On false the five texts are left as they were,
// but the head, the promotion and the heights have been set by then.
bool Zgn12Sheet::SaveShown(clsSchue& schue)
{
    SaveHead(schue);
    const auto data = schue.Zgn12Data();
    if (IsKla2Hj2())
        data->setIsVersetzt(rd_StatusVers[0]->isChecked());
    // Only two heights are stored, because working is what behaviour leaves of verhPlusArb and the
    // notes follow from learning. SetStored picks the pair that belongs to the paper format.
    m_profile.SetStored(*data, StoredMm(gHed[Verhalten].Height()), StoredMm(gHed[Lernen].Height()));
    const std::optional<QStringList> texts = AreaTextsForSave();
    if (!texts)
        return false;
    // The list is read by area index, so it has to hold the five texts in that order.
    const auto t = schue.Zgn12Texte();
    t->setBeurtVerhalten(texts->at(Verhalten));
    t->setBeurtArbeiten(texts->at(Arbeiten));
    t->setBeurtLernen(texts->at(Lernen));
    t->setHinw(texts->at(Hinweise));
    t->setBem(texts->at(Bemerkungen));
    return true;
}

void Zgn12Sheet::SetZgnTexteFont(qint32 Fsize)
{
    try {
        const QString font = mobjKla->ZgnTexteFont();
        for (RichTextField* h : m_hed) {
            // A text loaded in this font and size is laid out already; a second layout would only
            // slow the move to the next pupil.
            if (h->TextFont().name == font && h->TextFont().size == Fsize)
                continue;
            mod_Main::objHED_FontSet(*h, font, Fsize);
        }
        // The size is noted even if every area was skipped above, so the pupil's data agrees with
        // what is shown.
        if (const auto schue = CurrentSchue())
            schue->Zgn12Data()->setZgnTexteFontSize(Fsize);
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnTexteFont"));
    }
}

// --- the chain ------------------------------------------------------------------------------------

bool Zgn12Sheet::HasGradeRow() const
{
    // This decides whether the row takes up room on the sheet. Whether grades can be entered is a
    // separate question that IsKla2Hj2 answers, and under the older rules the two differ in the
    // first half-year of level 2. Without a class both are false.
    if (Profile().before2010)
        return mobjKla && mobjKla->KlaSt() != 1;
    return IsKla2Hj2();
}

double Zgn12Sheet::PortraitSheetHeight() const
{
    const bool grades = HasGradeRow();
    const Zgn12Profile& P = Profile();
    const auto t = [](double mm) { return mm / 25.4 * 1440; };
    // The sum uses the profile's default heights, not the shown ones, so neither a dragged divider
    // nor another pupil's stored heights change the length of the sheet.
    const double upper = gHed[Verhalten].Top() + t(P.defaultVerh + 2) + 120 + gDiv1.Height() + 120 + 360 +
                         t(P.verhPlusArb - P.defaultVerh + 2) + 360 + t(P.defaultLern + 2) + 120 +
                         gDiv2.Height();
    if (P.before2010) {
        const double notes = P.NotesMm(P.defaultLern, grades) + 2;
        return upper + 120 + (grades ? gEdDeutsch.Height() : 0) + 120 + t(notes) + 120 + t(P.remarksMm) + 240;
    }
    // For the portrait profile from 2010/11 without grades, B is (82 - 48) / 2 + 2 = 19 mm,
    // counted once for the notes and once for the remarks. With grades it is (72 - 48) / 2 + 2 =
    // 14 mm, and G adds the row.
    const double G = grades ? gEdDeutsch.Height() + 120 : 0;
    const double B = P.NotesMm(P.defaultLern, grades) + 2;
    return upper + G + 120 + t(B) + 120 + t(B) + 480;
}

void Zgn12Sheet::SplitRule()
{
    const double T = gHed[Hinweise].Top();
    // Halves the stretch from the notes' top to the fixed bottom line, with a gap of 120 between
    // the two areas. From 5460 to 8232 each gets 1386 - 60 = 1326, so the remarks start at 6906
    // and end at 8232 again. The notes' top must be set before this runs.
    const double h = Vb::Int((msngBemBottom - T) / 2) - 60;
    gHed[Hinweise].setHeight(h);
    gLaBemerkungen.setTop(T + h + 120);
    gHed[Bemerkungen].setTop(gLaBemerkungen.Top());
    gHed[Bemerkungen].setHeight(h);
}

void Zgn12Sheet::PlaceNotesBlock()
{
    // The grade row stays on the sheet wherever it is not shown, and is moved only where it is.
    const double below = gDiv2.Top() + gDiv2.Height() + 120;
    if (HasGradeRow()) {
        gLaDeutsch.setTop(below);
        gEdDeutsch.setTop(below);
        gLaMathematik.setTop(below);
        gEdMathematik.setTop(below);
        gLaHinweise.setTop(gEdDeutsch.Top() + gEdDeutsch.Height() + 120);
    } else {
        gLaHinweise.setTop(below);
    }
    // Both branches set only the label; the area starts level with it.
    gHed[Hinweise].setTop(gLaHinweise.Top());
}

// Each top is computed from the bottom of the piece above, so the steps have to keep this order.
// Callers pass behaviour and working heights that add up to verhPlusArb, which keeps the end of
// working in place whatever the split.
void Zgn12Sheet::LayoutChain(qint32 verhMm, qint32 arbMm, qint32 lernMm, qint32 notesMm)
{
    gHed[Verhalten].setHeight(ShownTwips(verhMm));
    gDiv1.setTop(gHed[Verhalten].Top() + gHed[Verhalten].Height() + 120);
    gLaMitarbeit.setTop(gDiv1.Top() + gDiv1.Height() + 120);
    gHed[Arbeiten].setTop(gLaMitarbeit.Top() + 360);
    gHed[Arbeiten].setHeight(ShownTwips(arbMm));
    // On the landscape sheet learning heads the right half and keeps its design top; only in the
    // portrait column does it follow working.
    if (Profile().portrait) {
        gLaLernen.setTop(gHed[Arbeiten].Top() + gHed[Arbeiten].Height() + 120);
        gHed[Lernen].setTop(gLaLernen.Top() + 360);
    }
    gHed[Lernen].setHeight(ShownTwips(lernMm));
    gDiv2.setTop(gHed[Lernen].Top() + gHed[Lernen].Height() + 120);
    PlaceNotesBlock();
    if (Profile().before2010) {
        // The notes take the rest; the landscape remarks keep their place, the portrait ones follow.
        gHed[Hinweise].setHeight(ShownTwips(notesMm));
        if (Profile().portrait) {
            gLaBemerkungen.setTop(gHed[Hinweise].Top() + gHed[Hinweise].Height() + 120);
            gHed[Bemerkungen].setTop(gLaBemerkungen.Top());
        }
    } else if (Profile().portrait) {
        gHed[Hinweise].setHeight(ShownTwips(notesMm));
        gLaBemerkungen.setTop(gHed[Hinweise].Top() + gHed[Hinweise].Height() + 120);
        gHed[Bemerkungen].setTop(gLaBemerkungen.Top());
        gHed[Bemerkungen].setHeight(gHed[Hinweise].Height());
        // Holds the bottom line for SplitRule while the second divider is dragged. It can be taken
        // only after the remarks have their top and height.
        msngBemBottom = gHed[Bemerkungen].Top() + gHed[Bemerkungen].Height();
    } else {
        // notesMm is ignored here. The sums of this profile are 0, so NotesMm would give -38 for a
        // learning height of 75.
        SplitRule();
    }
}

void Zgn12Sheet::LayoutSheet()
{
    // Three cases: no row at all, a row that is only greyed, and in the second half-year of level
    // 2 the fields as buildSheet made them.
    if (!HasGradeRow()) {
        for (QWidget* w : {static_cast<QWidget*>(ed_DEUTSCH), static_cast<QWidget*>(ed_MATHEMATIK)}) {
            w->setEnabled(false);
            w->hide();
        }
        la_Deutsch->hide();
        la_Mathematik->hide();
    } else if (!IsKla2Hj2()) {
        // Level 2, first half-year before 2010/11: the grade row stands greyed, as on the card.
        for (QLineEdit* e : {ed_DEUTSCH, ed_MATHEMATIK}) {
            e->setEnabled(false);
            QPalette pal = e->palette();
            pal.setColor(QPalette::Base, palette().color(QPalette::Button));
            e->setPalette(pal);
        }
    }
    if (Profile().portrait) {
        if (Profile().remarksMm > 0)
            gHed[Bemerkungen].setHeight(Profile().remarksMm / 25.4 * 1440);
        // The height depends on the class through HasGradeRow, not on the pupil, and LayoutChain
        // leaves it alone.
        gPaper.setHeight(PortraitSheetHeight());
    }
    SetupScrollBars();
    TakePaperExtent();
    SetZgnMargins();
}

void Zgn12Sheet::ShowNewZgn()
{
    try {
        const std::shared_ptr<clsSchue> schue = BeginShow();
        ShowNewHead(*schue);
        const auto data = schue->Zgn12Data();
        if (IsKla2Hj2()) {
            // 0 stands for no grade, the same value gradeKey stores when a grade is erased.
            data->setNoDe(0);
            data->setNoMa(0);
            ed_DEUTSCH->clear();
            ed_MATHEMATIK->clear();
            data->setIsVersetzt(true);
            SetPromotion(true);
        }
        const Zgn12Profile& P = Profile();
        // The defaults go into the data and onto the sheet together. In portrait that is 26 for
        // behaviour and 48 for learning, which leaves 65 - 26 = 39 for working.
        P.SetStored(*data, P.defaultVerh, P.defaultLern);
        LayoutChain(P.defaultVerh, P.verhPlusArb - P.defaultVerh, P.defaultLern,
                    P.NotesMm(P.defaultLern, HasGradeRow()));
        if (IsKla2Hj2())
            m_hed[Bemerkungen]->setText(QStringLiteral("Versetzt"));
        // The size has to be in the data first, because EndShow is given the value read back from
        // there.
        data->setZgnTexteFontSize(OptionsTextSize());
        EndShow(schue, data->ZgnTexteFontSize());
    } catch (...) {
        ReportShowFailure(QStringLiteral("ShowNewZgn"));
    }
}

void Zgn12Sheet::ShowZgn(bool vblnIsZgnDataExist, bool vblnIsZgnTexteExist)
{
    try {
        const std::shared_ptr<clsSchue> schue = BeginShow();
        ShowHead(*schue);
        const auto data = schue->Zgn12Data();
        const bool grades = IsKla2Hj2();
        if (grades) {
            // Without stored data the pupil counts as promoted, the same start as on a new report.
            SetPromotion(!vblnIsZgnDataExist || data->IsVersetzt());
            if (!vblnIsZgnDataExist) {
                ed_DEUTSCH->clear();
                ed_MATHEMATIK->clear();
            } else {
                ed_DEUTSCH->setText(mobjKla->GetNotenText(data->NoDe()));
                ed_MATHEMATIK->setText(mobjKla->GetNotenText(data->NoMa()));
            }
        }
        const Zgn12Profile& P = Profile();
        const qint32 storedVerh = P.StoredVerh(*data);
        const qint32 storedLern = P.StoredLern(*data);
        // A stored 120 becomes 98 on the landscape sheet and leaves 105 - 98 = 7 for working, the
        // least an area may have. The data keeps the old value until SaveShown writes the shown
        // heights.
        const qint32 verh = P.ClampVerh(storedVerh);
        const qint32 lern = P.ClampLern(storedLern, HasGradeRow());
        LayoutChain(verh, P.verhPlusArb - verh, lern, P.NotesMm(lern, HasGradeRow()));
        if (vblnIsZgnTexteExist) {
            LoadAreaTexts(*schue);
        } else if (grades && data->IsVersetzt()) {
            // Without stored texts the remarks start with the promotion word, but only if the data
            // says promoted.
            m_hed[Bemerkungen]->setText(QStringLiteral("Versetzt"));
        }
        if (!vblnIsZgnDataExist)
            data->setZgnTexteFontSize(OptionsTextSize());
        EndShow(schue, data->ZgnTexteFontSize());
        // The message comes after EndShow and compares with the values read before clamping, so it
        // appears only if a height really changed.
        if (verh != storedVerh || lern != storedLern)
            forms::MsgBox(
                QStringLiteral("Die gespeicherten Höhen der Textfelder dieses Zeugnisses waren ungültig.\r\r"
                               "Sie wurden angepasst und werden beim Speichern korrigiert."),
                forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Zeugnis anzeigen"));
    } catch (...) {
        ReportShowFailure(QStringLiteral("ShowZgn"));
    }
}

void Zgn12Sheet::divider2Move(double d)
{
    try {
        // Before 2010/11 the notes alone give what learning takes; from then on notes and remarks share it.
        const bool alone = Profile().before2010;
        // With d = 200 the notes lose 200 if they stand alone, but only 100 if the remarks bear
        // the other half.
        const double notesAfter = alone ? gHed[Hinweise].Height() - d : gHed[Hinweise].Height() - d * 0.5;
        // If either area would end at 500 twips or less, the whole step is dropped and nothing
        // moves, so the pieces cannot drift apart.
        if (float(gHed[Lernen].Height() + d) > 500 && notesAfter > 500) {
            gDiv2.setTop(gDiv2.Top() + d);
            gHed[Lernen].setHeight(gHed[Lernen].Height() + d);
            if (HasGradeRow()) {
                for (TwipsGeometry* g : {&gLaDeutsch, &gLaMathematik, &gEdDeutsch, &gEdMathematik})
                    g->setTop(g->Top() + d);
            }
            gLaHinweise.setTop(gLaHinweise.Top() + d);
            // The top has to be moved before SplitRule, which reads it. SplitRule measures from
            // the fixed bottom line again instead of subtracting d / 2, so rounding does not add
            // up over a long drag.
            gHed[Hinweise].setTop(gLaHinweise.Top());
            if (alone)
                gHed[Hinweise].setHeight(gHed[Hinweise].Height() - d);
            else
                SplitRule();
            // Only the three areas that changed get new frames; their first lines are 6 times the
            // area index.
            mod_Main::DrawBorder(gHed[Lernen], gLine, 12);
            mod_Main::DrawBorder(gHed[Hinweise], gLine, 18);
            mod_Main::DrawBorder(gHed[Bemerkungen], gLine, 24);
        }
    } catch (...) {
        ReportFailure(QStringLiteral("imgHEdDivider2_MouseMove"));
    }
}

void Zgn12Sheet::PrintZgnEmpty(PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues, qint32 vCountZgns,
                               bool vDoPrnKlaDaten, bool vDoPrnDate, qint32 vTextLinesDist,
                               std::optional<qint32> lPrnMode)
{
    Q_UNUSED(lPrnMode);
    // Without a class there is nothing to take the card's data from, so nothing is printed.
    if (!Kla())
        return;
    BlankCard12Options options;
    options.ForAllSchues = vForAllSchues;
    options.CountZgns = vCountZgns;
    options.DoPrnKlaDaten = vDoPrnKlaDaten;
    options.DoPrnDate = vDoPrnDate;
    options.TextLinesDist = vTextLinesDist;
    // One blank per paper format, whichever of the forms of that format asks.
    if (Profile().portrait)
        BlankCard12Portrait::PrintZgnEmpty(objectName(), *Kla(), Schues(), rVPE, vIsPreview, options);
    else
        BlankCard12Landscape::PrintZgnEmpty(objectName(), *Kla(), Schues(), rVPE, vIsPreview, options);
}

// --- shared steps ----------------------------------------------------------------------------------

bool Zgn12Sheet::IsKla2Hj2() const
{
    return mobjKla && mobjKla->KlaSt() == 2 && mobjKla->HJahr() == 2;
}

double Zgn12Sheet::ShownTwips(double mm)
{
    // The box is 2 mm taller than the stored height: 35 mm is shown as 37 mm, about 2098 twips.
    // StoredMm takes the 2 mm off again, and the two must stay inverse or heights would creep with
    // each save.
    return (mm + 2) / 25.4 * 1440;
}

qint32 Zgn12Sheet::StoredMm(double twips)
{
    // 500 twips, the limit of the dividers, are about 8.82 mm and give 6.82, rounded to 7. That is
    // the lower bound of ClampVerh and ClampLern, so a dragged height does not count as invalid at
    // the next show.
    return qint32(Vb::RoundHalfEven(twips * 25.4 / 1440 - 2));
}

void Zgn12Sheet::SetZgnMargins()
{
    try {
        const double R = mobjKla->RandAussen();
        const Zgn12Profile& F = m_profile;
        for (int i : {int(Verhalten), int(Arbeiten), int(Lernen), int(Hinweise), int(Bemerkungen)}) {
            const bool wide = i <= Lernen;
            // The margin comes off the box and its text line alike, which keeps them 10 mm apart:
            // with a margin of 5, a wide landscape area gets 128 and 118 mm.
            SetAreaWidth(gHed[i], *m_hed[i], (wide ? F.wideMm : F.narrowMm) - R,
                         (wide ? F.wideLineMm : F.narrowLineMm) - R);
        }
        gDiv1.setWidth(gHed[Verhalten].Width());
        gDiv2.setWidth(gHed[Verhalten].Width());
        imgHEdDivider1->update();
        imgHEdDivider2->update();
        // Read after the loop, because the sheet's width must follow the area's new width.
        const TwipsGeometry& edge = gHed[F.sheetWidthArea];
        SetPaperWidth(edge.Left() + edge.Width());
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnMargins"));
    }
}

void Zgn12Sheet::FrameAreas()
{
    // Frames do not follow their areas by themselves, so they are placed anew from the current
    // geometry.
    for (int i = 0; i < 5; ++i)
        mod_Main::DrawBorder(gHed[i], gLine, 6 * i);
}

bool Zgn12Sheet::LoadAreaTexts(clsSchue& schue)
{
    const auto t = schue.Zgn12Texte();
    // The counterpart of the five setters in SaveShown; an area's text has to be read and written
    // under the same index.
    return LoadStoredTexts({{m_hed[Verhalten], t->BeurtVerhalten(), QStringLiteral("Verhalten")},
                            {m_hed[Arbeiten], t->BeurtArbeiten(), QStringLiteral("Arbeiten")},
                            {m_hed[Lernen], t->BeurtLernen(), QStringLiteral("Lernen")},
                            {m_hed[Hinweise], t->Hinw(), QStringLiteral("Hinweise")},
                            {m_hed[Bemerkungen], t->Bem(), QStringLiteral("Bemerkungen")}});
}

void Zgn12Sheet::PromotionClicked(int index)
{
    const QString word = index == 1 ? QStringLiteral("Nicht versetzt") : QStringLiteral("Versetzt");
    const QString other = index == 1 ? QStringLiteral("Versetzt") : QStringLiteral("Nicht versetzt");
    // The word is replaced only if the remarks are empty or hold exactly the opposite word.
    // "Versetzt" turns into "Nicht versetzt" for index 1, while a longer remark that merely
    // contains the word stays untouched.
    const QString t = m_hed[Bemerkungen]->Text().trimmed();
    if (t.isEmpty() || t == other)
        m_hed[Bemerkungen]->setText(word);
}

// --- keys, focus and mouse -------------------------------------------------------------------------

int Zgn12Sheet::areaIndex(const RichTextField* area) const
{
    // An area that is not one of the five gives 5, one past the end of the tables indexed with it,
    // so callers must pass an area of this sheet.
    return int(std::find(std::begin(m_hed), std::end(m_hed), area) - std::begin(m_hed));
}

// The second value is 4 for notes and remarks at either level; the other areas get 1 at level 1
// and otherwise 2.
ZgnSheet::AreaRole Zgn12Sheet::RoleOf(const RichTextField* area) const
{
    const int i = areaIndex(area);
    // Behaviour and working stand on the left, behaviour and learning at the top.
    return {kTextBer[i], i >= Hinweise ? 4 : (mobjKla && mobjKla->KlaSt() == 1 ? 1 : 2), i > Arbeiten,
            i != Verhalten && i != Lernen};
}

QWidget* Zgn12Sheet::AreaTabTarget(const RichTextField* area, bool back) const
{
    // Where the grades show, learning hands Tab to German and the notes hand Shift+Tab to
    // mathematics.
    const bool grades = IsKla2Hj2();
    // IsKla2Hj2 decides here and not HasGradeRow, since greyed grade fields are disabled and
    // cannot take the focus. From the remarks Tab goes on to ed_ZUNAME in the head.
    QWidget* const next[5] = {m_hed[Arbeiten], m_hed[Lernen],
                              grades ? static_cast<QWidget*>(ed_DEUTSCH) : m_hed[Hinweise],
                              m_hed[Bemerkungen], ed_ZUNAME};
    // Going back from behaviour leads to the checked button of the pair, or to the second if the
    // first is not checked.
    QWidget* const prev[5] = {rd_geschl[0]->isChecked() ? rd_geschl[0] : rd_geschl[1], m_hed[Verhalten],
                              m_hed[Arbeiten], grades ? static_cast<QWidget*>(ed_MATHEMATIK) : m_hed[Lernen],
                              m_hed[Hinweise]};
    const int i = areaIndex(area);
    return back ? prev[i] : next[i];
}

// An empty text means erase and gives 0 without asking GetNewNote. Any other key is judged by
// GetNewNote together with the old grade, and field and data change only if the result differs, so
// the two stay in step.
void Zgn12Sheet::gradeKey(QLineEdit* field, const QString& text)
{
    const bool erase = text.isEmpty();
    try {
        const auto data = CurrentSchue()->Zgn12Data();
        const bool de = field == ed_DEUTSCH;
        const qint32 old = de ? data->NoDe() : data->NoMa();
        qint16 ascii = erase ? 0 : qint16(text.at(0).unicode());
        const qint32 n = erase ? 0 : mobjKla->GetNewNote(old, ascii);
        if (n != old) {
            field->setText(erase ? QString() : mobjKla->GetNotenText(n));
            if (de)
                data->setNoDe(n);
            else
                data->setNoMa(n);
        }
    } catch (...) {
        ReportFailure(field->objectName() +
                      (erase ? QStringLiteral("_KeyDown") : QStringLiteral("_KeyPress")));
    }
}

void Zgn12Sheet::divider1Move(double d)
{
    try {
        // Working gives up what behaviour gains, so its bottom edge and everything below stay put.
        // The limit also bounds behaviour from above: on the landscape sheet the two boxes share
        // 109 mm, so behaviour stays under about 100.2 mm and is stored as at most 98, which is
        // verhMax.
        if (float(gHed[Verhalten].Height() + d) > 500 && float(gHed[Arbeiten].Height() - d) > 500) {
            gDiv1.setTop(gDiv1.Top() + d);
            gHed[Verhalten].setHeight(gHed[Verhalten].Height() + d);
            gHed[Arbeiten].Move(gHed[Arbeiten].Left(), gHed[Arbeiten].Top() + d, gHed[Arbeiten].Width(),
                                gHed[Arbeiten].Height() - d);
            gLaMitarbeit.setTop(gLaMitarbeit.Top() + d);
            mod_Main::DrawBorder(gHed[Verhalten], gLine, 0);
            mod_Main::DrawBorder(gHed[Arbeiten], gLine, 6);
        }
    } catch (...) {
        ReportFailure(QStringLiteral("imgHEdDivider1_MouseMove"));
    }
}

bool Zgn12Sheet::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Events of the window box and every loss of focus belong to the base class, even when a grade
    // field is the one watched.
    if (watched == pb_Fenster || type == QEvent::FocusOut)
        return ZgnSheet::eventFilter(watched, event);
    if (watched == ed_DEUTSCH || watched == ed_MATHEMATIK) {
        auto* field = static_cast<QLineEdit*>(watched);
        if (type == QEvent::FocusIn) {
            ScrollSheetTo(true, true);
            setFocusPos(0);
        } else if (type == QEvent::MouseButtonRelease) {
            field->deselect();
        } else if (type == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Delete is handled ahead of the text test below, since it brings no printable
            // character.
            if (k->key() == Qt::Key_Delete) {
                gradeKey(field, QString());
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Follows the tab order set in the constructor: from German to mathematics, from
                // there to the notes.
                focusNextChild();
                return true;
            }
            // Key combinations go on to the field, so a letter pressed with Ctrl or Alt is not
            // taken for a grade.
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            // Backspace is given a fixed text so that it does not depend on what the key event
            // carries. It is not printable, hence the extra test below.
            const QString text = k->key() == Qt::Key_Backspace ? QStringLiteral("\b") : k->text();
            if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\b'))) {
                gradeKey(field, text);
                return true;
            }
        }
        // Whatever was not used up, such as Tab, reaches the field for its normal handling.
        return false;
    }
    return ZgnSheet::eventFilter(watched, event);
}
