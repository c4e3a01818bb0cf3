#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One laid-out row of a report text as it is stored.
struct StoredRow {
    QString text;
    // The row mark was followed by a blank: the row has text (possibly none at all, "{\cf1 }").
    // An empty row ("{\cf1}") has no blank.
    bool hasText = false;
    // The row is the last of its paragraph: "{\par}" follows it. The document's last row always ends
    // its paragraph, whether the text was stored with that "{\par}" or (as older texts are) without.
    bool paragraphEnd = false;
};

// The stored form of a report text: the empty text, or an RTF document in which every laid-out row
// is a group "{\cf1 text}" ("{\cf1}" for an empty row), and every row that ends a paragraph, the
// last one included, is followed by "{\par}". Row texts escape "\", "{", "}" and everything outside printable
// ASCII
// ("\'xx" in lower case for Windows-1252 characters, "\uN?" for the rest), so a row never holds a
// bare "}".
//
// One writer and one reader: the field's export, loading a stored text and every conversion into
// print rows or running text go through here, so each of them reads every escape the writer writes.
class StoredText {
public:
    // The stored text of the rows; the header names the font (its name escaped as row texts are)
    // and its size in points. No rows give the empty text.
    static QString Write(const QList<StoredRow>& rows, const QString& fontName = QString(),
                         double pointSize = 0);

    // Reads the rows of a stored text in one pass, decoding every escape. Returns false when the text
    // is damaged (a row mark whose row is never closed); rows then holds what could be read, the
    // unclosed row's text last. A text without any row mark gives no rows and true.
    static bool Read(QStringView text, QList<StoredRow>* rows);

    // The font the header names, empty when it names none; the size in points, 0 when none.
    static QString FontName(QStringView text);
    static double PointSize(QStringView text);

    // The visible text of any RTF document or plain text, row marks or not: escapes decoded, groups
    // of fonts and colours dropped, "\par" and row ends of paragraphs as "\n". Used to keep what a
    // damaged text still holds.
    static QString PlainText(QStringView text);

    // A row text with the writer's escapes, and back.
    static QString Escape(QStringView text);
    static QString Decode(QStringView text);

    // The Windows-1252 byte of a character, or -1 when the code page has none for it; and back.
    static int Cp1252Byte(QChar c);
    static QChar Cp1252Char(int byte);
};
