/*
 * Checks the two tables that place subjects at positions, one per class and one per class level,
 * through clsDBKlaFas and clsDBKlaFasDefs. Small helpers build the records, and some tests then
 * spoil one field to provoke a failure. Reading is expected in order of position and joined with
 * the subject catalogue, deleting has to tell whether rows went, and replacing has to take effect
 * completely or not at all. Every test sets up its own fixture and adds classes and subjects
 * before placing them.
 */
#include "dblib/clsDBKlaFas.h"
#include "dblib/clsDBKlaFasDefs.h"
#include "platform/base/KalmoError.h"
#include "support/DbFixture.h"
#include "support/RecDoc.h"
#include "support/TestMain.h"

// The subject positions of a class and the default positions of a class level.
class TestClsDBKlaFas : public QObject {
    Q_OBJECT

    static QDomDocument pos(int klaId, int p, int faId)
    {
        // Numbers travel as text in a record, which lets the tests blank a field or put a word in
        // it.
        return RecDoc({{QStringLiteral("Klassen_ID"), QString::number(klaId)},
                       {QStringLiteral("Fach_Pos"), QString::number(p)},
                       {QStringLiteral("FaID"), QString::number(faId)}});
    }
    static QDomDocument def(int klaSt, int p, int faId)
    {
        return RecDoc({{QStringLiteral("KlaSt"), QString::number(klaSt)},
                       {QStringLiteral("Fach_Pos"), QString::number(p)},
                       {QStringLiteral("FaID"), QString::number(faId)}});
    }
    // Returns the tag names of the first record only, in document order. A document without
    // records gives an empty list, since calls on a null QDomElement yield null elements again.
    static QStringList columnsOf(const QDomDocument& doc)
    {
        QStringList out;
        for (QDomElement e = doc.documentElement().firstChildElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            out << e.tagName();
        return out;
    }

private Q_SLOTS:
    void getAllInKlaJoinsTheCatalogue()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const int other = f.AddKla(QStringLiteral("3b"), 3);
        const int de = f.AddFa(3, QStringLiteral("Deutsch"), QVariant(), true);
        const int sp = f.AddFa(3, QStringLiteral("Sport"));
        clsDBKlaFas& kf = *f.ZgnData().KlaFas();
        // Position 4 is stored before position 2, so the ascending result below shows sorting by
        // position, not by order of insertion.
        QVERIFY(kf.AddNew(pos(kla, 4, sp)));
        QVERIFY(kf.AddNew(pos(kla, 2, de)));
        QVERIFY(kf.AddNew(pos(kla, 6, 999))); // subject no longer in the catalogue
        QVERIFY(kf.AddNew(pos(other, 2, sp)));
        const QDomDocument doc = kf.GetAllInKla(kla);
        // Compares the order of the columns as well as their names.
        QCOMPARE(columnsOf(doc),
                 QStringList({"Klassen_ID", "Fach_Pos", "FaID", "FaBez", "FaBez2", "IsLong"}));
        // Position 6 was stored without complaint but is left out on reading, because its subject
        // is not in the catalogue. Position 2 of the other class must not appear either.
        QCOMPARE(RecsColumn(doc, QStringLiteral("Fach_Pos")), QStringList({"2", "4"}));
        QCOMPARE(RecsColumn(doc, QStringLiteral("FaID")),
                 QStringList({QString::number(de), QString::number(sp)}));
        // "Deutsch" has Null as second designation, and it is delivered as empty text.
        QCOMPARE(RecsColumn(doc, QStringLiteral("FaBez2")), QStringList({"", ""}));
        QCOMPARE(RecsColumn(doc, QStringLiteral("IsLong")), QStringList({"255", "0"}));
    }

    void deleteAllInKlaAnswersWhetherRowsWent()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const int other = f.AddKla(QStringLiteral("3b"), 3);
        const int sp = f.AddFa(3, QStringLiteral("Sport"));
        f.AddKlaFa(other, 2, sp);
        clsDBKlaFas& kf = *f.ZgnData().KlaFas();
        // The table is not empty at this point, as the other class has a row; the answer must
        // concern the given class alone.
        QVERIFY(!kf.DeleteAllInKla(kla));
        f.AddKlaFa(kla, 2, sp);
        f.AddKlaFa(kla, 3, sp);
        QVERIFY(kf.DeleteAllInKla(kla));
        // Three rows were stored and the two of the class deleted, so the one left belongs to the
        // other class.
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas")), 1);
    }

    void addNewFailsOnIncompleteDocuments()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        clsDBKlaFas& kf = *f.ZgnData().KlaFas();
        QDomDocument doc = pos(kla, 2, 5);
        // Subject 5 is not in the catalogue, but that alone does not stop AddNew, as the test with
        // subject 999 shows. The blank field is what must make it throw.
        SetRecText(doc, QStringLiteral("FaID"), QString());
        try {
            kf.AddNew(doc);
            QFAIL("a position without subject was stored");
        } catch (const KalmoError& e) {
            QCOMPARE(e.Source(), QStringLiteral("OVXKalmoDB72.Dll::cDBKlaFas::AddNew"));
        }
        // A position needs its class.
        QVERIFY_THROWS_EXCEPTION(KalmoError, kf.AddNew(pos(4711, 2, 5)));
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas")), 0);
    }

    void replaceAllInKlaIsAllOrNothing()
    {
        DbFixture f;
        const int kla = f.AddKla(QStringLiteral("3a"), 3);
        const int other = f.AddKla(QStringLiteral("3b"), 3);
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        const int sp = f.AddFa(3, QStringLiteral("Sport"));
        f.AddKlaFa(kla, 2, de);
        f.AddKlaFa(kla, 3, sp);
        f.AddKlaFa(other, 2, sp);
        clsDBKlaFas& kf = *f.ZgnData().KlaFas();

        // The broken record follows a valid one in the list, so whatever was done for the first
        // must be undone too.
        QDomDocument broken = pos(kla, 5, sp);
        RemoveRecChild(broken, QStringLiteral("FaID"));
        try {
            kf.ReplaceAllInKla(kla, {pos(kla, 2, sp), broken});
            QFAIL("a broken position list was stored");
        } catch (const KalmoError& e) {
            // The source names ReplaceAllInKla, the method called, and not AddNew.
            QCOMPARE(e.Source(), QStringLiteral("OVXKalmoDB72.Dll::cDBKlaFas::ReplaceAllInKla"));
        }
        // Both old positions are still there, so the failed call neither removed them nor added
        // the valid record.
        QCOMPARE(RecsColumn(kf.GetAllInKla(kla), QStringLiteral("FaID")),
                 QStringList({QString::number(de), QString::number(sp)}));

        QVERIFY(kf.ReplaceAllInKla(kla, {pos(kla, 4, de)}));
        QCOMPARE(RecsColumn(kf.GetAllInKla(kla), QStringLiteral("Fach_Pos")), QStringList({"4"}));
        // Replacing the positions of one class leaves those of another alone.
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID = ?"), {other}), 1);
        // An empty list is a valid replacement: it clears the class and still answers true.
        QVERIFY(kf.ReplaceAllInKla(kla, {}));
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID = ?"), {kla}), 0);
    }

    void defaultPositionsOfAClassLevel()
    {
        DbFixture f;
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        const int sp = f.AddFa(3, QStringLiteral("Sport"), QStringLiteral("Schwimmen"), true);
        const int mu = f.AddFa(4, QStringLiteral("Musik"));
        clsDBKlaFasDefs& d = *f.ZgnData().KlaFasDefs();
        // Nothing is stored yet, so the answer is false; the same call at the end of the test
        // finds a row and answers true.
        QVERIFY(!d.DeleteAll());
        QVERIFY(d.AddNew(def(3, 3, sp)));
        QVERIFY(d.AddNew(def(3, 2, de)));
        // As with classes, an unknown subject can be placed but does not show up on reading. The
        // row still exists and goes with the deletion of the level.
        QVERIFY(d.AddNew(def(3, 7, 999)));
        QVERIFY(d.AddNew(def(4, 2, mu)));

        const QDomDocument doc = d.GetAllInKlaSt(3);
        // Unlike the list of a class, which carries Klassen_ID, this one does not repeat the class
        // level.
        QCOMPARE(columnsOf(doc), QStringList({"Fach_Pos", "FaID", "FaBez", "FaBez2", "IsLong"}));
        QCOMPARE(RecsColumn(doc, QStringLiteral("FaBez")), QStringList({"Deutsch", "Sport"}));
        QCOMPARE(RecsColumn(doc, QStringLiteral("FaBez2")), QStringList({"", "Schwimmen"}));

        QVERIFY(d.ExistFaInKlaSt(3, sp));
        QVERIFY(!d.ExistFaInKlaSt(4, sp));
        // The subject is placed at level 3 only, so deleting it at level 4 finds nothing, and the
        // next call must still find it.
        QVERIFY(!d.DeleteFaInKlaSt(4, sp));
        QVERIFY(d.DeleteFaInKlaSt(3, sp));
        QVERIFY(!d.ExistFaInKlaSt(3, sp));
        QVERIFY(d.DeleteAllInKlaSt(3));
        QVERIFY(!d.DeleteAllInKlaSt(3));
        // Of four rows, one went with its subject and two with level 3, among them the unknown
        // subject 999. "Musik" at level 4 remains.
        QCOMPARE(f.Count(QStringLiteral("tbDefKlaFas")), 1);
        QVERIFY(d.DeleteAll());
        QCOMPARE(f.Count(QStringLiteral("tbDefKlaFas")), 0);
    }

    void replacingDefaultPositionsIsAllOrNothing()
    {
        DbFixture f;
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        const int mu = f.AddFa(4, QStringLiteral("Musik"));
        clsDBKlaFasDefs& d = *f.ZgnData().KlaFasDefs();
        d.AddNew(def(3, 2, de));
        d.AddNew(def(4, 2, mu));

        QDomDocument broken = def(3, 3, de);
        // A word where a number belongs makes the record unusable, although the field is filled.
        SetRecText(broken, QStringLiteral("Fach_Pos"), QStringLiteral("drei"));
        QVERIFY_THROWS_EXCEPTION(KalmoError, d.ReplaceAllInKlaSt(3, {def(3, 5, mu), broken}));
        QVERIFY_THROWS_EXCEPTION(KalmoError, d.ReplaceAll({def(3, 5, mu), broken}));
        // ReplaceAll concerns every level, so after its failure both levels must hold what they
        // held before, not just level 3.
        QCOMPARE(RecsColumn(d.GetAllInKlaSt(3), QStringLiteral("Fach_Pos")), QStringList({"2"}));
        QCOMPARE(RecsColumn(d.GetAllInKlaSt(4), QStringLiteral("Fach_Pos")), QStringList({"2"}));

        // "Musik" belongs to level 4 in the catalogue and can still be placed at level 3 and read
        // back there; the level of the subject is not compared.
        QVERIFY(d.ReplaceAllInKlaSt(3, {def(3, 4, de), def(3, 6, mu)}));
        QCOMPARE(RecsColumn(d.GetAllInKlaSt(3), QStringLiteral("Fach_Pos")), QStringList({"4", "6"}));
        QCOMPARE(RecsColumn(d.GetAllInKlaSt(4), QStringLiteral("Fach_Pos")), QStringList({"2"}));

        // The list names level 4 only, yet the two positions of level 3 vanish as well: three rows
        // become one.
        QVERIFY(d.ReplaceAll({def(4, 9, mu)}));
        QCOMPARE(f.Count(QStringLiteral("tbDefKlaFas")), 1);
        QCOMPARE(RecsColumn(d.GetAllInKlaSt(4), QStringLiteral("Fach_Pos")), QStringList({"9"}));
    }
};

KALMORA_TEST_MAIN(TestClsDBKlaFas)
#include "tst_clsDBKlaFas.moc"
