#include "reportforms/level12/print/ZgnCard12_A4.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "platform/print/PrintEngine.h"
#include "reportforms/level12/print/ZgnCard12.h"

QString ZgnCard12_A4::Footnote(bool withScale) const
{
    QString text = ZgnCard12::Footnote();
    if (withScale)
        text +=
            QStringLiteral("\nNotenstufen für Deutsch und Mathematik:  sehr gut (1) = sgt, gut (2) = gut, "
                           "befriedigend (3) = bfr, ausreichend (4) = ausr, mangelhaft (5) = mgh, "
                           "ungenügend (6) = ung");
    return text;
}

void ZgnCard12_A4::Lower(ZgnPrintFrame& frame, clsSchue& schue, int dL, int R) const
{
    PrintEngine& vpe = frame.VPE();
    const auto texte = schue.Zgn12Texte();
    const int L = m_kla.ZgnLablesFontSize();
    const int S = frame.CurrentPupil().ZgnTexteFontSize;
    const bool level2 = m_kla.KlaSt() != 1;
    const int h = (level2 ? 120 : 170) - dL;
    int lb = frame.WriteLabel(250, dL + 2080 + (level2 ? 80 : 0), -200, -1, QStringLiteral("Hinweise:"));
    frame.SetTextFont();
    frame.WriteZgnText(650, ZgnPrintFrame::LabelAlignedY(lb, L, S), R + 100, -1, texte->Hinw(), std::abs(h),
                       QStringLiteral("Hinweise"));
    lb = frame.WriteLabel(250, 2280, -220, -1, QStringLiteral("Bemerkungen:"));
    frame.SetTextFont();
    frame.WriteZgnText(650, ZgnPrintFrame::LabelAlignedY(lb, L, S), R + 100, -1, texte->Bem(), 150,
                       QStringLiteral("Bemerkungen"));

    if (level2) {
        const bool hj2 = m_kla.HJahr() == 2;
        const int F = m_kla.FasNosFontSize();
        frame.WriteLabel(250, dL + 2080, -250, -1, QStringLiteral("Deutsch *)"));
        lb = frame.WriteLabel(1150, dL + 2080, -250, -1, QStringLiteral("Mathematik *)"));
        if (hj2) {
            const auto data = schue.Zgn12Data();
            frame.SetFont(m_kla.ZgnTexteFont(), F, m_kla.FasNosFontBold());
            const int align = m_kla.FasNosAlign();
            vpe.setTextAlign(align == 1 ? 2 : (align == 2 ? 1 : 0));
            const int y = ZgnPrintFrame::LabelAlignedY(lb, L, F);
            vpe.WriteText(650, y, -300, -1, GradeText(data->NoDe()));
            if (m_kla.ULNoDaten())
                frame.Underline(650, -300);
            vpe.WriteText(1450, y, -300, -1, GradeText(data->NoMa()));
            if (m_kla.ULNoDaten())
                frame.Underline(1450, -300);
            vpe.setTextAlign(0);
        }
        frame.SetFont(QStringLiteral("arial"), 6, false);
        vpe.WriteText(250, 2750, R, -1, Footnote(hj2));
    }
    DateAndSignatures(frame, 2420, 2580, level2 ? 2700 : 2740, R);
}
