#include "reportforms/common/mod_MainRichText.h"

#include "core/CritErrorHandler.h"
#include "platform/base/KalmoError.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/StoredText.h"

namespace mod_Main {

namespace {

constexpr char16_t kSoftHyphen = 0x00AD;

// The rows of a stored text, or a failure when a row is never closed.
QList<StoredRow> ReadRows(const QString& storedText)
{
    QList<StoredRow> rows;
    if (!StoredText::Read(storedText, &rows))
        throw KalmoError(
            KalmoError::InvalidCall,
            QStringLiteral("Der gespeicherte Text ist beschädigt: eine Zeile wird nicht abgeschlossen."),
            QStringLiteral("bM"));
    return rows;
}

// Runs a conversion; a failure gives "" and is reported, or only set in ok when the caller asked.
template <class F> QString Checked(const char* proc, bool* ok, F convert)
{
    if (ok)
        *ok = true;
    try {
        return convert();
    } catch (...) {
        if (ok)
            *ok = false;
        else
            CritErrorHandler::ShowCritError(QStringLiteral("bM"), QString::fromLatin1(proc));
        return QString();
    }
}

} // namespace

QString GetVPETxtRowsByRTFTxt(const QString& storedText, bool* ok)
{
    return Checked("GetVPETxtRowsByRTFTxt", ok, [&] {
        const QList<StoredRow> rows = ReadRows(storedText);
        QString out;
        out.reserve(storedText.size());
        for (const StoredRow& row : rows) {
            QString text = row.text;
            // A soft hyphen where the row breaks prints as a hyphen; inside a row it stays invisible.
            const bool breaksAtHyphen = text.endsWith(QChar(kSoftHyphen));
            text.remove(QChar(kSoftHyphen));
            if (breaksAtHyphen)
                text += u'-';
            out += text;
            out += u'\n';
        }
        while (out.endsWith(u'\n'))
            out.chop(1);
        return out;
    });
}

double GetVPETxtRowsHeight(const QString& rows, double rowHeight)
{
    if (rows.isEmpty())
        return 0;
    return (rows.count(u'\n') + 1) * rowHeight;
}

QString ConvertRTFUngebrochen(const QString& storedText, bool* ok)
{
    return Checked("ConvertRTFUngebrochen", ok, [&] {
        const QList<StoredRow> rows = ReadRows(storedText);
        QString out;
        out.reserve(storedText.size());
        for (const StoredRow& row : rows) {
            if (!row.hasText) {
                out += u'\n';
                continue;
            }
            // Only the program's own hyphenation (a soft hyphen where the row breaks) is undone; a hyphen
            // she typed stays where the row broke after it („KARTE-ANNA-“ / „XSM“).
            out += QString(row.text).remove(QChar(kSoftHyphen));
            if (row.paragraphEnd)
                out += u'\n';
        }
        return out;
    });
}

bool IsLetter(const QString& text)
{
    if (text.size() != 1)
        return false;
    const char16_t c = text.at(0).unicode();
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    return QStringView(u"ÄäÖöÜüß").contains(QChar(c));
}

QString GetTextByField(RichTextField& field)
{
    bool redrawOff = false;
    try {
        field.CaretToTextStart();
        // An empty field is the empty text. The characters at the caret cannot tell: a text that
        // begins with "¤" shows the same codes as the end mark of an empty field.
        if (field.Text().isEmpty())
            return QString();
        field.Redraw(false);
        redrawOff = true;
        field.SetSelMode(false);
        QString stored;
        field.GetRTFWithRowBreaks(stored);
        field.MoveCaret(0, 0);
        field.Redraw(true);
        return stored;
    } catch (...) {
        if (redrawOff)
            field.Redraw(true);
        CritErrorHandler::ShowCritError(QStringLiteral("bM"), QStringLiteral("GetTextByField"));
        return QString();
    }
}

void objHED_FontSet(RichTextField& field, const QString& fontName, int size)
{
    try {
        field.SetSelMode(false);
        const long timesFour = long(size) * 4;
        if (timesFour > 32767 || timesFour < -32768)
            throw KalmoError(KalmoError::Overflow, QStringLiteral("Überlauf"), QStringLiteral("M_MAIN"));
        field.SetFont(qint16(timesFour), 0, 0, 0, fontName, 224);
        field.SetParaMode(0);
        field.MoveCaret(0, 0);
        field.FormatDoc();
    } catch (...) {
        CritErrorHandler::ShowCritError(QStringLiteral("M_MAIN"), QStringLiteral("objHED_FontSet"));
    }
}

} // namespace mod_Main
