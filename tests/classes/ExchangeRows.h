#pragma once

#include "app/clsApp.h"
#include "classes/ExportSequence.h"
#include "core/mod_Main.h"
#include "model/KlaRows.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/ErrorCatcher.h"

#include <QStringList>

// Classes as a colleague has them, and what a class looks like without its IDs, for the class
// exchange tests.
namespace ExchangeRows {

// A stored class with two pupils ("O'Brien", "Łukasz"), report rows whose texts hold "{Test}", a
// subject at position 2 and a grade average.
inline int AddClass(DbFixture& f, const QString& bez, int klaSt, int sjahr, int hj,
                    const QString& font = QStringLiteral("Arial"))
{
    const int kla = StoreKla(f, bez, klaSt, sjahr, hj, QStringLiteral("Frau O'Brien"));
    f.Conn().Execute(QStringLiteral("UPDATE tbKlas SET ZgnTexteFont = ? WHERE Klassen_ID = ?"), {font, kla});
    const int dataType = klaSt <= 2 ? 1 : (hj == 1 ? 3 : 2);
    for (const auto& [name, vorname] : {std::pair{QStringLiteral("O'Brien"), QStringLiteral("Łukasz")},
                                        std::pair{QStringLiteral("Özdemir"), QStringLiteral("Gül")}}) {
        const QString id = f.AddSchue(kla, name, vorname, name == QLatin1String("O'Brien"));
        f.AddZgn(id, dataType,
                 QStringLiteral("{\\rtf1 {\\cf1 ") + name + QStringLiteral(" \\{Test\\}}{\\par}}"));
    }
    // Grades as the program stores them: 0 where there is none.
    if (dataType != 1) {
        QStringList set;
        for (int i = 1; i <= 20; ++i)
            set << QStringLiteral("No%1 = ifnull(No%1, 0)").arg(i);
        f.Conn().Execute(
            QStringLiteral("UPDATE %1 SET %2")
                .arg(dataType == 2 ? QStringLiteral("tbZgn34Data") : QStringLiteral("tbZgnHjData"),
                     set.join(QStringLiteral(", "))));
    }
    int fa = f.Conn()
                 .ExecuteScalar(
                     QStringLiteral("SELECT FaID FROM tbFas WHERE KlaSt = ? AND FaBez = 'Deutsch'"), {klaSt})
                 .toInt();
    if (fa == 0)
        fa = f.AddFa(klaSt, QStringLiteral("Deutsch"));
    f.AddKlaFa(kla, 2, fa);
    f.AddKlaGesNo(kla, QStringLiteral("Hauptfächer"));
    return kla;
}

// One row as text, without the named columns.
inline QString Row(ado::Recordset& rs, const QStringList& without)
{
    QStringList cells;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const ado::Field field = rs.Fields(i);
        if (!without.contains(field.Name()))
            cells << field.Name() + QLatin1Char('=') + field.Value().toString();
    }
    return cells.join(QLatin1Char('|'));
}

inline QStringList Rows(ado::Connection& c, const QString& sql, const QVariantList& params,
                        const QStringList& without)
{
    QStringList rows;
    ado::Recordset rs = c.OpenRecordset(sql, params);
    for (; !rs.Eof(); rs.MoveNext())
        rows << Row(rs, without);
    return rows;
}

// Everything stored of a class, without its IDs and its pupils' IDs; with reports false, all but the
// pupils' report rows, with reports true only those.
inline QStringList Dump(ado::Connection& c, int kla, bool reports)
{
    const QStringList ids{QStringLiteral("Klassen_ID"), QStringLiteral("KlaID"), QStringLiteral("SchueID"),
                          QStringLiteral("GesNoID"), QStringLiteral("FaID")};
    QStringList all;
    if (reports) {
        for (const QString& table :
             {QStringLiteral("tbZgn12Data"), QStringLiteral("tbZgn12Texte"), QStringLiteral("tbZgn34Data"),
              QStringLiteral("tbZgn34Texte"), QStringLiteral("tbZgnHjData"), QStringLiteral("tbZgnHjTexte")})
            all += Rows(c,
                        QStringLiteral(
                            "SELECT t.* FROM %1 t JOIN tbSchues s ON s.SchueID = t.SchueID WHERE s.KlaID = ? "
                            "ORDER BY s.Name, s.Vorname")
                            .arg(table),
                        {kla}, ids);
        return all;
    }
    all += Rows(c, QStringLiteral("SELECT * FROM tbKlas WHERE Klassen_ID = ?"), {kla}, ids);
    all += Rows(c,
                QStringLiteral("SELECT k.Fach_Pos, f.FaBez FROM tbKlaFas k JOIN tbFas f ON f.FaID = k.FaID "
                               "WHERE k.Klassen_ID = ? ORDER BY k.Fach_Pos"),
                {kla}, ids);
    all += Rows(c, QStringLiteral("SELECT * FROM tbKlaGesNos WHERE KlaID = ? ORDER BY Bez"), {kla}, ids);
    all +=
        Rows(c, QStringLiteral("SELECT * FROM tbSchues WHERE KlaID = ? ORDER BY Name, Vorname"), {kla}, ids);
    return all;
}

inline Collection<qint32> Ids(const QList<int>& list)
{
    Collection<qint32> c;
    for (int id : list)
        c.Add(id);
    return c;
}

} // namespace ExchangeRows
