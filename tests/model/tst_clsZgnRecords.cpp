/*
 * Checks the report records, each a data or a text part for one pupil, through their cycle of
 * defaults, change, Sync and OpenFromDB. A record is bound to the pupil by Init and starts with
 * default values; setters mark it dirty only on a real change, and Sync writes only a dirty
 * record, as an insert or an update depending on whether its row is known to be stored. The tests
 * look at both sides, at the flags IsDirty and IsInDB and at the rows themselves, which they also
 * write directly to stand for odd stored content. Failures within OpenFromDB and Sync are expected
 * as reports in the ErrorCatcher, while a bad grade index is thrown to the caller.
 */
#include "dblib/clsDBZgnData.h"
#include "model/clsZgn12Data.h"
#include "model/clsZgn12Texte.h"
#include "model/clsZgn36Data.h"
#include "model/clsZgn36Texte.h"
#include "model/clsZgnHj311Data.h"
#include "model/clsZgnHj311Texte.h"
#include "platform/base/KalmoError.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/Failure.h"
#include "support/TestMain.h"

#include <QtTest>

namespace {

// A database with one class and one pupil in it. Records made from the same Pupil share the
// pupil's row but not their values, so a second one shows what the first has stored.
struct Pupil {
    DbFixture f;
    int kla = 0;
    QString id;
    explicit Pupil(int klaSt = 3)
    {
        kla = f.AddKla(QStringLiteral("3a"), klaSt);
        id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
    }
    // Only binds the new record to the pupil and reads nothing; a test that wants the stored
    // values calls OpenFromDB itself.
    template <class R> std::shared_ptr<R> Make()
    {
        auto r = std::make_shared<R>();
        r->Init(f.ZgnDataPtr(), id);
        return r;
    }
};

// A missing element gives an empty text here too, so a test for absence has to ask isNull() on the
// element instead.
QString elementText(const QDomDocument& doc, const QString& name)
{
    return doc.documentElement().firstChildElement(name).text();
}

} // namespace

class tst_clsZgnRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaultsAndUnchangedSets()
    {
        Pupil p;
        auto d12 = p.Make<clsZgn12Data>();
        QCOMPARE(d12->TextVerhHeight(), 35);
        QCOMPARE(d12->TextVerhHeightA4(), 26);
        QCOMPARE(d12->TextLernHeight(), 75);
        QCOMPARE(d12->TextLernHeightA4(), 48);
        QVERIFY(d12->IsVersetzt());
        // Both values equal the defaults, so setting them must not make the record count as having
        // data.
        d12->setZgnTexteFontSize(11);
        d12->setIsVersetzt(true);
        QVERIFY(!d12->IsDataExist());
        auto d36 = p.Make<clsZgn36Data>();
        d36->setTextBeurtHeight(111);
        d36->setTextBeurtHeightA4(10);
        d36->setNote(3, 0);
        QVERIFY(!d36->IsDirty());
        auto hj = p.Make<clsZgnHj311Data>();
        QVERIFY(!hj->IsGesprErw());
        hj->setIsGesprErw(false);
        QVERIFY(!hj->IsDirty());
        auto t = p.Make<clsZgn12Texte>();
        // A null string counts as equal to the empty default, so it is no change; the "a" below is
        // one.
        t->setBem(QString());
        QVERIFY(!t->IsDirty());
        t->setBem(QStringLiteral("a"));
        QVERIFY(t->IsDirty());
        // A new record that nothing changed is never written.
        p.f.ZgnData(); // connected
        // With the database connected, Sync could write if it wanted to, so the count of 0 shows
        // that it chose not to.
        d12->Sync();
        QCOMPARE(p.f.Count(QStringLiteral("tbZgn12Data")), 0);
    }

    void openMissingRowAnswersFalse()
    {
        Pupil p;
        auto d = p.Make<clsZgn36Data>();
        auto t = p.Make<clsZgn36Texte>();
        // A pupil without a stored report is an ordinary case: the answer is false, and the
        // defaults stay in place.
        QVERIFY(!d->OpenFromDB());
        QVERIFY(!t->OpenFromDB());
        QVERIFY(!d->IsDataExist());
        QCOMPARE(d->TextBeurtHeight(), 111.0f);
    }

    // Heights go with a point and a leading blank, at single precision, in a German locale too.
    void heightsWrittenWithPoint_data()
    {
        QTest::addColumn<float>("height");
        QTest::addColumn<QString>("text");
        // The blank stands where a minus sign would, which is why -2.25 comes without one.
        QTest::newRow("whole") << 111.0f << " 111";
        QTest::newRow("half") << 109.5f << " 109.5";
        // 109.3 has no exact float: widened to double it is about 109.300003, and those digits
        // must not get into the text.
        QTest::newRow("single precision") << 109.3f << " 109.3";
        QTest::newRow("negative") << -2.25f << "-2.25";
        QTest::newRow("zero") << 0.0f << " 0";
    }
    void heightsWrittenWithPoint()
    {
        QFETCH(float, height);
        QFETCH(QString, text);
        Pupil p;
        auto d = p.Make<clsZgn36Data>();
        d->setTextBeurtHeight(height);
        // The grade makes the record dirty in every row. A height of 111 is the default and no
        // change, so without the grade Sync would write nothing and the reading below would find
        // no row.
        d->setNote(2, 200);
        QCOMPARE(elementText(d->GetXMLData(), QStringLiteral("TextBeurtHeight")), text);
        d->Sync();
        auto back = p.Make<clsZgn36Data>();
        QVERIFY(back->OpenFromDB());
        QCOMPARE(back->TextBeurtHeight(), height);
    }

    void documentLayout()
    {
        Pupil p;
        auto d = p.Make<clsZgnHj311Data>();
        d->setNote(0, 100);
        d->setNote(20, 575);
        d->setIsGesprErw(true);
        QStringList names;
        const QDomDocument doc = d->GetXMLData();
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            names.append(e.tagName());
        // 23 is SchueID, the twenty grades No1 to No20, IsGesprErw and ZgnTexteFontSize: 1 + 20 +
        // 1 + 1.
        QCOMPARE(names.size(), 23);
        QCOMPARE(names.first(), QStringLiteral("SchueID"));
        QCOMPARE(names[1], QStringLiteral("No1"));
        QCOMPARE(names.last(), QStringLiteral("ZgnTexteFontSize"));
        QCOMPARE(elementText(doc, QStringLiteral("No20")), QStringLiteral("575"));
        // True is written as 255, not as 1.
        QCOMPARE(elementText(doc, QStringLiteral("IsGesprErw")), QStringLiteral("255"));
        // Index 0 takes a grade without a failure, as set above, but has no element in the
        // document.
        QVERIFY(doc.documentElement().firstChildElement(QStringLiteral("No0")).isNull());
    }

    void gradeIndexOutsideFails()
    {
        Pupil p;
        auto d = p.Make<clsZgn36Data>();
        // -1 and 21 are the nearest indexes outside 0 to 20, so a bound that is off by one shows
        // up here.
        for (int i : {-1, 21}) {
            const auto e = FailureOf([&] { d->setNote(i, 200); });
            QVERIFY(e);
            QVERIFY(e->Description().contains(QString::number(i)));
            QVERIFY(FailureOf([&] { d->Note(i); }));
        }
        // A refused grade must leave the record unchanged, or the next Sync would write a row for
        // it.
        QVERIFY(!d->IsDirty());
    }

    // Two syncs after one change write once: the second finds nothing changed.
    void syncInsertsThenUpdatesOnlyChanges()
    {
        Pupil p;
        auto t = p.Make<clsZgn12Texte>();
        t->setBeurtVerhalten(QStringLiteral("{\\cf1 O'Brien}"));
        t->Sync();
        QVERIFY(t->IsInDB() && !t->IsDirty());
        // Changes the row behind the record's back. The record still holds an empty Bem, so a
        // second Sync that wrote anyway would wipe out "anders".
        p.f.Conn().Execute(QStringLiteral("UPDATE tbZgn12Texte SET Bem = 'anders'"));
        t->Sync();
        QCOMPARE(p.f.Count(QStringLiteral("tbZgn12Texte"), QStringLiteral("Bem = 'anders'")), 1);
        t->setHinw(QStringLiteral("h"));
        t->Sync();
        // A real change to Hinw writes the whole record and not just that column, so the empty Bem
        // held in memory replaces "anders".
        QCOMPARE(p.f.Count(QStringLiteral("tbZgn12Texte"), QStringLiteral("Bem = '' AND Hinw = 'h'")), 1);
    }

    // Empty (Null) columns keep the values of a new report without a failure; the row counts as
    // stored, so the next save updates it.
    void nullColumnsOpenWithDefaults()
    {
        Pupil p;
        // IsVersetzt is Null by name, while No5 and the height are left out of the insert
        // altogether.
        p.f.Conn().Execute(
            QStringLiteral("INSERT INTO tbZgn34Data (SchueID, No4, IsVersetzt) VALUES (?, 300, NULL)"),
            {p.id});
        ErrorCatcher errors;
        auto d = p.Make<clsZgn36Data>();
        QVERIFY(d->OpenFromDB());
        QCOMPARE(errors.Count(), 0);
        QVERIFY(d->IsInDB());
        QCOMPARE(d->Note(4), 300);
        QCOMPARE(d->Note(5), 0);
        QCOMPARE(d->TextBeurtHeight(), 111.0f);
        QVERIFY(d->IsVersetzt());
        d->setNote(5, 225);
        d->Sync();
        QCOMPARE(errors.Count(), 0);
        // Still one row: the record knew it as stored and updated it. An insert would have failed
        // or added a second one.
        QCOMPARE(p.f.Count(QStringLiteral("tbZgn34Data")), 1);
        // The update also fills in the height that the row lacked, with the default of 111 that
        // the record held.
        QCOMPARE(
            p.f.Count(QStringLiteral("tbZgn34Data"), QStringLiteral("No5 = 225 AND TextBeurtHeight = 111")),
            1);
    }

    // An unreadable value is reported naming its column; the row still counts as stored.
    void unreadableValueIsReported()
    {
        Pupil p(1);
        p.f.Conn().Execute(QStringLiteral("INSERT INTO tbZgn12Data (SchueID, NoDe, NoMa, IsVersetzt) "
                                          "VALUES (?, 'zwei', 300, 255)"),
                           {p.id});
        ErrorCatcher errors;
        auto d = p.Make<clsZgn12Data>();
        // One bad column does not make the opening fail; the answer is true because the row
        // exists.
        QVERIFY(d->OpenFromDB());
        QCOMPARE(errors.Places(), QStringList{"cZgn12Data :: OpenFromDB"});
        QVERIFY(errors.Descriptions().first().contains(QStringLiteral("NoDe")));
        QVERIFY(d->IsInDB());
        // The unreadable grade keeps its default of 0, and the reading goes on, so NoMa still
        // arrives as 300.
        QCOMPARE(d->NoDe(), 0);
        QCOMPARE(d->NoMa(), 300);
        d->setNoDe(100);
        d->Sync();
        // The count is still the 1 from the opening, so the save reported nothing new, and it
        // replaced the unreadable value with 100.
        QCOMPARE(errors.Count(), 1);
        QCOMPARE(p.f.Count(QStringLiteral("tbZgn12Data"), QStringLiteral("NoDe = 100")), 1);
    }

    void truthValuesRead_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("value");
        QTest::newRow("255") << 255 << true;
        QTest::newRow("0") << 0 << false;
        // Any number other than 0 reads as true, not only the 255 that the records write
        // themselves.
        QTest::newRow("7") << 7 << true;
    }
    void truthValuesRead()
    {
        QFETCH(int, stored);
        QFETCH(bool, value);
        Pupil p;
        // The two classes read their truth values from different tables and columns, so the same
        // number is stored in both.
        p.f.Conn().Execute(QStringLiteral("INSERT INTO tbZgn34Data (SchueID, IsVersetzt) VALUES (?, ?)"),
                           {p.id, stored});
        p.f.Conn().Execute(QStringLiteral("INSERT INTO tbZgnHjData (SchueID, IsGesprErw) VALUES (?, ?)"),
                           {p.id, stored});
        auto d = p.Make<clsZgn36Data>();
        QVERIFY(d->OpenFromDB());
        QCOMPARE(d->IsVersetzt(), value);
        auto hj = p.Make<clsZgnHj311Data>();
        QVERIFY(hj->OpenFromDB());
        QCOMPARE(hj->IsGesprErw(), value);
    }

    void libraryFailureKeepsFlags()
    {
        Pupil p;
        auto t = p.Make<clsZgnHj311Texte>();
        // Without a change Sync would not try to write, and the trigger below would never fire.
        t->setBem(QStringLiteral("x"));
        // The trigger lets the insert reach the engine and fail there, while the table and the
        // connection stay usable.
        p.f.Conn().Execute(QStringLiteral("CREATE TRIGGER f BEFORE INSERT ON tbZgnHjTexte BEGIN "
                                          "SELECT RAISE(ABORT, 'voll'); END"));
        ErrorCatcher errors;
        t->Sync();
        QCOMPARE(errors.Places(), QStringList{"cZgnHj311Texte :: Sync"});
        // The record must not pass for stored after the failure: still dirty and not in the
        // database, it is inserted by a later Sync.
        QVERIFY(!t->IsInDB());
        QVERIFY(t->IsDirty());
    }
};

KALMORA_TEST_MAIN(tst_clsZgnRecords)
#include "tst_clsZgnRecords.moc"
