#include "reportforms/level12/print/ZgnCard12.h"

#include "app/mod_Main.h"
#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/level12/Zgn12Sheet.h"

QString ZgnCard12::Footnote()
{
    return QStringLiteral(
        "*) Noten für Deutsch und Mathematik nur beim Schulbericht für das 2. Schulhalbjahr der Klasse 2");
}

int ZgnCard12::ParentsY() const
{
    return m_kla.KlaSt() == 1 ? 1975 : 1870;
}

void ZgnCard12::ClassLine(ZgnPrintFrame& frame, int H, int labelBottom) const
{
    PrintEngine& vpe = frame.VPE();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = m_kla.KlaBezFontSize();
    const int X0 = frame.X0();
    const auto classFont = [&] { frame.SetFont(m_kla.ZgnTexteFont(), S, m_kla.KlaBezFontBold()); };
    classFont();
    vpe.WriteText(H, ZgnPrintFrame::LabelAlignedY(labelBottom, L, S), -160, -1, m_kla.KlaBez());
    if (m_kla.ULKlaDaten())
        frame.Underline(H, -150);
    const QString sj = mod_Main::GetSchuljahrText(m_kla.SJahr(), m_school.SJahrFormat);
    if (m_kla.KlaSt() == 1) {
        const int lb = frame.WriteLabel(X0 + 600, 570, -300, -1, QStringLiteral("Schuljahr"));
        classFont();
        vpe.WriteText(X0 + 800, ZgnPrintFrame::LabelAlignedY(lb, L, S), 1310, -1, sj);
        if (m_kla.ULKlaDaten())
            frame.Underline(X0 + 800, -250);
        return;
    }
    const int lb = frame.WriteLabel(570 + X0 / 2, 570, -140, -1, QStringLiteral("Schuljahr"));
    classFont();
    vpe.WriteText(720 + X0 / 2, ZgnPrintFrame::LabelAlignedY(lb, L, S), -250, -1, sj);
    if (m_kla.ULKlaDaten())
        frame.Underline(720 + X0 / 2, -230);
    frame.SetLabelFont();
    vpe.setTextAlign(1);
    vpe.WriteText(810, 570, 1310, -1, QString::number(m_kla.HJahr()) + QStringLiteral(". Schulhalbjahr"));
    vpe.setTextAlign(0);
}

void ZgnCard12::NotesBlock(ZgnPrintFrame& frame, clsSchue& schue, int d, int e, double) const
{
    const auto texte = schue.Zgn12Texte();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = frame.CurrentPupil().ZgnTexteFontSize;
    const int W = frame.W();
    const int h = (m_kla.KlaSt() == 1 ? 370 : 290) - d;
    int lb = frame.WriteLabel(1660, d + 1000 + e, -200, -1, QStringLiteral("Hinweise:"));
    frame.SetTextFont();
    frame.WriteZgnText(1905, ZgnPrintFrame::LabelAlignedY(lb, L, S), -(W - 1805), -h, texte->Hinw(),
                       std::abs(h), QStringLiteral("Hinweise"));
    lb = frame.WriteLabel(1660, 1420, -220, -1, QStringLiteral("Bemerkungen:"));
    frame.SetTextFont();
    frame.WriteZgnText(1905, ZgnPrintFrame::LabelAlignedY(lb, L, S), -(W - 1805), -170, texte->Bem(), 170,
                       QStringLiteral("Bemerkungen"));
}

void ZgnCard12::GradeRow(ZgnPrintFrame& frame, clsSchue& schue, int d) const
{
    if (m_kla.KlaSt() == 1)
        return;
    PrintEngine& vpe = frame.VPE();
    const int W = frame.W();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = m_kla.FasNosFontSize();
    frame.WriteLabel(1660, d + 1000, -245, -1, QStringLiteral("Deutsch *)"));
    const int lb = frame.WriteLabel(W - 545, d + 1000, -245, -1, QStringLiteral("Mathematik *)"));
    const bool hj2 = m_kla.HJahr() == 2;
    if (hj2) {
        const auto data = schue.Zgn12Data();
        frame.SetFont(m_kla.ZgnTexteFont(), S, m_kla.FasNosFontBold());
        const int align = m_kla.FasNosAlign();
        vpe.setTextAlign(align == 1 ? 2 : (align == 2 ? 1 : 0));
        const int y = ZgnPrintFrame::LabelAlignedY(lb, L, S);
        vpe.WriteText(1905, y, -300, -1, GradeText(data->NoDe()));
        if (m_kla.ULNoDaten())
            frame.Underline(1905, -300);
        vpe.WriteText(W - 300, y, W, -1, GradeText(data->NoMa()));
        if (m_kla.ULNoDaten())
            frame.Underline(W - 300, W);
        vpe.setTextAlign(0);
    }
    frame.SetFont(QStringLiteral("arial"), 6, false);
    vpe.WriteText(1660, hj2 ? 1926 : 1950, W, -1, Footnote());
    if (hj2) {
        vpe.WriteText(1660, 1952, W, -1, QStringLiteral("Notenstufen für Deutsch und Mathematik:"));
        vpe.WriteText(2084, 1952, W, -1,
                      QStringLiteral("sehr gut (1) = sgt,  gut (2) = gut,  befriedigend (3) = bfr,\n"
                                     "ausreichend (4) = ausr,  mangelhaft (5) = mgh,  ungenügend (6) = ung"));
    }
}
