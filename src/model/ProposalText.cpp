/*
 * Composes and splits proposal numbers by their decimal places, and swaps first names with the
 * placeholder by text replacement. The functions keep no state. TextNrValue reads a typed number
 * and IsTextNr rests on it; TextIDOfNr then yields the ID. PutName and NameToPlaceholder work on
 * copies of their text.
 */
#include "model/ProposalText.h"

#include <QRegularExpression>

namespace ProposalText {

namespace {
constexpr qint32 MaxTextID = 9999;
}

qint32 TextNr(qint32 textArt, qint32 textNote, qint32 textID)
{
    // A larger TextID would carry into the leading digit.
    if (textID < 1 || textID > MaxTextID)
        return 0;
    // A TextID of 345 gives 20345 for grade 2, and 70345 for kind 4 whatever the grade.
    return textArt == 4 ? 70000 + textID : 10000 * textNote + textID;
}

qint32 TextIDOfNr(qint32 textNr)
{
    return textNr % 10000;
}

qint32 TextNrValue(const QString& typed)
{
    const QString t = typed.trimmed();
    // At most nine digits keep the value within qint32.
    if (t.isEmpty() || t.size() > 9)
        return 0;
    qint32 value = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + (c.unicode() - '0');
    }
    return value > 10000 && value < 80000 ? value : 0;
}

bool IsTextNr(const QString& typed)
{
    return TextNrValue(typed) != 0;
}

QString ListName(const QString& vorname, bool isGeschlM)
{
    if (!vorname.trimmed().isEmpty())
        return vorname;
    return isGeschlM ? QStringLiteral("Tim") : QStringLiteral("Tina");
}

QString InsertName(const QString& vorname, bool isGeschlM)
{
    if (!vorname.trimmed().isEmpty())
        return vorname;
    return DialogName(isGeschlM);
}

QString DialogName(bool isGeschlM)
{
    return isGeschlM ? QStringLiteral("<Tim>") : QStringLiteral("<Tina>");
}

QString PutName(const QString& wording, const QString& name)
{
    QString out = wording;
    return out.replace(Placeholder, name);
}

QString NameToPlaceholder(const QString& text, const QString& vorname, const QString& placeholder)
{
    const QString name = vorname.trimmed();
    if (name.isEmpty())
        return text;
    // A whole word: no letter, digit or joining mark on either side, a genitive "s" aside.
    const QRegularExpression re(
        QStringLiteral("(?<![\\p{L}\\p{N}\\p{M}_])") + QRegularExpression::escape(name) +
            QStringLiteral("(?=s?(?![\\p{L}\\p{N}\\p{M}_]))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    // The lookahead leaves the genitive "s" outside the match, so it survives the replacement.
    return out.replace(re, placeholder);
}

} // namespace ProposalText
