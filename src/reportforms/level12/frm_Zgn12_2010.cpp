#include "reportforms/level12/frm_Zgn12_2010.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgn12Data.h"
#include "platform/base/Vb.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/level12/print/BlankCard12Landscape.h"
#include "reportforms/level12/print/BlankCard12Portrait.h"
#include "reportforms/level12/print/ZgnCard12_2010.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

frm_Zgn12_2010::frm_Zgn12_2010(QWidget* parent) : frm_Zgn12_2010(Zgn12Profile::Landscape2010(), parent) {}

frm_Zgn12_2010::frm_Zgn12_2010(const Zgn12Profile& profile, QWidget* parent) : Zgn12Sheet(profile, parent)
{
    resize(TwipsGeometry::PixelsX(profile.formWidth), TwipsGeometry::PixelsY(profile.formHeight));
    // The landscape remarks end at a fixed line, read before anything has moved them; the portrait
    // column takes it from each show.
    msngBemBottom = profile.portrait ? 0 : gHed[Bemerkungen].Top() + gHed[Bemerkungen].Height();
}

bool frm_Zgn12_2010::HasGradeRow() const
{
    if (Profile().before2010)
        return mobjKla && mobjKla->KlaSt() != 1;
    return IsKla2Hj2();
}

double frm_Zgn12_2010::PortraitSheetHeight() const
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

void frm_Zgn12_2010::SplitRule()
{
    const double T = gHed[Hinweise].Top();
    const double h = Vb::Int((msngBemBottom - T) / 2) - 60;
    gHed[Hinweise].setHeight(h);
    gLaBemerkungen.setTop(T + h + 120);
    gHed[Bemerkungen].setTop(gLaBemerkungen.Top());
    gHed[Bemerkungen].setHeight(h);
}

void frm_Zgn12_2010::PlaceNotesBlock()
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

void frm_Zgn12_2010::LayoutChain(qint32 verhMm, qint32 arbMm, qint32 lernMm, qint32 notesMm)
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

void frm_Zgn12_2010::SetZgnLayout(bool bShow)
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

void frm_Zgn12_2010::ShowNewZgn()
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

void frm_Zgn12_2010::ShowZgn(bool vblnIsZgnDataExist, bool vblnIsZgnTexteExist)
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

void frm_Zgn12_2010::Divider2Move(double d)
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

void frm_Zgn12_2010::PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex,
                              bool flagPreview, bool flagVorab, std::optional<qint32> lPrnMode)
{
    Q_UNUSED(lPrnMode);
    ZgnCard12_2010 card(*this, ZgnCard12_2010::CurrentSchool());
    card.PrintZgn(oVPE, lSchueStartIndex, lSchueEndIndex, flagPreview, flagVorab);
}

void frm_Zgn12_2010::PrintZgnEmpty(PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues, qint32 vCountZgns,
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
