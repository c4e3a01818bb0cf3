/*
 * Checks the definitions a class keeps in tbKlaGesNos: lists of subject positions with weights,
 * plus two best-of lists with one weight each. A test fills clsKlaGesNos with AddNew or one of the
 * Open calls, changes it in memory and calls Sync, which carries new, changed and deleted
 * definitions to the table. The IsInDB flag of a definition tells whether it has been stored.
 * Results are read through stored and Count or by a second clsKlaGesNos, so that objects still in
 * memory cannot hide a missing write.
 */
#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsKlaGesNo.h"
#include "model/clsKlaGesNoBerItems.h"
#include "model/clsKlaGesNoFaItem.h"
#include "model/clsKlaGesNoFaItems.h"
#include "model/clsKlaGesNos.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/FailingCommit.h"
#include "support/TestMain.h"

#include <QtTest>

namespace {

// The column name is joined into the statement because SQL parameters can stand for values only.
// Null and empty text both come back as an empty string.
QString stored(DbFixture& f, const QString& id, const QString& column)
{
    return f.Conn()
        .ExecuteScalar(
            QStringLiteral("SELECT ") + column + QStringLiteral(" FROM tbKlaGesNos WHERE GesNoID = ?"), {id})
        .toString();
}

// Writes a row past the classes, so it can hold lists that do not match each other. The weights
// are QVariant to let a caller pass Null; the second best-of list is left empty with a Null weight
// in every row made here.
void insertDef(DbFixture& f, int kla, const QString& id, const QString& bez, const QVariant& pos,
               const QVariant& gew, const QVariant& best1 = QString(), const QVariant& gew1 = 0)
{
    f.Conn().Execute(
        QStringLiteral("INSERT INTO tbKlaGesNos (GesNoID, KlaID, Bez, Beschr, FaPosList, FaGewList, "
                       "BestOfFaPosList1, BestOfGew1, BestOfFaPosList2, BestOfGew2) "
                       "VALUES (?, ?, ?, '', ?, ?, ?, ?, '', NULL)"),
        {id, kla, bez, pos, gew, best1, gew1});
}

// Written in the form AddNew produces, in braces and upper case.
const QString IdA = QStringLiteral("{00000000-0000-0000-0000-00000000000A}");
const QString IdB = QStringLiteral("{00000000-0000-0000-0000-00000000000B}");
const QString IdC = QStringLiteral("{00000000-0000-0000-0000-00000000000C}");

} // namespace

class tst_clsKlaGesNos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Before any connection opens: the failing commits below meet every one.
    void initTestCase() { FailingCommit::Install(); }

    // Positions 1, 2, 5 with weights 2, 2, 1 are stored as 1:2:5 and 2:2:1 and read back in order.
    void writeAndReadBack()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        clsKlaGesNos g;
        g.Init(f.ZgnDataPtr(), kla);
        g.OpenFromDB();
        auto d = g.AddNew();
        // The ID exists as soon as AddNew returns, before anything is stored, so a definition can
        // be found or deleted by it straight away.
        QVERIFY(d->GesNoID().startsWith(QLatin1Char('{')));
        QCOMPARE(d->GesNoID(), d->GesNoID().toUpper());
        // The apostrophe has to come back unchanged, so the text must not end up as a bare part of
        // an SQL string.
        d->setBez(QStringLiteral("Haupt'fächer"));
        d->FaItems()->AddNew(1, 2);
        d->FaItems()->AddNew(2, 2);
        d->FaItems()->AddNew(5, 1);
        // Best-of lists hold positions without weights of their own; the 3 set below applies to
        // the list as a whole.
        d->BerItems2()->AddNew(7);
        d->BerItems2()->AddNew(8);
        d->setBestOfGew2(3);
        g.Sync();
        QVERIFY(d->IsInDB());
        QCOMPARE(stored(f, d->GesNoID(), QStringLiteral("FaPosList")), QStringLiteral("1:2:5"));
        QCOMPARE(stored(f, d->GesNoID(), QStringLiteral("FaGewList")), QStringLiteral("2:2:1"));
        // An untouched list is stored as empty text, and reading it back gives no items.
        QCOMPARE(stored(f, d->GesNoID(), QStringLiteral("BestOfFaPosList1")), QString());
        QCOMPARE(stored(f, d->GesNoID(), QStringLiteral("BestOfFaPosList2")), QStringLiteral("7:8"));

        clsKlaGesNos back;
        back.Init(f.ZgnDataPtr(), kla);
        back.OpenFromDB();
        QCOMPARE(back.Count(), 1);
        auto r = back.ItemByID(d->GesNoID());
        QVERIFY(r->IsInDB());
        QCOMPARE(r->Bez(), QStringLiteral("Haupt'fächer"));
        QCOMPARE(r->FaItems()->Count(), 3);
        // Item counts entries from 1 and does not take a subject position: the third entry is the
        // one for position 5.
        QCOMPARE(r->FaItems()->Item(3)->FaPos(), 5);
        QCOMPARE(r->FaItems()->Item(3)->Gew(), 1);
        QCOMPARE(r->BerItems2()->ItemFaPos(2), 8);
        QCOMPARE(r->BestOfGew2(), 3);
        QCOMPARE(r->BerItems1()->Count(), 0);

        r->setBeschr(QStringLiteral("neu"));
        back.Sync(); // a stored definition is updated
        QCOMPARE(stored(f, d->GesNoID(), QStringLiteral("Beschr")), QStringLiteral("neu"));
        // Still one row, so the second Sync updated the definition instead of adding another.
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos")), 1);
    }

    // Definitions come by name; a Null best-of weight reads as 0. A missing weight ends the
    // reading there: the definitions before stay.
    void readingOrderAndDamagedRows()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        // B-Schnitt goes in before A-Schnitt, so reading in order of insertion would fail the
        // checks on Item(1) below.
        insertDef(f, kla, IdA, QStringLiteral("B-Schnitt"), QStringLiteral("2:3"), QStringLiteral("1:1"));
        // Null weights are accepted here because the position list is empty as well and no entry
        // lacks a weight.
        insertDef(f, kla, IdB, QStringLiteral("A-Schnitt"), QStringLiteral(""), QVariant(),
                  QStringLiteral("4:5"), QVariant());
        clsKlaGesNos g;
        g.Init(f.ZgnDataPtr(), kla);
        ErrorCatcher errors;
        g.OpenFromDB();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(g.Item(1)->Bez(), QStringLiteral("A-Schnitt"));
        QCOMPARE(g.Item(1)->BestOfGew1(), 0);
        QCOMPARE(g.Item(1)->BerItems1()->Count(), 2);
        QCOMPARE(g.Item(2)->FaItems()->Count(), 2);

        // Three positions face two weights, so position 4 has none. By name this row comes last,
        // after the two good ones.
        insertDef(f, kla, IdC, QStringLiteral("C-Schnitt"), QStringLiteral("2:3:4"), QStringLiteral("1:1"));
        g.OpenFromDB();
        QCOMPARE(errors.Places(), QStringList{"cKlaGesNos :: OpenFromDB"});
        // Also shows that OpenFromDB replaces the earlier contents: A and B are counted once, not
        // twice.
        QCOMPARE(g.Count(), 2);
    }

    void deleteAndPendingDeletions()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        insertDef(f, kla, IdA, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("1"));
        insertDef(f, kla, IdB, QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("1"));
        clsKlaGesNos g;
        g.Init(f.ZgnDataPtr(), kla);
        g.OpenFromDB();
        ErrorCatcher errors;
        // An unknown ID is reported and removes nothing, as the count of 2 below confirms.
        g.Delete(QStringLiteral("{00000000-0000-0000-0000-0000000000FF}"));
        QCOMPARE(errors.Places(), QStringList{"cKlaGesNos :: Delete"});
        QVERIFY(!g.Item(3));
        QVERIFY(!g.ItemByID(QStringLiteral("x")));
        QCOMPARE(errors.Places(),
                 (QStringList{"cKlaGesNos :: Delete", "cKlaGesNos :: Item", "cKlaGesNos :: ItemByID"}));
        QCOMPARE(g.Count(), 2);

        auto fresh = g.AddNew();
        // The definition just leaves the list. There is no row to remove, so the coming Sync has
        // IdA alone to delete.
        g.Delete(fresh->GesNoID()); // never stored: no deletion
        g.Delete(IdA);
        QCOMPARE(g.Count(), 1);
        // Both rows are still stored: Delete changes the list at once, but the table has to wait
        // for Sync.
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos")), 2);
        g.Sync();
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos")), 1);

        // The remaining stored definition disappears from the list here and from the table with
        // the next Sync.
        g.DeleteAll();
        QCOMPARE(g.Count(), 0);
        g.Sync();
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos")), 0);
    }

    // The first half-year's definitions become new ones of this class.
    void openByHj1()
    {
        DbFixture f;
        const int hj1 = f.AddKla(QStringLiteral("3a"), 3, 20102011, 1);
        const int hj2 = f.AddKla(QStringLiteral("3a"), 3, 20102011, 2);
        insertDef(f, hj1, IdA, QStringLiteral("A"), QStringLiteral("2:4"), QStringLiteral("1:2"));
        clsKlaGesNos g;
        g.Init(f.ZgnDataPtr(), hj2);
        g.OpenByHj1(hj1);
        QCOMPARE(g.Count(), 1);
        auto d = g.Item(1);
        // A new ID is needed because the row with IdA goes on belonging to the first class. With
        // IsInDB false, Sync then inserts, and the table ends with two rows.
        QVERIFY(d->GesNoID() != IdA);
        QCOMPARE(d->KlaID(), hj2);
        QVERIFY(!d->IsInDB());
        g.Sync();
        QCOMPARE(
            f.Count(QStringLiteral("tbKlaGesNos"), QStringLiteral("KlaID = ? AND FaGewList = '1:2'"), {hj2}),
            1);
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos")), 2);
    }

    // Definitions of an exchange file take the class's ID once it is stored.
    void openFromImpDBThenSetKlaID()
    {
        DbFixture src;
        const int srcKla = src.AddKla(QStringLiteral("4a"), 4);
        insertDef(src, srcKla, IdA, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("3"));
        const QString file = src.Path(QStringLiteral("x.qmd"));
        // The file needs its tables before the two exports can write the class and its definitions
        // into it.
        basDBSchema::CreateKlaTemplate(file);
        QVERIFY(src.ZgnData().ExpKlaToDB(srcKla, file, QString()));
        QVERIFY(src.ZgnData().ExpKlaGesNosToDB(srcKla, file, QString()));

        DbFixture f;
        clsKlaGesNos g;
        // The class has no ID yet, so 0 stands in until SetKlaID. That call has to come before
        // Sync, otherwise the row would not carry the new class's ID.
        g.Init(f.ZgnDataPtr(), 0);
        g.OpenFromImpDB(file, QString(), srcKla);
        QCOMPARE(g.Count(), 1);
        const int kla = f.AddKla(QStringLiteral("4a"), 4);
        g.SetKlaID(kla);
        g.Sync();
        QCOMPARE(
            f.Count(QStringLiteral("tbKlaGesNos"), QStringLiteral("KlaID = ? AND FaGewList = '3'"), {kla}),
            1);
    }

    // A failing write of one definition is reported by it, keeps it new, and the others are written.
    void failingDefinitionKeepsItsFlag()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        clsKlaGesNos g;
        g.Init(f.ZgnDataPtr(), kla);
        g.OpenFromDB();
        // The failing definition is added first, so storing the second one shows that Sync goes on
        // after a failure.
        auto bad = g.AddNew();
        bad->setBez(QStringLiteral("Fehler"));
        auto good = g.AddNew();
        good->setBez(QStringLiteral("Gut"));
        f.Conn().Execute(
            QStringLiteral("CREATE TRIGGER t BEFORE INSERT ON tbKlaGesNos WHEN NEW.Bez = 'Fehler' "
                           "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        ErrorCatcher errors;
        g.Sync();
        // The place is that of the single definition, cKlaGesNo, not of the list. Since the flag
        // stays false, a later Sync can try the definition again.
        QCOMPARE(errors.Places(), QStringList{"cKlaGesNo :: Sync"});
        QVERIFY(!bad->IsInDB());
        QVERIFY(good->IsInDB());
    }

    // A new definition whose commit reports a failure may still have reached the file (only the
    // folder's sync after the journal's removal failing) or not (the journal left behind). The teacher
    // renames it and stores again: it is stored once, under its new name; or she deletes it: it is
    // gone from the file. Either without a second report.
    void changedAfterAFailedCommitIsStoredOnce_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("renamed, the commit reached the file") << true << false;
        QTest::newRow("renamed, the commit did not reach the file") << false << false;
        QTest::newRow("deleted, the commit reached the file") << true << true;
        QTest::newRow("deleted, the commit did not reach the file") << false << true;
    }
    // The flag alone cannot settle what the file holds after such a failure: a plain insert could
    // meet the row that is already there, and dropping the definition as never stored could leave
    // that row behind. The second Sync has to come out right for both outcomes.
    void changedAfterAFailedCommitIsStoredOnce()
    {
        QFETCH(bool, reached);
        QFETCH(bool, deleted);
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        clsKlaGesNos g;
        g.Init(f.ZgnDataPtr(), kla);
        g.OpenFromDB();
        auto d = g.AddNew();
        d->setBez(QStringLiteral("Hauptfächer"));
        d->FaItems()->AddNew(2, 1);
        ErrorCatcher errors;
        // Armed directly before Sync, so the commits that set up the fixture and the class are not
        // the ones that fail.
        FailingCommit::Arm(f.DbFile(), reached ? FailingCommit::Reached::Yes : FailingCommit::Reached::No);
        g.Sync();
        // Without this check the test could pass although no commit had failed.
        QVERIFY(FailingCommit::Fired());
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos")), reached ? 1 : 0);
        // Adds caught reports and message boxes, since either may tell of the failure. The sum has
        // to stay the same through the second Sync.
        const int told = errors.Count() + int(errors.Boxes().size());
        QVERIFY(told > 0);

        if (deleted)
            g.Delete(d->GesNoID());
        else
            d->setBez(QStringLiteral("Kernfächer"));
        g.Sync();
        QCOMPARE(errors.Count() + int(errors.Boxes().size()), told);
        // One row after renaming rules out both a lost definition and a second copy under the old
        // name.
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos")), deleted ? 0 : 1);
        if (!deleted) {
            QVERIFY(d->IsInDB());
            QCOMPARE(stored(f, d->GesNoID(), QStringLiteral("Bez")), QStringLiteral("Kernfächer"));
        }
        clsKlaGesNos back;
        back.Init(f.ZgnDataPtr(), kla);
        back.OpenFromDB();
        QCOMPARE(back.Count(), deleted ? 0 : 1);
    }

    void itemLists()
    {
        // The definition is used without a database: its item lists work in memory alone.
        clsKlaGesNo d;
        d.FaItems()->AddNew(2, 1);
        d.BerItems1()->AddNew(4);
        ErrorCatcher errors;
        QVERIFY(!d.FaItems()->Item(2));
        d.FaItems()->Delete(0);
        // With one entry, index 2 is out of range. Lacking a pointer to return as null, ItemFaPos
        // answers 0 and reports.
        QCOMPARE(d.BerItems1()->ItemFaPos(2), 0);
        d.BerItems1()->Delete(5);
        QCOMPARE(errors.Places(),
                 (QStringList{"cKlaGesNoFaItems :: Item", "cKlaGesNoFaItems :: Delete",
                              "cKlaGesNoBerItems :: ItemFaPos", "cKlaGesNoBerItems :: Delete"}));
        // The rejected calls with 0 and 5 removed nothing; index 1, the first valid one, then
        // empties both lists.
        QCOMPARE(d.FaItems()->Count(), 1);
        QCOMPARE(d.BerItems1()->Count(), 1);
        d.FaItems()->Delete(1);
        d.BerItems1()->Delete(1);
        QCOMPARE(d.FaItems()->Count(), 0);
        QCOMPARE(d.BerItems1()->Count(), 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it.
KALMORA_TEST_MAIN(tst_clsKlaGesNos)
#include "tst_clsKlaGesNos.moc"
