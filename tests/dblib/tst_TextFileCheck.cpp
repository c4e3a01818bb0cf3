/*
 * Feeds text banks broken on purpose to TextFileCheck::Check and to the import of clsDBTxtData and
 * judges what comes of it. The table-driven test breaks a small bank with SQL, attaches it to a
 * fresh one and compares the misfit reported. The other lets Damage change copies of the delivered
 * bank, imports them one after another and settles the outcome with BrokenRule and Proposals,
 * which query the tables themselves and so do not lean on the check under test. In each round the
 * damaging connection is closed, and the target put back to an empty bank, before the import
 * starts.
 */
#include "core/DeliveredTextDb.h"
#include "dblib/TextFileCheck.h"
#include "dblib/TextKinds.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBTxtData.h"
#include "platform/ado/Attachment.h"
#include "platform/ado/Recordset.h"
#include "support/DamagedFile.h"
#include "support/Failure.h"
#include "support/TestMain.h"
#include "support/TextBankFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

using TextFileCheck::Misfit;

namespace {

// Every proposal of a text bank as the file means it, one per row of a proposal table: "kind|area|
// criterion|grade|boy's|girl's", letter case folded. Its criterion is the first row of the criteria
// table with its number (a proposal of a criterion the bank lacks has none); values as they are
// stored, so a grade of 2.5 is not a grade of 2.
QStringList Proposals(ado::Connection& c)
{
    QStringList rows;
    for (int art = 1; art <= 4; ++art) {
        const QString k = TextKinds::GetKritTabName(art);
        const QString t = TextKinds::GetTextTabName(art);
        // The subquery picks a single criterion row even where a number is held twice, so the LEFT
        // JOIN gives one row per proposal. A KritID that is Null or unknown finds no rowid, and
        // area and name then read as Null. For a kind without a note a literal 0 keeps the five
        // fields in place.
        ado::Recordset rs = c.OpenRecordset(
            QStringLiteral(
                "SELECT k.TextBereich, k.Krit, %1, t.TextM, t.TextW FROM %2 AS t LEFT JOIN %3 AS k "
                "ON k.rowid = (SELECT min(rowid) FROM %3 WHERE KritID = t.KritID)")
                .arg(TextKinds::HasNote(art) ? QStringLiteral("t.TextNote") : QStringLiteral("0"), t, k));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row{QString::number(art)};
            for (int i = 0; i < 5; ++i) {
                const QVariant v = rs.Fields(i).Value();
                // Null and an empty text would both turn into an empty string; the marker keeps
                // them apart in the comparison.
                row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            // A proposal of kind 2 becomes "2|2|ordnung|1|£ räumt auf.|£ räumt auf.", so whole
            // proposals can be compared and put in a set as single strings.
            rows << row.join(QLatin1Char('|')).toCaseFolded();
        }
    }
    return rows;
}

bool Blank(const QVariant& v)
{
    // trimmed() strips tabs and no-break spaces as well as plain ones, so a text made of these
    // counts as missing.
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// What a bank breaks of the values it relies on: a grade other than 1 to 6 (kinds 1 to 3), an area of
// another kind, a criterion without a name, a wording missing, a proposal whose criterion is not
// there; empty when it breaks none.
QString BrokenRule(ado::Connection& c)
{
    for (int art = 1; art <= 4; ++art) {
        const QString k = TextKinds::GetKritTabName(art);
        const QString t = TextKinds::GetTextTabName(art);
        // Unlike Proposals this joins on the number itself, so a criterion held twice is looked at
        // in both its rows. The query starts from the proposals: a criterion without one is not
        // examined. Kinds without a grade get a literal 1, which passes the range check.
        ado::Recordset rs = c.OpenRecordset(
            QStringLiteral("SELECT k.KritID, k.TextBereich, k.Krit, %1, t.TextM, t.TextW FROM %2 AS t LEFT "
                           "JOIN %3 AS k ON k.KritID = t.KritID")
                .arg(TextKinds::HasNote(art) ? QStringLiteral("t.TextNote") : QStringLiteral("1"), t, k));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant area = rs.Fields(1).Value();
            const QVariant note = rs.Fields(3).Value();
            // This has to be asked first: without a matching criterion the area and the name are
            // Null as well, and the area would get the blame.
            if (rs.Fields(0).Value().isNull())
                return t + QStringLiteral(": a proposal without its criterion");
            // The type is compared before the value because toInt() would make a whole number of a
            // fraction, and 2.5 could then pass for an area.
            if (area.typeId() != QMetaType::LongLong || !TextKinds::Areas(art).contains(area.toInt()))
                return k + QStringLiteral(": area ") + area.toString();
            if (Blank(rs.Fields(2).Value()))
                return k + QStringLiteral(": a criterion without a name");
            // A missing grade is caught here too: Null reads as 0 if its type does not already
            // rule it out.
            if (note.typeId() != QMetaType::LongLong || note.toLongLong() < 1 || note.toLongLong() > 6)
                return t + QStringLiteral(": grade ") + note.toString();
            if (Blank(rs.Fields(4).Value()) || Blank(rs.Fields(5).Value()))
                return t + QStringLiteral(": a wording missing");
        }
    }
    return {};
}

// The damages that mails, sticks and hand-made changes do to a text bank, each a few SQL changes.
class Damage {
public:
    // Both are held by reference. The connection must stay open while Do() runs, and the generator
    // belongs to the caller, so its sequence runs on from file to file instead of starting again.
    Damage(ado::Connection& c, QRandomGenerator& rng) : m_c(c), m_rng(rng) {}

    // One damage of a kind (0 to 9) and the words that say what it was.
    QString Do(int kind)
    {
        // The lists mix values that break a rule with ones that do not, such as grade 6 in case 0,
        // so a changed file can still be fit for import.
        switch (kind) {
        case 0: {
            // kindOf(3) leaves out kind 4, whose table has no TextNote column.
            const QString t = TextKinds::GetTextTabName(kindOf(3));
            return set(t, QStringLiteral("TextNote"),
                       pick({0, 7, 99, -1, QVariant(), 2.5, QStringLiteral("3"), 6}), some());
        }
        case 1:
            return set(TextKinds::GetKritTabName(kindOf(4)), QStringLiteral("Krit"),
                       pick({QVariant(), QStringLiteral(""), QStringLiteral(" \t "), QStringLiteral("Neu")}),
                       some());
        case 2:
            return doubleCriteria(TextKinds::GetKritTabName(kindOf(4)));
        case 3:
            return set(TextKinds::GetTextTabName(kindOf(4)),
                       below(2) ? QStringLiteral("TextM") : QStringLiteral("TextW"),
                       pick({QVariant(), QStringLiteral(""), QStringLiteral("  "), QStringLiteral("£ übt.")}),
                       some());
        case 4:
            // The number 1 can belong to a real criterion, which leaves a sound file with its
            // proposals grouped differently. Proposals follows the changed number, so the
            // comparison after the import still holds.
            return set(TextKinds::GetTextTabName(kindOf(4)), QStringLiteral("KritID"),
                       pick({999, -1, QVariant(), 1}), some());
        case 5:
            return set(TextKinds::GetKritTabName(kindOf(4)), QStringLiteral("TextBereich"),
                       pick({0, 1, 4, 5, 7, QVariant(), 2.5}), some());
        case 6:
            // The empty column name makes set() draw the column, so values meet columns of another
            // type: a blob, a word among numbers, or 2147483648, one above the largest signed
            // 32-bit number.
            return set(anyTable(), QString(),
                       pick({QStringLiteral("vier"), 1e308, QByteArray("\x00\xff\x10", 3), -7, 2147483648LL,
                             QStringLiteral(""), 3.5, 1, 4, 6, QStringLiteral("£ liest.")}),
                       some());
        case 7:
            return set(anyTable(), QString(), QVariant(), some());
        case 8:
            return duplicate(anyTable());
        default: {
            const QString t = anyTable();
            // Drawn once and kept, since the statement and the words must name the same rows. Rows
            // deleted from a criteria table leave their proposals without a criterion; rows
            // deleted from a proposal table just make the file smaller.
            const QString where = some();
            m_c.Execute(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE ") + where);
            return QStringLiteral("rows of ") + t + QStringLiteral(" deleted where ") + where;
        }
        }
    }

private:
    // Gives 0 to n - 1. A list handed to pick() must not be empty, as there would be no element to
    // return.
    int below(int n) { return int(m_rng.bounded(quint32(n))); }
    int kindOf(int kinds) { return 1 + below(kinds); }
    QVariant pick(const QVariantList& values) { return values.at(below(int(values.size()))); }
    QString anyTable()
    {
        const QStringList& all = TextKinds::AllTables();
        return all.at(below(int(all.size())));
    }
    // Some rows: every n-th or a single one.
    QString some()
    {
        // With n = 1 the condition takes every row; n = 5 with remainder 2 takes the rowids 2, 7,
        // 12 and so on. In a table with fewer rows than n it may match none, and the file stays as
        // it was. The lone percent sign is SQL's modulo: arg() replaces just those followed by a
        // digit.
        const int n = 1 + below(12);
        return QStringLiteral("rowid % %1 = %2").arg(n).arg(below(n));
    }
    QString set(const QString& table, QString column, const QVariant& value, const QString& where)
    {
        if (column.isEmpty()) {
            // The names come from the file itself, so a key column can be drawn too, and the
            // update below may be refused.
            const QStringList columns = DamagedFile::Column(
                m_c, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
            column = columns.at(below(int(columns.size())));
        }
        // A value the file's own rules refuse (Null in a key) leaves it as it was.
        FailureOf([&] {
            // The value is bound, so a blob or a Null reaches the column with its type; the names
            // and the condition have to be part of the statement.
            m_c.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, column, where), {value});
        });
        // These words tell the change that was tried, even where the file refused it.
        return QStringLiteral("%1.%2 = %3 where %4").arg(table, column, value.toString(), where);
    }
    // The criteria table rebuilt without its key, some criteria's numbers held twice.
    QString doubleCriteria(const QString& k)
    {
        const QString where = some();
        // Without a key KritID is a plain column that may repeat. The unchanged rows go in first
        // and get the lower rowids, so Proposals, which takes the smallest rowid, finds the
        // original and not its "Zweites" copy.
        m_c.Execute(QStringLiteral("CREATE TABLE neu (KritID INTEGER, Krit TEXT, TextBereich INTEGER)"));
        m_c.Execute(QStringLiteral("INSERT INTO neu SELECT KritID, Krit, TextBereich FROM ") + k);
        m_c.Execute(QStringLiteral("INSERT INTO neu SELECT KritID, 'Zweites ' || Krit, TextBereich FROM ") +
                    k + QStringLiteral(" WHERE ") + where);
        // The old table can go only after both copies have read from it; its name must be free
        // before the new table can take it over.
        m_c.Execute(QStringLiteral("DROP TABLE ") + k);
        m_c.Execute(QStringLiteral("ALTER TABLE neu RENAME TO ") + k);
        return k + QStringLiteral(" without key, numbers twice where ") + where;
    }
    // Rows copied: proposals with new numbers, criteria with their own number (a table made
    // without its key) or a new one.
    QString duplicate(const QString& table)
    {
        const QString where = some();
        if (table.startsWith(QLatin1String("tbKrits"))) {
            if (below(2))
                return doubleCriteria(table);
            // KritID is left out, so the copies do not take over the old numbers. The proposals
            // keep pointing to the originals, and what Proposals returns does not change.
            m_c.Execute(QStringLiteral("INSERT INTO %1 (Krit, TextBereich) SELECT Krit, TextBereich FROM %1 "
                                       "WHERE %2")
                            .arg(table, where));
            return QStringLiteral("criteria of %1 copied where %2").arg(table, where);
        }
        const QString note = table == QLatin1String("tbTexteAll") ? QString() : QStringLiteral("TextNote, ");
        // The note column, where the table has one, goes into both column lists through the same
        // place %2. The copies equal their originals, so a set of proposals counts them once.
        m_c.Execute(QStringLiteral("INSERT INTO %1 (KritID, %2TextM, TextW) SELECT KritID, %2TextM, TextW "
                                   "FROM %1 WHERE %3")
                        .arg(table, note, where));
        return QStringLiteral("proposals of %1 copied where %2").arg(table, where);
    }

    ado::Connection& m_c;
    QRandomGenerator& m_rng;
};

} // namespace

// m_src is the bank that gets broken. fillSource() makes it anew for each data row, so no change
// carries over to the next one.
class TestTextFileCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<TextBankFixture> m_src;

    // A colleague's file with every kind: kind 1 two criteria with ten proposals, kinds 2 to 4 one
    // criterion with two or three.
    void fillSource()
    {
        m_src = std::make_unique<TextBankFixture>();
        const int a = m_src->AddKrit(1, 1, QStringLiteral("Umgang"));
        // Grades 1 to 6 here and 1 to 4 for the second criterion explain the row counts expected
        // below: TextNote > 4 hits two rows, TextNote <= 2 hits four, TextNote = 3 hits two.
        for (int note = 1; note <= 6; ++note)
            m_src->AddText(1, a, note, QStringLiteral("£ hilft %1.").arg(note), QStringLiteral("£ hilft."));
        const int b = m_src->AddKrit(1, 3, QStringLiteral("Lesen"));
        for (int note = 1; note <= 4; ++note)
            m_src->AddText(1, b, note, QStringLiteral("£ liest %1.").arg(note), QStringLiteral("£ liest."));
        const int c = m_src->AddKrit(2, 2, QStringLiteral("Ordnung"));
        m_src->AddText(2, c, 1, QStringLiteral("£ räumt auf."), QStringLiteral("£ räumt auf."));
        m_src->AddText(2, c, 5, QStringLiteral("£ räumt kaum auf."), QStringLiteral("£ räumt kaum auf."));
        const int d = m_src->AddKrit(3, 4, QStringLiteral("Sozialverhalten"));
        for (int note = 1; note <= 3; ++note)
            m_src->AddText(3, d, note, QStringLiteral("£ ist höflich %1.").arg(note),
                           QStringLiteral("£ ist höflich."));
        const int e = m_src->AddKrit(4, 6, QStringLiteral("Bemerkungen"));
        m_src->AddText(4, e, 0, QStringLiteral("£ fehlte."), QStringLiteral("£ fehlte."));
        m_src->AddText(4, e, 0, QStringLiteral("£ kam oft zu spät."), QStringLiteral("£ kam oft zu spät."));
    }

private Q_SLOTS:
    // Each value the bank relies on, broken in a colleague's file: the first broken rule of the chosen
    // kinds with its table, column and number of rows.
    void valuesTheBankReliesOn_data()
    {
        // A change holds statements divided by semicolons. The last four columns are the misfit
        // expected, its kind carried as an int.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<qint32>>("kinds");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("rows");
        const QList<qint32> all{1, 2, 3, 4};
        QTest::newRow("sound") << "" << all << int(Misfit::None) << ""
                               << "" << 0;
        // Among ten proposals numbered one after another, two have a TextID that divides by five.
        QTest::newRow("grade 99 for every fifth proposal")
            << "UPDATE tbTexte1 SET TextNote = 99 WHERE TextID % 5 = 0" << all << int(Misfit::NoGrade)
            << "tbTexte1"
            << "TextNote" << 2;
        QTest::newRow("grade 0") << "UPDATE tbTexte36 SET TextNote = 0 WHERE TextNote = 1" << all
                                 << int(Misfit::NoGrade) << "tbTexte36"
                                 << "TextNote" << 1;
        QTest::newRow("no grade") << "UPDATE tbTexte2 SET TextNote = NULL" << all << int(Misfit::NoGrade)
                                  << "tbTexte2"
                                  << "TextNote" << 2;
        // A fraction in a column of whole numbers is no value of its kind, as in an exchange file.
        QTest::newRow("half a grade") << "UPDATE tbTexte2 SET TextNote = 2.5 WHERE TextNote = 5" << all
                                      << int(Misfit::WrongValues) << "tbTexte2"
                                      << "TextNote" << 1;
        // A column no text bank of the program has is refused, as it is in an exchange file.
        QTest::newRow("additional texts with a grade")
            << "ALTER TABLE tbTexteAll ADD COLUMN TextNote INTEGER; UPDATE tbTexteAll SET TextNote = 99"
            << all << int(Misfit::UnknownColumn) << "tbTexteAll"
            << "TextNote" << 0;
        QTest::newRow("criterion without name") << "UPDATE tbKrits1 SET Krit = NULL WHERE Krit = 'Lesen'"
                                                << all << int(Misfit::Empty) << "tbKrits1"
                                                << "Krit" << 1;
        QTest::newRow("criterion named empty")
            << "UPDATE tbKrits2 SET Krit = ''" << all << int(Misfit::Empty) << "tbKrits2"
            << "Krit" << 1;
        // char(160) is a no-break space, which SQLite's own trim() would leave standing by
        // default; mixed with plain blanks it still has to count as empty.
        QTest::newRow("criterion named with blanks") << "UPDATE tbKritsAll SET Krit = ' ' || char(160) || ' '"
                                                     << all << int(Misfit::Empty) << "tbKritsAll"
                                                     << "Krit" << 1;
        // The table rebuilt without its key: the criterion's proposals would go under both.
        const QString rebuilt = "CREATE TABLE neu (KritID INTEGER, Krit TEXT, TextBereich INTEGER); "
                                "INSERT INTO neu SELECT KritID, Krit, TextBereich FROM tbKrits36; %1; "
                                "DROP TABLE tbKrits36; ALTER TABLE neu RENAME TO tbKrits36";
        // The extra INSERT takes the place of %1, after the copying and before the drop. Both rows
        // that share the number are counted, hence 2 and not 1.
        QTest::newRow("criterion number twice")
            << rebuilt.arg("INSERT INTO neu SELECT KritID, 'Zweites', 4 FROM tbKrits36") << all
            << int(Misfit::Doubled) << "tbKrits36"
            << "KritID" << 2;
        QTest::newRow("criterion without number")
            << rebuilt.arg("INSERT INTO neu VALUES (NULL, 'Ohne Nummer', 4)") << all << int(Misfit::Empty)
            << "tbKrits36"
            << "KritID" << 1;
        // Area 4 is in use for kind 3 in fillSource(), but it is none of kind 1.
        QTest::newRow("area of another kind") << "UPDATE tbKrits1 SET TextBereich = 4 WHERE Krit = 'Lesen'"
                                              << all << int(Misfit::NoArea) << "tbKrits1"
                                              << "TextBereich" << 1;
        QTest::newRow("area beyond the kind's")
            << "UPDATE tbKritsAll SET TextBereich = 7" << all << int(Misfit::NoArea) << "tbKritsAll"
            << "TextBereich" << 1;
        QTest::newRow("no area") << "UPDATE tbKrits36 SET TextBereich = NULL" << all << int(Misfit::NoArea)
                                 << "tbKrits36"
                                 << "TextBereich" << 1;
        QTest::newRow("criterion not in the file")
            << "UPDATE tbTexte2 SET KritID = 999" << all << int(Misfit::NoCriterion) << "tbTexte2"
            << "KritID" << 2;
        // The misfit is reported at the proposals, not at the table that lost the row: Umgang had
        // six of them, so 6 rows.
        QTest::newRow("criterion gone")
            << "DELETE FROM tbKrits1 WHERE Krit = 'Umgang'" << all << int(Misfit::NoCriterion) << "tbTexte1"
            << "KritID" << 6;
        QTest::newRow("boy's wording missing") << "UPDATE tbTexte1 SET TextM = NULL WHERE TextNote > 4" << all
                                               << int(Misfit::Empty) << "tbTexte1"
                                               << "TextM" << 2;
        QTest::newRow("girl's wording empty")
            << "UPDATE tbTexteAll SET TextW = ''" << all << int(Misfit::Empty) << "tbTexteAll"
            << "TextW" << 2;
        // Texts as SQLite hands them over, byte for byte: UTF-8 and no control character but line
        // breaks and tabs.
        QTest::newRow("criterion named by a NUL byte")
            << "UPDATE tbKrits2 SET Krit = char(0)" << all << int(Misfit::BadText) << "tbKrits2"
            << "Krit" << 1;
        QTest::newRow("criterion with an escape")
            << "UPDATE tbKritsAll SET Krit = Krit || char(27)" << all << int(Misfit::BadText) << "tbKritsAll"
            << "Krit" << 1;
        // A CAST from blob to TEXT keeps the bytes as they are, so SQLite stores a text that is
        // not valid UTF-8.
        QTest::newRow("criterion with an encoded surrogate")
            << "UPDATE tbKrits1 SET Krit = CAST(x'4c6573656eeda080' AS TEXT) WHERE Krit = 'Lesen'" << all
            << int(Misfit::BadText) << "tbKrits1"
            << "Krit" << 1;
        // Without the first of its two bytes the ö leaves a lone second byte behind. The word with
        // it stands in all three girl's wordings of kind 3, hence 3 rows.
        QTest::newRow("a wording's character cut in two")
            << "UPDATE tbTexte36 SET TextW = CAST(replace(CAST(TextW AS BLOB), x'c3b6', x'b6') AS TEXT)"
            << all << int(Misfit::BadText) << "tbTexte36"
            << "TextW" << 3;
        QTest::newRow("a wording ending in half a character")
            << "UPDATE tbTexte1 SET TextM = CAST(CAST(TextM AS BLOB) || x'c3' AS TEXT) WHERE TextNote <= 2"
            << all << int(Misfit::BadText) << "tbTexte1"
            << "TextM" << 4;
        QTest::newRow("a wording in an overlong form")
            << "UPDATE tbTexteAll SET TextM = CAST(x'c2a320666568c0ae' AS TEXT) WHERE TextW = '£ fehlte.'"
            << all << int(Misfit::BadText) << "tbTexteAll"
            << "TextM" << 1;
        // A criterion is a name: on one line, and no longer than the criterion dialog takes.
        QTest::newRow("criterion with a tab")
            << "UPDATE tbKrits1 SET Krit = 'Le' || char(9) || 'sen' WHERE Krit = 'Lesen'" << all
            << int(Misfit::BadText) << "tbKrits1"
            << "Krit" << 1;
        QTest::newRow("criterion with a carriage return")
            << "UPDATE tbKrits2 SET Krit = Krit || char(13)" << all << int(Misfit::BadText) << "tbKrits2"
            << "Krit" << 1;
        QTest::newRow("additional texts' criterion with a line feed")
            << "UPDATE tbKritsAll SET Krit = 'Bemer' || char(10) || 'kungen'" << all << int(Misfit::BadText)
            << "tbKritsAll"
            << "Krit" << 1;
        // hex() writes two digits for a byte, so 1,000,000 zero bytes give 2,000,000 zeros, each
        // turned into an x. In the same way 50 bytes give the 100 characters accepted below, and
        // 128 bytes the 256 refused in a wording.
        QTest::newRow("criterion of 2,000,000 characters")
            << "UPDATE tbKrits36 SET Krit = replace(hex(zeroblob(1000000)), '0', 'x')" << all
            << int(Misfit::TooLong) << "tbKrits36"
            << "Krit" << 1;
        QTest::newRow("criterion of 100 characters")
            << "UPDATE tbKrits36 SET Krit = replace(hex(zeroblob(50)), '0', 'x')" << all << int(Misfit::None)
            << ""
            << "" << 0;
        QTest::newRow("wording of 256 characters")
            << "UPDATE tbTexte2 SET TextM = replace(hex(zeroblob(128)), '0', 'x')" << all
            << int(Misfit::TooLong) << "tbTexte2"
            << "TextM" << 2;
        // Characters refused in the name of a criterion pass in a wording.
        QTest::newRow("line breaks and tabs in a wording")
            << "UPDATE tbTexte2 SET TextW = TextW || char(13, 10, 9) || 'Gut.'" << all << int(Misfit::None)
            << ""
            << "" << 0;
        QTest::newRow("a number as a word") << "UPDATE tbTexte1 SET KritID = 'eins' WHERE TextNote = 3" << all
                                            << int(Misfit::WrongValues) << "tbTexte1"
                                            << "KritID" << 2;
        QTest::newRow("a kind not chosen is not looked at")
            << "UPDATE tbTexte2 SET TextNote = 99" << QList<qint32>{1, 3, 4} << int(Misfit::None) << ""
            << "" << 0;
        // Both changes break a rule, yet the empty wording of kind 4 is expected because 4 stands
        // first in the list; looked at in ascending order, the grade of kind 1 would be reported.
        QTest::newRow("the kinds in the order given")
            << "UPDATE tbTexte1 SET TextNote = 99; UPDATE tbTexteAll SET TextM = ''" << QList<qint32>{4, 1}
            << int(Misfit::Empty) << "tbTexteAll"
            << "TextM" << 2;
    }
    void valuesTheBankReliesOn()
    {
        QFETCH(QString, change);
        QFETCH(QList<qint32>, kinds);
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, rows);
        fillSource();
        // While SQLite enforces foreign keys it can refuse to delete a criterion in use or to give
        // a proposal an unknown number. The setting holds for this connection alone.
        m_src->Conn().Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // The empty change of the sound row yields no statement. Since every semicolon divides, a
        // change cannot hold one inside a text.
        for (const QString& sql : change.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            m_src->Conn().Execute(sql);
        // The fresh bank is the main database and the broken file is attached to it as quelle, the
        // name Check() is given to find the tables. The attachment is declared after the bank and
        // is therefore destroyed before it.
        TextBankFixture bank;
        ado::Attachment other(bank.Conn(), m_src->File(), QStringLiteral("quelle"));
        const Misfit misfit = TextFileCheck::Check(bank.Conn(), kinds, QStringLiteral("quelle"));
        QCOMPARE(int(misfit.kind), kind);
        QCOMPARE(misfit.table, table);
        QCOMPARE(misfit.column, column);
        QCOMPARE(misfit.rows, qint64(rows));
    }

    // About 220 damaged copies of the delivered bank, from a fixed seed, each imported into a fresh
    // bank: refused with nothing taken, or merged whole (the bank breaks no rule it relies on, and
    // holds the file's proposals, no fewer and no more). None merged wrongly, none a failure.
    void damagedDeliveredBanks()
    {
        const QString delivered = DeliveredTextDb::SourceFile();
        QVERIFY2(QFileInfo(delivered).isFile(), qPrintable(delivered));
        // In memory where the system offers it: the files and imports sync some thousand times.
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        // QTemporaryDir replaces the XXXXXX with random characters and removes the directory with
        // both files when the test ends.
        QTemporaryDir dir((shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath()) +
                          QStringLiteral("/kalmoraXXXXXX"));
        const QString source = dir.filePath(QStringLiteral("Kollegin.qmt"));
        const QString target = dir.filePath(QStringLiteral("Eigene.qmt"));
        // The empty bank is built once and kept as bytes; writing them back gives every round a
        // target without proposals.
        basDBSchema::CreateTxtDB(target);
        const QByteArray fresh = DamagedFile::Read(target);
        const QByteArray sound = DamagedFile::Read(delivered);
        // One generator serves the whole run, so the damage to a file depends on the draws made
        // before it: adding or dropping a draw changes the later files too.
        QRandomGenerator rng(52);
        QElapsedTimer timer;
        timer.start();
        const int files = 220;
        int refused = 0;
        int whole = 0;
        QStringList wrongly;
        QStringList failed;
        for (int i = 0; i <= files; ++i) {
            // File 0 is the delivered bank as it is.
            QVERIFY(DamagedFile::Write(source, sound));
            QString what = QStringLiteral("the delivered bank");
            if (i > 0) {
                ado::Connection c;
                c.Open(source);
                c.Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
                // The kinds take turns: file 1 gets kind 1, file 10 kind 0, and 220 files give
                // each of the ten kinds 22 times.
                what = Damage(c, rng).Do(i % 10);
                c.Close();
            }
            // The number is filled in first and the words last, so nothing inside the words can be
            // taken for a place.
            what = QStringLiteral("file %1 (%2)").arg(i).arg(what);
            QVERIFY(DamagedFile::Write(target, fresh));
            clsDBTxtData txt;
            txt.ConnectDB(target, QString());
            clsDBTxtData::ImportResult result;
            // A failure is noted instead of ending the run, so the remaining files are still
            // tried. The result is not assigned then, which is why e is asked before result.misfit
            // below.
            const auto e = FailureOf([&] {
                result = txt.ImportTexteFromDB(source, QString(), {1, 2, 3, 4});
            });
            ado::Connection bank = txt.Connection();
            ado::Connection file;
            file.Open(source, ado::Connection::OpenMode::ReadOnly);
            const QStringList now = Proposals(bank);
            if (e) {
                failed << what + QStringLiteral(": ") + e->Description();
            } else if (result.misfit) {
                ++refused;
                // The target began empty, so a single proposal here means that a refused file was
                // merged in part.
                if (!now.isEmpty())
                    wrongly << what + QStringLiteral(": refused, but rows taken");
            } else {
                const QString broken = BrokenRule(bank);
                const QStringList taken = Proposals(file);
                // As a set this counts proposals repeated in the file once. The bank must match it
                // in content and in number: a proposal taken twice would leave the sets equal, but
                // now.size() one too large.
                const QSet<QString> expected(taken.cbegin(), taken.cend());
                if (!broken.isEmpty())
                    wrongly << what + QStringLiteral(": ") + broken;
                else if (QSet<QString>(now.cbegin(), now.cend()) != expected || now.size() != expected.size())
                    wrongly << what + QStringLiteral(": %1 proposals in the bank, %2 in the file")
                                          .arg(now.size())
                                          .arg(expected.size());
                else
                    ++whole;
                if (i == 0)
                    QCOMPARE(now.size(), 324);
            }
            // The count of 324 is compared only after a merge; this makes sure that the delivered
            // bank itself is neither refused nor fails.
            if (i == 0)
                QVERIFY2(!e && !result.misfit, qPrintable(what));
        }
        // Printed ahead of the checks, so the counts are there to read even when one of them
        // fails.
        qInfo("%d files tried, %d refused, %d merged whole, %d merged wrongly, %d failed (%lld ms)",
              files + 1, refused, whole, int(wrongly.size()), int(failed.size()), timer.elapsed());
        QVERIFY2(wrongly.isEmpty(), qPrintable(wrongly.join(QLatin1Char('\n'))));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
        QVERIFY(refused > 0);
        // File 0 counts as whole too, so more than 1 demands that at least one damaged copy was
        // merged.
        QVERIFY(whole > 1);
    }
};

// The .moc file included next holds the meta-object code of the class. It has to follow the class,
// which is declared in this source file and not in a header.
KALMORA_TEST_MAIN(TestTextFileCheck)
#include "tst_TextFileCheck.moc"
