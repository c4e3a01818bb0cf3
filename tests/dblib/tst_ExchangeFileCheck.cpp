/*
 * Runs ExchangeFileCheck::Check on a small sound exchange file after one change at a time and
 * compares the kind, table, column and row count of the finding. The data method supplies each
 * change as SQL with the finding expected; the test method builds a fresh file, fills it, turns
 * foreign keys off, applies the change and checks, so rows share no state. Some changes break
 * several rules at once, so the expected finding also pins which rule is reported first. A second
 * test reaches the file as an attached database.
 */
#include "dblib/ExchangeFileCheck.h"
#include "dblib/basDBSchema.h"
#include "support/TestMain.h"

#include <QtTest>

using ExchangeFileCheck::Finding;

// What the class import follows from row to row, checked in a small exchange file of three classes:
// "3a" (level 3, second half-year) with subjects at positions 2 and 3, "4b" (level 4, first
// half-year) with a subject at position 2, "2c" (level 2) without a combination; a pupil each.
class tst_ExchangeFileCheck : public QObject {
    Q_OBJECT

    static constexpr const char* A = "{AAAAAAAA-0000-0000-0000-000000000001}";
    static constexpr const char* B = "{BBBBBBBB-0000-0000-0000-000000000002}";
    static constexpr const char* C = "{CCCCCCCC-0000-0000-0000-000000000003}";

    // The expected row counts below depend on these rows: three classes, subjects and pupils,
    // three combination rows and two averages. A row added here changes the count of each change
    // that runs without a WHERE.
    static void fill(ado::Connection& c)
    {
        // Subjects and classes go in before the rows that refer to them, so the script also holds
        // while foreign keys are enforced. Class 1 averages positions 2 and 3 with weights 2 and
        // 1; its best-of list names position 1, which has no tbKlaFas row and still passes as
        // sound.
        c.ExecuteScript(QStringLiteral(
            "INSERT INTO tbFas (FaID, KlaSt, FaBez, IsLong) VALUES (1, 3, 'Deutsch', 0), "
            "(2, 3, 'Mathematik', 0), (3, 4, 'Deutsch', 0);"
            "INSERT INTO tbKlas (Klassen_ID, Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) VALUES "
            "(1, '3a', 3, 20132014, 2), (2, '4b', 4, 20132014, 1), (3, '2c', 2, 20132014, 2);"
            "INSERT INTO tbKlaFas (Klassen_ID, Fach_Pos, FaID) VALUES (1, 2, 1), (1, 3, 2), (2, 2, 3);"
            "INSERT INTO tbKlaGesNos (GesNoID, KlaID, Bez, FaPosList, FaGewList, BestOfFaPosList1) VALUES "
            "('{00000000-0000-0000-0000-000000000001}', 1, 'Haupt', '2:3', '2:1', '1'), "
            "('{00000000-0000-0000-0000-000000000002}', 3, 'Haupt', '1:2', '1:1', '');"));
        const QString s = QStringLiteral(
            "INSERT INTO tbSchues (SchueID, KlaID, Name, Vorname) VALUES (?, ?, 'Name', 'Vorname')");
        c.Execute(s, {QLatin1String(A), 1});
        c.Execute(s, {QLatin1String(B), 2});
        c.Execute(s, {QLatin1String(C), 3});
        // Pupil A is in a level 3 class in its second half-year, so the rows go to the tbZgn34
        // tables. No7 = 0 stands at a position without a subject and must count as no grade, or
        // the "sound" row would fail.
        c.Execute(QStringLiteral("INSERT INTO tbZgn34Data (SchueID, No1, No2, No3, No7) VALUES (?, 100, 200, "
                                 "300, 0)"),
                  {QLatin1String(A)});
        c.Execute(QStringLiteral("INSERT INTO tbZgn34Texte (SchueID, Beurt) VALUES (?, 'gut')"),
                  {QLatin1String(A)});
        // Class 4b is in its first half-year, so its pupil has rows in the tbZgnHj tables although
        // level 4 would otherwise mean tbZgn34.
        c.Execute(QStringLiteral("INSERT INTO tbZgnHjData (SchueID, No2) VALUES (?, 250)"),
                  {QLatin1String(B)});
        c.Execute(QStringLiteral("INSERT INTO tbZgnHjTexte (SchueID, Bem) VALUES (?, 'gut')"),
                  {QLatin1String(B)});
        c.Execute(QStringLiteral("INSERT INTO tbZgn12Data (SchueID, NoDe) VALUES (?, 200)"),
                  {QLatin1String(C)});
        c.Execute(QStringLiteral("INSERT INTO tbZgn12Texte (SchueID, Bem) VALUES (?, 'gut')"),
                  {QLatin1String(C)});
    }

    // A table rebuilt without its keys, as another program may leave it, with one row twice.
    static QString rebuiltWithTwice(const QString& table, const QString& row)
    {
        // CREATE TABLE AS SELECT copies the rows but no primary key or other constraint, which is
        // what lets the second copy in. The condition picks the rows to double: "1" doubles all of
        // them, "0" none and merely strips the keys.
        return QStringLiteral("CREATE TABLE x AS SELECT * FROM %1; INSERT INTO x SELECT * FROM %1 WHERE %2; "
                              "DROP TABLE %1; ALTER TABLE x RENAME TO %1;")
            .arg(table, row);
    }

private Q_SLOTS:
    void brokenRulesAreFound_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("rows");
        // QTestData checks the type streamed in against the column's type. The enumerators are
        // copied to int first, since an enum value would not match the int column "kind".
        const int none = Finding::None;
        const int invalid = Finding::Invalid;
        const int twice = Finding::Duplicate;
        const int dangling = Finding::Dangling;
        const int empty = Finding::Empty;
        const int badText = Finding::BadText;
        QTest::newRow("sound") << "" << none << ""
                               << "" << 0;
        QTest::newRow("no grade at an empty position") << "UPDATE tbZgn34Data SET No9 = NULL" << none << ""
                                                       << "" << 0;
        QTest::newRow("subject the file lacks")
            << "UPDATE tbKlaFas SET FaID = 999 WHERE Klassen_ID = 1" << dangling << "tbKlaFas"
            << "FaID" << 2;
        // A missing ID is reported as Dangling, like an ID that tbFas lacks, not as Invalid.
        QTest::newRow("subject without ID")
            << "UPDATE tbKlaFas SET FaID = NULL WHERE Klassen_ID = 2" << dangling << "tbKlaFas"
            << "FaID" << 1;
        // Position 3 occurs in class 1 alone, a level 3 class, while subject 3 belongs to level 4.
        // The subject exists, so this fails on the level and not on the lookup of the ID.
        QTest::newRow("subject of another level")
            << "UPDATE tbKlaFas SET FaID = 3 WHERE Fach_Pos = 3" << dangling << "tbKlaFas"
            << "FaID" << 1;
        QTest::newRow("subject's width no truth value")
            << "UPDATE tbFas SET IsLong = -1 WHERE FaID = 2" << invalid << "tbFas"
            << "IsLong" << 1;
        // Class 2 also loses its position 2 here, where pupil B has the grade 250, but the
        // combination row is what must be reported.
        QTest::newRow("combination of no class")
            << "UPDATE tbKlaFas SET Klassen_ID = 9 WHERE Klassen_ID = 2" << dangling << "tbKlaFas"
            << "Klassen_ID" << 1;
        QTest::newRow("religious education stored")
            << "UPDATE tbKlaFas SET Fach_Pos = 1 WHERE Klassen_ID = 2" << invalid << "tbKlaFas"
            << "Fach_Pos" << 1;
        QTest::newRow("position beyond 20")
            << "UPDATE tbKlaFas SET Fach_Pos = 21 WHERE Klassen_ID = 2" << invalid << "tbKlaFas"
            << "Fach_Pos" << 1;
        // Class 1 now holds position 2 twice. Both rows of the pair count, not just the surplus
        // one, hence 2. Position 3 is left empty under an average and a grade, yet the duplicate
        // is reported.
        QTest::newRow("position twice")
            << "UPDATE tbKlaFas SET Fach_Pos = 2 WHERE Fach_Pos = 3" << twice << "tbKlaFas"
            << "Fach_Pos" << 2;
        QTest::newRow("average over an empty position")
            << "UPDATE tbKlaGesNos SET FaPosList = '2:7' WHERE KlaID = 1" << dangling << "tbKlaGesNos"
            << "FaPosList" << 1;
        // Without a WHERE both averages change. The one of class 3, which has no combination,
        // counts as well.
        QTest::newRow("best-of group over an empty position")
            << "UPDATE tbKlaGesNos SET BestOfFaPosList1 = '4'" << dangling << "tbKlaGesNos"
            << "BestOfFaPosList1" << 2;
        // One weight stands against two positions in both averages, so both rows count.
        QTest::newRow("average without its weights")
            << "UPDATE tbKlaGesNos SET FaGewList = '1'" << invalid << "tbKlaGesNos"
            << "FaGewList" << 2;
        QTest::newRow("average list of no numbers")
            << "UPDATE tbKlaGesNos SET FaPosList = '2;3' WHERE KlaID = 1" << invalid << "tbKlaGesNos"
            << "FaPosList" << 1;
        // Every row that breaks the first rule broken counts, whatever else it breaks before it.
        QTest::newRow("average lists of no numbers, one over an empty position as well")
            << "UPDATE tbKlaGesNos SET FaPosList = CASE KlaID WHEN 1 THEN '2:x' ELSE '7:x' END, FaGewList = "
               "'1:1'"
            << invalid << "tbKlaGesNos"
            << "FaPosList" << 2;
        QTest::newRow("average of no class")
            << "UPDATE tbKlaGesNos SET KlaID = 9 WHERE KlaID = 3" << dangling << "tbKlaGesNos"
            << "KlaID" << 1;
        QTest::newRow("pupil without class")
            << "UPDATE tbSchues SET KlaID = 9 WHERE KlaID = 3" << dangling << "tbSchues"
            << "KlaID" << 1;
        // IDs are compared in their stored upper-case form. The report rows keep the old spelling
        // and no longer match either, but the finding must name the pupil's own row.
        QTest::newRow("pupil's ID in lower case")
            << "UPDATE tbSchues SET SchueID = lower(SchueID) WHERE KlaID = 1" << invalid << "tbSchues"
            << "SchueID" << 1;
        QTest::newRow("pupil twice") << rebuiltWithTwice(QStringLiteral("tbSchues"),
                                                         QStringLiteral("KlaID = 2"))
                                     << twice << "tbSchues"
                                     << "SchueID" << 2;
        QTest::newRow("class twice") << rebuiltWithTwice(QStringLiteral("tbKlas"),
                                                         QStringLiteral("Klassen_ID = 1"))
                                     << twice << "tbKlas"
                                     << "Klassen_ID" << 2;
        // The condition "0" doubles no row; the rebuild is there to drop the key, which could
        // refuse the NULL or replace it with a number.
        QTest::newRow("class without ID")
            << rebuiltWithTwice(QStringLiteral("tbKlas"), QStringLiteral("0")) +
                   QStringLiteral("UPDATE tbKlas SET Klassen_ID = NULL WHERE Klassen_ID = 3")
            << invalid << "tbKlas"
            << "Klassen_ID" << 1;
        QTest::newRow("subject twice")
            << rebuiltWithTwice(QStringLiteral("tbFas"), QStringLiteral("FaID = 3")) << twice << "tbFas"
            << "FaID" << 2;
        // The condition "1" doubles the table's single row, giving 2.
        QTest::newRow("report rows twice")
            << rebuiltWithTwice(QStringLiteral("tbZgnHjTexte"), QStringLiteral("1")) << twice
            << "tbZgnHjTexte"
            << "SchueID" << 2;
        // Names the program never leaves empty, and texts that are UTF-8.
        QTest::newRow("class without designation")
            << "UPDATE tbKlas SET Klassenbezeichnung = NULL WHERE Klassen_ID = 1" << empty << "tbKlas"
            << "Klassenbezeichnung" << 1;
        QTest::newRow("classes designated empty")
            << "UPDATE tbKlas SET Klassenbezeichnung = ''" << empty << "tbKlas"
            << "Klassenbezeichnung" << 3;
        QTest::newRow("subject without designation")
            << "UPDATE tbFas SET FaBez = NULL WHERE FaID = 2" << empty << "tbFas"
            << "FaBez" << 1;
        QTest::newRow("pupils without surname") << "UPDATE tbSchues SET Name = ''" << empty << "tbSchues"
                                                << "Name" << 3;
        QTest::newRow("pupil without first name")
            << "UPDATE tbSchues SET Vorname = NULL WHERE KlaID = 2" << empty << "tbSchues"
            << "Vorname" << 1;
        QTest::newRow("first name of a blank, as the pupil list stores it")
            << "UPDATE tbSchues SET Vorname = ' '" << none << ""
            << "" << 0;
        // Values that the program's own dialogs would never store: names with control characters,
        // a class or subject named by blanks, a sex that is neither a girl's nor a boy's.
        QTest::newRow("class with a control character")
            << "UPDATE tbKlas SET Klassenbezeichnung = '3' || char(1) || 'a' WHERE Klassen_ID = 1" << badText
            << "tbKlas"
            << "Klassenbezeichnung" << 1;
        // The cast from a blob puts a zero byte inside the text. SQLite's length() stops counting
        // at such a byte, so a check built on it alone would take the name for a sound, shorter
        // one.
        QTest::newRow("class cut short by a NUL")
            << "UPDATE tbKlas SET Klassenbezeichnung = CAST(x'330061' AS TEXT) WHERE Klassen_ID = 2"
            << badText << "tbKlas"
            << "Klassenbezeichnung" << 1;
        QTest::newRow("surname with an escape")
            << "UPDATE tbSchues SET Name = 'M' || char(27) || '[31m' WHERE KlaID = 3" << badText << "tbSchues"
            << "Name" << 1;
        // Delete is code 127, outside the block of control characters below 32, so it needs a case
        // of its own.
        QTest::newRow("first names with a delete")
            << "UPDATE tbSchues SET Vorname = 'Anja' || char(127)" << badText << "tbSchues"
            << "Vorname" << 3;
        // Blanks alone count as Empty for a class, whereas a pupil's first name of one blank
        // passes above.
        QTest::newRow("classes named by blanks")
            << "UPDATE tbKlas SET Klassenbezeichnung = '     '" << empty << "tbKlas"
            << "Klassenbezeichnung" << 3;
        // Code 160 is the no-break space, which SQLite's trim() leaves in place by default.
        // Trimming ordinary blanks alone would take this name for filled.
        QTest::newRow("subject named by blanks of two kinds")
            << "UPDATE tbFas SET FaBez = ' ' || char(160) || ' ' WHERE FaID = 2" << empty << "tbFas"
            << "FaBez" << 1;
        QTest::newRow("sex 7") << "UPDATE tbSchues SET Geschl = 7 WHERE KlaID = 1" << invalid << "tbSchues"
                               << "Geschl" << 1;
        // 255, 0 and NULL are the values accepted for the sex; the row before shows another number
        // refused.
        QTest::newRow("girls, boys and a sex not given")
            << "UPDATE tbSchues SET Geschl = CASE KlaID WHEN 1 THEN 255 WHEN 2 THEN 0 ELSE NULL END" << none
            << ""
            << "" << 0;
        QTest::newRow("report text with line breaks and tabs")
            << "UPDATE tbZgn34Texte SET Beurt = '{\\rtf1 {\\cf1 a' || char(9) || 'b}{\\par}' || char(13, 10) "
               "|| '{\\cf1}' || char(10) || '}'"
            << none << ""
            << "" << 0;
        QTest::newRow("names with umlauts")
            << "UPDATE tbKlas SET Klassenbezeichnung = 'Bären' WHERE Klassen_ID = 1; UPDATE tbSchues SET "
               "Name = 'Müßig-Özdemir', Vorname = 'Jörg Ådne'; UPDATE tbFas SET FaBez = 'Heimat- und "
               "Sachkunde ä'"
            << none << ""
            << "" << 0;
        // A name stands on one line: a tab, a line feed or a carriage return in it is refused as any
        // other control character is, in every row that holds one; a report text keeps them.
        const struct {
            const char* table;
            const char* column;
            // The number of rows fill() puts into the table. The UPDATE below has no WHERE, so
            // each of them gets the bad name and must be counted.
            int rows;
        } names[]{{"tbKlas", "Klassenbezeichnung", 3},
                  {"tbFas", "FaBez", 3},
                  {"tbSchues", "Name", 3},
                  {"tbSchues", "Vorname", 3},
                  {"tbKlaGesNos", "Bez", 2}};
        const struct {
            const char* name;
            int code;
        } breaks[]{{"tab", 9}, {"line feed", 10}, {"carriage return", 13}};
        // Five columns times three characters give 15 rows. For tbFas.FaBez and the tab, the
        // change reads UPDATE tbFas SET FaBez = 'A' || char(9) || 'b', with 3 rows expected.
        for (const auto& n : names)
            for (const auto& b : breaks)
                QTest::addRow("%s.%s with a %s", n.table, n.column, b.name)
                    << QStringLiteral("UPDATE %1 SET %2 = 'A' || char(%3) || 'b'")
                           .arg(QLatin1String(n.table), QLatin1String(n.column))
                           .arg(b.code)
                    << badText << n.table << n.column << n.rows;
        QTest::newRow("assessment with a line feed")
            << "UPDATE tbZgn34Texte SET Beurt = 'Sie liest.' || char(10) || 'Sie rechnet.'" << none << ""
            << "" << 0;
        // The byte fc never occurs in UTF-8. The condition leaves out the pupil of class 2, so two
        // rows remain.
        QTest::newRow("pupils' names not UTF-8")
            << "UPDATE tbSchues SET Name = CAST(x'47fc6c' AS TEXT) WHERE KlaID <> 2" << badText << "tbSchues"
            << "Name" << 2;
        // The last byte, c3, opens a two-byte character whose second byte is missing.
        QTest::newRow("report text cut inside a character")
            << "UPDATE tbZgn34Texte SET Beurt = CAST(x'7b5c727466317dc3' AS TEXT)" << badText
            << "tbZgn34Texte"
            << "Beurt" << 1;
        QTest::newRow("class teacher not UTF-8")
            << "UPDATE tbKlas SET Klassenlehrer = CAST(x'4672617520c3' AS TEXT) WHERE Klassen_ID = 3"
            << badText << "tbKlas"
            << "Klassenlehrer" << 1;
        QTest::newRow("report row of no pupil")
            << "UPDATE tbZgn34Data SET SchueID = '{DDDDDDDD-0000-0000-0000-000000000004}'" << dangling
            << "tbZgn34Data"
            << "SchueID" << 1;
        // Pupil A exists, but in a level 3 class, so a row in tbZgn12Texte has no fitting pupil.
        // Pupil C's row in the same table stays sound and is not counted.
        QTest::newRow("report row of a pupil of another kind")
            << QStringLiteral("INSERT INTO tbZgn12Texte (SchueID) VALUES ('%1')").arg(QLatin1String(A))
            << dangling << "tbZgn12Texte"
            << "SchueID" << 1;
        // Pupil B has a row in tbZgnHjTexte too, and both lose their ground. The data table is the
        // one reported, and the count covers that table alone.
        QTest::newRow("half-year rows of a second half-year class")
            << "UPDATE tbKlas SET Halbjahr = 2 WHERE Klassen_ID = 2" << dangling << "tbZgnHjData"
            << "SchueID" << 1;
        // Position 7 has no subject in class 1. The 0 stored there by fill() passes; 300 is a
        // grade and does not.
        QTest::newRow("grade at an empty position")
            << "UPDATE tbZgn34Data SET No7 = 300" << dangling << "tbZgn34Data"
            << "No7" << 1;
        QTest::newRow("half-year grade at an empty position")
            << "UPDATE tbZgnHjData SET No3 = 100" << dangling << "tbZgnHjData"
            << "No3" << 1;
    }

    void brokenRulesAreFound()
    {
        QFETCH(QString, change);
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, rows);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kalmora-Klassendaten.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        ado::Connection c;
        c.Open(file);
        fill(c);
        // Enforced foreign keys could refuse the very changes under test. SQLite keeps this
        // setting per connection and ignores it inside a transaction, so it is set here, on the
        // connection that runs the change.
        c.Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // The "sound" row has no change and checks the file as fill() left it.
        if (!change.isEmpty())
            c.ExecuteScript(change);
        const Finding found = ExchangeFileCheck::Check(c);
        QCOMPARE(int(found.kind), kind);
        QCOMPARE(found.table, table);
        QCOMPARE(found.column, column);
        // QCOMPARE needs both sides of one type, hence the cast of the int column to qint64.
        QCOMPARE(found.rows, qint64(rows));
        c.Close();
    }

    // The file is reached attached to another database as well.
    void attachedFileIsChecked()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kalmora-Klassendaten.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        {
            // The file is written through a connection of its own and closed before another
            // connection attaches it.
            ado::Connection c;
            c.Open(file);
            fill(c);
            c.Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
            c.Execute(QStringLiteral("UPDATE tbKlaFas SET FaID = 999 WHERE Fach_Pos = 3"));
            c.Close();
        }
        // The main database is a second template left unfilled. SQLite resolves an unqualified
        // table name to the main database first, so a query in Check that forgot the schema name
        // would read these empty tables and miss the broken subject.
        const QString layout = dir.filePath(QStringLiteral("leer.qmd"));
        basDBSchema::CreateKlaTemplate(layout);
        ado::Connection c;
        c.Open(layout);
        c.Attach(file, QStringLiteral("xsrc"));
        const Finding found = ExchangeFileCheck::Check(c, QStringLiteral("xsrc"));
        QCOMPARE(found.kind, Finding::Dangling);
        QCOMPARE(found.column, QStringLiteral("FaID"));
        // The same connection checked without a schema name must look at the main database and
        // find nothing, although the attached file is still broken.
        QCOMPARE(ExchangeFileCheck::Check(c).kind, Finding::None);
        c.Detach(QStringLiteral("xsrc"));
        c.Close();
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it; without that include its meta-object code would be missing at link time.
KALMORA_TEST_MAIN(tst_ExchangeFileCheck)
#include "tst_ExchangeFileCheck.moc"
