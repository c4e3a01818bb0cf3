#include "reportforms/level12/Zgn12Sheet.h"

#include "core/CritErrorHandler.h"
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
#include "textbank/mod_MainTexte.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

namespace {

const char* const kHedNames[5] = {"hed_VERHALTEN", "hed_ARBEITEN", "hed_LERNEN", "hed_HINWEISE",
                                  "hed_BEMERKUNGEN"};
const char* const kFieldNames[5] = {"Verhalten", "Arbeiten", "Lernen", "Hinweise", "Bemerkungen"};
// The text-area numbers of the text-proposal bank for the five areas.
const qint32 kTextBer[5] = {1, 2, 3, 5, 6};

const QColor kDarkGrey(128, 128, 128);

} // namespace

Zgn12Sheet::Zgn12Sheet(const Zgn12Profile& profile, QWidget* parent)
    : ZgnSheet(profile.formName, QStringLiteral("fra_KlaZiel"), parent), m_profile(profile)
{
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
    // The controls go after the members: a focus change while they are hidden must not reach the
    // sheet any more.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void Zgn12Sheet::buildSheet()
{
    const Zgn12Profile& P = m_profile;
    const auto move = [](TwipsGeometry& g, const Zgn12Profile::Place& p) { g.Move(p.l, p.t, p.w, p.h); };
    move(gFenster, P.fenster);
    move(gPaper, P.paper);
    for (int i = 0; i < 30; ++i) {
        auto* line = new QWidget(pb_Paper);
        line->setObjectName(QStringLiteral("Line3D_%1").arg(i));
        const int k = i % 6;
        QColor c = k < 2 ? kDarkGrey : (k < 4 ? QColor(Qt::black) : QColor(Qt::white));
        if (i >= 24 && k < 4)
            c = k < 2 ? QColor(Qt::black) : kDarkGrey;
        SetBackground(line, c);
        gLine[i].setWidget(line);
        RegisterGeo(line->objectName(), &gLine[i]);
    }

    const QFont font = FieldFont();
    const auto placed = [&](TwipsGeometry& g, const char* name, const char* text,
                            const Zgn12Profile::Place& p,
                            Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
        g.setWidget(MakeLabel(pb_Paper, QString::fromLatin1(name), QString::fromUtf8(text), p.l, p.t, p.w,
                              p.h, align));
        move(g, p);
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    placed(gLaVerhalten, "la_Verhalten", "Verhalten :", P.laVerhalten);
    placed(gLaMitarbeit, "la_Mitarbeit", "Arbeiten :", P.laMitarbeit);
    placed(gLaLernen, "la_Lernen", "Lernen :", P.laLernen);
    placed(gLaDeutsch, "la_Deutsch", "Deutsch :", P.laDeutsch, right);
    placed(gLaMathematik, "la_Mathematik", "Mathematik :", P.laMathematik, right);
    placed(gLaHinweise, "la_Hinweise", "Hinweise :", P.laHinweise, right);
    placed(gLaBemerkungen, "la_Bemerkungen", "Bemerkungen :", P.laBemerkungen, right);
    la_Deutsch = static_cast<QLabel*>(gLaDeutsch.Widget());
    la_Mathematik = static_cast<QLabel*>(gLaMathematik.Widget());

    for (int i = 0; i < 5; ++i) {
        m_hed[i] = new RichTextField(pb_Paper);
        m_hed[i]->setObjectName(QString::fromLatin1(kHedNames[i]));
        m_hed[i]->setFrameShape(QFrame::NoFrame);
        m_hed[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        gHed[i].setWidget(m_hed[i]);
        move(gHed[i], P.hed[i]);
        m_hed[i]->installEventFilter(this);
        connect(m_hed[i], &RichTextField::KeyDown, this,
                [this, i](bool* cancel, int keyCode, int shift) { areaKeyDown(i, cancel, keyCode, shift); });
        connect(m_hed[i], &RichTextField::KeyPress, this, [this, i](bool* cancel, int keyCode, int shift) {
            // Ctrl+Space turns the text number before the caret into its proposal.
            if (keyCode != 32 || shift != 2)
                return;
            *cancel = true;
            const qint32 art = i >= Hinweise ? 4 : (mobjKla && mobjKla->KlaSt() == 1 ? 1 : 2);
            mod_Main::ReplaceTextNrInText(art, *m_hed[i], ed_VORNAME->text(), IsActiveSchueGeschlM());
            m_hed[i]->setFocus(Qt::OtherFocusReason);
        });
    }

    m_areas = new RichTextAreas({m_hed[0], m_hed[1], m_hed[2], m_hed[3], m_hed[4]}, rd_geschl[0], this);
    connect(m_areas, &RichTextAreas::HedRightClicked, this, &ZgnFormWindow::HedRightClicked);

    imgHEdDivider1 = new HEdDivider(pb_Paper);
    imgHEdDivider1->setObjectName(QStringLiteral("imgHEdDivider1"));
    gDiv1.setWidget(imgHEdDivider1);
    move(gDiv1, P.div1);
    imgHEdDivider2 = new HEdDivider(pb_Paper);
    imgHEdDivider2->setObjectName(QStringLiteral("imgHEdDivider2"));
    gDiv2.setWidget(imgHEdDivider2);
    move(gDiv2, P.div2);
    for (HEdDivider* d : {imgHEdDivider1, imgHEdDivider2}) {
        connect(d, &HEdDivider::MouseDown, this, [this](double y) { msngDividerY = y; });
        connect(d, &HEdDivider::MouseUp, this, [this](double) {
            msngDividerY = 0;
            SetFocusToLastCtrl();
        });
    }
    connect(imgHEdDivider1, &HEdDivider::MouseMove, this, [this](double y) { divider1Move(y); });
    connect(imgHEdDivider2, &HEdDivider::MouseMove, this, [this](double y) {
        if (msngDividerY != 0)
            divider2Move(y - msngDividerY);
    });

    ed_DEUTSCH = new QLineEdit(pb_Paper);
    ed_DEUTSCH->setObjectName(QStringLiteral("ed_DEUTSCH"));
    gEdDeutsch.setWidget(ed_DEUTSCH);
    move(gEdDeutsch, P.edDeutsch);
    ed_MATHEMATIK = new QLineEdit(pb_Paper);
    ed_MATHEMATIK->setObjectName(QStringLiteral("ed_MATHEMATIK"));
    gEdMathematik.setWidget(ed_MATHEMATIK);
    move(gEdMathematik, P.edMathematik);
    for (QLineEdit* e : {ed_DEUTSCH, ed_MATHEMATIK}) {
        e->setFont(font);
        e->setAlignment(Qt::AlignCenter);
        // The text always comes from the grade value: nothing typed, pasted or dropped reaches it.
        e->setReadOnly(true);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setAcceptDrops(false);
        e->installEventFilter(this);
    }
    const std::pair<const char*, TwipsGeometry*> named[] = {
        {"imgHEdDivider1", &gDiv1},    {"imgHEdDivider2", &gDiv2},         {"la_Verhalten", &gLaVerhalten},
        {"la_Lernen", &gLaLernen},     {"la_Mitarbeit", &gLaMitarbeit},    {"la_Deutsch", &gLaDeutsch},
        {"ed_DEUTSCH", &gEdDeutsch},   {"la_Mathematik", &gLaMathematik},  {"ed_MATHEMATIK", &gEdMathematik},
        {"la_Hinweise", &gLaHinweise}, {"la_Bemerkungen", &gLaBemerkungen}};
    for (const auto& [n, g] : named)
        RegisterGeo(QString::fromLatin1(n), g);
    for (int i = 0; i < 5; ++i)
        RegisterGeo(QString::fromLatin1(kHedNames[i]), &gHed[i]);
}

// --- protocol --------------------------------------------------------------------------------------

void Zgn12Sheet::BlattRandSetzen()
{
    SetZgnMargins();
}

bool Zgn12Sheet::SaveZgn()
{
    try {
        // Only the pupil whose report stands completely on the sheet takes it back: after a failed
        // show the sheet may hold part of another pupil's report.
        const std::shared_ptr<clsSchue> schue = ShownSchue();
        if (!schue || !mblnIsZgnShown)
            return true;
        schue->setVorname(ed_VORNAME->text());
        schue->setName(ed_ZUNAME->text());
        schue->setIsGeschlM(rd_geschl[0]->isChecked());
        const auto data = schue->Zgn12Data();
        if (IsKla2Hj2())
            data->setIsVersetzt(rd_StatusVers[0]->isChecked());
        m_profile.SetStored(*data, StoredMm(gHed[Verhalten].Height()), StoredMm(gHed[Lernen].Height()));
        QString texts[5];
        for (int i = 0; i < 5; ++i) {
            const long before = CritErrorHandler::ReportedCount();
            texts[i] = mod_Main::GetTextByField(*m_hed[i]);
            if (CritErrorHandler::ReportedCount() != before)
                return false; // the text could not be read: keep the stored one
        }
        const auto t = schue->Zgn12Texte();
        t->setBeurtVerhalten(texts[Verhalten]);
        t->setBeurtArbeiten(texts[Arbeiten]);
        t->setBeurtLernen(texts[Lernen]);
        t->setHinw(texts[Hinweise]);
        t->setBem(texts[Bemerkungen]);
        return true;
    } catch (...) {
        ReportFailure(QStringLiteral("SaveZgn"));
        return false;
    }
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
        if (const auto schue = CurrentSchue())
            schue->Zgn12Data()->setZgnTexteFontSize(Fsize);
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnTexteFont"));
    }
}

// --- the chain ------------------------------------------------------------------------------------

bool Zgn12Sheet::HasGradeRow() const
{
    if (Profile().before2010)
        return mobjKla && mobjKla->KlaSt() != 1;
    return IsKla2Hj2();
}

double Zgn12Sheet::PortraitSheetHeight() const
{
    const bool grades = HasGradeRow();
    const Zgn12Profile& P = Profile();
    const auto t = [](double mm) { return mm / 25.4 * 1440; };
    const double upper = gHed[Verhalten].Top() + t(P.defaultVerh + 2) + 120 + gDiv1.Height() + 120 + 360 +
                         t(P.verhPlusArb - P.defaultVerh + 2) + 360 + t(P.defaultLern + 2) + 120 +
                         gDiv2.Height();
    if (P.before2010) {
        const double notes = P.NotesMm(P.defaultLern, grades) + 2;
        return upper + 120 + (grades ? gEdDeutsch.Height() : 0) + 120 + t(notes) + 120 + t(P.remarksMm) + 240;
    }
    const double G = grades ? gEdDeutsch.Height() + 120 : 0;
    const double B = P.NotesMm(P.defaultLern, grades) + 2;
    return upper + G + 120 + t(B) + 120 + t(B) + 480;
}

void Zgn12Sheet::SplitRule()
{
    const double T = gHed[Hinweise].Top();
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
    gHed[Hinweise].setTop(gLaHinweise.Top());
}

void Zgn12Sheet::LayoutChain(qint32 verhMm, qint32 arbMm, qint32 lernMm, qint32 notesMm)
{
    gHed[Verhalten].setHeight(ShownTwips(verhMm));
    gDiv1.setTop(gHed[Verhalten].Top() + gHed[Verhalten].Height() + 120);
    gLaMitarbeit.setTop(gDiv1.Top() + gDiv1.Height() + 120);
    gHed[Arbeiten].setTop(gLaMitarbeit.Top() + 360);
    gHed[Arbeiten].setHeight(ShownTwips(arbMm));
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
        msngBemBottom = gHed[Bemerkungen].Top() + gHed[Bemerkungen].Height();
    } else {
        SplitRule();
    }
}

void Zgn12Sheet::SetZgnLayout(bool bShow)
{
    mblnIsSchuesExist = bShow;
    try {
        const bool grades = IsKla2Hj2();
        if (bShow) {
            ed_ZUNAME->setEnabled(true);
            ed_VORNAME->setEnabled(true);
            rd_geschl[0]->setEnabled(true);
            rd_geschl[1]->setEnabled(true);
            fra_KlaZiel->setVisible(grades);
            if (grades) {
                rd_StatusVers[0]->setEnabled(true);
                rd_StatusVers[1]->setEnabled(true);
            }
            picNoSchues->hide();
            pb_Paper->show();
            if (!HasGradeRow()) {
                for (QWidget* w : {static_cast<QWidget*>(ed_DEUTSCH), static_cast<QWidget*>(ed_MATHEMATIK)}) {
                    w->setEnabled(false);
                    w->hide();
                }
                la_Deutsch->hide();
                la_Mathematik->hide();
            } else if (!grades) {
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
                gPaper.setHeight(PortraitSheetHeight());
            }
            PlaceSheetForShow();
        } else {
            ed_ZUNAME->setEnabled(false);
            ed_ZUNAME->clear();
            ed_VORNAME->setEnabled(false);
            ed_VORNAME->clear();
            rd_geschl[1]->setEnabled(false);
            rd_geschl[0]->setEnabled(false);
            fra_KlaZiel->setVisible(grades);
            if (grades) {
                rd_StatusVers[1]->setEnabled(false);
                rd_StatusVers[0]->setEnabled(false);
            }
            ShowEmptyPanel();
        }
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnLayout"));
        return;
    }
    RaiseKlasseEmptyChanged();
}

void Zgn12Sheet::ShowNewZgn()
{
    try {
        BeginShow();
        if (!mblnIsSchuesExist)
            SetZgnLayout(true);
        const std::shared_ptr<clsSchue> schue = CurrentSchue();
        SetAreaTexts();
        ed_ZUNAME->clear();
        ed_VORNAME->clear();
        if (!rd_geschl[0]->isChecked() && !rd_geschl[1]->isChecked()) {
            SetSex(true);
            schue->setIsGeschlM(true);
        } else {
            schue->setIsGeschlM(rd_geschl[0]->isChecked());
        }
        const auto data = schue->Zgn12Data();
        if (IsKla2Hj2()) {
            data->setNoDe(0);
            data->setNoMa(0);
            ed_DEUTSCH->clear();
            ed_MATHEMATIK->clear();
            data->setIsVersetzt(true);
            SetPromotion(true);
        }
        const Zgn12Profile& P = Profile();
        P.SetStored(*data, P.defaultVerh, P.defaultLern);
        LayoutChain(P.defaultVerh, P.verhPlusArb - P.defaultVerh, P.defaultLern,
                    P.NotesMm(P.defaultLern, HasGradeRow()));
        if (IsKla2Hj2())
            m_hed[Bemerkungen]->setText(QStringLiteral("Versetzt"));
        for (RichTextField* h : m_hed)
            h->PostLoadReset(0);
        data->setZgnTexteFontSize(OptionsTextSize());
        RaiseTextFontSizeChanged(data->ZgnTexteFontSize());
        for (RichTextField* h : m_hed)
            h->PostLoadUpdate();
        FrameAreas();
        EndShow(schue);
    } catch (...) {
        ReportFailure(QStringLiteral("ShowNewZgn"));
    }
}

void Zgn12Sheet::ShowZgn(bool vblnIsZgnDataExist, bool vblnIsZgnTexteExist)
{
    try {
        BeginShow();
        if (!mblnIsSchuesExist)
            SetZgnLayout(true);
        const std::shared_ptr<clsSchue> schue = CurrentSchue();
        // The areas are emptied first, so a show that breaks off never leaves one pupil's texts
        // under another pupil's name.
        SetAreaTexts();
        ed_VORNAME->setText(schue->Vorname());
        ed_ZUNAME->setText(schue->Name());
        SetSex(schue->IsGeschlM());
        const auto data = schue->Zgn12Data();
        const bool grades = IsKla2Hj2();
        if (grades) {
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
        const qint32 verh = P.ClampVerh(storedVerh);
        const qint32 lern = P.ClampLern(storedLern, HasGradeRow());
        LayoutChain(verh, P.verhPlusArb - verh, lern, P.NotesMm(lern, HasGradeRow()));
        if (vblnIsZgnTexteExist) {
            LoadAreaTexts(*schue);
        } else if (grades && data->IsVersetzt()) {
            m_hed[Bemerkungen]->setText(QStringLiteral("Versetzt"));
        }
        for (RichTextField* h : m_hed)
            h->PostLoadReset(0);
        if (!vblnIsZgnDataExist)
            data->setZgnTexteFontSize(OptionsTextSize());
        RaiseTextFontSizeChanged(data->ZgnTexteFontSize());
        for (RichTextField* h : m_hed)
            h->PostLoadUpdate();
        FrameAreas();
        EndShow(schue);
        if (verh != storedVerh || lern != storedLern)
            forms::MsgBox(
                QStringLiteral("Die gespeicherten Höhen der Textfelder dieses Zeugnisses waren ungültig.\r\r"
                               "Sie wurden angepasst und werden beim Speichern korrigiert."),
                forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Zeugnis anzeigen"));
    } catch (...) {
        ReportFailure(QStringLiteral("ShowZgn"));
    }
}

void Zgn12Sheet::divider2Move(double d)
{
    try {
        // Before 2010/11 the notes alone give what learning takes; from then on notes and remarks share it.
        const bool alone = Profile().before2010;
        const double notesAfter = alone ? gHed[Hinweise].Height() - d : gHed[Hinweise].Height() - d * 0.5;
        if (float(gHed[Lernen].Height() + d) > 500 && notesAfter > 500) {
            gDiv2.setTop(gDiv2.Top() + d);
            gHed[Lernen].setHeight(gHed[Lernen].Height() + d);
            if (HasGradeRow()) {
                for (TwipsGeometry* g : {&gLaDeutsch, &gLaMathematik, &gEdDeutsch, &gEdMathematik})
                    g->setTop(g->Top() + d);
            }
            gLaHinweise.setTop(gLaHinweise.Top() + d);
            gHed[Hinweise].setTop(gLaHinweise.Top());
            if (alone)
                gHed[Hinweise].setHeight(gHed[Hinweise].Height() - d);
            else
                SplitRule();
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
    return (mm + 2) / 25.4 * 1440;
}

qint32 Zgn12Sheet::StoredMm(double twips)
{
    return qint32(Vb::RoundHalfEven(twips * 25.4 / 1440 - 2));
}

void Zgn12Sheet::SetZgnMargins()
{
    try {
        qint32 P = 0;
        qint32 unused = 0;
        m_hed[Verhalten]->GetPageExtent(P, unused);
        const double R = mobjKla->RandAussen();
        const Zgn12Profile& F = m_profile;
        const double W1 = (F.wideMm - R) * 1440 / 25.4;
        const double W2 = (F.narrowMm - R) * 1440 / 25.4;
        const float M1 = float(P) / 1000 - 1 - float(F.wideLineMm - R) / 10;
        const float M2 = float(P) / 1000 - 1 - float(F.narrowLineMm - R) / 10;
        for (int i : {int(Verhalten), int(Arbeiten), int(Lernen), int(Hinweise), int(Bemerkungen)}) {
            const bool wide = i <= Lernen;
            gHed[i].setWidth(wide ? W1 : W2);
            m_hed[i]->setMarginOption(false);
            m_hed[i]->setLeftMargin(1.0f);
            m_hed[i]->setRightMargin(wide ? M1 : M2);
        }
        gDiv1.setWidth(W1);
        gDiv2.setWidth(W1);
        imgHEdDivider1->update();
        imgHEdDivider2->update();
        const TwipsGeometry& edge = gHed[F.sheetWidthArea];
        gPaper.setWidth(edge.Left() + edge.Width() + 120);
        mod_Main::DrawPaperShadow(gPaper, gShadow[0], gShadow[1], gShadow[2], gShadow[3]);
        FrameAreas();
    } catch (...) {
        ReportFailure(QStringLiteral("SetZgnMargins"));
    }
}

void Zgn12Sheet::PlaceSheetForShow()
{
    SetupScrollBars();
    TakePaperExtent();
    SetZgnMargins();
    if (mobjAppSets) {
        SetHECharsRet(mobjAppSets->Ansicht()->IsCharRetVis());
        SetHECharsSpace(mobjAppSets->Ansicht()->IsCharSpaceVis());
    }
}

void Zgn12Sheet::FrameAreas()
{
    for (int i = 0; i < 5; ++i)
        mod_Main::DrawBorder(gHed[i], gLine, 6 * i);
}

void Zgn12Sheet::SetAreaTexts()
{
    for (RichTextField* h : m_hed)
        h->setText(QString());
}

bool Zgn12Sheet::LoadAreaTexts(clsSchue& schue)
{
    const auto t = schue.Zgn12Texte();
    const QString texts[5] = {t->BeurtVerhalten(), t->BeurtArbeiten(), t->BeurtLernen(), t->Hinw(), t->Bem()};
    QStringList damaged;
    for (int i = 0; i < 5; ++i)
        if (!texts[i].isEmpty() && !m_hed[i]->LoadRTF(texts[i]))
            damaged << QString::fromLatin1(kFieldNames[i]);
    if (damaged.isEmpty())
        return true;
    forms::MsgBox(
        QStringLiteral("Der gespeicherte Text im Feld '%1' ist beschädigt.\r\r"
                       "Er wird angezeigt, soweit er lesbar ist, und beim Speichern neu geschrieben.")
            .arg(damaged.join(QStringLiteral("', '"))),
        forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Zeugnis anzeigen"));
    return false;
}

void Zgn12Sheet::PromotionClicked(int index)
{
    const QString word = index == 1 ? QStringLiteral("Nicht versetzt") : QStringLiteral("Versetzt");
    const QString other = index == 1 ? QStringLiteral("Versetzt") : QStringLiteral("Nicht versetzt");
    const QString t = m_hed[Bemerkungen]->Text().trimmed();
    if (t.isEmpty() || t == other)
        m_hed[Bemerkungen]->setText(word);
}

// --- keys, focus and mouse -------------------------------------------------------------------------

void Zgn12Sheet::areaGotFocus(int area)
{
    for (int i = 0; i < 5; ++i)
        if (i != area)
            m_hed[i]->MoveCaret(0, 0);
    if (m_actTextBer == kTextBer[area])
        return;
    if (mblnIsHScrollVis)
        hscr_FensterScrollBar->setValue(area <= Arbeiten ? 0 : hscr_FensterScrollBar->maximum());
    if (mblnIsVScrollVis)
        vscr_FensterScrollBar->setValue(
            (area == Verhalten || area == Lernen) ? 0 : vscr_FensterScrollBar->maximum());
    m_actTextBer = kTextBer[area];
    m_actTextArt = area >= Hinweise ? 4 : (mobjKla && mobjKla->KlaSt() == 1 ? 1 : 2);
    m_actFocusPos = 2;
    Q_EMIT FocusPosChanged(2);
}

void Zgn12Sheet::areaKeyDown(int area, bool* cancel, int keyCode, int shift)
{
    if (keyCode != 9)
        return;
    *cancel = true;
    if (shift != 0 && shift != 1)
        return;
    const bool grades = IsKla2Hj2();
    QWidget* target = nullptr;
    if (shift == 0) {
        switch (area) {
        case Verhalten:
            target = m_hed[Arbeiten];
            break;
        case Arbeiten:
            target = m_hed[Lernen];
            break;
        case Lernen:
            target = grades ? static_cast<QWidget*>(ed_DEUTSCH) : m_hed[Hinweise];
            break;
        case Hinweise:
            target = m_hed[Bemerkungen];
            break;
        default:
            target = ed_ZUNAME;
            break;
        }
    } else {
        switch (area) {
        case Verhalten:
            target = rd_geschl[0]->isChecked() ? rd_geschl[0] : rd_geschl[1];
            break;
        case Arbeiten:
            target = m_hed[Verhalten];
            break;
        case Lernen:
            target = m_hed[Arbeiten];
            break;
        case Hinweise:
            target = grades ? static_cast<QWidget*>(ed_MATHEMATIK) : m_hed[Lernen];
            break;
        default:
            target = m_hed[Hinweise];
            break;
        }
    }
    target->setFocus(shift == 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void Zgn12Sheet::gradeKey(QLineEdit* field, const QString& text)
{
    const QString proc = field == ed_DEUTSCH ? QStringLiteral("ed_DEUTSCH_KeyPress")
                                             : QStringLiteral("ed_MATHEMATIK_KeyPress");
    try {
        const auto data = CurrentSchue()->Zgn12Data();
        const qint32 old = field == ed_DEUTSCH ? data->NoDe() : data->NoMa();
        qint16 ascii = qint16(text.at(0).unicode());
        const qint32 n = mobjKla->GetNewNote(old, ascii);
        if (n != old) {
            field->setText(mobjKla->GetNotenText(n));
            if (field == ed_DEUTSCH)
                data->setNoDe(n);
            else
                data->setNoMa(n);
        }
    } catch (...) {
        ReportFailure(proc);
    }
}

void Zgn12Sheet::gradeDelete(QLineEdit* field)
{
    try {
        const auto data = CurrentSchue()->Zgn12Data();
        const qint32 old = field == ed_DEUTSCH ? data->NoDe() : data->NoMa();
        if (old != 0) {
            field->setText(QString());
            if (field == ed_DEUTSCH)
                data->setNoDe(0);
            else
                data->setNoMa(0);
        }
    } catch (...) {
        ReportFailure(field == ed_DEUTSCH ? QStringLiteral("ed_DEUTSCH_KeyDown")
                                          : QStringLiteral("ed_MATHEMATIK_KeyDown"));
    }
}

void Zgn12Sheet::divider1Move(double y)
{
    if (msngDividerY == 0)
        return;
    try {
        const double d = y - msngDividerY;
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
    if (watched == pb_Fenster || type == QEvent::FocusOut)
        return ZgnSheet::eventFilter(watched, event);
    for (int i = 0; i < 5; ++i) {
        if (watched == m_hed[i]) {
            if (type == QEvent::FocusIn)
                areaGotFocus(i);
            return false;
        }
    }
    if (watched == ed_DEUTSCH || watched == ed_MATHEMATIK) {
        auto* field = static_cast<QLineEdit*>(watched);
        if (type == QEvent::FocusIn) {
            if (mblnIsHScrollVis)
                hscr_FensterScrollBar->setValue(hscr_FensterScrollBar->maximum());
            if (mblnIsVScrollVis)
                vscr_FensterScrollBar->setValue(vscr_FensterScrollBar->maximum());
            setFocusPos(0);
        } else if (type == QEvent::MouseButtonRelease) {
            field->deselect();
        } else if (type == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Delete) {
                gradeDelete(field);
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            const QString text = k->key() == Qt::Key_Backspace ? QStringLiteral("\b") : k->text();
            if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\b'))) {
                gradeKey(field, text);
                return true;
            }
        }
        return false;
    }
    return ZgnSheet::eventFilter(watched, event);
}
