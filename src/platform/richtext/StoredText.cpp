/*
 * Converts between laid-out rows and the small RTF form in which texts are stored. Write puts a
 * header with font and size before one "{\cf1 ...}" group per row, with "{\par}" after a row that
 * ends a paragraph; Read looks for just these marks and rebuilds the rows. Escape and Decode are
 * the two directions for characters, and DecodeAt does the decoding for Read, FontName and
 * PlainText alike, so a change to Escape needs its counterpart there. PlainText is the more
 * lenient reader, which keeps the text of other RTF as well. The functions keep no state between
 * calls.
 */
#include "platform/richtext/StoredText.h"

#include <cmath>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five bytes the code page leaves free, which map to
// the control characters of the same number as Windows maps them.
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Takes both letter cases, although Escape writes lower case; -1 means no hex digit.
int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool IsHexEscape(QStringView s, qsizetype i)
{
    // The length test comes first, so an escape cut off at the end of the text is not read past
    // it.
    return i + 3 < s.size() && s[i] == u'\\' && s[i + 1] == u'\'' && HexValue(s[i + 2]) >= 0 &&
           HexValue(s[i + 3]) >= 0;
}

// Decodes the escape that starts with the backslash at s[i], appends what it stands for and returns
// the index after it. A control word the writer never writes stays as it is.
qsizetype DecodeAt(QStringView s, qsizetype i, QString& out)
{
    const qsizetype n = s.size();
    if (i + 1 >= n) {
        out += u'\\';
        return i + 1;
    }
    const QChar next = s[i + 1];
    if (next == u'\\' || next == u'{' || next == u'}') {
        out += next;
        return i + 2;
    }
    if (IsHexEscape(s, i)) {
        out += StoredText::Cp1252Char(HexValue(s[i + 2]) * 16 + HexValue(s[i + 3]));
        return i + 4;
    }
    if (next == u'u') {
        qsizetype j = i + 2;
        const bool negative = j < n && s[j] == u'-';
        if (negative)
            ++j;
        const qsizetype digitsStart = j;
        long value = 0;
        // Six digits are enough for what Escape writes, at most five after the sign, and keep
        // value from overflowing.
        while (j < n && s[j].isDigit() && j - digitsStart < 6) {
            value = value * 10 + (s[j].unicode() - '0');
            ++j;
        }
        if (j > digitsStart) {
            if (negative)
                value = -value;
            if (j < n && s[j] == u' ')
                ++j; // the blank that ends the control word
            // The one substitute character for readers without Unicode.
            if (IsHexEscape(s, j))
                j += 4;
            else if (j < n && s[j] != u'}' && s[j] != u'{' && s[j] != u'\\')
                ++j;
            // The mask turns the signed number back into a UTF-16 unit: -3 becomes 65533, that is
            // U+FFFD.
            out += QChar(char16_t(value & 0xFFFF));
            return j;
        }
    }
    out += u'\\';
    return i + 1;
}

// Skips one group that starts at s[i] == '{' and returns the index after its closing brace.
qsizetype SkipGroup(QStringView s, qsizetype i)
{
    int depth = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\\') {
            // An escaped brace must not change the depth, so the character after a backslash is
            // skipped with it. This can carry i one past the end; the return below gives n in that
            // case, as for a group that never closes.
            i += 2;
            continue;
        }
        if (c == u'{')
            ++depth;
        else if (c == u'}' && --depth == 0)
            return i + 1;
        ++i;
    }
    return n;
}

} // namespace

// Answers -1 for a character outside the code page, which makes Escape fall back to a Unicode
// escape. The euro sign U+20AC is found at k = 0 and gives 0x80; U+0081 matches a free entry and
// gives 0x81.
int StoredText::Cp1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int k = 0; k < 32; ++k) {
        if (kCp1252High[k] == u || (kCp1252High[k] == 0 && u == 0x80 + k))
            return 0x80 + k;
    }
    return -1;
}

QChar StoredText::Cp1252Char(int byte)
{
    if (byte >= 0x80 && byte <= 0x9F && kCp1252High[byte - 0x80] != 0)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(char16_t(byte & 0xFF));
}

QString StoredText::Escape(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += u'\\';
            out += c;
        } else if (u >= 0x20 && u <= 0x7E) {
            // Only printable ASCII goes out unchanged; control characters take the hex form below,
            // so a tab becomes \'09.
            out += c;
        } else if (const int b = Cp1252Byte(c); b >= 0) {
            // The two hex digits are the byte's halves: 0xE4 gives 14 and 4, written \'e4.
            static const char hex[] = "0123456789abcdef";
            out += QLatin1String("\\'");
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        } else {
            out += QLatin1String("\\u") + QString::number(qint16(u)) + u'?';
        }
    }
    return out;
}

QString StoredText::Decode(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'\\') {
            i = DecodeAt(text, i, out);
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

QString StoredText::Write(const QList<StoredRow>& rows, const QString& fontName, double pointSize)
{
    if (rows.isEmpty())
        return QString();
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 ") + Escape(fontName) +
                  QStringLiteral(";}}{\\colortbl;\\red0\\green0\\blue0;}\\f0");
    // RTF counts the size in half points, so 9.5 is written as \fs19. Without a positive size the
    // word is left out, and PointSize then answers 0.
    if (pointSize > 0)
        out += QStringLiteral("\\fs") + QString::number(qRound(pointSize * 2));
    // This blank ends the last control word of the header and is not part of the text.
    out += u' ';
    for (const StoredRow& row : rows) {
        // "{\cf1 }" and "{\cf1}" are both empty rows; the blank alone carries hasText through to
        // Read.
        if (row.hasText || !row.text.isEmpty())
            out += QStringLiteral("{\\cf1 ") + Escape(row.text) + u'}';
        else
            out += QStringLiteral("{\\cf1}");
        if (row.paragraphEnd)
            out += QStringLiteral("{\\par}");
    }
    out += u'}';
    return out;
}

// Returns false if the text ends inside a row mark or before the row's closing brace; rows then
// holds what was read so far, the incomplete row included. A text without any row mark gives true
// and an empty list.
bool StoredText::Read(QStringView s, QList<StoredRow>* rows)
{
    rows->clear();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        if (s[i] != u'\\') {
            ++i;
            continue;
        }
        if (i + 2 >= n || s[i + 1] != u'c' || s[i + 2] != u'f') {
            // Outside rows an escaped backslash or brace is skipped whole, so "\\cf" is no row mark.
            i += (i + 1 < n && (s[i + 1] == u'\\' || s[i + 1] == u'{' || s[i + 1] == u'}')) ? 2 : 1;
            continue;
        }
        // A row mark: "\cf", one character (the colour), then a blank and the text, or nothing.
        StoredRow row;
        qsizetype j = i + 4;
        if (j > n) {
            rows->append(row);
            return false;
        }
        // Only the first blank belongs to the mark; further ones are the row's leading blanks.
        row.hasText = j < n && s[j] == u' ';
        if (row.hasText)
            ++j;
        bool closed = false;
        while (j < n) {
            const QChar c = s[j];
            if (c == u'}') {
                closed = true;
                ++j;
                break;
            }
            if (c == u'\\') {
                if (row.hasText) {
                    j = DecodeAt(s, j, row.text);
                } else {
                    // In a row without text the escape is dropped, but skipped as a pair, so that
                    // an escaped "}" does not close the row.
                    j += (j + 1 < n) ? 2 : 1;
                }
            } else {
                if (row.hasText)
                    row.text += c;
                ++j;
            }
        }
        if (!closed) {
            rows->append(row);
            return false;
        }
        // The paragraph mark counts only directly behind the row's brace; six is the length of
        // "{\par}".
        if (s.mid(j, 6) == u"{\\par}") {
            row.paragraphEnd = true;
            j += 6;
        }
        rows->append(std::move(row));
        i = j;
    }
    // The end of the document ends the last paragraph: a "{\par}" before the closing brace is that
    // end, never the start of another, empty paragraph.
    if (!rows->isEmpty())
        rows->last().paragraphEnd = true;
    return true;
}

QString StoredText::FontName(QStringView text)
{
    static const QString tag = QStringLiteral("{\\fonttbl{\\f0 ");
    const qsizetype start = text.indexOf(tag);
    if (start < 0)
        return QString();
    qsizetype i = start + tag.size();
    qsizetype end = i;
    while (end < text.size() && text[end] != u';') {
        // A backslash is stepped over with the character it escapes. If it is the last character,
        // end passes the size by one, which qMin below corrects.
        end += text[end] == u'\\' ? 2 : 1;
    }
    return Decode(text.mid(i, qMin(end, text.size()) - i));
}

double StoredText::PointSize(QStringView text)
{
    // Only the part before the first row is searched: a typed "\fs" is stored as "\\fs" in a row
    // and would otherwise be found as the size.
    qsizetype rowStart = text.indexOf(u"{\\cf");
    const QStringView header = rowStart < 0 ? text : text.left(rowStart);
    const qsizetype at = header.indexOf(u"\\fs");
    if (at < 0)
        return 0;
    qsizetype j = at + 3;
    long halfPoints = 0;
    // The bound stops the number from overflowing on a long run of digits. "\fs19" gives 19 and so
    // 9.5 points.
    while (j < header.size() && header[j].isDigit() && halfPoints < 100000)
        halfPoints = halfPoints * 10 + (header[j++].unicode() - '0');
    return halfPoints / 2.0;
}

QString StoredText::PlainText(QStringView s)
{
    // A text that does not begin as RTF is taken for plain text and returned unchanged,
    // backslashes and braces included.
    if (!s.startsWith(u"{\\rtf"))
        return s.toString();
    QString out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'{') {
            // These groups hold tables and document data, whose names and numbers would otherwise
            // end up in the text. Other groups lose only their braces.
            const QStringView rest = s.mid(i);
            if (rest.startsWith(u"{\\fonttbl") || rest.startsWith(u"{\\colortbl") ||
                rest.startsWith(u"{\\stylesheet") || rest.startsWith(u"{\\info") ||
                rest.startsWith(u"{\\*")) {
                i = SkipGroup(s, i);
                continue;
            }
            ++i;
            continue;
        }
        // Raw line ends in RTF are mere formatting of the source; line breaks come from \par and
        // \line.
        if (c == u'}' || c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        if (c != u'\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && s[i + 1].isLetter() && s[i + 1] != u'u') {
            // A control word: letters, an optional number, an optional blank that ends it.
            qsizetype j = i + 1;
            while (j < n && s[j].isLetter())
                ++j;
            const QStringView word = s.mid(i + 1, j - i - 1);
            if (j < n && s[j] == u'-')
                ++j;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == u' ')
                ++j;
            // The whole word is compared, so \pard adds no line break. Words not named here vanish
            // together with their number and blank, such as "\cf1 " before a row's text.
            if (word == u"par" || word == u"line")
                out += u'\n';
            else if (word == u"tab")
                out += u'\t';
            i = j;
            continue;
        }
        QString decoded;
        const qsizetype j = DecodeAt(s, i, decoded);
        if (decoded == u"\\" && i + 1 < n && s[i + 1] == u'u') {
            // "\u" that is no Unicode escape: a control word such as \ul, dropped.
            qsizetype k = i + 1;
            while (k < n && s[k].isLetter())
                ++k;
            while (k < n && s[k].isDigit())
                ++k;
            if (k < n && s[k] == u' ')
                ++k;
            i = k;
            continue;
        }
        out += decoded;
        i = j;
    }
    return out;
}
