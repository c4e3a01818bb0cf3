/*
 * Checks how the twenty subject positions of a class and the default subjects of a level are read,
 * changed in memory and stored again. Combination fills a database through DbFixture, its Open
 * returns a list read from there, and after Sync storedPositions looks at the table itself, past
 * the classes under test. Many failures are reported by place name to an ErrorCatcher, which has
 * to exist before the call whose report is expected. Each test builds its own fixture, so none
 * relies on rows left by another.
 */
#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFaDef.h"
#include "model/clsKlaFaDefs.h"
#include "model/clsKlaFas.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Failure.h"
#include "support/TestMain.h"

#include <QtTest>

namespace {

// Asks the table directly, so a row at position 1 would show up here even if clsKlaFas hid it. The
// sorting lets callers compare with a plain ascending list.
QList<int> storedPositions(DbFixture& f, int kla)
{
    QList<int> out;
    ado::Recordset rs = f.Conn().OpenRecordset(
        QStringLiteral("SELECT Fach_Pos FROM tbKlaFas WHERE Klassen_ID = ? ORDER BY Fach_Pos"), {kla});
    for (; !rs.Eof(); rs.MoveNext())
        out.append(rs.Value(QStringLiteral("Fach_Pos")).toInt());
    rs.Close();
    return out;
}

// A class of level 3 with subjects at positions 2, 3 and 7.
struct Combination {
    DbFixture f;
    int kla = 0;
    int de = 0, ma = 0, mnk = 0;
    Combination()
    {
        kla = f.AddKla(QStringLiteral("3a"), 3);
        de = f.AddFa(3, QStringLiteral("Deutsch"));
        // The # marks a line break: Mathe#matik comes out as two lines from BezForMLine and as
        // "Mathe matik" from BezForSLine. The final true is the flag that IsLong returns.
        ma = f.AddFa(3, QStringLiteral("Mathe#matik"), QStringLiteral("Zusatz#zeile"), true);
        mnk = f.AddFa(3, QStringLiteral("MNK"));
        f.AddKlaFa(kla, 2, de);
        f.AddKlaFa(kla, 3, ma);
        f.AddKlaFa(kla, 7, mnk);
    }
    clsKlaFas Open()
    {
        clsKlaFas fas;
        fas.Init(f.ZgnDataPtr(), kla);
        fas.OpenFromDB();
        return fas;
    }
};

} // namespace

class tst_clsKlaFas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Init alone already creates all 20 items. Position 1 holds Religionslehre with subject ID 0
    // and still counts as used, hence Count 1. No class is stored here, so 5 is just the ID handed
    // to the items.
    void initAlone()
    {
        DbFixture f;
        clsKlaFas fas;
        fas.Init(f.ZgnDataPtr(), 5);
        QCOMPARE(fas.Count(), 1);
        QCOMPARE(fas.GetMaxFaIndex(), 1);
        QCOMPARE(fas.Item(1)->Bez(), QStringLiteral("Religionslehre"));
        QCOMPARE(fas.Item(1)->FachID(), 0);
        QCOMPARE(fas.NewEnum().size(), 20);
        QCOMPARE(fas.Item(20)->Pos(), 20);
        QCOMPARE(fas.Item(20)->KlaID(), 5);
    }

    void readCountsAndLabels()
    {
        Combination c;
        clsKlaFas fas = c.Open();
        // Position 1 plus the stored 2, 3 and 7 make 4, while GetMaxFaIndex gives the highest used
        // position, 7.
        QCOMPARE(fas.Count(), 4);
        QCOMPARE(fas.GetMaxFaIndex(), 7);
        auto ma = fas.Item(3);
        QCOMPARE(ma->FachID(), c.ma);
        QVERIFY(ma->IsLong());
        QCOMPARE(ma->BezForMLine(), QStringLiteral("Mathe\r\nmatik"));
        QCOMPARE(ma->BezForSLine(), QStringLiteral("Mathe matik"));
        QCOMPARE(ma->BezZusatzForSLine(), QStringLiteral("Zusatz\r\nzeile"));
        QCOMPARE(fas.Item(2)->BezForMLine(), QStringLiteral("Deutsch"));
        QVERIFY(!fas.Item(2)->IsLong());
        QCOMPARE(fas.Item(4)->Bez(), QString());
    }

    void itemOutsideIsReported()
    {
        DbFixture f;
        clsKlaFas fas;
        fas.Init(f.ZgnDataPtr(), 1);
        ErrorCatcher errors;
        // 0 and 21 are the neighbours of the valid range 1 to 20. Each gives a null item and one
        // report, so callers have to test the pointer.
        QVERIFY(!fas.Item(0));
        QVERIFY(!fas.Item(21));
        QCOMPARE(errors.Places(), (QStringList{"cKlaFas :: Item", "cKlaFas :: Item"}));
    }

    // Sync replaces the stored combination as one unit; position 1 is never written.
    void syncReplacesAsOneUnit()
    {
        Combination c;
        clsKlaFas fas = c.Open();
        // A subject set at position 1 must not reach the table in any Sync below. The next two
        // lines move MNK from 7 to 9.
        fas.Item(1)->setFachID(c.de);
        fas.Item(7)->setFachID(0);
        fas.Item(9)->setFachID(c.mnk);
        c.f.Conn().Execute(QStringLiteral("CREATE TRIGGER f BEFORE INSERT ON tbKlaFas WHEN NEW.Fach_Pos = 9 "
                                          "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        ErrorCatcher errors;
        fas.Sync();
        QCOMPARE(errors.Places(), QStringList{"cKlaFas :: Sync"});
        // Position 7 is already empty in the list, so finding it in the table shows that the old
        // rows survived the failed replacement.
        QCOMPARE(storedPositions(c.f, c.kla), (QList<int>{2, 3, 7}));
        c.f.Conn().Execute(QStringLiteral("DROP TRIGGER f"));
        // The list kept its changes through the failure, so the same call succeeds once the
        // trigger is gone.
        fas.Sync();
        QCOMPARE(storedPositions(c.f, c.kla), (QList<int>{2, 3, 9}));
        // DeleteAll also undoes the subject set at position 1, which becomes Religionslehre again
        // and remains the one used item.
        fas.DeleteAll();
        QCOMPARE(fas.Item(1)->Bez(), QStringLiteral("Religionslehre"));
        QCOMPARE(fas.Count(), 1);
        fas.Sync();
        QCOMPARE(storedPositions(c.f, c.kla), QList<int>{});
    }

    void openByHj1AndByDef()
    {
        Combination c;
        const int kla2 = c.f.AddKla(QStringLiteral("3a"), 3, 20102011, 2);
        clsKlaFas fas;
        fas.Init(c.f.ZgnDataPtr(), kla2);
        // The rows come from c.kla, but the list stays bound to kla2, so Sync writes 2, 3 and 7
        // there.
        fas.OpenByHj1(c.kla);
        QCOMPARE(fas.GetMaxFaIndex(), 7);
        fas.Sync();
        QCOMPARE(storedPositions(c.f, kla2), (QList<int>{2, 3, 7}));

        const int empty = c.f.AddKla(QStringLiteral("3c"), 3);
        clsKlaFas none;
        none.Init(c.f.ZgnDataPtr(), kla2);
        // A source class without rows gives a list with position 1 alone, and storing that removes
        // the three rows kla2 had.
        none.OpenByHj1(empty);
        QCOMPARE(none.Count(), 1);
        none.Sync();
        QCOMPARE(storedPositions(c.f, kla2), QList<int>{});

        c.f.Conn().Execute(QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 4, ?)"),
                           {c.mnk});
        clsKlaFas def;
        def.Init(c.f.ZgnDataPtr(), kla2);
        // Takes the level, not a class ID. The default at 4 and the fixed position 1 make the
        // count of 2.
        def.OpenByDef(3);
        QCOMPARE(def.Item(4)->Bez(), QStringLiteral("MNK"));
        QCOMPARE(def.Count(), 2);
    }

    // A stored position outside 1 to 20 stops the filling there; what came before stays.
    void badStoredPositionIsReported()
    {
        Combination c;
        c.f.AddKlaFa(c.kla, 25, c.de);
        ErrorCatcher errors;
        clsKlaFas fas = c.Open();
        QCOMPARE(errors.Places(), QStringList{"cKlaFas :: FillItems"});
        QVERIFY(errors.Descriptions().first().contains(QStringLiteral("25")));
        QCOMPARE(fas.GetMaxFaIndex(), 7);
    }

    // Subject IDs of an exchange file become this catalogue's IDs; an unknown subject holds -1,
    // counts as used and is never stored. A failing lookup leaves no foreign ID behind.
    void openFromImpDB()
    {
        Combination src;
        // A Null flag has to pass through export and reading and come out as not long, as checked
        // at position 7 below.
        src.f.Conn().Execute(QStringLiteral("UPDATE tbFas SET IsLong = NULL WHERE FaID = ?"), {src.mnk});
        const QString file = src.f.Path(QStringLiteral("x.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        QVERIFY(src.f.ZgnData().ExpFasToDB(file, QString()));
        QVERIFY(src.f.ZgnData().ExpKlaToDB(src.kla, file, QString()));
        QVERIFY(src.f.ZgnData().ExpKlaFasToDB(src.kla, file, QString()));

        DbFixture f;
        // The subjects are added in another order than in the source, and Mathe#matik is left out,
        // so IDs taken over untranslated would not fit this catalogue.
        f.AddFa(3, QStringLiteral("Sport"));
        const int mnk = f.AddFa(3, QStringLiteral("MNK"));
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        clsKlaFas fas;
        fas.Init(f.ZgnDataPtr(), 0);
        fas.OpenFromImpDB(file, QString(), src.kla, 3);
        QCOMPARE(fas.Item(2)->FachID(), de);
        QCOMPARE(fas.Item(3)->FachID(), -1);
        QCOMPARE(fas.Item(7)->FachID(), mnk);
        QVERIFY(!fas.Item(7)->IsLong());
        // Positions 1, 2, 3 and 7 count; the unknown subject at 3 is included although Sync leaves
        // it out below.
        QCOMPARE(fas.Count(), 4);
        QCOMPARE(fas.GetMaxFaIndex(), 7);
        fas.SetKlaID(kla); // the class is stored after its positions were read
        QCOMPARE(fas.Item(5)->KlaID(), kla);
        fas.Sync();
        QCOMPARE(storedPositions(f, kla), (QList<int>{2, 7}));

        // Makes the lookup in this catalogue fail while the exchange file keeps its own tables.
        f.Conn().Execute(QStringLiteral("ALTER TABLE tbFas RENAME TO tbFasWeg"));
        clsKlaFas broken;
        broken.Init(f.ZgnDataPtr(), kla);
        ErrorCatcher errors;
        broken.OpenFromImpDB(file, QString(), src.kla, 3);
        QCOMPARE(errors.Places(), QStringList{"cKlaFas :: OpenFromImpDB"});
        QCOMPARE(broken.Item(2)->FachID(), -1);
        QCOMPARE(broken.Item(3)->FachID(), -1);
        QCOMPARE(broken.Item(7)->FachID(), -1);
        // Position 4 has no row in the file and stays 0, so -1 marks just the positions whose
        // subject could not be matched.
        QCOMPARE(broken.Item(4)->FachID(), 0);
    }

    void defaultsOfALevel()
    {
        Combination c;
        clsKlaFaDefs defs;
        defs.setZgnDB(c.f.ZgnDataPtr());
        defs.Init(4);
        defs.OpenFromDB();
        // Level 4 has no defaults, yet after OpenFromDB there is a list, an empty one. That
        // differs from having no list, where NewEnum fails.
        QCOMPARE(defs.NewEnum().size(), 0);
        QVERIFY(!defs.ExistFachInStandard(c.de));

        defs.Init(3);
        // SetNewFaecher starts an empty list, AddNewFach collects into it, and SaveNewFaecher
        // writes it and then drops it. Another round of adding needs SetNewFaecher again.
        defs.SetNewFaecher();
        defs.AddNewFach(2, c.de);
        defs.AddNewFach(5, c.ma);
        defs.SaveNewFaecher();
        ErrorCatcher errors;
        QVERIFY(!defs.Item(1)); // the list is gone after saving
        QCOMPARE(errors.Places(), QStringList{"cKlaFaecherSta :: Item"});
        QVERIFY(FailureOf([&] { defs.NewEnum(); }));
        // Having no list must not be taken for an empty list: saving an empty one clears the
        // level, as happens further down.
        defs.SaveNewFaecher(); // without a list: writes nothing
        QVERIFY(defs.ExistFachInStandard(c.ma));

        defs.OpenFromDB();
        QCOMPARE(defs.NewEnum().size(), 2);
        std::shared_ptr<clsKlaFaDef> ma;
        // Searches by position, so the test does not depend on the order of the list.
        for (const auto& d : defs.NewEnum())
            if (d->Pos() == 5)
                ma = d;
        QVERIFY(ma);
        QCOMPARE(ma->FachID(), c.ma);
        QCOMPARE(ma->KlaSt(), 3);
        QVERIFY(ma->IsLong());
        QCOMPARE(ma->BezForMLine(), QStringLiteral("Mathe\r\nmatik"));
        QCOMPARE(ma->BezZusatz(), QStringLiteral("Zusatz#zeile"));

        // Init changes the level but leaves the loaded list alone until something reads or starts
        // a new one. Level 3 is set again before DeleteFach, which works on the current level.
        defs.Init(4); // keeps the list of level 3
        QCOMPARE(defs.NewEnum().size(), 2);
        defs.Init(3);
        defs.DeleteFach(c.de);
        defs.DeleteFach(c.mnk); // not a default: nothing happens
        QVERIFY(!defs.ExistFachInStandard(c.de));
        QVERIFY(defs.ExistFachInStandard(c.ma));

        // Saving a fresh list without entries removes the level's last default, the one at
        // position 5.
        defs.SetNewFaecher();
        defs.SaveNewFaecher();
        QCOMPARE(c.f.Count(QStringLiteral("tbDefKlaFas"), QStringLiteral("KlaSt = 3")), 0);
        errors.Clear();
        defs.AddNewFach(2, c.de); // no list
        QVERIFY(!defs.Item(0));
        QCOMPARE(errors.Places(), (QStringList{"cKlaFaecherSta :: AddNewFach", "cKlaFaecherSta :: Item"}));
    }

    // A failing save leaves the level's stored defaults and the list as they were.
    void failingSaveKeepsDefaults()
    {
        Combination c;
        c.f.Conn().Execute(QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 2, ?)"),
                           {c.de});
        c.f.Conn().Execute(
            QStringLiteral("CREATE TRIGGER f BEFORE INSERT ON tbDefKlaFas WHEN NEW.Fach_Pos = 6 "
                           "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        clsKlaFaDefs defs;
        defs.setZgnDB(c.f.ZgnDataPtr());
        defs.Init(3);
        defs.SetNewFaecher();
        // Position 4 would be accepted and 6 is refused. The single row counted below is the old
        // one at 2, so nothing of the new list remains stored.
        defs.AddNewFach(4, c.ma);
        defs.AddNewFach(6, c.mnk);
        ErrorCatcher errors;
        defs.SaveNewFaecher();
        QCOMPARE(errors.Places(), QStringList{"cKlaFaecherSta :: SaveNewFaecher"});
        QCOMPARE(c.f.Count(QStringLiteral("tbDefKlaFas"), QStringLiteral("KlaSt = 3 AND Fach_Pos = 2")), 1);
        QCOMPARE(c.f.Count(QStringLiteral("tbDefKlaFas")), 1);
        // Unlike after a successful save, both entries are still there, so the save could be
        // repeated.
        QCOMPARE(defs.NewEnum().size(), 2);
    }
};

KALMORA_TEST_MAIN(tst_clsKlaFas)
#include "tst_clsKlaFas.moc"
