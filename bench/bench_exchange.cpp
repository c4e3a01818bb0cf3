// Export of one class of 30 pupils with full report texts into a fresh class-data exchange file,
// and its re-import into another report-card database through the exchange readers.
//   cmake --build build --target bench_exchange && build/bin/bench_exchange [rounds]

#include "BenchSupport.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "platform/ado/Transaction.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using OVXKalmoDBDll72::clsDBZgnData;

namespace {

// The number of pupils fill stores, and also the exact row count main demands of tbSchues and
// tbZgn12Texte after each re-import.
constexpr int Pupils = 30;

// What fill hands on to the export and the import. klaId is the class key in the source database,
// under which the readers also look the class up in the exchange file; schueIds keeps the pupils
// in the order they were stored.
struct Source {
    int klaId = 0;
    QStringList schueIds;
};

// Stores two subjects, one class with both of them and one average, then the pupils with their
// texts. The subjects come first because AddKlaFa needs the keys that AddFa returns.
Source fill(DbFixture& f)
{
    Source s;
    const int de = f.AddFa(1, QStringLiteral("Deutsch"));
    const int ma = f.AddFa(1, QStringLiteral("Mathematik"));
    s.klaId = f.AddKla(QStringLiteral("2a"), 2, 20102011, 2);
    f.AddKlaFa(s.klaId, 2, de);
    f.AddKlaFa(s.klaId, 3, ma);
    f.AddKlaGesNo(s.klaId, QStringLiteral("Durchschnitt"));
    // Gathers the statements for the 30 pupils into one commit; outside a transaction SQLite
    // commits each statement by itself.
    ado::Transaction t(f.Conn());
    for (int i = 0; i < Pupils; ++i) {
        const QString id = f.AddSchue(s.klaId, QStringLiteral("Name%1").arg(i),
                                      QStringLiteral("Vorname%1").arg(i), i % 2 == 0);
        f.AddZgn(id, 1);
        // An UPDATE only changes a row that is already there, so AddZgn has to run before it. The
        // values bind by position: five texts in the order of the SET list, then the id for the
        // WHERE.
        f.Conn().Execute(QStringLiteral("UPDATE tbZgn12Texte SET BeurtVerhalten = ?, BeurtArbeiten = ?, "
                                        "BeurtLernen = ?, Hinw = ?, Bem = ? WHERE SchueID = ?"),
                         {bench::ReportRows(i, 1), bench::ReportRows(i, 2), bench::ReportRows(i, 3),
                          bench::ReportRows(i, 4), bench::ReportRows(i, 5), id});
        s.schueIds << id;
    }
    t.Commit();
    return s;
}

// Copies the class into an exchange file that CreateKlaTemplate has already laid out: subjects,
// class row, averages, subject positions and pupils, then one call per pupil for the report. The
// row counts main takes after the re-import are the check on it.
void exportClass(clsDBZgnData& zgn, const Source& s, const QString& file)
{
    zgn.ExpFasToDB(file, QString());
    zgn.ExpKlaToDB(s.klaId, file, QString());
    zgn.ExpKlaGesNosToDB(s.klaId, file, QString());
    zgn.ExpKlaFasToDB(s.klaId, file, QString());
    zgn.ExpSchuesToDB(s.klaId, file, QString());
    // The 1 has to agree with the one fill passes to AddZgn and importClass to the report readers.
    for (const QString& id : s.schueIds)
        zgn.ExpZgnToDB(id, 1, file, QString());
}

// Stores one Rec of a read document as a row; overrides replace single columns, skipped columns
// are left to the database.
void insertRec(ado::Connection& conn, const QString& table, const QDomElement& rec,
               const QMap<QString, QVariant>& overrides = {}, const QStringList& skip = {})
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    // The columns come from the element names, so a column with no element is left out of the
    // INSERT just like a skipped one. A Rec with Klassen_ID and KlaSt, Klassen_ID skipped, gives
    // ("KlaSt") VALUES (?).
    for (QDomElement c = rec.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (skip.contains(c.tagName()))
            continue;
        // Column names cannot be bound as parameters, so they are quoted into the statement.
        // names, marks and values grow together, which keeps the nth mark on the nth value.
        names << QLatin1Char('"') + c.tagName() + QLatin1Char('"');
        marks << QStringLiteral("?");
        // An override wins over the element's text. Without one, an empty element is stored as
        // NULL, so an empty string in the source does not come back as one; other text is bound as
        // a string, whatever the column's type.
        if (overrides.contains(c.tagName()))
            values << overrides.value(c.tagName());
        else
            values << (c.text().isEmpty() ? QVariant() : QVariant(c.text()));
    }
    conn.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                     names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                     marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                 values);
}

// What the class import does with the readers: read everything from the file first (each read
// attaches it for itself, which SQLite allows only outside a transaction), then store a new class
// row with its averages, positions, pupils and report rows in one transaction.
void importClass(clsDBZgnData& zgn, const QString& file, int klaId)
{
    // klaId is the key the class had in the source, not the one it gets here. Only the first Rec
    // below the root is taken.
    const QDomElement kla =
        zgn.GetKlaByIDFromDB(file, QString(), klaId).documentElement().firstChildElement();
    const QDomDocument gesNos = zgn.GetKlaGesNosInKlaFromDB(file, QString(), klaId);
    const QDomDocument klaFas = zgn.GetKlaFasInKlaFromDB(file, QString(), klaId);
    const QDomDocument schues = zgn.GetSchuesInKlaFromDB(file, QString(), klaId);
    QList<QDomDocument> data;
    QList<basDBProcs::TextCollection> texte;
    // data and texte receive one entry per pupil in the order of schues; the storing loop below
    // relies on that and pairs them by index.
    for (QDomElement r = schues.documentElement().firstChildElement(); !r.isNull();
         r = r.nextSiblingElement()) {
        const QString id = r.firstChildElement(QStringLiteral("SchueID")).text();
        data << zgn.GetZgnDataFromDB(file, QString(), id, 1);
        texte << zgn.GetZgnTexteFromDB(file, QString(), id, 1).value();
    }

    ado::Connection conn = zgn.Connection();
    ado::Transaction t(conn);
    // Klassen_ID is skipped so that the database gives the class a key of its own. That key must
    // be read before the next INSERT on the connection, which would change LastInsertId; the rows
    // below use it in place of the source's class key.
    insertRec(conn, QStringLiteral("tbKlas"), kla, {}, {QStringLiteral("Klassen_ID")});
    const qint64 newId = conn.LastInsertId();
    for (QDomElement r = gesNos.documentElement().firstChildElement(); !r.isNull();
         r = r.nextSiblingElement())
        insertRec(conn, QStringLiteral("tbKlaGesNos"), r, {{QStringLiteral("KlaID"), newId}});
    // Names its three columns instead of going through insertRec, so anything else in the Rec is
    // not stored. FaID goes over unchanged, only the class key is new.
    for (QDomElement r = klaFas.documentElement().firstChildElement(); !r.isNull();
         r = r.nextSiblingElement())
        conn.Execute(QStringLiteral("INSERT INTO tbKlaFas (Klassen_ID, Fach_Pos, FaID) VALUES (?, ?, ?)"),
                     {newId, r.firstChildElement(QStringLiteral("Fach_Pos")).text(),
                      r.firstChildElement(QStringLiteral("FaID")).text()});
    int i = 0;
    for (QDomElement r = schues.documentElement().firstChildElement(); !r.isNull();
         r = r.nextSiblingElement(), ++i) {
        // Only KlaID is replaced. The pupil keeps the SchueID from the file, so the data and text
        // rows fit without a table of old and new keys.
        insertRec(conn, QStringLiteral("tbSchues"), r, {{QStringLiteral("KlaID"), newId}});
        insertRec(conn, QStringLiteral("tbZgn12Data"), data[i].documentElement().firstChildElement());
        // The lists start with the key, so the INSERT is valid even for a pupil without texts.
        // With the texts BeurtVerhalten and Bem it names SchueID, BeurtVerhalten, Bem and has
        // three marks.
        QStringList cols{QStringLiteral("SchueID")};
        QStringList marks{QStringLiteral("?")};
        QVariantList values{r.firstChildElement(QStringLiteral("SchueID")).text()};
        // TextCollection counts from 1 to Count, unlike the Qt lists around it; its keys serve as
        // the column names.
        for (int k = 1; k <= texte[i].Count(); ++k) {
            cols << texte[i].Key(k);
            marks << QStringLiteral("?");
            values << texte[i].Item(k);
        }
        conn.Execute(QStringLiteral("INSERT INTO tbZgn12Texte (") + cols.join(QStringLiteral(", ")) +
                         QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                     values);
    }
    t.Commit();
}

} // namespace

// Fills the source database once, then in each round creates an exchange file, times the export
// into it and times the import from it into a new database. A round with missing rows ends the
// program with 1 before any figures are printed.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Changes what a default QLocale does. The times below go through QString::number, which
    // ignores it and keeps the decimal point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int rounds = bench::Rounds(argc, argv, 10);

    DbFixture src;
    const Source s = fill(src);
    QList<double> exportMs;
    QList<double> importMs;
    for (int round = 0; round < rounds; ++round) {
        // A new name per round, so the export meets a file holding only the template, not the rows
        // of the round before. Creating the template is left out of the time.
        const QString file = src.Path(QStringLiteral("Klasse-%1.qmd").arg(round));
        basDBSchema::CreateKlaTemplate(file);
        QElapsedTimer timer;
        timer.start();
        exportClass(src.ZgnData(), s, file);
        exportMs << timer.nsecsElapsed() / 1e6;

        // Created before the timer restarts, so setting up the database is not counted. Being new
        // in each round, it cannot gather pupils, and the counts below must be exactly 30 rather
        // than 60 in round two.
        DbFixture dst;
        timer.restart();
        importClass(dst.ZgnData(), file, s.klaId);
        importMs << timer.nsecsElapsed() / 1e6;
        if (dst.Count(QStringLiteral("tbZgn12Texte")) != Pupils ||
            dst.Count(QStringLiteral("tbSchues")) != Pupils) {
            std::fprintf(stderr, "re-import incomplete\n");
            return 1;
        }
    }
    QTextStream out(stdout);
    out << "class of " << Pupils << " pupils, 5 report texts each (" << bench::ReportRows(0, 1).size()
        << " characters per text), " << rounds << " rounds\n";
    out << "export:    median " << QString::number(bench::Median(exportMs), 'f', 1) << " ms, first "
        << QString::number(exportMs.first(), 'f', 1) << " ms\n";
    out << "re-import: median " << QString::number(bench::Median(importMs), 'f', 1) << " ms, first "
        << QString::number(importMs.first(), 'f', 1) << " ms\n";
    return 0;
}
