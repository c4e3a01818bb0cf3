#include "reportforms/level12/frm_Zgn12_2010.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgn12Data.h"
#include "platform/base/Vb.h"
#include "platform/forms/MsgBox.h"
#include "platform/richtext/RichTextField.h"
#include "reportforms/level12/print/BlankCard12Landscape.h"
#include "reportforms/level12/print/ZgnCard12_2010.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

frm_Zgn12_2010::frm_Zgn12_2010(QWidget* parent) : Zgn12Sheet(QStringLiteral("frm_Zgn12_2010"), parent)
{
    resize(TwipsGeometry::PixelsX(14304), TwipsGeometry::PixelsY(10500));
    // Read before anything has moved the remarks.
    msngBemBottom = gHed[Bemerkungen].Top() + gHed[Bemerkungen].Height();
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
    const double below = gDiv2.Top() + gDiv2.Height() + 120;
    if (IsKla2Hj2()) {
        gLaDeutsch.setTop(below);
        gEdDeutsch.setTop(below);
        gLaMathematik.setTop(below);
        gEdMathematik.setTop(below);
        gLaHinweise.setTop(gEdDeutsch.Top() + gEdDeutsch.Height() + 120);
    } else {
        gLaHinweise.setTop(below);
    }
    gHed[Hinweise].setTop(gLaHinweise.Top());
    SplitRule();
}

void frm_Zgn12_2010::LayoutChain(double verhHeight, double arbHeight, double lernHeight)
{
    gHed[Verhalten].setHeight(verhHeight);
    gDiv1.setTop(gHed[Verhalten].Top() + gHed[Verhalten].Height() + 120);
    gLaMitarbeit.setTop(gDiv1.Top() + gDiv1.Height() + 120);
    gHed[Arbeiten].setTop(gLaMitarbeit.Top() + 360);
    gHed[Arbeiten].setHeight(arbHeight);
    gHed[Lernen].setHeight(lernHeight);
    gDiv2.setTop(gHed[Lernen].Top() + gHed[Lernen].Height() + 120);
    PlaceNotesBlock();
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
            if (!grades) {
                for (QWidget* w : {static_cast<QWidget*>(ed_DEUTSCH), static_cast<QWidget*>(ed_MATHEMATIK)}) {
                    w->setEnabled(false);
                    w->hide();
                }
                la_Deutsch->hide();
                la_Mathematik->hide();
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
        data->setTextVerhHeight(35);
        data->setTextLernHeight(75);
        LayoutChain(ShownTwips(35), ShownTwips(70), ShownTwips(75));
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
        const qint32 verh = ClampVerhHeight(data->TextVerhHeight());
        const qint32 lern = ClampLernHeight(data->TextLernHeight(), grades);
        LayoutChain(ShownTwips(verh), ShownTwips(105 - verh), ShownTwips(lern));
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
        if (verh != data->TextVerhHeight() || lern != data->TextLernHeight())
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
        if (float(gHed[Lernen].Height() + d) > 500 && gHed[Hinweise].Height() - d * 0.5 > 500) {
            gDiv2.setTop(gDiv2.Top() + d);
            gHed[Lernen].setHeight(gHed[Lernen].Height() + d);
            if (IsKla2Hj2()) {
                for (TwipsGeometry* g : {&gLaDeutsch, &gLaMathematik, &gEdDeutsch, &gEdMathematik})
                    g->setTop(g->Top() + d);
            }
            gLaHinweise.setTop(gLaHinweise.Top() + d);
            gHed[Hinweise].setTop(gLaHinweise.Top());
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
    BlankCard12Landscape::PrintZgnEmpty(QStringLiteral("frm_Zgn12_2010"), *Kla(), Schues(), rVPE, vIsPreview,
                                        options);
}
