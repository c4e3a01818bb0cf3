/*
 * Converts numbers and text under one rounding rule. Text goes through CDbl, which throws on what
 * it cannot read, and for a whole number then through the double form of CLng, which rounds and
 * checks the range. Val stands apart: it reads a leading number and gives 0 instead of throwing.
 */
#include "platform/base/Vb.h"

#include "platform/base/KalmoError.h"

#include <QLocale>
#include <cfenv>
#include <cmath>
#include <limits>

namespace Vb {

namespace {

// The "." notation of stored numbers; a "," is never taken as a group separator here.
QLocale pointLocale()
{
    QLocale c = QLocale::c();
    // Without the reject option, "1,234" would read as 1234 here and CDbl would not get to try the
    // user's notation.
    c.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return c;
}

KalmoError typeMismatch()
{
    return KalmoError(KalmoError::TypeMismatch, QStringLiteral("Typen unverträglich."));
}

} // namespace

double RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, so that is set for the call and then put back:
    // 2.5 gives 2, 3.5 gives 4.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(old);
    return r;
}

double Round(double value, int decimals)
{
    const double factor = std::pow(10.0, decimals);
    return RoundHalfEven(value * factor) / factor;
}

double Int(double value)
{
    return std::floor(value);
}

qint32 IntDiv(double dividend, double divisor)
{
    // Operands are rounded before dividing: 7.5 by 2 becomes 8 / 2 = 4.
    const qint32 a = CLng(dividend);
    const qint32 b = CLng(divisor);
    if (b == 0)
        throw KalmoError(11, QStringLiteral("Division durch Null."));
    return a / b;
}

qint32 CLng(double value)
{
    const double r = RoundHalfEven(value);
    // Checked after rounding: 2147483647.4 still fits, 2147483647.5 becomes 2147483648 and fails.
    // NaN needs isfinite, as both range comparisons are false for it.
    if (!std::isfinite(r) || r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        throw KalmoError(KalmoError::Overflow, QStringLiteral("Überlauf."));
    return qint32(r);
}

double CDbl(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // Point notation wins: "1.234" is 1.234 even where the user's locale groups with points.
    double d = pointLocale().toDouble(t, &ok);
    if (!ok) {
        QLocale user;
        user.setNumberOptions(QLocale::RejectGroupSeparator);
        d = user.toDouble(t, &ok);
    }
    if (!ok)
        throw typeMismatch();
    return d;
}

qint32 CLng(const QString& text)
{
    return CLng(CDbl(text));
}

bool CBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return CDbl(t) != 0.0;
}

double Val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    // Blanks go first, so "1 2,5" becomes "12,5" and reads as 12.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            s.append(c);
    int i = 0;
    QString number;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        number.append(s[i++]);
    bool point = false;
    bool digits = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) {
            number.append(c);
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number.append(c);
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point ends here.
    if (!digits)
        return 0.0;
    return pointLocale().toDouble(number);
}

} // namespace Vb
