/*
 * Supplies the steps in which the portrait class-4 form differs from the class-3 one: the page
 * variant, the head rows, the religion line and the top of the remarks. The variant is chosen from
 * the pupil, and the head rows and religion line then follow the variant in the geometry they are
 * handed.
 */
#include "reportforms/level34/print/BlankCard4_A4.h"

#include "model/clsKla.h"
#include "model/clsSchue.h"
#include "model/clsZgn36Data.h"
#include "reportforms/level34/Zgn34Heights.h"
#include "reportforms/level34/print/Card34Landscape.h"
#include "reportforms/level34/print/Card34PortraitBlocks.h"

namespace {

QString blankIfEmpty(const QString& s)
{
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

} // namespace

Card34Portrait::Variant BlankCard4_A4::VariantOf(clsSchue* schue) const
{
    // The condition groups as "no pupil, or promoted", and a null pupil is never dereferenced
    // because the test stops at its first half.
    return !schue || schue->Zgn36Data()->IsVersetzt() ? Card34Portrait::Leaving : Card34Portrait::NotPromoted;
}

QString BlankCard4_A4::KonfLine(clsSchue* schue, const Card34Portrait& g) const
{
    // Goes by the page's variant rather than asking the pupil again, so the label matches the head
    // rows.
    if (g.Kind != Card34Portrait::NotPromoted)
        return QString();
    return BlankCard3_A4::KonfLine(schue, g);
}

int BlankCard4_A4::RemarksTop(clsSchue* schue) const
{
    if (!schue)
        return Card34Portrait::BlankRemarksTop;
    // The stored height passes the A4 clamp before it becomes a position, so the raw value never
    // reaches the layout.
    return Card34Portrait::RemarksTop(
        Zgn34Heights::ClampTextBeurtHeightA4(schue->Zgn36Data()->TextBeurtHeightA4()));
}

void BlankCard4_A4::HeadRows(ZgnPrintFrame& frame, clsSchue* schue, const Card34Portrait& g)
{
    using G = Card34Portrait;
    // Stays unset for an unnamed copy, which is different from an empty name.
    std::optional<QString> name;
    if (schue)
        name = schue->Vorname() + QLatin1Char(' ') + schue->Name();
    if (g.Kind == G::NotPromoted) {
        Card34PortraitBlocks::Head(frame, g, m_kla.ZgnTitleNv1(), m_kla.ZgnTitleNv2());
        Card34PortraitBlocks::ClassRow(frame, m_kla, g, g.Y1(), m_options.DoPrnKlaDaten, true);
        Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y2(), -300, QStringLiteral("Vor- und Zuname"), name,
                                      true);
        // The birth rows, the statement and the coat of arms below belong to the leaving
        // certificate alone.
        return;
    }

    Card34PortraitBlocks::Head(frame, g, m_kla.ZgnTitle1(), m_kla.ZgnTitle2());
    auto birth = [&](const QString& v) -> std::optional<QString> {
        if (!schue)
            return std::nullopt;
        // An empty birth value is written as one blank, so that its line has a bottom to stand on.
        return blankIfEmpty(v);
    };
    Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y1() + 45, G::D, QStringLiteral("Vor- und Zuname"), name,
                                  true);
    Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y2() + 45, G::D, QStringLiteral("geboren am"),
                                  birth(schue ? schue->GebDatum() : QString()), true);
    // From the birth date on, the rows step by 90: Y2 + 45, + 135 and + 225, with the statement at
    // + 315. Moving one means moving those after it.
    Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y2() + 135, -300, QStringLiteral("in"),
                                  birth(schue ? schue->GebOrt1() : QString()), true);
    Card34PortraitBlocks::NameRow(frame, m_kla, g, g.Y2() + 225, G::D, QStringLiteral(" "),
                                  birth(schue ? schue->GebOrt2() : QString()), true);
    frame.WriteLabel(G::L, g.Y2() + 315, g.R, -1, Card34Landscape::LeavingSentence());
    frame.DrawWappen(G::L, 100);
}
