/*
 * Decides punching and margins from paper format, class level and half-year. CaseOf reduces the
 * three to one MarginCase, and the other rules switch on that case alone, so a new case must be
 * added to each switch. The switches have no default label; the half-year information breaks out
 * to the empty result at the end. SetMarginsForPapierFormat is the one function here that changes
 * a class.
 */
#include "settings/MarginRules.h"

#include "model/clsKla.h"

#include <QLocale>

namespace MarginRules {

MarginCase CaseOf(qint32 papierFormat, qint32 klaSt, qint32 hj)
{
    // Any format other than 0 counts as A4, and the level and half-year are then not looked at.
    if (papierFormat != 0)
        return MarginCase::A4;
    if (!IsUpperLevel(klaSt))
        return MarginCase::A5Lower;
    // Only half-year 1 gives the information sheet; any other value counts as half-year 2.
    return hj == 1 ? MarginCase::A5HalfYearInfo : MarginCase::A5Upper;
}

Offer OfferedPunching(MarginCase c)
{
    switch (c) {
    case MarginCase::A4:
    case MarginCase::A5Lower:
        return {false, true};
    case MarginCase::A5Upper:
        return {true, true};
    case MarginCase::A5HalfYearInfo:
        break;
    }
    return {};
}

qint32 PunchingForCase(MarginCase c)
{
    switch (c) {
    case MarginCase::A4:
    case MarginCase::A5Lower:
        return InnerPunching;
    case MarginCase::A5Upper:
        return OuterPunching;
    case MarginCase::A5HalfYearInfo:
        break;
    }
    return NoPunching;
}

std::optional<Preset> PresetForPunching(MarginCase c, bool outerSelected)
{
    switch (c) {
    case MarginCase::A4:
        return Preset{15, false};
    case MarginCase::A5Lower:
        if (outerSelected)
            return std::nullopt;
        return Preset{6, false};
    case MarginCase::A5Upper:
        return outerSelected ? Preset{25, true} : Preset{6, false};
    case MarginCase::A5HalfYearInfo:
        break;
    }
    return std::nullopt;
}

std::optional<qint32> MaxMargin(MarginCase c)
{
    switch (c) {
    case MarginCase::A4:
        return 30;
    case MarginCase::A5Lower:
        return 24;
    case MarginCase::A5Upper:
        return 17;
    case MarginCase::A5HalfYearInfo:
        break;
    }
    return std::nullopt;
}

std::optional<qint32> Step(MarginCase c, qint32 current, bool up)
{
    const std::optional<qint32> max = MaxMargin(c);
    if (!max)
        return std::nullopt;
    // Comparing with >= and <= lets a value outside the range move only back towards it: on A4, 40
    // steps down to 39 but not up.
    if (up)
        return current >= *max ? std::nullopt : std::optional<qint32>(current + 1);
    return current <= MinMargin ? std::nullopt : std::optional<qint32>(current - 1);
}

QString MmText(double mm)
{
    return QLocale().toString(mm, 'f', 1) + QStringLiteral(" mm");
}

std::optional<QString> InnerMarginText(MarginCase c, bool outerSelected, qint32 outerMargin)
{
    if (c == MarginCase::A4)
        return MmText(A4InnerMargin);
    const bool upper = c == MarginCase::A5Upper || c == MarginCase::A5HalfYearInfo;
    // The fixed 6.5 is what the formula below gives for the preset of 25 mm: 148.5 - 25 - 117. The
    // passed margin is not used here.
    if (outerSelected)
        return upper ? std::optional<QString>(MmText(6.5)) : std::nullopt;
    if (!upper)
        return MmText(17.5);
    // What is left of the half sheet after margin and fields: 17 mm outside leaves 14.5 mm.
    // Nothing clamps it, so a margin above 31.5 mm gives a negative text.
    return MmText(148.5 - outerMargin - 117);
}

// These pairs must agree with PunchingForCase and with the margin PresetForPunching gives for that
// punching, or a class would change its margin when the same button is chosen again.
Margins MarginsForPapierFormat(qint32 newPapierFormat, qint32 klaSt, qint32 hj)
{
    switch (CaseOf(newPapierFormat, klaSt, hj)) {
    case MarginCase::A4:
        return {InnerPunching, 15};
    case MarginCase::A5Lower:
        return {InnerPunching, 6};
    case MarginCase::A5Upper:
        return {OuterPunching, 25};
    case MarginCase::A5HalfYearInfo:
        break;
    }
    return {NoPunching, 0};
}

void SetMarginsForPapierFormat(clsKla& kla, qint32 newPapierFormat)
{
    // The new format is a parameter because it is not read from the class, nor set on it here.
    const Margins m = MarginsForPapierFormat(newPapierFormat, kla.KlaSt(), kla.HJahr());
    kla.setLochungTyp(m.LochungTyp);
    kla.setRandAussen(m.RandAussen);
}

} // namespace MarginRules
