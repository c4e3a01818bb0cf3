#include "dblib/ExchangeFileCheck.h"

#include "dblib/DBFileCheck.h"
#include "platform/ado/Recordset.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>

namespace ExchangeFileCheck {

namespace {

// The report tables, each with the classes whose pupils' rows it holds: the import reads a pupil's
// rows only from the tables of its class's report kind.
struct ReportTable {
    QString table;
    QString kindOfClass; // a condition on the class "k"
    bool grades;         // grades No1 to No20 by subject position
};

const QList<ReportTable>& reportTables()
{
    static const QString levels12 = QStringLiteral("k.KlaSt IN (1, 2)");
    static const QString levels34 = QStringLiteral("k.KlaSt IN (3, 4) AND k.Halbjahr = 2");
    static const QString halfYear = QStringLiteral("k.KlaSt IN (3, 4) AND k.Halbjahr = 1");
    static const QList<ReportTable> tables{
        {QStringLiteral("tbZgn12Data"), levels12, false},  {QStringLiteral("tbZgn34Data"), levels34, true},
        {QStringLiteral("tbZgnHjData"), halfYear, true},   {QStringLiteral("tbZgn12Texte"), levels12, false},
        {QStringLiteral("tbZgn34Texte"), levels34, false}, {QStringLiteral("tbZgnHjTexte"), halfYear, false}};
    return tables;
}

// A pupil's ID as the program writes it and the import looks it up: a GUID in braces, upper case.
QString guidCondition(const QString& column)
{
    const QString hex = QStringLiteral("[0-9A-F]");
    const QString pattern = QLatin1Char('{') + hex.repeated(8) + QLatin1Char('-') + hex.repeated(4) +
                            QLatin1Char('-') + hex.repeated(4) + QLatin1Char('-') + hex.repeated(4) +
                            QLatin1Char('-') + hex.repeated(12) + QLatin1Char('}');
    return QStringLiteral("(typeof(%1) = 'text' AND %1 GLOB '%2')").arg(column, pattern);
}

class Checker {
public:
    Checker(ado::Connection conn, const QString& database)
        : m_conn(std::move(conn)), m_db(DBFileCheck::Ident(database) + QLatin1Char('.'))
    {
    }

    // The rows of the table that meet the condition (on the row "r").
    Finding where(Finding::Kind kind, const QString& table, const QString& column, const QString& condition)
    {
        return found(kind, table, column,
                     scalar(QStringLiteral("SELECT count(*) FROM $.%1 AS r WHERE %2").arg(table, condition)));
    }

    // The rows whose key (one column or several) another row of the table holds too.
    Finding twice(const QString& table, const QStringList& key)
    {
        const QString columns = key.join(QStringLiteral(", "));
        return found(Finding::Duplicate, table, key.last(),
                     scalar(QStringLiteral("SELECT coalesce(sum(n), 0) FROM (SELECT count(*) AS n FROM $.%1 "
                                           "GROUP BY %2 HAVING count(*) > 1)")
                                .arg(table, columns)));
    }

    // The grade averages: their subject positions and weights as the import splits them, and every
    // position one that the class holds a subject at (position 1, religious education, always; in
    // levels 1 and 2 positions 1 and 2, German and mathematics).
    Finding averages()
    {
        QHash<qint64, QSet<qint64>> used;
        ado::Recordset fas =
            m_conn.OpenRecordset(sql(QStringLiteral("SELECT Klassen_ID, Fach_Pos FROM $.tbKlaFas")));
        for (; !fas.Eof(); fas.MoveNext())
            used[fas.Fields(0).Value().toLongLong()].insert(fas.Fields(1).Value().toLongLong());
        fas.Close();

        static const QRegularExpression number(QStringLiteral("^[0-9]{1,9}$"));
        const auto entries = [](const QVariant& v) {
            const QString text = v.toString();
            return text.isEmpty() ? QStringList() : text.split(QLatin1Char(':'));
        };
        const QStringList lists{QStringLiteral("FaPosList"), QStringLiteral("BestOfFaPosList1"),
                                QStringLiteral("BestOfFaPosList2")};
        // The first rule broken, and how many rows break it.
        Finding first;
        ado::Recordset rs = m_conn.OpenRecordset(
            sql(QStringLiteral("SELECT r.KlaID, k.KlaSt, r.FaPosList, r.FaGewList, r.BestOfFaPosList1, "
                               "r.BestOfFaPosList2 FROM $.tbKlaGesNos AS r JOIN $.tbKlas AS k "
                               "ON k.Klassen_ID = r.KlaID")));
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint64 kla = rs.Fields(0).Value().toLongLong();
            const bool levels12 = rs.Fields(1).Value().toLongLong() <= 2;
            Finding broken;
            const auto breaks = [&](Finding::Kind kind, const QString& column) {
                if (!broken)
                    broken = {kind, QStringLiteral("tbKlaGesNos"), column, 1};
            };
            for (const QString& list : lists) {
                const QStringList positions = entries(rs.Value(list));
                for (const QString& p : positions) {
                    const qint64 pos = p.toLongLong();
                    if (!number.match(p).hasMatch() || pos < 1 || pos > 20)
                        breaks(Finding::Invalid, list);
                    else if (pos != 1 && !(levels12 && pos == 2) && !used.value(kla).contains(pos))
                        breaks(Finding::Dangling, list);
                }
                if (list == lists.first()) {
                    const QStringList weights = entries(rs.Value(QStringLiteral("FaGewList")));
                    for (int i = 0; i < positions.size(); ++i)
                        if (i >= weights.size() || !number.match(weights.at(i)).hasMatch())
                            breaks(Finding::Invalid, QStringLiteral("FaGewList"));
                }
            }
            if (!broken)
                continue;
            if (!first)
                first = broken;
            else if (first.kind == broken.kind && first.column == broken.column)
                ++first.rows;
        }
        rs.Close();
        return first;
    }

private:
    QString sql(const QString& text) const
    {
        QString s = text;
        return s.replace(QStringLiteral("$."), m_db);
    }

    qint64 scalar(const QString& text) { return m_conn.ExecuteScalar(sql(text)).toLongLong(); }

    static Finding found(Finding::Kind kind, const QString& table, const QString& column, qint64 rows)
    {
        return rows > 0 ? Finding{kind, table, column, rows} : Finding{};
    }

    ado::Connection m_conn;
    QString m_db;
};

} // namespace

Finding Check(ado::Connection conn, const QString& database)
{
    Checker c(std::move(conn), database);
    using K = Finding::Kind;
    QList<std::function<Finding()>> rules{
        // The catalogue and the classes: the keys the import looks them up by.
        [&] {
            return c.where(K::Invalid, QStringLiteral("tbFas"), QStringLiteral("FaID"),
                           QStringLiteral("typeof(r.FaID) <> 'integer'"));
        },
        [&] { return c.twice(QStringLiteral("tbFas"), {QStringLiteral("FaID")}); },
        // A class's subject is found again by its width as well, read as a truth value of 0 to 255.
        [&] {
            return c.where(K::Invalid, QStringLiteral("tbFas"), QStringLiteral("IsLong"),
                           QStringLiteral("r.IsLong NOT BETWEEN 0 AND 255"));
        },
        [&] {
            return c.where(K::Invalid, QStringLiteral("tbKlas"), QStringLiteral("Klassen_ID"),
                           QStringLiteral("typeof(r.Klassen_ID) <> 'integer'"));
        },
        [&] { return c.twice(QStringLiteral("tbKlas"), {QStringLiteral("Klassen_ID")}); },
        // A class's subject combination: positions 2 to 20 (1 is religious education, never stored),
        // each once, each with a subject of the class's level: the import finds a subject again by
        // level and designation, so one of another level would be left out.
        [&] {
            return c.where(K::Dangling, QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID"),
                           QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbKlas AS k "
                                          "WHERE k.Klassen_ID = r.Klassen_ID)"));
        },
        [&] {
            return c.where(
                K::Invalid, QStringLiteral("tbKlaFas"), QStringLiteral("Fach_Pos"),
                QStringLiteral("typeof(r.Fach_Pos) <> 'integer' OR r.Fach_Pos NOT BETWEEN 2 AND 20"));
        },
        [&] {
            return c.twice(QStringLiteral("tbKlaFas"),
                           {QStringLiteral("Klassen_ID"), QStringLiteral("Fach_Pos")});
        },
        [&] {
            return c.where(K::Dangling, QStringLiteral("tbKlaFas"), QStringLiteral("FaID"),
                           QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbFas AS f JOIN $.tbKlas AS k "
                                          "ON k.Klassen_ID = r.Klassen_ID WHERE f.FaID = r.FaID "
                                          "AND f.KlaSt = k.KlaSt)"));
        },
        // The grade averages of a class.
        [&] {
            return c.where(
                K::Dangling, QStringLiteral("tbKlaGesNos"), QStringLiteral("KlaID"),
                QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbKlas AS k WHERE k.Klassen_ID = r.KlaID)"));
        },
        [&] { return c.averages(); },
        // The pupils of a class.
        [&] {
            return c.where(K::Invalid, QStringLiteral("tbSchues"), QStringLiteral("SchueID"),
                           QStringLiteral("NOT ") + guidCondition(QStringLiteral("r.SchueID")));
        },
        [&] { return c.twice(QStringLiteral("tbSchues"), {QStringLiteral("SchueID")}); },
        [&] {
            return c.where(
                K::Dangling, QStringLiteral("tbSchues"), QStringLiteral("KlaID"),
                QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbKlas AS k WHERE k.Klassen_ID = r.KlaID)"));
        },
    };
    // A pupil's report rows: one row per pupil and table, each of a pupil whose class has the
    // table's report kind, and each grade at a position where the class has a subject.
    for (const ReportTable& t : reportTables()) {
        rules << [&c, t] {
            return c.where(K::Invalid, t.table, QStringLiteral("SchueID"),
                           QStringLiteral("NOT ") + guidCondition(QStringLiteral("r.SchueID")));
        };
        rules << [&c, t] { return c.twice(t.table, {QStringLiteral("SchueID")}); };
        rules << [&c, t] {
            return c.where(K::Dangling, t.table, QStringLiteral("SchueID"),
                           QStringLiteral("NOT EXISTS (SELECT 1 FROM $.tbSchues AS s JOIN $.tbKlas AS k "
                                          "ON k.Klassen_ID = s.KlaID WHERE s.SchueID = r.SchueID AND ") +
                               t.kindOfClass + QLatin1Char(')'));
        };
        if (!t.grades)
            continue;
        for (int p = 2; p <= 20; ++p)
            rules << [&c, t, p] {
                const QString grade = QStringLiteral("No%1").arg(p);
                return c.where(K::Dangling, t.table, grade,
                               QStringLiteral("coalesce(r.%1, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM "
                                              "$.tbSchues AS s JOIN $.tbKlaFas AS kf ON kf.Klassen_ID = "
                                              "s.KlaID WHERE s.SchueID = r.SchueID AND kf.Fach_Pos = %2)")
                                   .arg(grade)
                                   .arg(p));
            };
    }
    for (const auto& rule : rules)
        if (const Finding f = rule())
            return f;
    return {};
}

} // namespace ExchangeFileCheck
