#include "dblib/TextValues.h"

#include "platform/ado/SqliteError.h"

#include <sqlite3.h>

namespace TextValues {

namespace {

const char* const FunctionName = "kalmora_text_keeps";

// kalmora_text_keeps(value, rule): 1 unless the value is a text whose bytes break the rule, given by
// its number.
void keepsFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    // The bytes as stored: the database's encoding is UTF-8, so SQLite converts nothing.
    const unsigned char* text = sqlite3_value_text(argv[0]);
    if (!text) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const int size = sqlite3_value_bytes(argv[0]);
    const int number = sqlite3_value_int(argv[1]);
    const Rule rule = number == int(Rule::Name)    ? Rule::Name
                      : number == int(Rule::Plain) ? Rule::Plain
                                                   : Rule::Utf8;
    sqlite3_result_int(ctx, Keeps(QByteArrayView(text, size), rule) ? 1 : 0);
}

} // namespace

bool Keeps(QByteArrayView bytes, Rule rule)
{
    if (!bytes.isValidUtf8())
        return false;
    if (rule == Rule::Utf8)
        return true;
    const QString text = QString::fromUtf8(bytes);
    const bool breaks = rule == Rule::Plain;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control &&
            !(breaks && (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))))
            return false;
        // U+2028 and U+2029, then left-to-right and right-to-left embedding, pop, and the two overrides.
        if (rule == Rule::Name && (c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
                                   (c.unicode() >= 0x202A && c.unicode() <= 0x202E)))
            return false;
    }
    return true;
}

QString Breaks(const QString& column, Rule rule)
{
    // One call for all three: a column's name that a file brings may hold a "%1" of its own.
    return QStringLiteral("NOT %1(%2, %3)")
        .arg(QLatin1String(FunctionName), column, QString::number(int(rule)));
}

QString Blank(const QString& column)
{
    // Tab to carriage return, the blank, the next line, the no-break blank and the blanks of other
    // widths: every character QChar::isSpace names.
    static const QString spaces = QStringLiteral(
        "char(9, 10, 11, 12, 13, 32, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, "
        "8201, 8202, 8232, 8233, 8239, 8287, 12288)");
    return QStringLiteral("%1 IS NULL OR trim(%1, %2) = ''").arg(column, spaces);
}

void Prepare(ado::Connection& conn)
{
    conn.RequireOpen();
    // Direct use only: a view or trigger that a file brings along cannot call it.
    const int rc = sqlite3_create_function_v2(conn.Handle(), FunctionName, 2,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                              keepsFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw ado::SqliteError(rc, conn.Handle(), QStringLiteral("TextValues::Prepare"));
}

} // namespace TextValues
