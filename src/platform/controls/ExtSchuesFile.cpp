/*
 * Turns the bytes of a separated text file into pupil records, or into one German text saying why
 * the file is refused. ReadFile opens the file, checks what it found and its size, and hands the
 * bytes to Read, which can also be called alone. Read decodes them, rejects null characters,
 * unifies the line ends, picks the separator, looks for line breaks inside quotes and only then
 * splits line by line. The order counts, since each step relies on what the one before has
 * settled. The first failure ends the reading.
 */
#include "platform/controls/ExtSchuesFile.h"

#include "platform/base/EntryWay.h"
#include "platform/base/EntryWording.h"
#include "platform/base/FolderEntries.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <optional>

namespace {

// Windows-1252 for 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t Cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A line of 0 leaves the "Zeile" part out, for failures that concern the file as a whole; real
// line numbers start at 1.
QString refusal(const QString& fileName, int line, const QString& why)
{
    QString text = QStringLiteral("Die Datei „%1“ kann nicht importiert werden.\n").arg(fileName);
    if (line > 0)
        text += QStringLiteral("Zeile %1: ").arg(line);
    return text + why;
}

// Counts the line feeds before pos, so the result starts at 1: in "a\nb" followed by a bad byte at
// position 3, one line feed lies before it and the answer is 2.
int lineOfByte(const QByteArray& bytes, qsizetype pos)
{
    return int(bytes.left(pos).count('\n')) + 1;
}

// The text of the bytes, or an error with the line of the first bad byte.
bool decode(const QByteArray& bytes, const QString& fileName, QString* text, QString* error)
{
    // Stateless makes a sequence cut off at the end of the body an error; otherwise the decoder
    // would keep it back and wait for more bytes.
    auto strict = [&](QStringConverter::Encoding enc, QByteArrayView body) {
        QStringDecoder dec(enc, QStringConverter::Flag::Stateless);
        *text = dec.decode(body);
        // The decoder works while its result is turned into the QString above, so the error flag
        // may be asked only after that assignment.
        return !dec.hasError();
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // On failure nothing is returned yet: control leaves this chain and reaches the search for
        // the bad line below.
        if (strict(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3)))
            return true;
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        // UTF-16 comes in pairs of bytes. The mark is itself two bytes long, so an odd total means
        // an odd body.
        if ((bytes.size() % 2) == 0 && strict(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                                              QByteArrayView(bytes).sliced(2)))
            return true;
        *error = refusal(fileName, 0, QStringLiteral("Der Text ist kein gültiger UTF-16-Text."));
        return false;
    } else if (strict(QStringConverter::Utf8, bytes)) {
        // Plain ASCII and an empty file end here too, as both are valid UTF-8.
        return true;
    }
    // A file with a UTF-8 mark must be UTF-8; one without may be Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // Decoding line by line finds the line of the first bad byte.
        qsizetype start = 3;
        qsizetype good = start;
        while (start < bytes.size()) {
            // Cutting at the byte of a line feed never splits a character, because every byte of a
            // longer UTF-8 sequence is 0x80 or above.
            qsizetype end = bytes.indexOf('\n', start);
            // The line feed belongs to its part, so the next start lies behind it; a last line
            // without one ends with the bytes.
            end = end < 0 ? bytes.size() : end + 1;
            QStringDecoder probe(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QString part = probe.decode(QByteArrayView(bytes).sliced(start, end - start));
            if (probe.hasError()) {
                good = start;
                break;
            }
            start = end;
        }
        *error = refusal(fileName, lineOfByte(bytes, good),
                         QStringLiteral("Die Zeichen sind weder UTF-8 noch Windows-1252."));
        return false;
    }
    // The failed UTF-8 try has already written its result into *text, which must go before the
    // bytes are appended one by one.
    text->clear();
    text->reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; without the cast 0xE4 could be negative and miss the range
        // test below.
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t c = Cp1252High[b - 0x80];
            if (c == 0) {
                *error = refusal(fileName, lineOfByte(bytes, i),
                                 QStringLiteral("Die Zeichen sind weder UTF-8 noch Windows-1252."));
                return false;
            }
            text->append(QChar(c));
        } else {
            // Outside 0x80 to 0x9F the code page agrees with Latin-1, whose values are the Unicode
            // ones: 0xE4 becomes U+00E4, „ä“.
            text->append(QChar(char16_t(b)));
        }
    }
    return true;
}

// Spaces between the separators count as nothing too, so "; ;" is a blank line, while a line with
// a pair of quotes is not.
bool isSeparatorOnly(const QString& line, QChar sep)
{
    for (QChar c : line) {
        if (c != sep && c != u' ')
            return false;
    }
    return true;
}

// Splits one line into fields; false with a reason for a damaged quote.
bool splitLine(const QString& line, QChar sep, QStringList* fields, QString* why)
{
    fields->clear();
    qsizetype i = 0;
    const qsizetype n = line.size();
    // Each turn reads one field. A separator at the end of the line leads to one more turn with
    // nothing left to read, so "a;" gives "a" and an empty field.
    while (true) {
        QString value;
        // Only a quote that is the very first character of a field opens a quoted value; in a"b it
        // is ordinary text.
        if (i < n && line[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == u'"') {
                    // A doubled quote adds one quote and stays inside the value, so "a""b" is read
                    // as a"b.
                    if (i + 1 < n && line[i + 1] == u'"') {
                        value += u'"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += line[i++];
            }
            if (!closed) {
                *why = QStringLiteral("Ein Anführungszeichen wird nicht geschlossen.");
                return false;
            }
            // Behind the closing quote only the separator or the end of the line may follow, not
            // even a space.
            if (i < n && line[i] != sep) {
                *why = QStringLiteral("Nach einem geschlossenen Anführungszeichen steht weiterer Text.");
                return false;
            }
        } else {
            while (i < n && line[i] != sep)
                value += line[i++];
        }
        fields->append(value);
        if (i >= n)
            return true;
        ++i; // the separator
    }
}

// Quotes may not span lines: a line break inside a quoted value is found before the line split.
int lineBreakInQuotes(const QString& text, QChar sep)
{
    int line = 1;
    bool inQuotes = false;
    bool atFieldStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"')
                    ++i;
                else
                    inQuotes = false;
            } else if (c == u'\n' || c == u'\r') {
                return i + 1 < text.size() ? line : 0; // at the very end it is an unclosed quote
            }
            continue;
        }
        if (c == u'\n') {
            ++line;
            atFieldStart = true;
        } else if (c == sep) {
            atFieldStart = true;
        } else {
            if (c == u'"' && atFieldStart)
                inQuotes = true;
            // A closed value leaves this false until the next separator, so a stray quote behind
            // it opens nothing here; splitLine reports it.
            atFieldStart = false;
        }
    }
    return 0;
}

// Case and surrounding blanks do not matter, so " M " gives 1. An unknown value returns false and
// leaves *code as it was.
bool sexCode(const QString& value, quint8* code)
{
    const QString v = value.trimmed().toLower();
    if (v.isEmpty())
        *code = 0;
    else if (v == u"m" || v == u"männlich" || v == u"1")
        *code = 1;
    else if (v == u"w" || v == u"weiblich" || v == u"2")
        *code = 2;
    else
        return false;
    return true;
}

} // namespace

ExtSchuesFile::Result ExtSchuesFile::Read(const QByteArray& bytes, const QString& fileName,
                                          bool headingAllowed)
{
    Result r;
    // Also catches what ReadFile passes on when a file turns out longer than its size said, as
    // that reads up to one byte over the limit.
    if (bytes.size() > MaxBytes) {
        r.Error = refusal(fileName, 0, QStringLiteral("Die Datei ist größer als 1 MB."));
        return r;
    }
    QString text;
    if (!decode(bytes, fileName, &text, &r.Error))
        return r;
    // A null byte is valid UTF-8, so decoding alone lets it through, for instance in UTF-16 text
    // without a mark.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0) {
        r.Error = refusal(fileName, int(text.left(nul).count(u'\n')) + 1,
                          QStringLiteral("Die Datei enthält Nullzeichen; sie ist keine Textdatei."));
        return r;
    }
    // Pairs go first: replacing the single "\r" before them would turn each Windows line end into
    // two and upset the line numbers.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    // The first line that is not empty decides: a tab in it makes the tab the separator, otherwise
    // it stays ";" and tabs further down are ordinary text.
    QChar sep = u';';
    for (const QString& l : lines) {
        if (l.contains(u'\t')) {
            sep = u'\t';
            break;
        }
        if (!l.isEmpty())
            break;
    }
    // Must run before the lines are split, where such a value would show up as an unclosed quote
    // instead.
    if (const int bad = lineBreakInQuotes(text, sep)) {
        r.Error = refusal(fileName, bad,
                          QStringLiteral("Ein Wert in Anführungszeichen enthält einen Zeilenumbruch."));
        return r;
    }
    bool first = true;
    QStringList fields;
    // n runs over blank lines as well, so n + 1 is the line the user sees in an editor.
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (line.isEmpty() || isSeparatorOnly(line, sep))
            continue;
        QString why;
        if (!splitLine(line, sep, &fields, &why)) {
            // Pupils of earlier lines are already in the result; each refusal in this loop drops
            // them first.
            r.Items.clear();
            r.Error = refusal(fileName, n + 1, why);
            return r;
        }
        const bool heading = first && headingAllowed && fields.size() >= 3 &&
                             fields[0].trimmed().compare(u"Name", Qt::CaseInsensitive) == 0 &&
                             fields[1].trimmed().compare(u"Vorname", Qt::CaseInsensitive) == 0 &&
                             fields[2].trimmed().compare(u"Geschlecht", Qt::CaseInsensitive) == 0;
        // Cleared by the first line that is not blank, heading or not. A heading repeated further
        // down is read as a pupil and refused for its sex "Geschlecht".
        first = false;
        if (heading)
            continue;
        if (fields.size() > 7) {
            r.Items.clear();
            r.Error = refusal(
                fileName, n + 1,
                QStringLiteral("Die Zeile hat %1 Felder; erlaubt sind höchstens 7.").arg(fields.size()));
            return r;
        }
        // Missing fields at the end count as empty: "A;B" becomes a pupil with sex 0 and no
        // further values.
        while (fields.size() < 7)
            fields.append(QString());
        ExtSchueItem item;
        if (!sexCode(fields[2], &item.Geschl)) {
            r.Items.clear();
            r.Error =
                refusal(fileName, n + 1,
                        QStringLiteral("Das Geschlecht „%1“ ist unbekannt (erlaubt: m, w).").arg(fields[2]));
            return r;
        }
        item.Name = fields[0];
        item.Vorname = fields[1];
        item.Konf = fields[3];
        item.GebDatum = fields[4];
        item.GebOrt1 = fields[5];
        item.GebOrt2 = fields[6];
        r.Items.append(item);
    }
    return r;
}

ExtSchuesFile::Result ExtSchuesFile::ReadFile(const QString& path, bool headingAllowed)
{
    // Messages carry the bare file name, without its folders.
    const QString name = QFileInfo(path).fileName();
    const auto refused = [&](const QString& why) {
        Result r;
        r.Error = refusal(name, 0, why);
        return r;
    };
#ifdef Q_OS_UNIX
    // The file lies in an exchange folder, which others may write: it is reached by her own way, with
    // no link followed at its name and never waiting on a FIFO, and read from what was opened.
    EntryWay::Reached way;
    const FolderEntries::Entry file =
        EntryWay::Open(path, EntryWay::Rule::Shared, way, FolderEntries::Kind::File);
    // Asked before the file itself, as this message is about a link on the way, while the switch
    // below speaks of what lies at the file's own name.
    if (way.Refused())
        return refused(QStringLiteral("Auf dem Weg zu ihr liegt %1.").arg(EntryWay::RefusedLinkClause(way)));
    switch (file.What()) {
    case FolderEntries::Found::Open:
        break;
    case FolderEntries::Found::Link:
        return refused(QStringLiteral("Unter ihrem Namen liegt %1; ihr wird nicht gefolgt.")
                           .arg(EntryWording::What(file.Stat())));
    case FolderEntries::Found::Other:
        return refused(QStringLiteral("Unter ihrem Namen liegt keine Datei, sondern %1.")
                           .arg(EntryWording::What(file.Stat())));
    default:
        // Only a denied access names the owning account; any other error gets the general message.
        if (file.Error() == EACCES || file.Error() == EPERM)
            return refused(
                QStringLiteral("Sie gehört dem Benutzerkonto %1 und ist nicht für Sie freigegeben.")
                    .arg(EntryWording::Account(file.Stat().st_uid)));
        return refused(QStringLiteral("Die Datei kann nicht geöffnet werden."));
    }
    if (file.Stat().st_size > MaxBytes)
        return refused(QStringLiteral("Die Datei ist größer als 1 MB."));
    // Asks for one byte more than allowed, so that a file that has grown since its size was taken
    // is refused by Read and not taken cut off.
    const std::optional<QByteArray> bytes = FolderEntries::ReadOpenStart(file, MaxBytes + 1);
    if (!bytes)
        return refused(QStringLiteral("Die Datei kann nicht geöffnet werden."));
    return Read(*bytes, name, headingAllowed);
#else
    QFile file(path);
    // The size of a missing file is 0, so it passes here and is refused by the failed opening.
    if (file.size() > MaxBytes)
        return refused(QStringLiteral("Die Datei ist größer als 1 MB."));
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("Die Datei kann nicht geöffnet werden."));
    return Read(file.read(MaxBytes + 1), name, headingAllowed);
#endif
}
