/*
 * Goes through a name by code point, swaps what is not printable for a replacement mark and
 * shortens long names.
 */
#include "platform/base/PrintableName.h"

#include <QList>

namespace PrintableName {

namespace {

bool printable(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format: // U+200B…U+200F, U+202A…U+202E, U+2060…U+2069, U+FEFF among them
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

} // namespace

QString Of(const QString& name, int most)
{
    // Code points, not UTF-16 units, so a surrogate pair counts as one character and is not split
    // by the cut.
    const QList<uint> chars = name.toUcs4();
    const bool cut = chars.size() > most;
    QString shown;
    // One place is kept for the ellipsis: with most at 64, 65 characters give 63 plus the mark,
    // while 64 stay whole.
    for (qsizetype i = 0; i < chars.size() && (!cut || i < most - 1); ++i) {
        const char32_t c = chars.at(i);
        if (printable(c))
            shown += QString::fromUcs4(&c, 1);
        else
            shown += QChar::ReplacementCharacter;
    }
    if (cut)
        shown += QChar(0x2026);
    return shown;
}

} // namespace PrintableName
