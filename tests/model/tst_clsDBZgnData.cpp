/*
 * Runs the clsDBZgnData facade against databases that the tests fill themselves and compares its
 * answers with the rows just written. A test builds its own DbFixture, hands the fixture's data
 * object to Init and only then calls the facade; the open/close test passes a newly made library
 * object instead, so that OpenDB has real work to do. Where an ErrorCatcher is set up, it records
 * the places of reported errors, which separates a plain "not found" answer (-1, null or an empty
 * list) from a reported failure.
 */
#include "model/KlaRows.h"

#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaDef.h"
#include "model/clsKlaFaDefs.h"
#include "model/clsKlas.h"
#include "model/clsSearchZgns.h"
#include "model/clsVerInfo.h"
#include "platform/ado/Connection.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QFile>

// The facade's own services: class standards, report search, subject lookups, open classes and the
// version of an exchange file.
class tst_clsDBZgnData : public QObject {
    Q_OBJECT

    static void init(clsDBZgnData& zgn, DbFixture& f, qint32 sortType = 1)
    {
        // An ordinary static function with parameters, not a slot, so Qt Test does not run it as
        // its per-test init() hook; a test must call it before using the facade.
        zgn.Init(f.ZgnDataPtr(), sortType);
    }

    // Copies into a QStringList, which QCOMPARE can compare as a whole, order included.
    static QStringList texts(const Collection<QString>& c)
    {
        QStringList out;
        for (const QString& s : c)
            out << s;
        return out;
    }

private Q_SLOTS:
    void openAndCloseTheDatabase()
    {
        DbFixture f;
        auto lib = std::make_shared<OVXKalmoDBDll72::clsDBZgnData>();
        clsDBZgnData zgn;
        zgn.Init(lib, 1);
        ErrorCatcher errors;
        // Nothing has created this file, so the open must fail with one reported error. The same
        // object must then still be able to open a good path.
        QCOMPARE(zgn.OpenDB(f.Path(QStringLiteral("fehlt.qmd")), QString()), false);
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cDBZgnData :: OpenDBConnection")});
        QCOMPARE(zgn.IsDBOpen(), false);
        QVERIFY(zgn.OpenDB(f.DbFile(), QString()));
        QCOMPARE(zgn.IsDBOpen(), true);
        // The apostrophe would end a quoted SQL literal. Both the stored value and the bound ?
        // parameter must carry it unchanged for the row to be found.
        const int id = StoreKla(f, QStringLiteral("O'Brien"), 1, 20102011, 1);
        ado::Recordset rs = zgn.GetZgnDataReadForward(
            QStringLiteral("SELECT Klassen_ID FROM tbKlas WHERE Klassenbezeichnung = ?"),
            {QStringLiteral("O'Brien")});
        QCOMPARE(rs.Value(QStringLiteral("Klassen_ID")).toInt(), id);
        zgn.CloseDB();
        // Still the single error of the failed open: the good open, the query and CloseDB added
        // none.
        QCOMPARE(errors.Count(), 1);
    }

    void classStandardsOfALevelAndHalfYear()
    {
        DbFixture f;
        // Picks values that show the conversions: a NULL alignment must read as 0, and 255 in
        // ULDate must read as true, not only a 1. Columns left out of the UPDATE, such as FasDist,
        // show what the fixture's row already held.
        f.Conn().Execute(QStringLiteral(
            "UPDATE tbDefKlas SET ZgnTitle1 = 'Jahreszeugnis', ZgnTitleNv1 = 'Abgang', ZgnTexteFont = "
            "'Verdana', "
            "\"Fächernoten_Align\" = NULL, \"Namen_Schriftgröße\" = 13, Namen_Fettschrift = 0, Rand_Aussen = "
            "22, "
            "Lochung_Typ = 2, PapierFormat = 1, ULDate = 255 WHERE KlaSt = 3 AND Halbjahr = 2"));
        clsDBZgnData zgn;
        init(zgn, f);
        ErrorCatcher errors;
        const std::shared_ptr<clsKlaDef> def = zgn.GetKlaDef(3, 2);
        QVERIFY(def);
        QCOMPARE(def->KlaSt(), 3);
        QCOMPARE(def->HJahr(), 2);
        QCOMPARE(def->ZgnTitle1(), QStringLiteral("Jahreszeugnis"));
        QCOMPARE(def->ZgnTitle2(), QString());
        QCOMPARE(def->ZgnTitleNv1(), QStringLiteral("Abgang"));
        QCOMPARE(def->ZgnTexteFont(), QStringLiteral("Verdana"));
        QCOMPARE(def->FasNosAlign(), 0);
        QCOMPARE(def->NameFontSize(), 13);
        QCOMPARE(def->NameFontBold(), false);
        QCOMPARE(def->KlaBezFontBold(), true);
        QCOMPARE(def->RandAussen(), 22);
        QCOMPARE(def->LochungTyp(), 2);
        QCOMPARE(def->PapierFormat(), 1);
        QCOMPARE(def->ULDate(), true);
        QCOMPARE(def->FasDist(), 75);
        QCOMPARE(errors.Count(), 0);

        ado::Recordset rs = zgn.GetKlaDefaultData(3, 2);
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Value(QStringLiteral("ZgnTitle1")).toString(), QStringLiteral("Jahreszeugnis"));

        // Without standards for the level the result is null and an error is reported, so a caller
        // has to test the pointer.
        QVERIFY(!zgn.GetKlaDef(5, 1));
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cDBZgnData :: GetKlaDef")});
    }

    void reportSearch()
    {
        DbFixture f;
        // Classes and pupils are added in an order different from the expected one, so the sorting
        // cannot come from insertion order.
        const int a2 = f.AddKla(QStringLiteral("2a"), 2, 20102011, 2);
        const int b2 = f.AddKla(QStringLiteral("2b"), 2, 20102011, 1);
        const int a1 = f.AddKla(QStringLiteral("1a"), 1, 20092010, 2);
        f.AddSchue(a2, QStringLiteral("Zander"), QStringLiteral("Ben"));
        f.AddSchue(a2, QStringLiteral("Öztürk"), QStringLiteral("Ali"));
        const QString anna = f.AddSchue(a2, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        f.AddSchue(a2, QStringLiteral("ober"), QStringLiteral("Aaron"));
        f.AddSchue(b2, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        f.AddSchue(a1, QStringLiteral("Ober"), QStringLiteral("Anna"), false);
        clsDBZgnData zgn;
        init(zgn, f);
        ErrorCatcher errors;

        // 0 and the empty string leave a criterion open; with all six open, all six pupils come
        // back.
        const std::shared_ptr<clsSearchZgns> all =
            zgn.GetAllZgnsByCrit(0, 0, 0, QString(), QString(), QString());
        QVERIFY(all);
        QStringList rows;
        for (const std::shared_ptr<clsSearchZgn>& z : *all)
            rows << QStringLiteral("%1 %2 %3 %4 %5, %6")
                        .arg(z->SJahr())
                        .arg(z->HJahr())
                        .arg(z->KlaSt())
                        .arg(z->KlaBez(), z->Name(), z->Vorname());
        // Year sorts first, then half-year: 2b of half-year 1 precedes 2a of half-year 2. Names
        // ignore case, so "ober, Aaron" stands before "Ober, Anna", and Ö sorts with O; by plain
        // character codes "Öztürk" would follow "Zander".
        QCOMPARE(rows, QStringList({QStringLiteral("20092010 2 1 1a Ober, Anna"),
                                    QStringLiteral("20102011 1 2 2b Ober, Anna"),
                                    QStringLiteral("20102011 2 2 2a ober, Aaron"),
                                    QStringLiteral("20102011 2 2 2a Ober, Anna"),
                                    QStringLiteral("20102011 2 2 2a Öztürk, Ali"),
                                    QStringLiteral("20102011 2 2 2a Zander, Ben")}));

        // Three pupils are called Anna Ober. The year rules out the one in 1a and the half-year
        // the one in 2b, which leaves the pupil of 2a.
        const std::shared_ptr<clsSearchZgns> one = zgn.GetAllZgnsByCrit(
            20102011, 2, 2, QStringLiteral("2a"), QStringLiteral("Ober"), QStringLiteral("Anna"));
        QCOMPARE(one->Count(), 1);
        QCOMPARE(one->Item(1)->KlaID(), a2);
        QCOMPARE(one->Item(1)->SchueID(), anna);
        // Item counts from 1. With one hit, 0 and 2 are both just outside the range and give null
        // plus one reported error each.
        QVERIFY(!one->Item(0));
        QVERIFY(!one->Item(2));
        QCOMPARE(errors.Places(),
                 QStringList({QStringLiteral("cSearchZgns :: Item"), QStringLiteral("cSearchZgns :: Item")}));

        // A search without hits gives an empty collection, not null, and callers may loop over it
        // directly.
        const std::shared_ptr<clsSearchZgns> none =
            zgn.GetAllZgnsByCrit(0, 0, 0, QString(), QStringLiteral("Niemand"), QString());
        QVERIFY(none);
        QCOMPARE(none->Count(), 0);
    }

    void subjectLookups()
    {
        DbFixture f;
        // The same subject name at levels 3 and 4 makes two subjects, so a name alone does not
        // identify one; the level belongs to the key.
        const int de3 = f.AddFa(3, QStringLiteral("Deutsch"));
        f.AddFa(4, QStringLiteral("Deutsch"));
        f.AddFa(3, QStringLiteral("Sport"));
        const int b = StoreKla(f, QStringLiteral("3b"), 3, 20102011, 2);
        const int a = StoreKla(f, QStringLiteral("3a"), 3, 20092010, 2);
        f.AddKlaFa(b, 2, de3);
        f.AddKlaFa(a, 2, de3);
        clsDBZgnData zgn;
        init(zgn, f);
        ErrorCatcher errors;
        const auto klas = zgn.GetAllKlasWithFach(3, de3);
        QVERIFY(klas);
        QCOMPARE(texts(*klas), QStringList({QStringLiteral("3a"), QStringLiteral("3b")}));
        // de3 belongs to level 3, so asking for it at level 4 finds no class. Here "none" is a
        // null pointer, unlike in the report search.
        QVERIFY(!zgn.GetAllKlasWithFach(4, de3));
        // The lower-case spelling must still match "Deutsch". The levels come back as text, in
        // ascending order.
        const auto sts = zgn.GetAllKlaStsWithFach(QStringLiteral("deutsch"), QString(), false);
        QVERIFY(sts);
        QCOMPARE(texts(*sts), QStringList({QStringLiteral("3"), QStringLiteral("4")}));
        QVERIFY(!zgn.GetAllKlaStsWithFach(QStringLiteral("Latein"), QString(), false));
        QCOMPARE(zgn.GetFachIdByBez(3, QStringLiteral("Deutsch"), QString(), false), de3);
        // A miss in the ID lookups is -1 and no error, as the final count of 0 confirms.
        QCOMPARE(zgn.GetFachIdByBez(2, QStringLiteral("Deutsch"), QString(), false), -1);
        QCOMPARE(zgn.GetKlaIdByCrits(QStringLiteral("3a"), 3, 20092010, 2), a);
        QCOMPARE(zgn.GetKlaIdByCrits(QStringLiteral("3a"), 3, 20092010, 1), -1);
        QCOMPARE(errors.Count(), 0);
    }

    void openClassesAreMadeOnceWithTheSortType()
    {
        DbFixture f;
        const int id = StoreKla(f, QStringLiteral("1a"), 1, 20102011, 1);
        clsDBZgnData zgn;
        init(zgn, f, 1);
        // Replaces the type 1 given to Init before a class is loaded, so the class loaded below
        // must start with 4.
        zgn.SetNewSchueSortType(4);
        const std::shared_ptr<clsKlas> klas = zgn.KlasOpen();
        QCOMPARE(zgn.KlasOpen().get(), klas.get());
        klas->AddNewFromDB(id);
        QCOMPARE(klas->Item(id)->GetSchueSortType(), 4);
        // The new type must also reach a class that is already open, not just those loaded later.
        zgn.SetNewSchueSortType(2);
        QCOMPARE(klas->Item(id)->GetSchueSortType(), 2);
        // The default positions: one object for the run, still at the level of its last Init.
        const std::shared_ptr<clsKlaFaDefs> defs = zgn.KlaFaDefs();
        QVERIFY(defs);
        defs->Init(3);
        QCOMPARE(zgn.KlaFaDefs().get(), defs.get());
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        // Inserted after Init(3), so the lookup below has to find a row that was not there when
        // the level was set.
        f.Conn().Execute(QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 2, ?)"),
                         {de});
        QVERIFY(zgn.KlaFaDefs()->ExistFachInStandard(de));
    }

    void versionOfAnExchangeFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("version row 7/2") << QStringLiteral("row") << 7 << 2;
        QTest::newRow("a text file") << QStringLiteral("text") << 0 << 0;
        QTest::newRow("no file") << QStringLiteral("missing") << 0 << 0;
        QTest::newRow("empty version table") << QStringLiteral("empty") << 0 << 0;
    }
    void versionOfAnExchangeFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, major);
        QFETCH(int, minor);
        DbFixture f;
        const QString file = f.Path(QStringLiteral("Austausch.qmd"));
        if (kind == QLatin1String("text")) {
            QFile t(file);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("Dies ist keine Datenbank.\n");
        } else if (kind != QLatin1String("missing")) {
            // The "row" and "empty" cases share this template. Deleting whatever version row it
            // holds means that 7/2 can only come from the insert below.
            basDBSchema::CreateKlaTemplate(file);
            ado::Connection x;
            x.Open(file);
            x.Execute(QStringLiteral("DELETE FROM tbDBVer"));
            if (kind == QLatin1String("row"))
                x.Execute(QStringLiteral("INSERT INTO tbDBVer (MajorVer, MinorVer) VALUES (7, 2)"));
            x.Close();
        }
        clsDBZgnData zgn;
        init(zgn, f);
        ErrorCatcher errors;
        // Unreadable, missing and versionless files all give a non-null object with 0/0 and no
        // error, so callers detect them by the version and not by the pointer.
        const std::shared_ptr<clsVerInfo> ver = zgn.GetVerInfoFromDB(file, QString());
        QVERIFY(ver);
        QCOMPARE(ver->MajorVer(), major);
        QCOMPARE(ver->MinorVer(), minor);
        QCOMPARE(errors.Count(), 0);
    }
};

KALMORA_TEST_MAIN(tst_clsDBZgnData)
#include "tst_clsDBZgnData.moc"
