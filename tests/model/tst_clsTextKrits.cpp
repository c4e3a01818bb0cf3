/*
 * Checks a criteria list and its single criteria against a text bank made anew for each case. Each
 * test puts its rows in through the fixture, opens a list for one pair of kind and area, works on
 * it, and then compares what the list holds, what a second list reads from the bank, or what the
 * tables count. Failures are caught by an ErrorCatcher, which keeps reported places apart from
 * message boxes. It is set up after the rows are in, so that it sees what the step under test
 * reports. The last test needs no bank and looks only at the XML record of one criterion.
 */
#include "dblib/clsDBTxtData.h"
#include "model/clsText.h"
#include "model/clsTextKrits.h"
#include "model/mod_MainTextKrit.h"
#include "support/ErrorCatcher.h"
#include "support/RecDoc.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"
#include "support/TextBankFixture.h"

namespace {

// The texts come in the list's own order, so a comparison with the result checks the order as well
// as the content.
QStringList Texts(clsTextKrits& krits)
{
    QStringList out;
    for (const auto& k : krits)
        out << k->KritText();
    return out;
}

// Init has to come before OpenFromDB, as it names the library and the pair to read. Each call
// builds a new list, so tests use it to see what the bank really holds rather than what an earlier
// list keeps in memory.
std::shared_ptr<clsTextKrits> Open(TextBankFixture& bank, int art, int ber)
{
    auto krits = std::make_shared<clsTextKrits>();
    krits->Init(bank.Lib(), art, ber);
    krits->OpenFromDB();
    return krits;
}

} // namespace

// QtTest runs each private slot as a test of its own; a slot with the suffix _data only fills the
// rows that the slot of the same name is run with.
class TestTextKrits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A criterion added where the bank cannot grow is said in one sentence that names it and the cause,
    // with no error dialog, and the bank stays as it was.
    void criterionOnAFullOrLockedDiskIsToldInOneSentence_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("cause");
        QTest::newRow("full disk") << false << "nicht genügend Speicherplatz";
        QTest::newRow("write-protected medium") << true << "schreibgeschützt";
    }
    void criterionOnAFullOrLockedDiskIsToldInOneSentence()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, cause);
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Stick"));
        SmallDisk stick(folder, QStringLiteral("2m"));
        if (!stick.Mounted())
            QSKIP("No right to mount a small file system: a criterion added on a full or write-protected "
                  "disk was not tried.");
        TextBankFixture bank(folder);
        // The bank, its one criterion and the open list must exist before the disk is filled or
        // write-protected, since none of them could be made afterwards.
        bank.AddKrit(1, 1, QStringLiteral("Fleiß"));
        const auto krits = Open(bank, 1, 1);
        if (readOnly)
            QVERIFY(stick.MakeReadOnly());
        else
            stick.Fill();
        ErrorCatcher errors;
        QVERIFY(!krits->AddNew(QStringLiteral("Lesen")));
        // No place may be reported, yet exactly one box must appear: the failure is told to the
        // user as a message and not as a program error.
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        const QString told = errors.Boxes().first().text;
        // The sentence must name the criterion and give the cause of this row, and the engine's
        // name must not show in it.
        QVERIFY2(told.startsWith(QStringLiteral("Das Textkriterium „Lesen“ wurde nicht gespeichert, weil")) &&
                     told.contains(cause) && !told.contains(QStringLiteral("SQLite")),
                 qPrintable(told));
        // Only the full disk gets its room back. The write-protected one stays as it is, so the
        // list has to open there without writing.
        if (!readOnly)
            stick.Free();
        QCOMPARE(Texts(*Open(bank, 1, 1)), QStringList{QStringLiteral("Fleiß")});
    }

    void newProposalIsEmpty()
    {
        clsText t;
        QCOMPARE(t.TextID(), 0);
        QVERIFY(t.TextM().isEmpty() && t.TextW().isEmpty());
    }

    void criteriaComeInGermanOrderAndNewOnesAtTheEnd()
    {
        TextBankFixture bank;
        bank.AddKrit(3, 4, QStringLiteral("Betragen"));
        const int aerger = bank.AddKrit(3, 4, QStringLiteral("Ärger"));
        bank.AddKrit(3, 4, QStringLiteral("anstrengung"));
        // Each of these two rows shares one number with the list opened below, (3, 5) the kind and
        // (2, 4) the area. Both must stay out, which leaves a count of 3.
        bank.AddKrit(3, 5, QStringLiteral("Anderes Gebiet"));
        bank.AddKrit(2, 4, QStringLiteral("Andere Art"));
        ErrorCatcher errors;
        auto krits = Open(bank, 3, 4);
        QCOMPARE(krits->Count(), 3);
        // German order ignores case and files Ä under A: "an" comes before "är", and both before
        // "be". A comparison by character codes would give Betragen, anstrengung, Ärger instead.
        QCOMPARE(Texts(*krits), QStringList({QStringLiteral("anstrengung"), QStringLiteral("Ärger"),
                                             QStringLiteral("Betragen")}));
        // A text of "#" and the criterion's ID is a key; a plain number is a position counted from
        // 1.
        QCOMPARE(krits->Item(QStringLiteral("#%1").arg(aerger))->KritText(), QStringLiteral("Ärger"));
        QCOMPARE(krits->Item(2)->TextBereich(), 4);

        // Added untrimmed at the end, until the list is read again.
        auto added = krits->AddNew(QStringLiteral("Aufmerksamkeit "));
        QVERIFY(added);
        QVERIFY(added->KritID() > 0);
        QCOMPARE(krits->Item(4), added);
        // Read again, the new criterion moves from place 4 to place 3, since "au" sorts after "är"
        // and before "be". Its trailing blank has been stored with it.
        QCOMPARE(Open(bank, 3, 4)->Item(3)->KritText(), QStringLiteral("Aufmerksamkeit "));
        QCOMPARE(errors.Count(), 0);

        // A criteria list of an area without criteria.
        QCOMPARE(Open(bank, 1, 6)->Count(), 0);
    }

    void badItemIsReportedAndGivesNoObject_data()
    {
        QTest::addColumn<QVariant>("index");
        QTest::newRow("position 0") << QVariant(0);
        // The list holds two criteria, so 3 is the first position past its end.
        QTest::newRow("beyond the end") << QVariant(3);
        QTest::newRow("unknown key") << QVariant(QStringLiteral("#999"));
    }
    void badItemIsReportedAndGivesNoObject()
    {
        QFETCH(QVariant, index);
        TextBankFixture bank;
        bank.AddKrit(1, 1, QStringLiteral("A"));
        bank.AddKrit(1, 1, QStringLiteral("B"));
        auto krits = Open(bank, 1, 1);
        ErrorCatcher errors;
        // Item takes a text as a key and a number as a position, so the type held in the variant
        // decides which of the two is called.
        const auto item =
            index.typeId() == QMetaType::QString ? krits->Item(index.toString()) : krits->Item(index.toInt());
        QVERIFY(!item);
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cTextKrits :: Item")});
    }

    void isExsist_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("skip"); // 0, -1 for the criterion itself, -2 for another
        QTest::addColumn<bool>("exists");
        QTest::newRow("other case, skip 0") << QStringLiteral("ÜBUNG") << 0 << true;
        QTest::newRow("own ID") << QStringLiteral("übung") << -1 << false;
        QTest::newRow("another ID") << QStringLiteral("Übung") << -2 << true;
        QTest::newRow("other wording") << QStringLiteral("Übungen") << 0 << false;
        // "Fleiß" does exist in the bank, but in area 3, while the list is opened for area 2.
        QTest::newRow("other area") << QStringLiteral("Fleiß") << 0 << false;
    }
    void isExsist()
    {
        QFETCH(QString, text);
        QFETCH(int, skip);
        QFETCH(bool, exists);
        TextBankFixture bank;
        const int own = bank.AddKrit(2, 2, QStringLiteral("Übung"));
        const int other = bank.AddKrit(2, 2, QStringLiteral("Sorgfalt"));
        bank.AddKrit(2, 3, QStringLiteral("Fleiß"));
        auto krits = Open(bank, 2, 2);
        // The IDs are known only once the rows are in the bank, so the data rows carry -1 and -2,
        // which are exchanged for the real IDs here.
        QCOMPARE(krits->IsExsist(text, skip == -1 ? own : skip == -2 ? other : skip), exists);
    }

    void deleteTakesTheProposalsAlong()
    {
        TextBankFixture bank;
        const int gone = bank.AddKrit(1, 3, QStringLiteral("Fehler"));
        const int stays = bank.AddKrit(1, 3, QStringLiteral("Lesen"));
        bank.AddText(1, gone, 1, QStringLiteral("a"));
        bank.AddText(1, gone, 2, QStringLiteral("b"));
        bank.AddText(1, stays, 1, QStringLiteral("c"));
        auto krits = Open(bank, 1, 3);
        // Delete takes a position: "Fehler" sorts before "Lesen", so position 1 is the criterion
        // whose ID is kept in gone.
        QVERIFY(krits->Delete(1));
        QCOMPARE(Texts(*krits), QStringList{QStringLiteral("Lesen")});
        QCOMPARE(bank.Count(QStringLiteral("tbTexte1"), QStringLiteral("KritID = ?"), {gone}), 0);
        // The one proposal left belongs to the other criterion, so the deletion went by KritID and
        // did not clear the table.
        QCOMPARE(bank.Count(QStringLiteral("tbTexte1")), 1);
        QCOMPARE(bank.Count(QStringLiteral("tbKrits1")), 1);

        // A position the list lacks is reported and deletes nothing.
        ErrorCatcher errors;
        QVERIFY(!krits->Delete(5));
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cTextKrits :: Delete")});
        QCOMPARE(krits->Count(), 1);
    }

    void syncWritesBackAndAnswers()
    {
        TextBankFixture bank;
        bank.AddKrit(4, 5, QStringLiteral("Alt"));
        auto krits = Open(bank, 4, 5);
        auto k = krits->Item(1);
        // The apostrophe and the double quotes would break a statement pieced together from the
        // text.
        k->setKritText(QStringLiteral("O'Briens \"Neu\""));
        k->setTextBereich(6);
        QVERIFY(k->Sync());
        // Found by a list opened for area 6, the criterion shows that Sync stored the new area as
        // well as the new text.
        QCOMPARE(Open(bank, 4, 6)->Item(1)->KritText(), QStringLiteral("O'Briens \"Neu\""));

        // A closed database: reported once, false, and the dialog keeps its input.
        bank.Lib()->CloseDB();
        ErrorCatcher errors;
        QVERIFY(!k->Sync());
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cTextKrit :: Sync")});
        QVERIFY(!krits->AddNew(QStringLiteral("x")));
        // The addition that failed must not leave an entry in the list that the bank does not
        // have.
        QCOMPARE(krits->Count(), 1);
    }

    void criterionRecord()
    {
        clsTextKrit k;
        k.setKritID(17);
        k.setTextBereich(3);
        k.setKritText(QStringLiteral("<b>Lesen & Schreiben</b>"));
        const QDomDocument doc = mod_Main::GetXMLDocByTextKrit(k);
        QStringList tags;
        for (QDomElement c = doc.documentElement().firstChildElement(); !c.isNull();
             c = c.nextSiblingElement())
            tags << c.tagName() + QLatin1Char('=') + c.text();
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("Rec"));
        // The markup has to come back as plain characters. Had it gone in as an element, text()
        // would give "Lesen & Schreiben" without the tags. The comparison also fixes the order of
        // the fields.
        QCOMPARE(tags, QStringList({QStringLiteral("KritID=17"), QStringLiteral("TextBereich=3"),
                                    QStringLiteral("Krit=<b>Lesen & Schreiben</b>")}));
    }
};

KALMORA_TEST_MAIN(TestTextKrits)
#include "tst_clsTextKrits.moc"
