/*
 * Checks how clsKlas opens, creates, continues and imports classes, and how clsKla tracks its
 * changes and writes them back. The tests prepare rows in a DbFixture, pass its data object to
 * Init, run one step and compare the object held in memory with the rows in the tables.
 * ErrorCatcher collects the failures reported on the way, so a test can check where a failure was
 * reported and how often, besides the 0 a failed creation returns. FailingCommit has to be
 * installed before the first connection opens and is armed in a single test, right before the
 * commit that should fail.
 */
#include "model/KlaRows.h"

#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFas.h"
#include "model/clsKlas.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/FailingCommit.h"
#include "support/TestMain.h"

#include <QDate>
#include <QSignalSpy>

// The open classes and the class record: reading, creating, continuing and storing classes.
class tst_clsKlas : public QObject {
    Q_OBJECT

    static QString today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

    // Shares its name with the slot Qt Test runs before each test, but it takes arguments and
    // stands outside the slots section, so the tests have to call it themselves before they load
    // or create a class.
    static void init(clsKlas& klas, DbFixture& f, qint32 sortType = 1)
    {
        klas.Init(f.ZgnDataPtr(), sortType);
    }

private Q_SLOTS:
    // Before any connection opens: the failing commits below meet every one.
    void initTestCase() { FailingCommit::Install(); }

    // Qt Test runs the function of the same name without _data once per row. Level 2 has the same
    // kinds in both half-years, while level 3 changes from data type 3 to 2. In the second
    // half-year, levels 3 and 4 share data type 2 and differ in the input mask, 2 against 3.
    void storedClassOpensWithItsKinds_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::addColumn<int>("hj");
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("inputMaskType");
        QTest::newRow("level 2, first half-year") << 2 << 1 << 1 << 1;
        QTest::newRow("level 2, second half-year") << 2 << 2 << 1 << 1;
        QTest::newRow("level 3, first half-year") << 3 << 1 << 3 << 0;
        QTest::newRow("level 3, second half-year") << 3 << 2 << 2 << 2;
        QTest::newRow("level 4, second half-year") << 4 << 2 << 2 << 3;
    }
    void storedClassOpensWithItsKinds()
    {
        QFETCH(int, klaSt);
        QFETCH(int, hj);
        QFETCH(int, dataType);
        QFETCH(int, inputMaskType);
        DbFixture f;
        // A class stored earlier makes sure that opening goes by the ID and doesn't just take the
        // first row.
        StoreKla(f, QStringLiteral("Vorläufer"), klaSt, 20102011, hj);
        const int id = StoreKla(f, QStringLiteral("O'Brien-Klasse"), klaSt, 20102011, hj);
        // The position is stored at level 2 as well, so the highest index of 1 expected there
        // shows that the row is left unread, not that it is absent.
        f.AddKlaFa(id, 4, f.AddFa(klaSt, QStringLiteral("Sport")));
        f.Conn().Execute(QStringLiteral("UPDATE tbKlas SET \"Namen_Schriftgröße\" = 10.5, Rand_Aussen = 21 "
                                        "WHERE Klassen_ID = ?"),
                         {id});
        clsKlas klas;
        // Sort type 3 differs from the default of this helper, so finding it in the class later
        // proves that it was handed on from Init.
        init(klas, f, 3);
        ErrorCatcher errors;
        klas.AddNewFromDB(id);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(klas.Count(), 1);
        const std::shared_ptr<clsKla> kla = klas.Item(id);
        QVERIFY(kla);
        QCOMPARE(kla->KlaID(), id);
        QCOMPARE(kla->KlaBez(), QStringLiteral("O'Brien-Klasse"));
        QCOMPARE(kla->KlaSt(), klaSt);
        QCOMPARE(kla->HJahr(), hj);
        QCOMPARE(kla->SJahr(), 20102011);
        QCOMPARE(kla->KlaLehrer(), QStringLiteral("Frau Gül"));
        QCOMPARE(kla->KlaLehrerGeschl(), 2);
        QCOMPARE(kla->Datum(), QStringLiteral("01.02.2011"));
        QCOMPARE(kla->NameFontSize(), 10); // 10.5 rounds half to even
        QCOMPARE(kla->RandAussen(), 21);
        QCOMPARE(kla->KlaBezFontBold(), true);
        QCOMPARE(kla->DataType(), dataType);
        QCOMPARE(kla->InputMaskType(), inputMaskType);
        QCOMPARE(kla->IsDirty(), false);
        QCOMPARE(kla->IsInDB(), true);
        QCOMPARE(kla->CurrentNote(), 1);
        QCOMPARE(kla->GetSchueSortType(), 3);
        // Levels 3 and 4 read their subject positions with the class.
        QCOMPARE(kla->KlaFas()->GetMaxFaIndex(), klaSt > 2 ? 4 : 1);

        // Opening it again shows one failure and keeps the object held before.
        klas.AddNewFromDB(id);
        // AddNewFromDB has no result to test, so the failure shows in the reported place. The text
        // is compared exactly, including its spelling AddNewFromDb, which differs from the
        // method's name.
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cKlas :: AddNewFromDb")});
        QCOMPARE(klas.Count(), 1);
        // Comparing the raw pointers shows that the same object is still held, not an equal one
        // read again.
        QCOMPARE(klas.Item(id).get(), kla.get());
    }

    // The number a class reads from one of the columns below.
    static int reads(const clsKla& kla, const QString& column)
    {
        // A column used in the data rows needs a branch here. Without one the result is -1, which
        // no row expects from a class that opens. The truth value is turned into 255 or 0, the
        // form it has in the table.
        if (column == QStringLiteral("Fächernoten_Align"))
            return kla.FasNosAlign();
        if (column == QStringLiteral("Namen_Schriftgröße"))
            return kla.NameFontSize();
        if (column == QLatin1String("PapierFormat"))
            return kla.PapierFormat();
        if (column == QLatin1String("ULDate"))
            return kla.ULDate() ? 255 : 0;
        if (column == QLatin1String("Klassenlehrer_Geschlecht"))
            return kla.KlaLehrerGeschl();
        return -1;
    }

    void damagedElementsOfAStoredClass_data()
    {
        // An invalid standard leaves the class standard's row as it is; a valid one is written
        // there first, so that the test can tell whether a Null falls back to it.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");     // empty: Null
        QTest::addColumn<QVariant>("standard"); // the class standard's value, when it has the column
        QTest::addColumn<int>("expected");      // what the class reads; -1: it does not open
        // The standard holds 2 here and the class still reads 0: a Null alignment does not fall
        // back to the standard, unlike the font size in the next row, which reads the standard's
        // 13.
        QTest::newRow("empty alignment reads 0")
            << QStringLiteral("Fächernoten_Align") << QString() << QVariant(2) << 0;
        QTest::newRow("empty font size reads the standard's")
            << QStringLiteral("Namen_Schriftgröße") << QString() << QVariant(13) << 13;
        QTest::newRow("empty paper format reads the standard's")
            << QStringLiteral("PapierFormat") << QString() << QVariant(1) << 1;
        QTest::newRow("empty truth value reads the standard's")
            << QStringLiteral("ULDate") << QString() << QVariant(255) << 255;
        QTest::newRow("empty teacher's gender reads 0")
            << QStringLiteral("Klassenlehrer_Geschlecht") << QString() << QVariant() << 0;
        // SQLite can keep text in a number column, so such a row can exist. A value that is
        // present but unreadable is a failure and isn't replaced by the standard.
        QTest::newRow("font size no number")
            << QStringLiteral("Namen_Schriftgröße") << QStringLiteral("groß") << QVariant() << -1;
        QTest::newRow("truth value no number")
            << QStringLiteral("ULDate") << QStringLiteral("ja") << QVariant() << -1;
        QTest::newRow("class level missing") << QStringLiteral("KlaSt") << QString() << QVariant() << -1;
    }
    void damagedElementsOfAStoredClass()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QVariant, standard);
        QFETCH(int, expected);
        DbFixture f;
        const int id = StoreKla(f, QStringLiteral("3a"), 3, 20102011, 2);
        // A column name can't be bound as a parameter, so it is put into the text, while the value
        // is bound. The empty QVariant is stored as Null.
        f.Conn().Execute(QStringLiteral("UPDATE tbKlas SET \"%1\" = ? WHERE Klassen_ID = ?").arg(column),
                         {value.isEmpty() ? QVariant() : QVariant(value), id});
        // Level 3 and half-year 2 are those of the class stored above; its fallback values come
        // from this row of the standards.
        if (standard.isValid())
            f.Conn().Execute(
                QStringLiteral("UPDATE tbDefKlas SET \"%1\" = ? WHERE KlaSt = 3 AND Halbjahr = 2")
                    .arg(column),
                {standard});
        clsKlas klas;
        init(klas, f);
        ErrorCatcher errors;
        klas.AddNewFromDB(id);
        if (expected >= 0) {
            QCOMPARE(errors.Count(), 0);
            QCOMPARE(reads(*klas.Item(id), column), expected);
            QCOMPARE(klas.Item(id)->KlaLehrer(), QStringLiteral("Frau Gül")); // the row's own values stay
            return;
        }
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cKlas :: AddNewFromDb")});
        // The message has to name the damaged column. value(0) gives an empty text when nothing
        // was reported, so the check then fails instead of reading past the end of the list.
        QVERIFY2(errors.Descriptions().value(0).contains(column), qPrintable(errors.Descriptions().value(0)));
        // A class that fails while being read must not stay behind half filled.
        QCOMPARE(klas.Count(), 0);
    }

    void classesNotHeldOrNotStored()
    {
        DbFixture f;
        const int id = StoreKla(f, QStringLiteral("1a"), 1, 20102011, 1);
        clsKlas klas;
        init(klas, f);
        ErrorCatcher errors;
        // No class has this ID. The failed opening and the later Item call for a class that isn't
        // held report one failure each, and the list below expects them in that order.
        klas.AddNewFromDB(id + 1);
        QCOMPARE(klas.Count(), 0);
        QVERIFY(!klas.Item(id));
        QCOMPARE(errors.Places(),
                 QStringList({QStringLiteral("cKlas :: AddNewFromDb"), QStringLiteral("cKlas :: Item")}));
        klas.AddNewFromDB(id);
        klas.CloseKla(id);
        QCOMPARE(klas.Count(), 0);
        // Nothing is held any more; closing everything has to cope with an empty collection.
        klas.CloseAll();
    }

    void designationChangedOnlyAfterInit()
    {
        DbFixture f;
        clsKla kla;
        QSignalSpy spy(&kla, &clsKla::KlaBezChanged);
        // Until Init has run, a new designation sends no signal, so an object can be filled
        // quietly.
        kla.setKlaBez(QStringLiteral("1a"));
        kla.setKlaSt(1);
        kla.setHJahr(1);
        QCOMPARE(spy.count(), 0);
        kla.Init(f.ZgnDataPtr(), 1);
        // Clears whatever the setters above left in the flag, so that the next designation alone
        // accounts for the change seen below.
        kla.setIsDirty(false);
        kla.setKlaBez(QStringLiteral("1b"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(kla.IsDirty(), true);
        // The setter doesn't compare old and new: the same text is announced again and the count
        // goes from 1 to 2. Receivers of the signal must put up with repeats.
        kla.setKlaBez(QStringLiteral("1b"));
        QCOMPARE(spy.count(), 2);

        // Every stored property marks the class changed, also with the same value; the others never.
        kla.setIsDirty(false);
        kla.setCurrentNote(4);
        kla.setKlaIDImpDB(7);
        kla.SetNewSchueSortType(2);
        QCOMPARE(kla.IsDirty(), false);
        kla.setRandAussen(kla.RandAussen());
        QCOMPARE(kla.IsDirty(), true);
    }

    void syncInsertsOnceAndUpdatesOnlyWhenChanged()
    {
        DbFixture f;
        clsKlas klas;
        init(klas, f);
        // The last argument is the class whose pupils are taken over; 0 means none. AddNewByDef
        // stores the class itself, which is why it comes back as stored and unchanged without a
        // Sync.
        const int id = klas.AddNewByDef(2, 1, QStringLiteral("2a"), 20102011, 0);
        QVERIFY(id > 0);
        const std::shared_ptr<clsKla> kla = klas.Item(id);
        QCOMPARE(kla->IsInDB(), true);
        QCOMPARE(kla->IsDirty(), false);

        kla->setKlaBezFontBold(true);
        kla->setKlaBez(QStringLiteral("2a neu"));
        kla->Sync();
        // Still one row: Sync updated the stored class and didn't insert a second. The bold flag
        // is kept as 255 for true and 0 for false.
        QCOMPARE(f.Count(QStringLiteral("tbKlas")), 1);
        QCOMPARE(
            f.Count(QStringLiteral("tbKlas"),
                    QStringLiteral("Klassenkennung_Fettschrift = 255 AND Klassenbezeichnung = '2a neu'")),
            1);
        QCOMPARE(kla->IsDirty(), false);

        // Unchanged, a second Sync writes nothing: a change made behind its back stays.
        f.Conn().Execute(QStringLiteral("UPDATE tbKlas SET Klassenlehrer = 'von außen'"));
        kla->Sync();
        QCOMPARE(f.Count(QStringLiteral("tbKlas"), QStringLiteral("Klassenlehrer = 'von außen'")), 1);
        // One changed property is enough for the whole record to be written. The class still holds
        // an empty teacher, so this Sync also overwrites the name that was put into the row from
        // outside.
        kla->setKlaBezFontBold(false);
        kla->Sync();
        QCOMPARE(f.Count(QStringLiteral("tbKlas"),
                         QStringLiteral("Klassenkennung_Fettschrift = 0 AND Klassenlehrer = ''")),
                 1);
    }

    void newClassFromTheStandards()
    {
        DbFixture f;
        // Values set just for this level and half-year; finding them in the new class proves that
        // the right row of the standards was read.
        f.Conn().Execute(QStringLiteral("UPDATE tbDefKlas SET ZgnTitle2 = 'Drei-Zwei', Rand_Aussen = 23 "
                                        "WHERE KlaSt = 3 AND Halbjahr = 2"));
        // The source is one level and one school year below the new class, as when pupils move up.
        // It supplies pupils and nothing else: its teacher must not appear in the new class.
        const int source = StoreKla(f, QStringLiteral("2b"), 2, 20092010, 2);
        const QString anna = f.AddSchue(source, QStringLiteral("Öztürk"), QStringLiteral("Anna"), false);
        f.AddZgn(anna, 1);
        f.AddSchue(source, QStringLiteral("O'Brien"), QStringLiteral("Łukasz"));
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        const int ma = f.AddFa(3, QStringLiteral("Mathematik"));
        // Positions 2 and 6 leave a gap, so the number of rows (2) and the highest position (6)
        // can't be mistaken for each other in the checks below.
        f.Conn().Execute(
            QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 2, ?), (3, 6, ?)"),
            {de, ma});

        clsKlas klas;
        init(klas, f);
        // The flag comes from a function that is asked with the class level. Answering true for 3
        // alone lets the level 4 class at the end show that its own level was asked for.
        klas.SetFaCombFlagSource([](qint32 klaSt) { return klaSt == 3; });
        ErrorCatcher errors;
        const int id = klas.AddNewByDef(3, 2, QStringLiteral("3'b"), 20102011, source);
        QCOMPARE(errors.Count(), 0);
        QVERIFY(id > 0);
        QCOMPARE(f.Count(QStringLiteral("tbKlas"),
                         QStringLiteral("Klassen_ID = ? AND Klassenbezeichnung = ?"),
                         {id, QStringLiteral("3'b")}),
                 1);
        const std::shared_ptr<clsKla> kla = klas.Item(id);
        QVERIFY(kla);
        QCOMPARE(kla->Datum(), today());
        QCOMPARE(kla->ZgnTitle2(), QStringLiteral("Drei-Zwei"));
        QCOMPARE(kla->RandAussen(), 23);
        QCOMPARE(kla->KlaLehrer(), QString());
        QCOMPARE(kla->KlaLehrerGeschl(), 0);
        QCOMPARE(kla->IsFaCombExistInKlaFas(), true);
        QCOMPARE(kla->DataType(), 2);
        QCOMPARE(f.Count(QStringLiteral("tbKlas"),
                         QStringLiteral("Datum = ? AND IsFaCombExistInKlaFas = 255"), {today()}),
                 1);
        // The source's pupils, without their report rows.
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {id}), 2);
        // The doubled apostrophe is SQL's way of writing one inside a text; the pupil is stored as
        // O'Brien.
        QCOMPARE(f.Count(QStringLiteral("tbSchues"),
                         QStringLiteral("KlaID = ? AND Name = 'O''Brien' AND "
                                        "Vorname = 'Łukasz'"),
                         {id}),
                 1);
        // The one row is Anna's report in the source class. A copied report would appear here or,
        // as the new class is level 3, in the table counted next.
        QCOMPARE(f.Count(QStringLiteral("tbZgn12Data")), 1);
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Data")), 0);
        // The default positions of level 3.
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID = ?"), {id}), 2);
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas"),
                         QStringLiteral("Klassen_ID = ? AND Fach_Pos = 6 AND FaID = ?"), {id, ma}),
                 1);
        QCOMPARE(kla->KlaFas()->GetMaxFaIndex(), 6);

        // Level 4 takes the school's flag of level 4.
        const int four = klas.AddNewByDef(4, 1, QStringLiteral("4a"), 20102011, 0);
        QCOMPARE(klas.Item(four)->IsFaCombExistInKlaFas(), false);
        QCOMPARE(klas.Item(four)->DataType(), 3);
    }

    // The three failures strike at different stages: before anything can be stored, while the
    // pupils are copied, and while the positions are written. The later the failure, the more has
    // to be taken back.
    void failedNewClassLeavesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("standards missing") << QStringLiteral("standards");
        QTest::newRow("copying pupils fails after the insert") << QStringLiteral("pupils");
        QTest::newRow("storing the positions fails") << QStringLiteral("positions");
    }
    void failedNewClassLeavesNothing()
    {
        QFETCH(QString, how);
        DbFixture f;
        const int source = StoreKla(f, QStringLiteral("2b"), 2, 20092010, 2);
        f.AddSchue(source, QStringLiteral("Ober"), QStringLiteral("Anna"));
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        f.Conn().Execute(QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 2, ?)"),
                         {de});
        // In SQLite, RAISE(ABORT) undoes the refused statement but leaves the transaction and its
        // earlier inserts standing. The rows stored before that point therefore vanish only if the
        // creation rolls them back itself. Both triggers bear the same name, so one DROP clears
        // either of them.
        if (how == QLatin1String("standards"))
            f.Conn().Execute(QStringLiteral("DELETE FROM tbDefKlas WHERE KlaSt = 3"));
        else if (how == QLatin1String("pupils"))
            f.Conn().Execute(QStringLiteral("CREATE TRIGGER noPupils BEFORE INSERT ON tbSchues "
                                            "BEGIN SELECT RAISE(ABORT, 'Schüler abgelehnt'); END"));
        else
            f.Conn().Execute(QStringLiteral("CREATE TRIGGER noPupils BEFORE INSERT ON tbKlaFas "
                                            "BEGIN SELECT RAISE(ABORT, 'Fächer abgelehnt'); END"));
        clsKlas klas;
        init(klas, f);
        ErrorCatcher errors;
        QCOMPARE(klas.AddNewByDef(3, 2, QStringLiteral("3b"), 20102011, source), 0);
        // The part that failed reports it once; the class takes back what was stored.
        QCOMPARE(errors.Places(),
                 QStringList{how == QLatin1String("positions") ? QStringLiteral("cKlaFas :: Sync")
                                                               : QStringLiteral("cKlas :: AddNewByDef")});
        // The pupil and the class that remain are those of the source; the positions table is
        // empty because the source was given none.
        QCOMPARE(f.Count(QStringLiteral("tbSchues")), 1);
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas")), 0);
        QCOMPARE(f.Count(QStringLiteral("tbKlas")), 1);
        QCOMPARE(klas.Count(), 0);
        // The connection is usable afterwards: no transaction stays open.
        f.Conn().Execute(QStringLiteral("DROP TRIGGER IF EXISTS noPupils"));
        // Level 2 is used because the standards of level 3 are gone in one of the runs. SQLite
        // refuses to begin a transaction inside another, so a success here shows that the failed
        // attempt closed its own.
        QVERIFY(klas.AddNewByDef(2, 2, QStringLiteral("2c"), 20102011, source) > 0);
        QCOMPARE(f.Count(QStringLiteral("tbKlas")), 2);
    }

    // A new class whose commit reports a failure may still have reached the file (only the folder's
    // sync after the journal's removal failing) or not (the journal left behind). The teacher tries
    // again, as she is told: there is one class „3b“ then, with the pupils copied once, held open.
    // From the standards and as the second half-year of a class.
    void newClassTriedAgainAfterAFailedCommitIsOne_data()
    {
        // Two ways of making the class, each with a commit that reached the file and one that
        // didn't.
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("secondHalf");
        QTest::newRow("from the standards, the commit reached the file") << true << false;
        QTest::newRow("from the standards, the commit did not reach the file") << false << false;
        QTest::newRow("second half-year, the commit reached the file") << true << true;
        QTest::newRow("second half-year, the commit did not reach the file") << false << true;
    }
    void newClassTriedAgainAfterAFailedCommitIsOne()
    {
        QFETCH(bool, reached);
        QFETCH(bool, secondHalf);
        DbFixture f;
        // The source already bears the designation 3b, as a first half-year, so the queries below
        // need Halbjahr = 2 to tell the new class from it.
        const int source = StoreKla(f, QStringLiteral("3b"), 3, 20102011, 1);
        f.AddSchue(source, QStringLiteral("Ober"), QStringLiteral("Anna"));
        clsKlas klas;
        init(klas, f);
        // Both ways lead to the same result, a second half-year of 3b with the source's pupils, so
        // the checks needn't know which one ran. The lambda is called twice, first to fail and
        // then to try again.
        const auto make = [&] {
            return secondHalf ? klas.AddNewByHj1(source)
                              : klas.AddNewByDef(3, 2, QStringLiteral("3b"), 20102011, source);
        };
        ErrorCatcher errors;
        // Armed after the rows above are stored, so that the failure meets the commit of the new
        // class and not one of the preparation.
        FailingCommit::Arm(f.DbFile(), reached ? FailingCommit::Reached::Yes : FailingCommit::Reached::No);
        QCOMPARE(make(), 0);
        // Makes sure that the 0 came from the armed commit and not from some other failure on the
        // way.
        QVERIFY(FailingCommit::Fired());
        const QString made = QStringLiteral("Klassenbezeichnung = '3b' AND Halbjahr = 2");
        // The caller gets 0 in both cases, though the file may already hold the class. That
        // leftover row is what the second attempt has to reckon with.
        QCOMPARE(f.Count(QStringLiteral("tbKlas"), made), reached ? 1 : 0);
        // The failure may be shown as a caught error or as a message box, so both are counted
        // together. The sum must stay the same after the second attempt, which has to succeed
        // silently.
        const int told = errors.Count() + int(errors.Boxes().size());
        QVERIFY(told > 0);

        const int id = make();
        QVERIFY(id > 0);
        QCOMPARE(errors.Count() + int(errors.Boxes().size()), told);
        // One class in either case: if the row reached the file, the second attempt must not add
        // another; if it didn't, it has to store it now.
        QCOMPARE(f.Count(QStringLiteral("tbKlas"), made), 1);
        QCOMPARE(f.Count(QStringLiteral("tbKlas"), QStringLiteral("Klassen_ID = ? AND Halbjahr = 2"), {id}),
                 1);
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {id}), 1);
        // Anna in the source and her one copy. A first attempt that had reached the file and was
        // then simply repeated would make three.
        QCOMPARE(f.Count(QStringLiteral("tbSchues")), 2);
        QVERIFY(klas.IsHeld(id));
        QCOMPARE(klas.Item(id)->IsInDB(), true);
        QCOMPARE(klas.Item(id)->KlaBez(), QStringLiteral("3b"));
    }

    void secondHalfYear_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::newRow("level 1") << 1;
        QTest::newRow("level 3") << 3;
        QTest::newRow("level 4") << 4;
    }
    void secondHalfYear()
    {
        QFETCH(int, klaSt);
        DbFixture f;
        // The title is changed in the second half-year's standards alone, so finding it shows that
        // the new class takes its title from there and not from the first half-year's row.
        f.Conn().Execute(QStringLiteral("UPDATE tbDefKlas SET ZgnTitle2 = 'zweites' WHERE Halbjahr = 2"));
        // Teacher, gender and the subject flag must pass to the second half-year. The date must
        // not: the new class bears today's.
        const int hj1 = StoreKla(f, QStringLiteral("Sonnen"), klaSt, 20102011, 1, QStringLiteral("Herr Öz"),
                                 1, true, QStringLiteral("03.02.2011"));
        const QString pupil = f.AddSchue(hj1, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        // The kind of report has to suit the class: kind 1 goes to tbZgn12Data for levels 1 and 2,
        // kind 3 to tbZgnHjData for the first half-year of levels 3 and 4. The count further down
        // looks into the same table.
        f.AddZgn(pupil, klaSt <= 2 ? 1 : 3);
        f.AddSchue(hj1, QStringLiteral("Zander"), QStringLiteral("Ben"));
        const QString gesNo = f.AddKlaGesNo(hj1, QStringLiteral("Hauptfächer"));
        const int de = f.AddFa(klaSt, QStringLiteral("Deutsch"));
        // Stored at level 1 too, so the 0 expected there at the end means that the positions were
        // not copied, not that there were none.
        f.AddKlaFa(hj1, 3, de);

        clsKlas klas;
        init(klas, f);
        ErrorCatcher errors;
        const int id = klas.AddNewByHj1(hj1);
        QCOMPARE(errors.Count(), 0);
        // The second half-year is a class of its own; the first keeps its row and its ID.
        QVERIFY(id > 0 && id != hj1);
        const std::shared_ptr<clsKla> kla = klas.Item(id);
        QVERIFY(kla);
        QCOMPARE(kla->HJahr(), 2);
        QCOMPARE(kla->KlaBez(), QStringLiteral("Sonnen"));
        QCOMPARE(kla->KlaSt(), klaSt);
        QCOMPARE(kla->SJahr(), 20102011);
        QCOMPARE(kla->KlaLehrer(), QStringLiteral("Herr Öz"));
        QCOMPARE(kla->KlaLehrerGeschl(), 1);
        QCOMPARE(kla->IsFaCombExistInKlaFas(), true);
        QCOMPARE(kla->ZgnTitle2(), QStringLiteral("zweites"));
        QCOMPARE(kla->Datum(), today());
        QCOMPARE(f.Count(QStringLiteral("tbKlas"), QStringLiteral("Klassen_ID = ? AND Halbjahr = 2"), {id}),
                 1);
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {id}), 2);
        // Pupils without report rows; averages under new IDs at every level; positions at 3 and 4.
        QCOMPARE(f.Count(klaSt <= 2 ? QStringLiteral("tbZgn12Data") : QStringLiteral("tbZgnHjData")), 1);
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos"),
                         QStringLiteral("KlaID = ? AND GesNoID <> ? AND Bez = ?"),
                         {id, gesNo, QStringLiteral("Hauptfächer")}),
                 1);
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas"),
                         QStringLiteral("Klassen_ID = ? AND Fach_Pos = 3 AND FaID = ?"), {id, de}),
                 klaSt > 2 ? 1 : 0);
    }

    void classesFromAnExchangeFileStayUnstored()
    {
        DbFixture src;
        const int id = StoreKla(src, QStringLiteral("{Test}"), 3, 20102011, 2);
        const QString file = src.Path(QStringLiteral("Klassen.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        QVERIFY(src.ZgnData().ExpKlaToDB(id, file, QString()));

        DbFixture f;
        clsKlas klas;
        init(klas, f);
        Collection<qint32> ids;
        // The same ID twice is meant: each entry of the list yields an object of its own, even
        // when the class is the same.
        ids.Add(id);
        ids.Add(id);
        ErrorCatcher errors;
        klas.AddNewsFromImpDB(file, QString(), ids);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(klas.Count(), 2);
        for (const std::shared_ptr<clsKla>& kla : klas) {
            // An unstored class has no ID here and carries 0; the ID from the file is kept apart
            // in KlaIDImpDB. Several classes may share the 0, so KlaID can't tell them apart.
            QCOMPARE(kla->KlaID(), 0);
            QCOMPARE(kla->KlaIDImpDB(), id);
            QCOMPARE(kla->KlaBez(), QStringLiteral("{Test}"));
            QCOMPARE(kla->IsInDB(), false);
            QCOMPARE(kla->IsDirty(), false);
            QCOMPARE(kla->DataType(), 2);
        }
        QCOMPARE(f.Count(QStringLiteral("tbKlas")), 0);

        // An ID the file does not hold ends the reading; the classes read before stay.
        ids.Add(id + 5);
        // The list is now id, id, id + 5, id. Reading ends at the third entry, so the last one is
        // never reached and two classes are held, not three.
        ids.Add(id);
        // Drops the two classes of the first reading, so that the count below comes from the
        // second one alone.
        klas.CloseAll();
        klas.AddNewsFromImpDB(file, QString(), ids);
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cKlas :: AddNewsFromImpDB")});
        QCOMPARE(klas.Count(), 2);
        klas.CloseAll();
        QCOMPARE(klas.Count(), 0);
    }
};

KALMORA_TEST_MAIN(tst_clsKlas)
#include "tst_clsKlas.moc"
