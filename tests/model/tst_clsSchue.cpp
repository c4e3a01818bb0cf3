/*
 * Checks how a pupil object and its report records track changes and reach the database together.
 * A test typically builds its own database fixture, gets a pupil from storedPupil or newPupil,
 * changes the pupil or its report records, saves, and then compares row counts with the flags kept
 * in memory. The data type given to Init picks the report kind: 1 goes with the Zgn12 records, 2
 * with Zgn36, 3 with ZgnHj311, and 0 with no report. Failures are provoked by SQLite triggers or
 * by a commit that is made to fail, and ErrorCatcher shows what was reported.
 */
#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/FailingCommit.h"
#include "support/TestMain.h"

#include <QtTest>

namespace {

// Builds a pupil that counts as stored without reading its row, so the caller must have added a
// row with this ID first. The surname is fixed and should match that row; other fields, such as
// the first name, keep their initial values even where the row holds something else.
std::shared_ptr<clsSchue> storedPupil(DbFixture& f, const QString& id, int dataType, int kla)
{
    // The setters run before Init because changes are not tracked until then, as changeTracking
    // shows. Set afterwards, the name would leave the pupil dirty from the start.
    auto s = std::make_shared<clsSchue>();
    s->setSchueID(id);
    s->setName(QStringLiteral("Ober"));
    s->setIsInDB(true);
    s->Init(f.ZgnDataPtr(), dataType, kla);
    return s;
}

// Goes through a list so that AddNew hands out the ID and class as it does for a real new pupil.
// The list is never opened and ends here; the shared pointer keeps the pupil alive beyond it.
std::shared_ptr<clsSchue> newPupil(DbFixture& f, int dataType, int kla)
{
    clsSchues list;
    list.Init(f.ZgnDataPtr(), dataType, kla, 1);
    return list.AddNew();
}

// RAISE(ABORT) undoes just the failing statement and leaves the transaction open. Rows written
// earlier in the same save therefore disappear only if the save itself rolls back, which is what
// the test wants to see.
const QString FailTexteInsert = QStringLiteral("CREATE TRIGGER failTexte BEFORE INSERT ON tbZgn12Texte BEGIN "
                                               "SELECT RAISE(ABORT, 'Datenträger voll'); END");

} // namespace

class tst_clsSchue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Before any connection opens: the failing commits below meet every one.
    void initTestCase() { FailingCommit::Install(); }

    // Tracking starts with Init and goes by value: setting what is already there, including the
    // false that a fresh pupil starts with, is no change. The comparison is exact, so a difference
    // in case alone, "Ober" to "ober", makes the pupil dirty.
    void changeTracking()
    {
        DbFixture f;
        clsSchue s;
        s.setName(QStringLiteral("Ober"));
        QVERIFY(!s.IsDirty()); // before Init
        s.Init(f.ZgnDataPtr(), 1, 1);
        s.setName(QStringLiteral("Ober"));
        s.setIsGeschlM(false);
        QVERIFY(!s.IsDirty());
        s.setName(QStringLiteral("ober"));
        QVERIFY(s.IsDirty());
    }

    // The XML record holds the pupil's own fields and none of a report. Comparing whole lists
    // fixes the order of the elements as well as their names, so moving a field breaks this test.
    void xmlData()
    {
        DbFixture f;
        clsSchue s;
        s.setSchueID(QStringLiteral("{A}"));
        s.Init(f.ZgnDataPtr(), 1, 12);
        s.setName(QStringLiteral("O'Brien"));
        const QDomElement rec = s.GetXMLData().documentElement();
        QStringList names;
        // Walks the direct children only, so the tag of a nested element would not show up in the
        // list.
        for (QDomElement e = rec.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names.append(e.tagName());
        QCOMPARE(names, (QStringList{"SchueID", "KlaID", "Name", "Vorname", "Geschl", "GebDatum", "GebOrt1",
                                     "GebOrt2", "Konf"}));
        // The class ID was never set directly; 12 is the third argument of Init. The sex is
        // written as a digit, with 0 for the untouched false, and the apostrophe in the name comes
        // back unaltered.
        QCOMPARE(rec.firstChildElement(QStringLiteral("KlaID")).text(), QStringLiteral("12"));
        QCOMPARE(rec.firstChildElement(QStringLiteral("Geschl")).text(), QStringLiteral("0"));
        QCOMPARE(rec.firstChildElement(QStringLiteral("Name")).text(), QStringLiteral("O'Brien"));
    }

    // A stored pupil without report rows: nothing exists until a value differs from a new report's.
    void reportExistsOnlyAfterAChange()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("1a"), 1);
        const QString id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        auto s = storedPupil(f, id, 1, kla);
        QVERIFY(!s->IsZgnDataExist());
        QVERIFY(!s->IsZgnTexteExist());
        // Both values equal those of a new report, so touching the records through their setters
        // is not enough to make a report exist.
        s->Zgn12Data()->setZgnTexteFontSize(11);
        s->Zgn12Texte()->setBem(QString());
        QVERIFY(!s->IsZgnDataExist());
        // A save with no report to write still counts as a success; callers must not read true as
        // "a row was written".
        QVERIFY(s->SyncWithZgn());
        QCOMPARE(f.Count(QStringLiteral("tbZgn12Data")), 0);
        s->Zgn12Data()->setNoDe(200);
        QVERIFY(s->IsZgnDataExist());
        // Data and texts are judged separately. A grade makes the data row exist, while the texts,
        // still equal to a new report's, get no row in the save that follows.
        QVERIFY(!s->IsZgnTexteExist());
        QVERIFY(s->SyncWithZgn());
        QCOMPARE(f.Count(QStringLiteral("tbZgn12Data"), QStringLiteral("NoDe = 200")), 1);
        QCOMPARE(f.Count(QStringLiteral("tbZgn12Texte")), 0);
    }

    // Unchanged new reports are not stored: every reader (search, grade list, comparison window,
    // print) of a pupil without report rows meets a new report's values, promoted and with the
    // default heights, without a report of a failure.
    void pupilWithoutRowsReadsAsDefaults()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const QString id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        ErrorCatcher errors;
        // The same stored row is wrapped three times, once for each report kind. Nothing is saved
        // in between, so one kind's defaults cannot come from rows left by another.
        auto s12 = storedPupil(f, id, 1, kla);
        QVERIFY(s12->Zgn12Data()->IsVersetzt());
        QCOMPARE(s12->Zgn12Data()->TextVerhHeight(), 35);
        QCOMPARE(s12->Zgn12Data()->TextLernHeightA4(), 48);
        QCOMPARE(s12->Zgn12Data()->NoDe(), 0);
        QCOMPARE(s12->Zgn12Texte()->BeurtVerhalten(), QString());
        auto s36 = storedPupil(f, id, 2, kla);
        QVERIFY(s36->Zgn36Data()->IsVersetzt());
        // The suffix f keeps both sides float, the type these heights are compared in; QCOMPARE
        // then allows for rounding. The heights of the first report kind are compared as whole
        // numbers.
        QCOMPARE(s36->Zgn36Data()->TextBeurtHeight(), 111.0f);
        QCOMPARE(s36->Zgn36Data()->TextBeurtHeightA4(), 10.0f);
        QCOMPARE(s36->Zgn36Data()->ZgnTexteFontSize(), 11);
        auto hj = storedPupil(f, id, 3, kla);
        QVERIFY(!hj->ZgnHj311Data()->IsGesprErw());
        QCOMPARE(hj->ZgnHj311Data()->Note(1), 0);
        QCOMPARE(errors.Count(), 0);
    }

    // Saving is one unit: a failing text insert leaves no pupil or data row and every flag as it was;
    // the next save stores all three.
    void syncWithZgnIsOneUnit()
    {
        // Pupil, data and texts are all new here, so the save needs three inserts and the trigger
        // stops the one for the texts. Finding no row in the other two tables shows that they
        // share its transaction.
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("1a"), 1);
        auto s = newPupil(f, 1, kla);
        s->setName(QStringLiteral("Neu"));
        s->Zgn12Data()->setNoMa(300);
        s->Zgn12Texte()->setBeurtLernen(QStringLiteral("{\\cf1 Fleiß}"));
        f.Conn().Execute(FailTexteInsert);
        ErrorCatcher errors;
        QVERIFY(!s->SyncWithZgn());
        // The list has exactly one entry: the failure is reported once, by the method that owns
        // the whole save, and not again by the steps inside it.
        QCOMPARE(errors.Places(), QStringList{"cSchue :: SyncWithZgn"});
        QCOMPARE(f.Count(QStringLiteral("tbSchues")), 0);
        QCOMPARE(f.Count(QStringLiteral("tbZgn12Data")), 0);
        // The flags must follow the rollback. If IsInDB stayed true after it, the next save would
        // take for stored a row that is not there; if IsDirty were cleared, the change would be
        // lost without notice.
        QVERIFY(!s->IsInDB());
        QVERIFY(s->IsDirty());
        QVERIFY(!s->Zgn12Data()->IsInDB());
        QVERIFY(s->Zgn12Data()->IsDirty());
        QVERIFY(!s->Zgn12Texte()->IsInDB());
        QVERIFY(s->Zgn12Texte()->IsDirty());

        f.Conn().Execute(QStringLiteral("DROP TRIGGER failTexte"));
        QVERIFY(s->SyncWithZgn());
        // The catcher is still the one from the failed save, so a count of 1 means that the second
        // save reported nothing new.
        QCOMPARE(errors.Count(), 1);
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {kla}), 1);
        QCOMPARE(f.Count(QStringLiteral("tbZgn12Data"), QStringLiteral("NoMa = 300")), 1);
        QCOMPARE(f.Count(QStringLiteral("tbZgn12Texte"), QStringLiteral("BeurtLernen = ?"),
                         {QStringLiteral("{\\cf1 Fleiß}")}),
                 1);
        QVERIFY(s->IsInDB() && !s->IsDirty());
        QVERIFY(s->Zgn12Texte()->IsInDB() && !s->Zgn12Texte()->IsDirty());
    }

    // A store whose commit reports a failure may still have reached the file (the journal removed,
    // only the folder's sync after it failing) or not (the journal left behind and rolled back). The
    // teacher types on; the next store stores the card once, whichever it was: no second row, no
    // failure, and what is read back is the card as it stands. A new pupil with its first report, and a
    // stored pupil whose first report this is.
    void nextStoreAfterAFailedCommitStoresOnce_data()
    {
        // The two columns are independent, which gives four cases: whether the failing commit
        // still reached the file, and whether the pupil had a row before.
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("pupilStored");
        QTest::newRow("new pupil, the commit reached the file") << true << false;
        QTest::newRow("new pupil, the commit did not reach the file") << false << false;
        QTest::newRow("stored pupil, the commit reached the file") << true << true;
        QTest::newRow("stored pupil, the commit did not reach the file") << false << true;
    }
    void nextStoreAfterAFailedCommitStoresOnce()
    {
        QFETCH(bool, reached);
        QFETCH(bool, pupilStored);
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        std::shared_ptr<clsSchue> s;
        if (pupilStored) {
            s = storedPupil(f, f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna")), 2, kla);
        } else {
            s = newPupil(f, 2, kla);
            s->setName(QStringLiteral("Neu"));
        }
        // Taken before the first save, since the same ID must be found in the rows afterwards; a
        // retry that gave the pupil a new ID would fail the later checks.
        const QString id = s->SchueID();
        s->setVorname(QStringLiteral("Berta"));
        s->Zgn36Data()->setNote(4, 200);
        s->Zgn36Texte()->setBeurt(QStringLiteral("{\\cf1 Sie liest gern.}"));
        ErrorCatcher errors;
        // Armed after the fixture has written its rows, so that the failure meets the pupil's save
        // and not the preparation. Nothing here disarms it, yet the second save has to succeed.
        FailingCommit::Arm(f.DbFile(), reached ? FailingCommit::Reached::Yes : FailingCommit::Reached::No);
        QVERIFY(!s->SyncWithZgn());
        QVERIFY(FailingCommit::Fired());
        // Report kind 2 is kept in the tbZgn34 tables although its classes are named Zgn36. The
        // count proves that the armed case really happened: one row if the commit reached the
        // file, none if not.
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Texte"), QStringLiteral("SchueID = ?"), {id}),
                 reached ? 1 : 0);
        // A failure may be told as a reported error or as a message box, so both are added up. The
        // later saves must leave this sum unchanged.
        const int told = errors.Count() + int(errors.Boxes().size());
        QVERIFY(told > 0);

        // A further change between the two saves. The second one has to store this remark together
        // with everything the first left open, even where the rows are already in the file.
        s->Zgn36Texte()->setBem(QStringLiteral("{\\cf1 Weiter so.}"));
        QVERIFY(s->SyncWithZgn());
        QCOMPARE(errors.Count() + int(errors.Boxes().size()), told);
        QVERIFY(s->IsInDB() && !s->IsDirty());
        QVERIFY(s->Zgn36Data()->IsInDB() && !s->Zgn36Data()->IsDirty());
        QVERIFY(s->Zgn36Texte()->IsInDB() && !s->Zgn36Texte()->IsDirty());
        // Counted without a condition, so that a duplicate under another ID would be noticed too.
        for (const char* table : {"tbSchues", "tbZgn34Data", "tbZgn34Texte"})
            QCOMPARE(f.Count(QString::fromLatin1(table)), 1);
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("SchueID = ? AND KlaID = ?"), {id, kla}),
                 1);

        // The report is read back through a second pupil object, so the values come from the
        // database and not from the records just saved. The first name needs a list, because
        // storedPupil does not read the pupil's row.
        auto back = storedPupil(f, id, 2, kla);
        clsSchues list;
        list.Init(f.ZgnDataPtr(), 2, kla, 1);
        list.OpenFromDB();
        QCOMPARE(list.Count(), 1);
        QCOMPARE(list.Item(1)->Vorname(), QStringLiteral("Berta"));
        QCOMPARE(back->Zgn36Data()->Note(4), 200);
        QCOMPARE(back->Zgn36Texte()->Beurt(), QStringLiteral("{\\cf1 Sie liest gern.}"));
        QCOMPARE(back->Zgn36Texte()->Bem(), QStringLiteral("{\\cf1 Weiter so.}"));
        // Stored once: nothing is left to write.
        QVERIFY(s->SyncWithZgn());
        QCOMPARE(errors.Count() + int(errors.Boxes().size()), told);
    }

    // A failure of a stored pupil's update leaves the earlier rows of the unit unwritten too.
    void syncWithZgnRollsBackUpdates()
    {
        // Here the pupil and both report rows exist beforehand, so the save consists of updates.
        // The trigger therefore waits for UPDATE; one on INSERT, as in syncWithZgnIsOneUnit, would
        // not fire.
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const QString id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        f.AddZgn(id, 2);
        clsSchues list;
        list.Init(f.ZgnDataPtr(), 2, kla, 1);
        list.OpenFromDB();
        auto s = list.Item(1);
        s->setName(QStringLiteral("Unter"));
        s->Zgn36Data()->setNote(5, 150);
        s->Zgn36Texte()->setBem(QStringLiteral("neu"));
        f.Conn().Execute(QStringLiteral("CREATE TRIGGER failUpd BEFORE UPDATE ON tbZgn34Texte BEGIN "
                                        "SELECT RAISE(ABORT, 'gesperrt'); END"));
        ErrorCatcher errors;
        QVERIFY(!s->SyncWithZgn());
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("Name = 'Ober'")), 1);
        // Note 5 is kept in column No5, which the fixture's row leaves Null. Still finding Null
        // there shows that the new grade 150 was taken back with the rest.
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Data"), QStringLiteral("No5 IS NULL")), 1);
        QVERIFY(s->IsDirty() && s->Zgn36Data()->IsDirty() && s->Zgn36Texte()->IsDirty());
    }

    // Neither report record has been asked for, so there is nothing to write. Calling both methods
    // without asking IsZgnDataExist or IsZgnTexteExist first must cause neither an error nor an
    // empty row.
    void syncZgnWithoutRecordDoesNothing()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("1a"), 1);
        const QString id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        auto s = storedPupil(f, id, 1, kla);
        ErrorCatcher errors;
        s->SyncZgnData();
        s->SyncZgnTexte();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(f.Count(QStringLiteral("tbZgn12Data")), 0);
    }

    // ResetZgnData returns the data to the stored row and leaves the texts alone. NoDe goes from
    // the stored 200 to 500 and back to 200, while the unsaved text "offen" survives.
    void resetDropsDataChangesOnly()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("1a"), 1);
        const QString id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        f.AddZgn(id, 1);
        auto s = storedPupil(f, id, 1, kla);
        QVERIFY(s->IsZgnDataExist());
        s->Zgn12Data()->setNoDe(500);
        s->Zgn12Texte()->setHinw(QStringLiteral("offen"));
        s->ResetZgnData();
        QCOMPARE(s->Zgn12Data()->NoDe(), 200);
        QCOMPARE(s->Zgn12Texte()->Hinw(), QStringLiteral("offen"));
    }

    // Once true, the texts answer stays true without looking at the record again.
    void texteExistStaysTrue()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("1a"), 1);
        auto s = newPupil(f, 1, kla);
        s->Zgn12Texte()->setBem(QStringLiteral("x"));
        QVERIFY(s->IsZgnTexteExist());
        // Takes away the sign of a change by hand. An answer worked out afresh would now have no
        // reason to be true, so the true that follows must have been remembered.
        s->Zgn12Texte()->setIsDirty(false);
        QVERIFY(s->IsZgnTexteExist());
        QVERIFY(!s->IsZgnDataExist());
    }

    // With data type 0 the general methods have no report to work on, even though rows of kind 1
    // exist for this pupil. They answer false or return quietly, and the save still succeeds.
    void otherReportKindDoesNothing()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("1a"), 1);
        const QString id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        f.AddZgn(id, 1);
        auto s = storedPupil(f, id, 0, kla);
        ErrorCatcher errors;
        QVERIFY(!s->IsZgnDataExist());
        QVERIFY(!s->IsZgnTexteExist());
        // The path names no existing file. That no error is counted shows that the import returns
        // before trying to open it.
        s->ImportZgnFromDB(QStringLiteral("/nicht/da.qmd"), QString());
        s->SyncZgnData();
        s->ResetZgnData();
        QVERIFY(s->SyncWithZgn());
        QCOMPARE(errors.Count(), 0);
        // Any record can still be asked for by name.
        QCOMPARE(s->Zgn12Data()->NoMa(), 300);
    }

    // Report rows of an exchange file become changes of the local pupil and are stored under its ID.
    void importedReportStoredUnderLocalId()
    {
        DbFixture src;
        const int srcKla = src.AddKla(QStringLiteral("4a"), 4);
        const QString srcId = src.AddSchue(srcKla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        // A pupil without report rows, for the opposite case: the import must not make up a report
        // for her.
        const QString bare = src.AddSchue(srcKla, QStringLiteral("Leer"), QStringLiteral("Lea"));
        src.AddZgn(srcId, 3, QStringLiteral("Gül"));
        const QString file = src.Path(QStringLiteral("x.qmd"));
        // The exchange file needs its tables before the exports can fill them; class, pupils and
        // report rows then follow in that order.
        basDBSchema::CreateKlaTemplate(file);
        QVERIFY(src.ZgnData().ExpKlaToDB(srcKla, file, QString()));
        QVERIFY(src.ZgnData().ExpSchuesToDB(srcKla, file, QString()));
        QVERIFY(src.ZgnData().ExpZgnToDB(srcId, 3, file, QString()));

        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("4a"), 4, 20102011, 1);
        clsSchues list;
        list.Init(f.ZgnDataPtr(), 3, kla, 1);
        list.OpenFromDB();
        list.AddNewsFromImpDB(file, QString(), srcKla);
        QCOMPARE(list.Count(), 2);
        // The report is fetched while the pupil still knows its ID in the exchange file, and the
        // pupil's own row is stored before the report rows that refer to it. The report rows then
        // carry the new local ID.
        for (const auto& s : list.NewEnum()) {
            s->ImportZgnFromDB(file, QString());
            s->Sync();
            if (s->IsZgnDataExist())
                s->SyncZgnData();
            if (s->IsZgnTexteExist())
                s->SyncZgnTexte();
        }
        // Finds the pupil by its ID in the exchange file instead of relying on a place in the
        // list.
        auto s = list.Item(1)->SchueIDImpDB() == srcId ? list.Item(1) : list.Item(2);
        QCOMPARE(s->SchueIDImpDB(), srcId);
        QCOMPARE(f.Count(QStringLiteral("tbZgnHjData"), QStringLiteral("SchueID = ? AND No2 = 250"),
                         {s->SchueID()}),
                 1);
        QCOMPARE(f.Count(QStringLiteral("tbZgnHjTexte"), QStringLiteral("SchueID = ? AND Bem = ?"),
                         {s->SchueID(), QStringLiteral("Gül")}),
                 1);
        // One row in the whole table: the pupil without a report got none, although she went
        // through the same loop.
        QCOMPARE(f.Count(QStringLiteral("tbZgnHjData")), 1);
        auto b = s == list.Item(1) ? list.Item(2) : list.Item(1);
        QCOMPARE(b->SchueIDImpDB(), bare);
        QVERIFY(!b->IsZgnDataExist());
        QVERIFY(!b->IsZgnTexteExist());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// has to be included after it; without that its meta-object code would be missing when linking.
KALMORA_TEST_MAIN(tst_clsSchue)
#include "tst_clsSchue.moc"
