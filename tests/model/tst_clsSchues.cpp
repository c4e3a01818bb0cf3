/*
 * Checks the ordered list of a class's pupils: its current position, sorting, adding, deleting,
 * importing and storing. Positions count from 1, and 0 means that no pupil is current. Additions
 * and deletions change the list at once but reach the database only with a store, and Refresh then
 * takes the order anew from the database. The tests open a list over prepared rows, act on it, and
 * compare the list with the row counts, using triggers or a second connection where a store has to
 * fail.
 */
#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QtTest>

namespace {

// A class with pupils named "S01", "S02", … so that surname order is the order of adding.
struct ClassFixture {
    DbFixture f;
    int kla = 0;
    // In order of adding and counted from 0, so ids[1] belongs to pupil "S02", who stands at
    // position 2 of the list.
    QStringList ids;
    explicit ClassFixture(int count, int klaSt = 1)
    {
        kla = f.AddKla(QStringLiteral("1a"), klaSt);
        // The number is padded to two digits: 2 gives "S02". Unpadded, "S10" would sort before
        // "S2" and a class of twelve would lose its order. Pupils with an even number are boys,
        // which the test of the other sort type relies on.
        for (int i = 1; i <= count; ++i)
            ids.append(f.AddSchue(kla, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("V%1").arg(i), i % 2 == 0));
    }
    std::unique_ptr<clsSchues> Open(int sortType = 1)
    {
        auto s = std::make_unique<clsSchues>();
        s->Init(f.ZgnDataPtr(), klaSt(), kla, sortType);
        s->OpenFromDB();
        return s;
    }
    int klaSt() const { return 1; }
};

// Reads through Item and so gives the sorted order, which can differ from that of NewEnum after a
// Refresh.
QStringList names(clsSchues& s)
{
    QStringList out;
    for (int i = 1; i <= s.Count(); ++i)
        out.append(s.Item(i)->Name());
    return out;
}

} // namespace

class tst_clsSchues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With no pupils the position stays 0 whichever way one moves, and deleting the current pupil
    // does nothing. None of this counts as an error.
    void emptyClassNavigation()
    {
        ClassFixture c(0);
        ErrorCatcher errors;
        auto s = c.Open();
        QCOMPARE(s->Count(), 0);
        QCOMPARE(s->CurrentPos(), 0);
        QVERIFY(!s->GetCurrentSchue());
        s->MoveFirst();
        s->MoveNext();
        QCOMPARE(s->CurrentPos(), 0);
        s->MoveLast();
        QCOMPARE(s->CurrentPos(), 0);
        s->DeleteCurrentSchue();
        QCOMPARE(errors.Count(), 0);
    }

    // The steps are separated by blanks: F, L, N and P stand for first, last, next and previous, a
    // number for MoveToPos. They start at position 1 of five, so "N N" ends at 3 and "N 6" stays
    // at 2, because 6 lies outside the list and is ignored.
    void moves_data()
    {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<int>("pos");
        QTest::newRow("first, previous stays") << "F P" << 1;
        QTest::newRow("last, next stays") << "L N" << 5;
        QTest::newRow("next twice") << "N N" << 3;
        QTest::newRow("to 4, previous") << "4 P" << 3;
        QTest::newRow("to 0 ignored") << "N 0" << 2;
        QTest::newRow("to -1 ignored") << "N -1" << 2;
        QTest::newRow("to 6 ignored") << "N 6" << 2;
    }
    void moves()
    {
        QFETCH(QString, ops);
        QFETCH(int, pos);
        ClassFixture c(5);
        auto s = c.Open();
        QCOMPARE(s->CurrentPos(), 1);
        // Whatever is not one of the four letters is read as a number. A mistyped letter would
        // become 0, a position that is ignored, and so would pass unnoticed as a step without
        // effect.
        for (const QString& op : ops.split(QLatin1Char(' '))) {
            if (op == QLatin1String("F"))
                s->MoveFirst();
            else if (op == QLatin1String("L"))
                s->MoveLast();
            else if (op == QLatin1String("N"))
                s->MoveNext();
            else if (op == QLatin1String("P"))
                s->MovePrevious();
            else
                s->MoveToPos(op.toInt());
        }
        QCOMPARE(s->CurrentPos(), pos);
        QCOMPARE(s->GetCurrentSchue()->Name(), QStringLiteral("S%1").arg(pos, 2, 10, QLatin1Char('0')));
    }

    // After a deletion the position stays and the next pupil moves up into it: deleting 3 of 5
    // makes S04 current at 3. Deleting the last one steps back instead, from 5 to 4, and deleting
    // the only pupil leaves position 0.
    void deleteCurrent_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("current");
        QTest::newRow("third of five") << 5 << 3 << 3 << "S04";
        QTest::newRow("fifth of five") << 5 << 5 << 4 << "S04";
        QTest::newRow("only pupil") << 1 << 1 << 0 << "";
    }
    void deleteCurrent()
    {
        QFETCH(int, count);
        QFETCH(int, at);
        QFETCH(int, pos);
        QFETCH(QString, current);
        ClassFixture c(count);
        auto s = c.Open();
        s->MoveToPos(at);
        s->DeleteCurrentSchue();
        QCOMPARE(s->CurrentPos(), pos);
        QCOMPARE(s->Count(), count - 1);
        // Null once the list has become empty, hence the check before the name is read.
        auto cur = s->GetCurrentSchue();
        QCOMPARE(cur ? cur->Name() : QString(), current);
        // The row stays until Sync.
        QCOMPARE(c.f.Count(QStringLiteral("tbSchues")), count);
        s->Sync();
        QCOMPARE(c.f.Count(QStringLiteral("tbSchues")), count - 1);
        // Position counts from 1 and ids from 0. This makes sure that the right row went, which
        // the bare count above could not show.
        QCOMPARE(c.f.Count(QStringLiteral("tbSchues"), QStringLiteral("SchueID = ?"), {c.ids[at - 1]}), 0);
    }

    // A new pupil stands last and is current; once stored, Refresh gives it its sorted place.
    void addNewTakesSortedPlaceAfterSync()
    {
        ClassFixture c(12);
        auto s = c.Open();
        // Moves away from the start so that the jump to 13 can only come from AddNew.
        s->MoveToPos(5);
        auto n = s->AddNew();
        QVERIFY(n);
        QCOMPARE(s->CurrentPos(), 13);
        QCOMPARE(s->Count(), 13);
        QVERIFY(!n->IsInDB());
        // Sorts before "S01", so the pupil has the longest way to go, from position 13 to 1.
        n->setName(QStringLiteral("Aaron"));
        n->setVorname(QStringLiteral("O'Brien"));
        s->Sync();
        QVERIFY(n->IsInDB());
        s->Refresh();
        QCOMPARE(s->CurrentPos(), 1);
        // Compares the pointers: Refresh keeps the pupil objects and reorders them, so a reference
        // held by a caller still means the pupil in the list.
        QCOMPARE(s->GetCurrentSchue(), n);
        QCOMPARE(
            c.f.Count(QStringLiteral("tbSchues"), QStringLiteral("Vorname = ?"), {QStringLiteral("O'Brien")}),
            1);
    }

    // A pupil that was never stored has no row to remove, so deleting it must leave neither an
    // insert nor a deletion for Sync. The position falls from 3 back to 2, the new last pupil.
    void addNewThenDeleteWritesNothing()
    {
        ClassFixture c(2);
        auto s = c.Open();
        const QString id = s->AddNew()->SchueID();
        s->Delete(id);
        QCOMPARE(s->CurrentPos(), 2);
        s->Sync();
        QCOMPARE(c.f.Count(QStringLiteral("tbSchues")), 2);
    }

    // Refresh follows a new sort type and keeps the current pupil; the enumeration keeps the order
    // of reading.
    void refreshWithOtherSortType()
    {
        ClassFixture c(4);
        auto s = c.Open();
        s->MoveToPos(2); // S02, a boy
        // Sort type 3 puts the boys first and sorts by name within each group, which gives S02,
        // S04, S01, S03. The new type shows in the order once Refresh has run, and S02 stays
        // current while its position changes from 2 to 1.
        s->SetNewSortType(3);
        s->Refresh();
        QCOMPARE(names(*s), (QStringList{"S02", "S04", "S01", "S03"}));
        QCOMPARE(s->CurrentPos(), 1);
        QCOMPARE(s->GetCurrentSchue()->Name(), QStringLiteral("S02"));
        QStringList enumerated;
        for (const auto& p : s->NewEnum())
            enumerated.append(p->Name());
        QCOMPARE(enumerated, (QStringList{"S01", "S02", "S03", "S04"}));
    }

    // The row of the current pupil is deleted past the list, so Refresh cannot find it again. The
    // position then falls back to the first pupil, not to a neighbour as after DeleteCurrentSchue.
    void refreshWhenCurrentRowIsGone()
    {
        ClassFixture c(3);
        auto s = c.Open();
        s->MoveToPos(3);
        c.f.Conn().Execute(QStringLiteral("DELETE FROM tbSchues WHERE SchueID = ?"), {c.ids[2]});
        s->Refresh();
        QCOMPARE(s->CurrentPos(), 1);
    }

    // Pupils added while the database refused storing them stay in the order after the stored ones:
    // counted, reachable and stored by the next Sync, in an empty class as in a filled one.
    void refreshKeepsUnstoredPupils_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("empty class") << 0;
        QTest::newRow("two stored") << 2;
    }
    void refreshKeepsUnstoredPupils()
    {
        QFETCH(int, stored);
        ClassFixture c(stored);
        auto s = c.Open();
        c.f.Conn().Execute(QStringLiteral(
            "CREATE TRIGGER refused BEFORE INSERT ON tbSchues BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // Added against the alphabet on purpose. As long as they are not stored they keep the
        // order of adding, Özdemir before Nowak; once stored and sorted they change places.
        for (const char* name : {"Özdemir", "Nowak"}) {
            auto n = s->AddNew();
            n->setName(QString::fromUtf8(name));
            n->setVorname(QStringLiteral("Kim"));
        }
        {
            // The block ends this catcher before the next one starts, so the errors expected from
            // the refused inserts do not count against the later Sync.
            ErrorCatcher errors;
            s->Sync();
            QVERIFY(errors.Count() > 0);
        }
        s->Refresh();
        QCOMPARE(s->Count(), stored + 2);
        // The pupil added last stays current through Refresh. With two stored pupils that is
        // position 4, with Özdemir at 3.
        QCOMPARE(s->CurrentPos(), stored + 2);
        QVERIFY(s->GetCurrentSchue());
        QCOMPARE(s->GetCurrentSchue()->Name(), QStringLiteral("Nowak"));
        s->MoveToPos(stored + 1);
        QCOMPARE(s->GetCurrentSchue()->Name(), QStringLiteral("Özdemir"));

        c.f.Conn().Execute(QStringLiteral("DROP TRIGGER refused"));
        ErrorCatcher errors;
        s->Sync();
        s->Refresh();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(c.f.Count(QStringLiteral("tbSchues")), stored + 2);
        QCOMPARE(s->Count(), stored + 2);
        // Both stand before the S names. With two stored pupils the order is Nowak, Özdemir, S01,
        // S02, so Ö has to sort like O; by bare character code it would come after S.
        QCOMPARE(names(*s).mid(0, 2), (QStringList{"Nowak", "Özdemir"})); // sorted among the others
    }

    // A failing read keeps the old order and position.
    void refreshFailureKeepsOrder()
    {
        ClassFixture c(4);
        auto s = c.Open();
        s->MoveToPos(4);
        ErrorCatcher errors;
        // There is no order for type 9. Setting it reports nothing; the failure comes up in
        // Refresh, which has to finish reading the new order before it gives up the old one.
        s->SetNewSortType(9);
        s->Refresh();
        QCOMPARE(errors.Places(), QStringList{"cSchues :: Refresh"});
        QCOMPARE(s->CurrentPos(), 4);
        QCOMPARE(names(*s), (QStringList{"S01", "S02", "S03", "S04"}));
    }

    // Valid positions are 1 to 3 here, so 0 and 4 are the nearest ones outside.
    void itemOutsideIsReported_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("0") << 0;
        QTest::newRow("count + 1") << 4;
        QTest::newRow("negative") << -2;
    }
    // Item answers an invalid position with null and a report that carries a description, whereas
    // MoveToPos ignores such a position silently.
    void itemOutsideIsReported()
    {
        QFETCH(int, index);
        ClassFixture c(3);
        auto s = c.Open();
        ErrorCatcher errors;
        QVERIFY(!s->Item(index));
        QCOMPARE(errors.Places(), QStringList{"cSchues :: Item"});
        QVERIFY(!errors.Descriptions().first().isEmpty());
    }

    // Asking for an unknown ID is a normal question and gives null without a report. Deleting an
    // unknown ID is reported, and the list stays as it was.
    void itemByIdAndDeleteUnknown()
    {
        ClassFixture c(3);
        auto s = c.Open();
        ErrorCatcher errors;
        QCOMPARE(s->ItemByID(c.ids[1])->Name(), QStringLiteral("S02"));
        QVERIFY(!s->ItemByID(QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
        QCOMPARE(errors.Count(), 0);
        s->Delete(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
        QCOMPARE(errors.Places(), QStringList{"cSchues :: Delete"});
        QCOMPARE(s->Count(), 3);
    }

    // When the database deleted no row, the pupil stays queued and the next Sync tries again.
    void deletionStaysQueuedUntilConfirmed()
    {
        ClassFixture c(2);
        auto s = c.Open();
        s->Delete(c.ids[0]);
        // Removes the row past the list, so that the deletion run by the first Sync meets no row
        // and is not confirmed.
        c.f.Conn().Execute(QStringLiteral("DELETE FROM tbSchues WHERE SchueID = ?"), {c.ids[0]});
        s->Sync(); // no row deleted: stays queued
        // Puts a row with the same ID back. The pupil has long left the list, so the second Sync
        // can remove this row only if the ID is still queued.
        c.f.Conn().Execute(QStringLiteral("INSERT INTO tbSchues (SchueID, KlaID, Name) VALUES (?, ?, 'X')"),
                           {c.ids[0], c.kla});
        s->Sync();
        QCOMPARE(c.f.Count(QStringLiteral("tbSchues"), QStringLiteral("SchueID = ?"), {c.ids[0]}), 0);
    }

    // Stored pupils read unchanged; a Null sex reads as a girl.
    void readFields()
    {
        ClassFixture c(1);
        c.f.Conn().Execute(
            QStringLiteral("UPDATE tbSchues SET Geschl = NULL, GebOrt1 = 'Köln', Konf = 'rk.'"));
        auto s = c.Open();
        // A pupil read from the database counts as stored and unchanged; filling its fields must
        // not mark it dirty, or the next store would write the whole class.
        auto p = s->Item(1);
        QVERIFY(p->IsInDB());
        QVERIFY(!p->IsDirty());
        QVERIFY(!p->IsGeschlM());
        QCOMPARE(p->GebOrt1(), QStringLiteral("Köln"));
        QCOMPARE(p->Konf(), QStringLiteral("rk."));
        QCOMPARE(p->KlaID(), c.kla);
    }

    // A damaged row stops the reading there: the pupils before it stay, the failure is reported.
    void damagedRowStopsReading()
    {
        ClassFixture c(3);
        // SQLite accepts text in this column, but it cannot be read as a sex. The second of three
        // rows is damaged: S01 is kept, while S03 is not reached although its own row is in order.
        c.f.Conn().Execute(QStringLiteral("UPDATE tbSchues SET Geschl = 'x' WHERE SchueID = ?"), {c.ids[1]});
        // Set up before Open, because the reading, and with it the report, happens there.
        ErrorCatcher errors;
        auto s = c.Open();
        QCOMPARE(errors.Places(), QStringList{"cSchues :: OpenFromDB"});
        QCOMPARE(s->Count(), 1);
        QCOMPARE(s->Item(1)->Name(), QStringLiteral("S01"));
    }

    // Pupils of an exchange file come in under new IDs, changed and not stored, after those held;
    // SetKlaID gives them the class's new ID before they are stored.
    void addNewsFromImpDB()
    {
        ClassFixture src(2);
        const QString file = src.f.Path(QStringLiteral("Kalmora-Klassendaten.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        QVERIFY(src.f.ZgnData().ExpKlaToDB(src.kla, file, QString()));
        QVERIFY(src.f.ZgnData().ExpSchuesToDB(src.kla, file, QString()));

        DbFixture dst;
        const int kla = dst.AddKla(QStringLiteral("1b"), 1);
        dst.AddSchue(kla, QStringLiteral("Zorn"), QStringLiteral("Ute"));
        clsSchues s;
        // 999 stands for a class whose real ID is not known yet, so the list starts empty and
        // Zorn, who belongs to the real class, is not in it.
        s.Init(dst.ZgnDataPtr(), 1, 999, 1);
        s.OpenFromDB(); // class 999 has none
        s.AddNewsFromImpDB(file, QString(), src.kla);
        QCOMPARE(s.Count(), 2);
        // The import fills an empty list, and the first pupil taken in becomes current.
        QCOMPARE(s.CurrentPos(), 1);
        auto p = s.Item(2);
        QCOMPARE(p->Name(), QStringLiteral("S02"));
        QVERIFY(p->IsGeschlM());
        // The ID from the file is kept beside the new one. It is the link by which a pupil's
        // report can later be found in the exchange file.
        QCOMPARE(p->SchueIDImpDB(), src.ids[1]);
        QVERIFY(p->SchueID() != src.ids[1]);
        QVERIFY(!p->IsInDB());
        QVERIFY(p->IsDirty());
        // Has to come before Sync, or the pupils would be stored under 999. Afterwards the real
        // class has three rows: Zorn and the two imported ones.
        s.SetKlaID(kla);
        s.Sync();
        QCOMPARE(dst.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {kla}), 3);

        // A class ID that the file does not hold adds nothing and leaves the position alone.
        s.AddNewsFromImpDB(file, QString(), src.kla + 50); // no pupils there
        QCOMPARE(s.Count(), 2);
        QCOMPARE(s.CurrentPos(), 1);
    }
    // The class's pupils and their report data are stored as one unit: a failing data write of the
    // fourth pupil leaves no new pupil, no deletion and no grade, and keeps every flag; the next try
    // stores everything once.
    void syncWithZgnDataIsOneUnit()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        QStringList ids;
        for (int i = 1; i <= 4; ++i)
            ids.append(f.AddSchue(kla, QStringLiteral("S%1").arg(i), QStringLiteral("V")));
        clsSchues s;
        s.Init(f.ZgnDataPtr(), 2, kla, 1);
        s.OpenFromDB();
        ErrorCatcher errors;
        // Gives the four pupils the grades 100, 200, 300 and 400 in column No3, by which the
        // trigger below recognises the fourth. None has a report row yet, so they are all inserts.
        for (int i = 1; i <= 4; ++i)
            s.Item(i)->Zgn36Data()->setNote(3, 100 * i);
        // Deleted after it was given a grade: the pending 100 must not be stored for a pupil that
        // is leaving.
        s.Delete(ids[0]);
        auto added = s.AddNew();
        added->setName(QStringLiteral("O'Brien"));
        added->Zgn36Data()->setNote(3, 600);
        f.Conn().Execute(
            QStringLiteral("CREATE TRIGGER failFourth BEFORE INSERT ON tbZgn34Data "
                           "WHEN NEW.No3 = 400 BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
        QVERIFY(!s.SyncWithZgnData());
        QCOMPARE(errors.Places(), QStringList{"cSchues :: SyncWithZgnData"});
        // Four rows are the original four: the deletion was taken back and the new pupil is not
        // among them. The next line confirms that the deleted pupil is there again.
        QCOMPARE(f.Count(QStringLiteral("tbSchues")), 4);
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("SchueID = ?"), {ids[0]}), 1);
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Data")), 0);
        QVERIFY(!added->IsInDB());
        QVERIFY(added->Zgn36Data()->IsDirty());
        // Position 1 is now the second pupil, since the first has left the list. Its record must
        // not count as stored, whether or not its insert went through before the failure.
        QVERIFY(!s.Item(1)->Zgn36Data()->IsInDB());

        f.Conn().Execute(QStringLiteral("DROP TRIGGER failFourth"));
        QVERIFY(s.SyncWithZgnData());
        QCOMPARE(errors.Count(), 1);
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("SchueID = ?"), {ids[0]}), 0);
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("Name = ?"), {QStringLiteral("O'Brien")}),
                 1);
        // Four grades: 200, 300, 400 and the new pupil's 600. The 100 of the deleted pupil is
        // missing.
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Data")), 4);
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Data"), QStringLiteral("No3 = 600")), 1);
        QVERIFY(added->IsInDB() && !added->IsDirty());
        QVERIFY(!added->Zgn36Data()->IsDirty());
        // Nothing left to write: a second store changes nothing and succeeds.
        QVERIFY(s.SyncWithZgnData());
        QCOMPARE(f.Count(QStringLiteral("tbSchues")), 4);
    }

    // While another program only reads the database, it takes no commit: a store with nothing to
    // write succeeds without asking it and says nothing; one with a change still says it failed.
    void nothingPendingStoresWhileAnotherProgramReads_data()
    {
        // Three ways of storing, each with and without a change, make six cases. The name in the
        // first column decides below which method is called.
        QTest::addColumn<QString>("store");
        QTest::addColumn<bool>("changed");
        for (const char* store : {"SyncRows", "SyncWithZgnData", "SyncWithZgn"}) {
            QTest::addRow("%s, nothing changed", store) << QString::fromLatin1(store) << false;
            QTest::addRow("%s, a name changed", store) << QString::fromLatin1(store) << true;
        }
    }
    void nothingPendingStoresWhileAnotherProgramReads()
    {
        QFETCH(QString, store);
        QFETCH(bool, changed);
        ClassFixture c(2, 3);
        DbFixture& f = c.f;
        f.AddZgn(c.ids[0], 2);
        clsSchues s;
        s.Init(f.ZgnDataPtr(), 2, c.kla, 1);
        s.OpenFromDB();
        std::shared_ptr<clsSchue> first = s.Item(1);
        // Loads both report records of the first pupil before the other program starts to read.
        // The store then has records in hand that it must recognise as unchanged.
        QVERIFY(first->IsZgnDataExist() && first->IsZgnTexteExist());
        if (changed)
            first->setVorname(QStringLiteral("Anja"));
        ado::Connection other;
        other.Open(f.DbFile());
        // BEGIN alone takes no lock in SQLite; the SELECT that follows does, and the open
        // transaction keeps it. Without BEGIN the lock would end with the query and the commit
        // would go through.
        other.Execute(QStringLiteral("BEGIN"));
        other.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbSchues"));
        ErrorCatcher errors;
        // The first two methods store the whole list, the third just the one pupil; what they
        // answer must be the same in all three cases.
        const bool stored = store == QLatin1String("SyncRows")          ? s.SyncRows()
                            : store == QLatin1String("SyncWithZgnData") ? s.SyncWithZgnData()
                                                                        : first->SyncWithZgn();
        QCOMPARE(stored, !changed);
        // Being blocked by another program is told to the user in a single message box and not
        // reported as an error with a place, so this list stays empty even when the store fails.
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), changed ? 1 : 0);
        // Ends the reading transaction and with it the lock on the database file.
        other.Close();
    }
};

KALMORA_TEST_MAIN(tst_clsSchues)
#include "tst_clsSchues.moc"
