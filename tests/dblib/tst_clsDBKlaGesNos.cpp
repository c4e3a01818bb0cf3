/*
 * Checks storing, listing, changing and deleting the tbKlaGesNos records of a class, which are
 * identified by a GUID. A helper supplies a complete record, and the tests vary single fields of
 * it. The rules tested are that letter case in the ID does not matter, that text which is no GUID
 * is refused with a KalmoError, and that a record stays with the class it was added to. An unknown
 * ID is handled differently by the two changing calls: Update answers true, Delete answers false.
 */
#include "dblib/clsDBKlaGesNos.h"
#include "platform/base/Guid.h"
#include "platform/base/KalmoError.h"
#include "support/DbFixture.h"
#include "support/RecDoc.h"
#include "support/TestMain.h"

class TestClsDBKlaGesNos : public QObject {
    Q_OBJECT

    static QDomDocument gesNo(const QString& id, int klaId, const QString& bez)
    {
        // The quotes and the bar in Beschr are there to prove that free text comes back unchanged.
        return RecDoc({{QStringLiteral("GesNoID"), id},
                       {QStringLiteral("KlaID"), QString::number(klaId)},
                       {QStringLiteral("Bez"), bez},
                       {QStringLiteral("Beschr"), QStringLiteral("Schnitt aus 'Haupt|fächern'")},
                       {QStringLiteral("FaPosList"), QStringLiteral("2:3:4")},
                       {QStringLiteral("FaGewList"), QStringLiteral("2:1:1")},
                       {QStringLiteral("BestOfFaPosList1"), QStringLiteral("5:6")},
                       {QStringLiteral("BestOfGew1"), QStringLiteral("1")},
                       {QStringLiteral("BestOfFaPosList2"), QString()},
                       {QStringLiteral("BestOfGew2"), QStringLiteral("0")}});
    }

private Q_SLOTS:
    void addNewAndGetAllInKlaByName()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const int other = f.AddKla(QStringLiteral("3b"), 3);
        clsDBKlaGesNos& g = *f.ZgnData().KlaGesNos();
        const QString id = CreateGUIDString();
        // The ID goes in with lower-case letters and is expected back below in the spelling
        // CreateGUIDString gave it.
        QVERIFY(g.AddNew(gesNo(id.toLower(), kla, QStringLiteral("Zeugnis"))));
        QVERIFY(g.AddNew(gesNo(CreateGUIDString(), kla, QStringLiteral("Übersicht"))));
        QVERIFY(g.AddNew(gesNo(CreateGUIDString(), kla, QStringLiteral("alle Fächer"))));
        QVERIFY(g.AddNew(gesNo(CreateGUIDString(), other, QStringLiteral("Andere"))));
        const QDomDocument doc = g.GetAllInKla(kla);
        // Names are sorted as a reader expects, without regard to case and with "Ü" near "U". By
        // bare character codes "Zeugnis" would come first and "Übersicht" last.
        QCOMPARE(RecsColumn(doc, QStringLiteral("Bez")),
                 QStringList({"alle Fächer", "Übersicht", "Zeugnis"}));
        // "Zeugnis" sorts last, so the last ID is the one kept above.
        QCOMPARE(RecsColumn(doc, QStringLiteral("GesNoID")).last(), id);
        QCOMPARE(RecsColumn(doc, QStringLiteral("Beschr")).first(),
                 QStringLiteral("Schnitt aus 'Haupt|fächern'"));
        QCOMPARE(RecsColumn(doc, QStringLiteral("BestOfGew1")).first(), QStringLiteral("1"));
    }

    void addNewFailures()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        clsDBKlaGesNos& g = *f.ZgnData().KlaGesNos();
        try {
            // The ID contains a complete DELETE statement. It must be refused as no GUID, and the
            // class counted at the end shows that nothing of it was executed.
            g.AddNew(gesNo(QStringLiteral("{X}); DELETE FROM tbKlas; --"), kla, QStringLiteral("A")));
            QFAIL("an ID that is no GUID was stored");
        } catch (const KalmoError& e) {
            QCOMPARE(e.Source(), QStringLiteral("OVXKalmoDB72.Dll::cDBKlaGesNos::AddNew"));
        }
        QDomDocument doc = gesNo(CreateGUIDString(), kla, QStringLiteral("A"));
        // The field may be "0", as in the helper's record, but not blank.
        SetRecText(doc, QStringLiteral("BestOfGew2"), QString());
        QVERIFY_THROWS_EXCEPTION(KalmoError, g.AddNew(doc));
        QVERIFY_THROWS_EXCEPTION(KalmoError, g.AddNew(gesNo(CreateGUIDString(), 4711, QStringLiteral("A"))));
        // None of the three refused records left a row.
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos")), 0);
        QCOMPARE(f.Count(QStringLiteral("tbKlas")), 1);
    }

    void updateKeepsTheClassAndIgnoresUnknownIds()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const int other = f.AddKla(QStringLiteral("3b"), 3);
        clsDBKlaGesNos& g = *f.ZgnData().KlaGesNos();
        const QString id = CreateGUIDString();
        g.AddNew(gesNo(id, kla, QStringLiteral("Alt")));

        // An update that meets no row is no error: it answers true and adds nothing, as the
        // unchanged list shows.
        QVERIFY(g.Update(gesNo(CreateGUIDString(), kla, QStringLiteral("Niemand"))));
        QCOMPARE(RecsColumn(g.GetAllInKla(kla), QStringLiteral("Bez")), QStringList({"Alt"}));

        // The record names the other class. Its name and position list are taken over, but the
        // class is not, so the record is still listed under the first one.
        QDomDocument doc = gesNo(id, other, QStringLiteral("D'Artagnan"));
        SetRecText(doc, QStringLiteral("FaPosList"), QStringLiteral("7"));
        QVERIFY(g.Update(doc));
        const QDomDocument after = g.GetAllInKla(kla);
        QCOMPARE(RecsColumn(after, QStringLiteral("Bez")), QStringList({"D'Artagnan"}));
        QCOMPARE(RecsColumn(after, QStringLiteral("FaPosList")), QStringList({"7"}));
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos"), QStringLiteral("KlaID = ?"), {other}), 0);
    }

    void deleteAnswersWhetherARowWent()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const QString id = f.AddKlaGesNo(kla, QStringLiteral("A"));
        f.AddKlaGesNo(kla, QStringLiteral("B"));
        clsDBKlaGesNos& g = *f.ZgnData().KlaGesNos();
        QVERIFY(!g.Delete(CreateGUIDString()));
        // Finds the row although the ID is given in lower case. The repeated call after it answers
        // false because the row is gone.
        QVERIFY(g.Delete(id.toLower()));
        QVERIFY(!g.Delete(id));
        QCOMPARE(RecsColumn(g.GetAllInKla(kla), QStringLiteral("Bez")), QStringList({"B"}));
        // Text that is no GUID throws, where a well-formed but unknown ID merely answers false.
        // Record "B" must survive the call.
        QVERIFY_THROWS_EXCEPTION(KalmoError, g.Delete(QStringLiteral("' OR '1'='1")));
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos")), 1);
    }
};

KALMORA_TEST_MAIN(TestClsDBKlaGesNos)
#include "tst_clsDBKlaGesNos.moc"
