/*
 * Adapts the portrait class-3 page to class 4 by overriding its three hooks, while the base class
 * keeps the drawing order. VariantOf turns the pupil's promotion into the page kind, and HeadRows
 * and ShowsKonf look only at that kind, so the promotion is evaluated in one place. A pupil not
 * promoted gets the class-3 head rows under other titles; a promoted one gets name and birth rows,
 * the leaving sentence and the coat of arms.
 */
#include "reportforms/level34/print/ZgnCard4_A4.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgn36Data.h"
#include "reportforms/level34/print/Card34Landscape.h"
#include "reportforms/level34/print/Card34PortraitBlocks.h"

namespace {

QString blankIfEmpty(const QString& s)
{
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

} // namespace

Card34Portrait::Variant ZgnCard4_A4::VariantOf(clsSchue& schue) const
{
    return schue.Zgn36Data()->IsVersetzt() ? Card34Portrait::Leaving : Card34Portrait::NotPromoted;
}

bool ZgnCard4_A4::ShowsKonf(const Card34Portrait& g) const
{
    // A promoted pupil's denomination is not printed.
    return g.Kind == Card34Portrait::NotPromoted;
}

void ZgnCard4_A4::HeadRows(ZgnPrintFrame& frame, clsSchue& schue, const Card34Portrait& g)
{
    if (g.Kind == Card34Portrait::NotPromoted) {
        Card34PortraitBlocks::Head(frame, g, m_kla.ZgnTitleNv1(), m_kla.ZgnTitleNv2());
        Card34PortraitBlocks::ClassRow(frame, m_kla, g, g.Y1(), true, m_kla.ULKlaDaten());
        Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y2(), -300, QStringLiteral("Vor- und Zuname"),
                                      schue.Vorname() + QLatin1Char(' ') + schue.Name(),
                                      m_kla.ULSchueDaten());
        return;
    }

    using G = Card34Portrait;
    Card34PortraitBlocks::Head(frame, g, m_kla.ZgnTitle1(), m_kla.ZgnTitle2());
    const bool ul = m_kla.ULSchueDaten();
    Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y1() + 45, G::D, QStringLiteral("Vor- und Zuname"),
                                  schue.Vorname() + QLatin1Char(' ') + schue.Name(), ul);
    // An empty birth value is written as one blank, so that its line has a bottom to stand on.
    Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y2() + 45, G::D, QStringLiteral("geboren am"),
                                  blankIfEmpty(schue.GebDatum()), ul);
    // The three birth rows stand at Y2 + 45, + 135 and + 225, so 90 apart, and the sentence
    // follows 85 below the last at Y2 + 310. Moving one means moving those after it.
    Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y2() + 135, G::D, QStringLiteral("in"),
                                  blankIfEmpty(schue.GebOrt1()), ul);
    Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y2() + 225, G::D, QStringLiteral(" "),
                                  blankIfEmpty(schue.GebOrt2()), ul);
    frame.WriteLabel(G::L, g.Y2() + 310, g.R, -1, Card34Landscape::LeavingSentence());
    // The height is a constant, so the coat of arms does not move with the rows.
    frame.DrawWappen(G::L, 100);
}
