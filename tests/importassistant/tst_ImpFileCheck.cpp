/*
 * Exports two classes once, breaks copies of the resulting file with SQL, and checks that the
 * import either brings the file's classes in whole or refuses it with a single message.
 * initTestCase fills m_sound, and both tests write those bytes out afresh before each change, so
 * damage does not add up. The first test drives the import window over a table of named changes
 * and compares message text and row counts. The second takes its changes from damages(), runs them
 * through the assistant's check, imports what was accepted by a direct call, and compares the
 * dump() texts of file and database, which match by content whatever the IDs are.
 */
#include "dblib/DBFileCheck.h"
#include "dblib/ExchangeFileCheck.h"
#include "dblib/basDBSchema.h"
#include "importassistant/AssistantDesk.h"
#include "importassistant/ImpFileCheck.h"
#include "support/DamagedFile.h"
#include "support/Failure.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QRandomGenerator>
#include <QtTest>

// The check of an exchange file of today's version, on a file that the class export wrote: two
// classes, "3a" (level 3, second half-year) and "4b" (level 4, first half-year), each with eight
// subjects at positions 2 to 9, three pupils with grades in them and texts, and a grade average.
class tst_ImpFileCheck : public QObject {
    Q_OBJECT

    static constexpr int Subjects = 8;
    // The expected messages below hold counts that follow from these two constants: 2 * 8 = 16
    // rows of tbKlaFas, of which every fourth makes "4 Zeilen", and 2 * 3 = 6 pupils for "6
    // Zeilen". Changing a constant means changing those texts too.
    static constexpr int Pupils = 3;

    // Set once in initTestCase and only read afterwards. Each data row and each damaged copy
    // starts from these bytes.
    QByteArray m_sound;

    // The exported file of the two classes, as bytes.
    static QByteArray exportTwoClasses()
    {
        // The source database lives only as long as this call. Just the bytes of the exported file
        // leave it, so the tests import into a database that has not seen these classes.
        AppFixture home;
        DbFixture& f = home.Db();
        Collection<qint32> ids;
        // The two classes fill different report tables: "3a" in half-year 2 gets its grades in
        // tbZgn34Data, "4b" in half-year 1 in tbZgnHjData. That way both kinds of row are in the
        // file for the damages to hit.
        for (const auto& [bez, klaSt, hj] :
             {std::tuple{QStringLiteral("3a"), 3, 2}, std::tuple{QStringLiteral("4b"), 4, 1}}) {
            const int kla = f.AddKla(bez, klaSt, 20132014, hj);
            QStringList grades;
            for (int p = 2; p < 2 + Subjects; ++p) {
                f.AddKlaFa(kla, p, f.AddFa(klaSt, QStringLiteral("Fach %1-%2").arg(klaSt).arg(p)));
                // The grade follows from the position: 2 gives 100 * (2 % 6 + 1) = 300, 5 gives
                // 600, 6 starts again at 100. Neighbouring positions thus differ, and a grade that
                // slipped to the next column would show in dump().
                grades << QStringLiteral("No%1 = %2").arg(p).arg(100 * (p % 6 + 1));
            }
            const QString gesNo = f.AddKlaGesNo(kla, QStringLiteral("Hauptfächer"));
            // Positions 4 and 5 lie within the subjects' range of 2 to 9, so in the sound file
            // this list refers to subjects the class has.
            f.Conn().Execute(
                QStringLiteral("UPDATE tbKlaGesNos SET BestOfFaPosList1 = '4:5' WHERE GesNoID = ?"), {gesNo});
            for (int i = 0; i < Pupils; ++i) {
                const QString id = f.AddSchue(kla, QStringLiteral("Name%1").arg(i), bez, i % 2 == 0);
                // The report row has to exist before the grades are set: the UPDATE below finds it
                // by SchueID and would change nothing without it.
                f.AddZgn(id, hj == 1 ? 3 : 2,
                         QStringLiteral("{\\rtf1 {\\cf1 %1 arbeitet mit.}{\\par}}").arg(bez));
                f.Conn().Execute(
                    QStringLiteral("UPDATE %1 SET %2 WHERE SchueID = ?")
                        .arg(hj == 1 ? QStringLiteral("tbZgnHjData") : QStringLiteral("tbZgn34Data"),
                             grades.join(QStringLiteral(", "))),
                    {id});
            }
            ids.Add(kla);
        }
        const QString file = f.Path(QStringLiteral("Kalmora-Klassendaten.qmd"));
        // The export writes into a file that already has its tables, so the template comes first.
        basDBSchema::CreateKlaTemplate(file);
        ErrorCatcher errors;
        // The export can fail in two ways, by its return value or by an error that the catcher
        // counts. Both end in empty bytes, which initTestCase turns into a failure.
        if (!home.ZgnData()->ExportKlasByIDsToDB(file, QString(), ids) || errors.Count() != 0)
            return QByteArray();
        return DamagedFile::Read(file);
    }

    static QStringList column(ado::Connection& c, const QString& sql, const QVariantList& params = {})
    {
        return DamagedFile::Column(c, sql, params);
    }

    // A list of numbers as the import reads it: each entry a number, as many weights as positions.
    static QString numbers(const QVariant& list, int count = -1)
    {
        QStringList out;
        const QString text = list.toString();
        // Splitting an empty text would still give one empty entry, and that would be printed as
        // "0". An empty or NULL list therefore stays empty. An entry that is no number becomes 0,
        // so "1:x" is written as "1:0".
        if (!text.isEmpty())
            for (const QString& n : text.split(QLatin1Char(':')))
                out << QString::number(n.toLongLong());
        // Entries beyond count are dropped and missing ones are not filled in; the default of -1
        // keeps the whole list.
        if (count >= 0)
            out = out.mid(0, count);
        return out.join(QLatin1Char(':'));
    }

    // What a teacher finds of a class: its identity, its combination (a subject the file lacks for
    // the class's level as "<fehlt>"), its averages, its pupils with their grades and texts, and any
    // report row of a pupil in a table of another report kind. IDs are left out.
    static QString dump(ado::Connection& c, qint64 kla)
    {
        QStringList out;
        ado::Recordset k = c.OpenRecordset(
            QStringLiteral("SELECT ifnull(Klassenbezeichnung, ''), KlaSt, Schuljahr, Halbjahr FROM tbKlas "
                           "WHERE Klassen_ID = ?"),
            {kla});
        // Level and half-year are needed as numbers further down, where they select the report
        // tables of the class.
        const qint64 klaSt = k.Fields(1).Value().toLongLong();
        const qint64 hj = k.Fields(3).Value().toLongLong();
        out << QStringLiteral("Klasse %1|%2|%3|%4")
                   .arg(k.Fields(0).Value().toString())
                   .arg(klaSt)
                   .arg(k.Fields(2).Value().toLongLong())
                   .arg(hj);
        k.Close();
        // The level is part of the join condition, not of the WHERE clause. A subject that exists
        // only for another level therefore keeps its line and shows as "<fehlt>" instead of
        // vanishing from the dump.
        out +=
            column(c,
                   QStringLiteral("SELECT 'Fach ' || k.Fach_Pos || '|' || CASE WHEN f.FaID IS NULL THEN "
                                  "'<fehlt>' ELSE ifnull(f.FaBez, '') || '|' || ifnull(f.FaBez2, '') || '|' "
                                  "|| (ifnull(f.IsLong, 0) <> 0) END FROM tbKlaFas k LEFT JOIN tbFas f "
                                  "ON f.FaID = k.FaID AND f.KlaSt = ? WHERE k.Klassen_ID = ? ORDER BY 1"),
                   {klaSt, kla});
        QStringList averages;
        ado::Recordset g = c.OpenRecordset(
            QStringLiteral("SELECT ifnull(Bez, ''), FaPosList, FaGewList, BestOfFaPosList1, BestOfFaPosList2 "
                           "FROM tbKlaGesNos WHERE KlaID = ?"),
            {kla});
        for (; !g.Eof(); g.MoveNext()) {
            const QString positions = numbers(g.Fields(1).Value());
            // The weights are cut to the number of positions, which is the number of colons plus
            // one: "2:3:4" allows three. An empty list has no colon either and would wrongly allow
            // one, hence the separate 0.
            averages << QStringLiteral("Durchschnitt %1|%2|%3|%4|%5")
                            .arg(
                                g.Fields(0).Value().toString(), positions,
                                numbers(g.Fields(2).Value(),
                                        positions.isEmpty() ? 0 : int(positions.count(QLatin1Char(':')) + 1)),
                                numbers(g.Fields(3).Value()), numbers(g.Fields(4).Value()));
        }
        g.Close();
        // The query has no ORDER BY, so the lines are sorted here; otherwise the same averages
        // stored in another order would count as a difference.
        averages.sort();
        out += averages;

        // Levels 1 and 2 use tbZgn12Data in both half-years; above that the half-year decides.
        // "3a" (3, 2) leads to tbZgn34Data and "4b" (4, 1) to tbZgnHjData.
        const QString data = klaSt <= 2 ? QStringLiteral("tbZgn12Data")
                             : hj == 1  ? QStringLiteral("tbZgnHjData")
                                        : QStringLiteral("tbZgn34Data");
        // The table of texts shares its name with the table of grades except for the ending, for
        // example tbZgn34Data and tbZgn34Texte.
        const QString texte = QString(data).replace(QStringLiteral("Data"), QStringLiteral("Texte"));
        // All twenty grade columns are listed, not just those with a subject. A stray grade such
        // as No12 = 300, where the class has no subject at position 12, is therefore part of the
        // comparison.
        QStringList grades;
        if (klaSt <= 2)
            grades << QStringLiteral("ifnull(d.NoDe, 0)") << QStringLiteral("ifnull(d.NoMa, 0)");
        else
            for (int p = 1; p <= 20; ++p)
                grades << QStringLiteral("ifnull(d.No%1, 0)").arg(p);
        const QStringList textColumns =
            klaSt <= 2 ? QStringList{"BeurtVerhalten", "BeurtArbeiten", "BeurtLernen", "Hinw", "Bem"}
            : hj == 1  ? QStringList{"Bem"}
                       : QStringList{"Beurt", "Bem"};
        QStringList texts;
        for (const QString& t : textColumns)
            texts << QStringLiteral("ifnull(t.%1, '')").arg(t);
        // The entries of ImpTables() from index 5 on are used as tables with a SchueID column.
        // Their rows are counted per pupil, except in the two tables that belong to the class's
        // own kind of report.
        QStringList others;
        for (const QString& t : ImpFileCheck::ImpTables().mid(5))
            if (t != data && t != texte)
                others << QStringLiteral("(SELECT count(*) FROM %1 o WHERE o.SchueID = s.SchueID)").arg(t);
        // A missing report row gives "-", while a row with empty columns gives zeros or empty
        // texts, so the two can be told apart. The counts stand in brackets because || binds more
        // tightly than + in SQLite. A doubled report row makes the join return the pupil twice,
        // which shows as an extra line.
        QStringList pupils = column(
            c,
            QStringLiteral(
                "SELECT 'Schüler ' || ifnull(s.Name, '') || '|' || ifnull(s.Vorname, '') || '|' || "
                "CASE WHEN d.SchueID IS NULL THEN '-' ELSE %1 END || '|' || CASE WHEN t.SchueID IS "
                "NULL THEN '-' ELSE %2 END || '|anderswo ' || (%3) FROM tbSchues s LEFT JOIN %4 d ON "
                "d.SchueID = s.SchueID LEFT JOIN %5 t ON t.SchueID = s.SchueID WHERE s.KlaID = ?")
                .arg(grades.join(QStringLiteral(" || ',' || ")), texts.join(QStringLiteral(" || '/' || ")),
                     others.join(QStringLiteral(" + ")), data, texte),
            {kla});
        // Sorted for the same reason as the averages: the order of the rows says nothing about the
        // content.
        pupils.sort();
        out += pupils;
        return out.join(QLatin1Char('\n'));
    }

    static QStringList dumps(ado::Connection& c)
    {
        // One text per class, in no fixed order. The caller matches the texts one by one and does
        // not compare the lists as they stand.
        QStringList all;
        for (const QString& id : column(c, QStringLiteral("SELECT Klassen_ID FROM tbKlas")))
            all << dump(c, id.toLongLong());
        return all;
    }

    // Damaged copies of the sound file, each a script that breaks it in one place: first the
    // references the import follows and the keys it relies on, table by table; then values of every
    // kind put into any column of the tables the import reads, rows deleted and rows doubled.
    static QStringList damages(ado::Connection& c, int count)
    {
        QStringList out;
        const QString guid = QStringLiteral("'{EEEEEEEE-0000-0000-0000-000000000001}'");
        // A table made by CREATE TABLE AS SELECT has no primary key and no unique constraint, so
        // it accepts the second copy of the row. It then takes over the name of the original
        // table.
        const auto twice = [](const QString& table, const QString& row) {
            return QStringLiteral(
                       "CREATE TABLE x AS SELECT * FROM %1; INSERT INTO x SELECT * FROM %1 WHERE %2; "
                       "DROP TABLE %1; ALTER TABLE x RENAME TO %1")
                .arg(table, row);
        };
        // These changes come first, so that they are tried in every run whatever the random part
        // draws. Positions 13 and 17 lie outside the range 2 to 9, and the value 999 stands in for
        // IDs in the reference columns.
        out << "UPDATE tbKlaFas SET FaID = 999 WHERE rowid % 4 = 0"
            << "UPDATE tbKlaFas SET Klassen_ID = 999 WHERE rowid = 3"
            << "UPDATE tbKlaFas SET Fach_Pos = 1 WHERE rowid = 5"
            << "UPDATE tbKlaFas SET FaID = (SELECT FaID FROM tbFas WHERE KlaSt = 4 LIMIT 1) WHERE rowid = 2"
            << "UPDATE tbFas SET KlaSt = 4 WHERE rowid = 1"
            << "DELETE FROM tbFas WHERE rowid = 7"
            << "UPDATE tbKlaGesNos SET KlaID = 999"
            << "UPDATE tbKlaGesNos SET FaPosList = '2:13'"
            << "UPDATE tbKlaGesNos SET BestOfFaPosList2 = '17'"
            << "UPDATE tbKlaGesNos SET FaGewList = '1:x'"
            << "UPDATE tbSchues SET KlaID = 999 WHERE rowid = 2"
            << "UPDATE tbSchues SET SchueID = lower(SchueID) WHERE rowid = 1"
            << "DELETE FROM tbSchues WHERE rowid = 4"
            << "UPDATE tbKlas SET Halbjahr = 2"
            << "UPDATE tbKlas SET KlaSt = 4 WHERE rowid = 1"
            << "DELETE FROM tbKlas WHERE rowid = 2"
            << "UPDATE tbZgn34Data SET No12 = 300"
            << "UPDATE tbZgnHjData SET No15 = 300 WHERE rowid = 1"
            << twice(QStringLiteral("tbSchues"), QStringLiteral("rowid = 1"))
            << twice(QStringLiteral("tbKlas"), QStringLiteral("rowid = 1"))
            << twice(QStringLiteral("tbFas"), QStringLiteral("rowid = 3"))
            << twice(QStringLiteral("tbKlaFas"), QStringLiteral("rowid = 3"))
            << twice(QStringLiteral("tbKlaGesNos"), QStringLiteral("rowid = 1"));
        // Each report table gets three changes: a row given the fixed ID above, a row moved to a
        // pupil of the other class, and a row that is there twice. In the second, the inner query
        // finds the class of the row's present pupil and the outer one takes a pupil from
        // elsewhere.
        for (const QString& t : ImpFileCheck::ImpTables().mid(5))
            out << QStringLiteral("UPDATE %1 SET SchueID = %2 WHERE rowid = 1").arg(t, guid)
                << QStringLiteral(
                       "UPDATE %1 SET SchueID = (SELECT SchueID FROM tbSchues WHERE KlaID <> (SELECT "
                       "KlaID FROM tbSchues WHERE SchueID = %1.SchueID) LIMIT 1) WHERE rowid = 1")
                       .arg(t)
                << twice(t, QStringLiteral("rowid = 1"));

        // The fixed seed gives the same sequence of changes in each run, so a change named in a
        // failure can be run again.
        QRandomGenerator rng(52);
        // One value of each storage kind SQLite knows, and some at the edges: an empty text, a
        // fraction, a blob, and a real number far beyond the range of a 64-bit integer.
        const QStringList values{"NULL", "999", "-1", "0", "2.5", "'x'", "''", "x'00ff'", "1e300"};
        while (out.size() < count) {
            const QStringList tables = ImpFileCheck::ImpTables();
            const QString table = tables.at(int(rng.bounded(int(tables.size()))));
            const int rows = c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
            // An empty table offers no row to damage, so another one is drawn.
            if (rows == 0)
                continue;
            // Row numbers run from 1 to rows, as bounded() excludes its upper limit. If no row has
            // that number, the change does nothing and the copy stays as sound as before.
            const QString row = QStringLiteral("rowid = %1").arg(1 + rng.bounded(rows));
            const QStringList columns = DBFileCheck::ColumnNamesOf(c, table);
            const QString col = DBFileCheck::Ident(columns.at(int(rng.bounded(int(columns.size())))));
            switch (rng.bounded(4)) {
            case 0:
                out << QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, row);
                break;
            case 1:
                // Takes the value of the same column from another row, which gives a plausible
                // value in the wrong place, such as a second row with the same key. In a table
                // with one row the inner query finds nothing and the value becomes NULL.
                out << QStringLiteral(
                           "UPDATE %1 SET %2 = (SELECT %2 FROM %1 WHERE NOT (%3) LIMIT 1) WHERE %3")
                           .arg(table, col, row);
                break;
            default:
                out << QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                           .arg(table, col, values.at(int(rng.bounded(int(values.size())))), row);
                break;
            }
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_sound = exportTwoClasses();
        // When this fails, Qt Test skips the test functions, so none of them runs on an empty
        // file.
        QVERIFY(!m_sound.isEmpty());
    }

    // A subject of a class's combination that the file lacks: the file is refused with the table and
    // column named, and no class arrives; the sound file brings both classes with all their subjects.
    void classesArriveWholeOrNotAtAll_data()
    {
        // Each row holds the script that breaks the file, the whole text of the one message box,
        // and the number of tbKlaFas rows afterwards. A 0 in the last column also means that no
        // class may arrive.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("subjects");
        QTest::newRow("sound") << QString() << "Es wurde(n) 2  von 2  ausgewählten Klasse(n) importiert."
                               << 2 * Subjects;
        // Of the 16 combination rows, those with rowid 4, 8, 12 and 16 are changed, hence "in 4
        // Zeilen".
        QTest::newRow("subjects missing") << "UPDATE tbKlaFas SET FaID = 999 WHERE rowid % 4 = 0"
                                          << "Die Zeugnisdaten können nicht importiert werden, da in der "
                                             "Datei  'Kalmora-Klassendaten.qmd'  "
                                             "die Spalte  'FaID'  der Tabelle  'tbKlaFas'  in 4 Zeilen auf "
                                             "Daten verweist, die in der Datei "
                                             "fehlen.\n\n» Lassen Sie die Zeugnisdaten mit dem Programm, mit "
                                             "dem sie erstellt wurden, erneut "
                                             "exportieren."
                                          << 0;
        // Values the program's own dialogs would never store are refused before anything is taken,
        // with the file, table and column named; texts with line breaks and tabs, and umlauts, pass.
        const auto refused = [](const char* table, const char* column, const char* what) {
            // In the message the column comes before the table, the other way round from the
            // parameters. The names are read as UTF-8 because some hold umlauts, such as
            // "Fächernoten_Align".
            return QStringLiteral(
                       "Die Zeugnisdaten können nicht importiert werden, da in der Datei  "
                       "'Kalmora-Klassendaten.qmd'  die Spalte  '%1'  der Tabelle  '%2'  %3\n\n» "
                       "Lassen Sie die Zeugnisdaten mit dem Programm, mit dem sie erstellt wurden, "
                       "erneut exportieren.")
                .arg(QString::fromUtf8(column), QString::fromUtf8(table), QString::fromUtf8(what));
        };
        const char* const oddCharacters = "in 1 Zeile ungültige Zeichen enthält.";
        QTest::newRow("class with a control character")
            << "UPDATE tbKlas SET Klassenbezeichnung = '3' || char(1) || 'a' WHERE Klassenbezeichnung = '3a'"
            << refused("tbKlas", "Klassenbezeichnung", oddCharacters) << 0;
        // The bytes are "4", NUL and "b". Code that stops at the NUL would see a class named "4",
        // although the column holds more.
        QTest::newRow("class cut short by a NUL")
            << "UPDATE tbKlas SET Klassenbezeichnung = CAST(x'340062' AS TEXT) WHERE Klassenbezeichnung = "
               "'4b'"
            << refused("tbKlas", "Klassenbezeichnung", oddCharacters) << 0;
        QTest::newRow("surname with an escape")
            << "UPDATE tbSchues SET Name = Name || char(27) WHERE rowid = 1"
            << refused("tbSchues", "Name", oddCharacters) << 0;
        // Without a WHERE clause the change hits all pupils, 2 * 3 = 6 rows.
        QTest::newRow("first names with a delete")
            << "UPDATE tbSchues SET Vorname = char(127) || Vorname"
            << refused("tbSchues", "Vorname", "in 6 Zeilen ungültige Zeichen enthält.") << 0;
        QTest::newRow("class with a line feed")
            << "UPDATE tbKlas SET Klassenbezeichnung = '3' || char(10) || 'a' WHERE Klassenbezeichnung = '3a'"
            << refused("tbKlas", "Klassenbezeichnung", oddCharacters) << 0;
        QTest::newRow("surname with a tab") << "UPDATE tbSchues SET Name = 'Maier' || char(9) WHERE rowid = 1"
                                            << refused("tbSchues", "Name", oddCharacters) << 0;
        QTest::newRow("class named by blanks")
            << "UPDATE tbKlas SET Klassenbezeichnung = '     ' WHERE Klassenbezeichnung = '3a'"
            << refused("tbKlas", "Klassenbezeichnung", "in 1 Zeile leer ist.") << 0;
        QTest::newRow("subject named by blanks") << "UPDATE tbFas SET FaBez = '   ' WHERE rowid = 1"
                                                 << refused("tbFas", "FaBez", "in 1 Zeile leer ist.") << 0;
        QTest::newRow("sex 7") << "UPDATE tbSchues SET Geschl = 7 WHERE rowid = 2"
                               << refused("tbSchues", "Geschl", "in 1 Zeile keinen gültigen Wert enthält.")
                               << 0;
        // Every column by its line in the table of an exchange file's columns: names without control
        // characters, texts no longer than the program's fields, numbers in the dialogs' ranges, and
        // the user version as the program writes it.
        QTest::newRow("teacher's name with a line feed")
            << "UPDATE tbKlas SET Klassenlehrer = 'Frau' || char(10) || 'Roth' WHERE Klassenbezeichnung = "
               "'3a'"
            << refused("tbKlas", "Klassenlehrer", oddCharacters) << 0;
        QTest::newRow("subject's addition with a tab")
            << "UPDATE tbFas SET FaBez2 = 'Sport' || char(9) WHERE rowid = 1"
            << refused("tbFas", "FaBez2", oddCharacters) << 0;
        QTest::newRow("place of birth with a tab")
            << "UPDATE tbSchues SET GebOrt1 = 'Kassel' || char(9) || 'Nord' WHERE rowid = 1"
            << refused("tbSchues", "GebOrt1", oddCharacters) << 0;
        // hex() writes two digits per byte, so a million zero bytes become two million "0"
        // characters, each then replaced by "x".
        QTest::newRow("first name of 2 MB")
            << "UPDATE tbSchues SET Vorname = replace(hex(zeroblob(1000000)), '0', 'x') WHERE rowid = 1"
            << refused("tbSchues", "Vorname", "in 1 Zeile einen zu langen Text enthält.") << 0;
        // The changes that use this text have no WHERE clause and so hit both classes.
        const char* const noValue = "in 2 Zeilen keinen gültigen Wert enthält.";
        QTest::newRow("negative margins")
            << "UPDATE tbKlas SET Rand_Aussen = -5" << refused("tbKlas", "Rand_Aussen", noValue) << 0;
        QTest::newRow("negative distances")
            << "UPDATE tbKlas SET FasDist = -1" << refused("tbKlas", "FasDist", noValue) << 0;
        QTest::newRow("bold flag 987654") << "UPDATE tbKlas SET Namen_Fettschrift = 987654"
                                          << refused("tbKlas", "Namen_Fettschrift", noValue) << 0;
        QTest::newRow("alignment 987654") << "UPDATE tbKlas SET \"Fächernoten_Align\" = 987654"
                                          << refused("tbKlas", "Fächernoten_Align", noValue) << 0;
        // A file an earlier version wrote bears no mark and any stamp; another program's mark is refused.
        QTest::newRow("an earlier version's file")
            << "PRAGMA application_id = 0; PRAGMA user_version = 999"
            << "Es wurde(n) 2  von 2  ausgewählten Klasse(n) importiert." << 2 * Subjects;
        QTest::newRow("another program's file")
            << "PRAGMA application_id = 1514957933"
            << QStringLiteral(
                   "Die Zeugnisdaten können nicht importiert werden, da die Datei  "
                   "'Kalmora-Klassendaten.qmd'  die Kennung (application_id) eines anderen Programms "
                   "trägt.\n\n» Lassen Sie die Zeugnisdaten mit dem Programm, mit dem sie erstellt wurden, "
                   "erneut exportieren.")
            << 0;
        // A pupil's and a teacher's name on one line, read as stored: no line or paragraph separator,
        // no embedding or override of the writing direction.
        QTest::newRow("surname with a line separator")
            << "UPDATE tbSchues SET Name = 'Mai' || char(8232) || 'er' WHERE rowid = 1"
            << refused("tbSchues", "Name", oddCharacters) << 0;
        QTest::newRow("first names with a right-to-left override")
            << "UPDATE tbSchues SET Vorname = char(8238) || Vorname"
            << refused("tbSchues", "Vorname", "in 6 Zeilen ungültige Zeichen enthält.") << 0;
        QTest::newRow("first name with a left-to-right override")
            << "UPDATE tbSchues SET Vorname = char(8237) || Vorname || char(8236) WHERE rowid = 2"
            << refused("tbSchues", "Vorname", oddCharacters) << 0;
        QTest::newRow("teacher's name with a paragraph separator")
            << "UPDATE tbKlas SET Klassenlehrer = 'Frau' || char(8233) || 'Roth' WHERE Klassenbezeichnung = "
               "'3a'"
            << refused("tbKlas", "Klassenlehrer", oddCharacters) << 0;
        QTest::newRow("teacher's names with embeddings")
            << "UPDATE tbKlas SET Klassenlehrer = char(8234) || 'Frau Roth' || char(8235)"
            << refused("tbKlas", "Klassenlehrer", "in 2 Zeilen ungültige Zeichen enthält.") << 0;
        // A text keeps its line and paragraph separators and direction marks.
        QTest::newRow("texts with line breaks, tabs, separators and direction marks")
            << "UPDATE tbZgn34Texte SET Beurt = '{\\rtf1 {\\cf1 Sie' || char(9) || 'rechnet.}{\\par}' || "
               "char(13, 10) || '}'; UPDATE tbZgnHjTexte SET Bem = 'Zeile 1' || char(13, 10) || 'Zeile' || "
               "char(9) || '2' || char(8232, 8233) || char(8234, 8235, 8236, 8237, 8238) || 'Ende'"
            << "Es wurde(n) 2  von 2  ausgewählten Klasse(n) importiert." << 2 * Subjects;
        // The FaID at the end keeps the subjects' names different from one another, although all
        // of them are replaced by one statement.
        QTest::newRow("umlauts")
            << "UPDATE tbKlas SET Klassenbezeichnung = 'Bären' WHERE Klassenbezeichnung = '3a'; "
               "UPDATE tbSchues SET Name = 'Müßig-Özdemir', Vorname = 'Jörg Ådne'; "
               "UPDATE tbFas SET FaBez = 'Größe ' || FaID"
            << "Es wurde(n) 2  von 2  ausgewählten Klasse(n) importiert." << 2 * Subjects;
    }

    void classesArriveWholeOrNotAtAll()
    {
        QFETCH(QString, change);
        QFETCH(QString, box);
        QFETCH(int, subjects);
        // A new database for every data row, so the counts at the end come from this import alone.
        AppFixture school;
        QTemporaryDir stick;
        const QString file = stick.filePath(QStringLiteral("Kalmora-Klassendaten.qmd"));
        QVERIFY(DamagedFile::Write(file, m_sound));
        // The connection is closed again before the window opens the file, so that the change is
        // complete on disk by then. A row without a script leaves the sound file as it is.
        if (!change.isEmpty()) {
            ado::Connection c;
            c.Open(file);
            c.ExecuteScript(change);
            c.Close();
        }
        // The callback works the window as a user would: it selects every class offered and then
        // starts. After a refusal the list may be empty, and the loop simply does nothing.
        const WindowRun run = RunImportWindow(school, stick.path() + QStringLiteral("/"), [](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                list->topLevelItem(i)->setSelected(true);
            auto* start = d.findChild<QPushButton*>(QStringLiteral("cmdStart"));
            // A disabled button would ignore click(), so in that case the window is left by way of
            // the cancel button.
            if (start->isEnabled())
                start->click();
            else
                d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        // A refusal has to arrive as a message box, not as a program error. One box is expected
        // either way, for the refusal or for the result of the import.
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.at(0).text, box);
        // Refused files must leave no class behind, not even one without subjects, so both tables
        // are counted.
        QCOMPARE(school.Db().Count(QStringLiteral("tbKlas")), subjects == 0 ? 0 : 2);
        QCOMPARE(school.Db().Count(QStringLiteral("tbKlaFas")), subjects);
        if (subjects != 0) {
            // The half-year remarks arrive as the file holds them, character for character.
            ado::Connection c;
            c.Open(file, ado::Connection::OpenMode::ReadOnly);
            // Both sides are sorted by the text itself, so the lists can be compared without
            // knowing any IDs.
            const QString remarks = QStringLiteral("SELECT Bem FROM tbZgnHjTexte ORDER BY Bem");
            QCOMPARE(column(school.Db().Conn(), remarks), column(c, remarks));
        }
    }

    // About 200 damaged copies, each checked and, where the check takes it, imported whole: no class
    // arrives that lacks a row of the file or holds a row pointing nowhere, and no import fails part-way.
    void damagedCopiesImportWholeOrAreRefused()
    {
        QTemporaryDir dir;
        const QString sound = dir.filePath(QStringLiteral("sound.qmd"));
        QVERIFY(DamagedFile::Write(sound, m_sound));
        QStringList changes;
        {
            ado::Connection c;
            c.Open(sound, ado::Connection::OpenMode::ReadOnly);
            // The number is above the 200 demanded at the end, as up to 15 changes may be skipped
            // because the file's constraints reject them. The connection is only read from here.
            changes = damages(c, 215);
            c.Close();
        }
        AppFixture school;
        // In memory where the system offers it: each check syncs its files a dozen times.
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        AssistantDesk desk(shm.isDir() && shm.isWritable() ? shm.filePath() : QString());
        ErrorCatcher errors;
        desk.Start();
        int tried = 0, refused = 0, whole = 0, part = 0, wrong = 0, failed = 0;
        QStringList wrongOnes;
        for (const QString& change : changes) {
            // Overwrites the copy left by the previous round, including one whose script stopped
            // half-way.
            QVERIFY(DamagedFile::Write(desk.ExchangeFile(), m_sound));
            {
                ado::Connection c;
                c.Open(desk.ExchangeFile());
                // With foreign keys enforced, SQLite could reject or cascade the very changes that
                // are meant to leave a reference pointing nowhere.
                c.Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
                // A change the file's own constraints refuse leaves no damaged copy.
                const bool applied = !FailureOf([&] { c.ExecuteScript(change); });
                c.Close();
                if (!applied)
                    continue;
            }
            // Counted only after the change was applied, so that the first usable copy takes the
            // branch for tried == 1 below even if earlier changes were skipped.
            ++tried;
            // Errors and boxes are judged per copy, so those of the previous round must be gone.
            errors.Clear();
            const auto failure = FailureOf([&] {
                if (tried == 1) {
                    desk.CheckFolder(desk.Stick());
                    return;
                }
                // From the second copy on, the assistant is already past the choice of the folder.
                // Going back, choosing the drive again and going forward makes it check the file
                // anew, without building a desk for each copy.
                desk.ctrl.ShowPrevStep();
                Q_EMIT desk.Find<QComboBox>(QStringLiteral("cboRemDrives"))->activated(0);
                desk.ctrl.ShowNextStep();
            });
            QVERIFY2(!failure && errors.Count() == 0, qPrintable(change));
            // A tag other than "2" at step 3 counts as a refusal. It then has to come with exactly
            // one box, whose text begins like the refusals in the first test.
            if (desk.Tag(3) != QLatin1String("2")) {
                ++refused;
                QVERIFY2(errors.Boxes().size() == 1, qPrintable(change));
                QVERIFY2(errors.Boxes().at(0).text.startsWith(
                             QStringLiteral("Die Zeugnisdaten können nicht importiert werden, da ")),
                         qPrintable(change));
                continue;
            }
            QStringList inFile;
            Collection<qint32> ids;
            {
                // The dump is taken from desk.Target(), the same file the import reads below, so
                // both sides of the comparison start from the same data.
                ado::Connection c;
                c.Open(desk.Target(), ado::Connection::OpenMode::ReadOnly);
                inFile = dumps(c);
                for (const QString& id :
                     column(c, QStringLiteral("SELECT Klassen_ID FROM tbKlas ORDER BY 1")))
                    ids.Add(id.toInt());
                c.Close();
            }
            school.ZgnData()->ImportKlasByIDsFromDB(desk.Target(), QString(), ids);
            // A failed import is noted but does not end the round: what it left in the database is
            // still compared, so one change can be listed twice.
            if (errors.Count() != 0) {
                ++failed;
                wrongOnes << change + QStringLiteral(": ") + errors.Descriptions().join(QLatin1Char(' '));
            }
            ado::Connection& home = school.Db().Conn();
            const QStringList arrived = dumps(home);
            // Each class that arrived is one of the file, whole, and points nowhere but to its own rows.
            bool right = !ExchangeFileCheck::Check(home);
            QStringList left = inFile;
            // removeOne() stands first so that it runs even when right is already false. It
            // removes a single match, so two equal classes in the database need two equal ones in
            // the file.
            for (const QString& d : arrived)
                right = left.removeOne(d) && right;
            // What remains in left decides between whole and in part. If the file has "3a" and
            // "4b" and only "3a" arrives, right stays true but one text is left over, and the
            // change is listed as in part.
            if (!right) {
                ++wrong;
                wrongOnes << change;
            } else if (left.isEmpty()) {
                ++whole;
            } else {
                ++part;
                wrongOnes << change + QStringLiteral(": in part");
            }
            // dumps() goes through every class in the database, so a class left here would be
            // taken for an arrival of the next copy.
            home.Execute(QStringLiteral("DELETE FROM tbKlas"));
            home.Execute(QStringLiteral("DELETE FROM tbFas"));
        }
        qInfo("%d damaged copies tried: %d refused, %d imported whole, %d imported in part, %d imported "
              "wrongly, %d imports failed part-way",
              tried, refused, whole, part, wrong, failed);
        // Judged after the loop, so that one run names every wrong, partial or failed import and
        // not just the first.
        QVERIFY2(wrongOnes.isEmpty(), qPrintable(wrongOnes.join(QLatin1Char('\n'))));
        // Guards against changes being skipped in such numbers that the test would pass on a
        // handful of copies.
        QVERIFY(tried >= 200);
        // A check that refused every file, or took every one, would not be tested by the
        // comparisons above; both outcomes must have occurred.
        QVERIFY(refused > 0 && whole > 0);
    }
};

// The test class is declared in a .cpp file, so the code that moc generates for Q_OBJECT has to be
// included here, after the class definition.
KALMORA_TEST_MAIN(tst_ImpFileCheck)
#include "tst_ImpFileCheck.moc"
