#pragma once

#include <QString>
#include <QtGlobal>

// The number conversions of the original platform, one helper each, so that every place rounds,
// floors and parses as stored data expects.
namespace Vb {

// Rounds half to even, as the platform rounds a number into a whole number.
double RoundHalfEven(double value);
// Rounds to the given number of decimals, half to even.
double Round(double value, int decimals = 0);
// The largest whole number not greater than the value.
double Int(double value);
// Whole-number division of two rounded operands, truncated toward zero.
qint32 IntDiv(double dividend, double divisor);

// A number as a 32-bit integer, rounded half to even; out of range is an overflow failure.
qint32 CLng(double value);
// A text as a 32-bit integer: a number in either decimal notation, rounded half to even. An empty
// text or one that is no number is a type-mismatch failure.
qint32 CLng(const QString& text);
// A text as a number: the text read in "." notation or in the user's notation; else a failure.
double CDbl(const QString& text);
// A text as a truth value: a number is true when not 0; "True"/"False" in any case; else a failure.
bool CBool(const QString& text);
// The leading number of a text: blanks anywhere are skipped, then an optional sign and digits with a
// point as decimal separator; reading stops at the first other character; no number gives 0.
double Val(const QString& text);

// A truth value as the databases store it: 255 for true, 0 for false.
inline int DbBool(bool value)
{
    return value ? 255 : 0;
}

} // namespace Vb
