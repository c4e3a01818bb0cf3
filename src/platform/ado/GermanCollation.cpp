/*
 * Gives SQLite German ordering and a LIKE that folds case in any alphabet. Registration ties two
 * callbacks to one connection, so it has to run on each connection before a statement there names
 * the collation. SQLite then calls one to order two texts and the other for each LIKE it
 * evaluates; both decode UTF-8 into QString first, because the folding is done by Qt.
 */
#include "platform/ado/GermanCollation.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <sqlite3.h>

namespace ado {

namespace {

QCollator& germanCollator()
{
    static QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

int compareGerman(void*, int lenA, const void* a, int lenB, const void* b)
{
    // SQLite passes lengths in bytes and promises no terminating zero, so the length has to go
    // along.
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lenB);
    const int r = germanCollator().compare(sa, sb);
    if (r != 0)
        return r;
    // Texts that differ only in letter case are equal; texts that the collator merely finds
    // equivalent (for example in ignorable characters) still need a stable order.
    return sa.compare(sb, Qt::CaseInsensitive) == 0 ? 0 : (sa.toCaseFolded() < sb.toCaseFolded() ? -1 : 1);
}

// SQL LIKE with "%" and "_" and an optional escape character, ignoring letter case for every
// alphabet.
bool likeMatch(const QString& pattern, int p, const QString& text, int t, QChar escape)
{
    while (p < pattern.size()) {
        QChar pc = pattern[p];
        // Tested before the wildcards, so that an escaped one is literal: with "!" as escape,
        // "5!%" matches "5%" but not "50". An escape at the very end of the pattern counts as an
        // ordinary character.
        if (!escape.isNull() && pc == escape && p + 1 < pattern.size()) {
            if (t >= text.size() || pattern[p + 1].toCaseFolded() != text[t].toCaseFolded())
                return false;
            p += 2;
            ++t;
            continue;
        }
        if (pc == QLatin1Char('%')) {
            while (p < pattern.size() && pattern[p] == QLatin1Char('%'))
                ++p;
            if (p == pattern.size())
                return true;
            // Tries the rest of the pattern at each later position: "a%c" on "abbc" fails at 1 and
            // 2 and matches at 3.
            for (int k = t; k <= text.size(); ++k)
                if (likeMatch(pattern, p, text, k, escape))
                    return true;
            return false;
        }
        if (t >= text.size())
            return false;
        if (pc != QLatin1Char('_') && pc.toCaseFolded() != text[t].toCaseFolded())
            return false;
        ++p;
        ++t;
    }
    return t == text.size();
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // NULL on either side gives NULL, so NOT LIKE does not select such a row either.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // like(pattern, text [, escape]) is how SQLite hands over "text LIKE pattern".
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
    QChar escape;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(pattern, 0, text, 0, escape) ? 1 : 0);
}

} // namespace

void RegisterGermanCollation(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "DE", SQLITE_UTF8, nullptr, compareGerman, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // SQLite picks a function by name and argument count; LIKE with ESCAPE passes three, so both
    // forms must be replaced.
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
}

} // namespace ado
