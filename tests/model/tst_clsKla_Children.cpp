/*
 * Checks a class object together with its pupils, positions and grade averages, first in memory
 * and then in the tables. A test fills a DbFixture with rows, gives the fixture's data object to a
 * clsKlas, and then opens or creates classes through it. Rows that the class reads while it opens,
 * such as the positions, have to be stored before that step. Expected values come from the clsKla
 * or from row counts in the fixture. The exchange test uses two fixtures, and the class passes
 * from one to the other through a file.
 */
#include "model/KlaRows.h"

#include "core/GlobalTexts.h"
#include "dblib/basDBSchema.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsKlaGesNos.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsZgn36Data.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

// A class's pupils, subject positions and grade averages as the class makes and uses them, and the
// class-level steps that fill and store them (new classes, the class exchange).
class tst_clsKla_Children : public QObject {
    Q_OBJECT

    static std::shared_ptr<clsKla> open(DbFixture& f, clsKlas& klas, int id)
    {
        // Init comes first because it hands over the data object the class is read from. Sort type
        // 1 puts the pupils in surname order, which the pupil indices in the tests rely on.
        klas.Init(f.ZgnDataPtr(), 1);
        klas.AddNewFromDB(id);
        return klas.Item(id);
    }

private Q_SLOTS:
    void initTestCase() { mod_Main::InitGlobalTexts(); }

    // Grade calls take the position before the pupil's index, and SetNoteBySchue takes the grade
    // ahead of both. Pupil 1 has the stored 225 at position 2 and gets 300 at position 3; with
    // equal weights that makes (225 + 300) / 2 = 262.5.
    void gradesOfALevel3Class()
    {
        DbFixture f;
        const int kla = StoreKla(f, QStringLiteral("3a"), 3, 20102011, 2);
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        const int ma = f.AddFa(3, QStringLiteral("Mathematik"));
        f.AddKlaFa(kla, 2, de);
        f.AddKlaFa(kla, 3, ma);
        // Surname and first name sort in opposite directions for these two pupils, so a change of
        // sort type shows in who comes first.
        const QString anna = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Zora"));
        f.AddSchue(kla, QStringLiteral("Unter"), QStringLiteral("Anna"));
        f.AddZgn(anna, 2);                                 // No2 225
        f.AddKlaGesNo(kla, QStringLiteral("Hauptfächer")); // positions 2 and 3, weights 1 and 1
        clsKlas klas;
        auto k = open(f, klas, kla);
        // Two rows were stored but three entries are expected, and index 3 is the subject stored
        // at position 3: the index is the position, and position 1 has an entry without a row.
        QCOMPARE(k->KlaFas()->Count(), 3); // read when the class was opened
        QCOMPARE(k->KlaFas()->Item(3)->Bez(), QStringLiteral("Mathematik"));
        QCOMPARE(k->Schues()->Count(), 2);
        QCOMPARE(k->GetNoteBySchue(2, 1), 225);
        k->SetNoteBySchue(300, 3, 1);
        QCOMPARE(k->Schues()->Item(1)->Zgn36Data()->Note(3), 300);
        QCOMPARE(k->GetGesNoteStrBySchue(1, 1), QStringLiteral("2,6")); // 262.5 cut
        // The second pupil has no grades, so the average is an empty text and not a zero.
        QCOMPARE(k->GetGesNoteStrBySchue(1, 2), QString());
        k->setNoBezArt(1);
        QCOMPARE(k->GetNotenText(300), QStringLiteral("befriedigend"));
        QCOMPARE(k->GetNotenTextFormated(300, 2), QStringLiteral("bfr"));
        // The key is set again before the second call so that both start from the same minus. On
        // 200 it leads to 10 under kind 1 and to 225 under kind 4.
        qint16 key = '-';
        QCOMPARE(k->GetNewNote(200, key), 10);
        k->setNoBezArt(4);
        key = '-';
        QCOMPARE(k->GetNewNote(200, key), 225);
        k->setZgnLablesFontSize(10);
        k->setFasNosFontSize(12);
        QCOMPARE(k->GetZgnNotenYPosByLabel(500), 494);
        k->setIsFaCombExistInKlaFas(false);
        QCOMPARE(k->GetKlaFaHeader(), QStringLiteral("Leistungen in den einzelnen Fächern:"));

        // A changed sort type reaches the pupils already read at their next Refresh.
        k->SetNewSchueSortType(2);
        // Under type 1 Ober, Zora came before Unter, Anna; type 2 goes by first name and turns
        // them round. An index taken before a Refresh may therefore mean another pupil after it.
        k->Schues()->Refresh();
        QCOMPARE(k->Schues()->Item(1)->Vorname(), QStringLiteral("Anna"));
    }

    // The pupil's row gives 200 and 300 for the first two grades. Asking for a third yields 0, and
    // the average stays empty although an average row is stored for the class.
    void level2ClassHasTwoGradesAndNoAverage()
    {
        DbFixture f;
        const int kla = StoreKla(f, QStringLiteral("2a"), 2, 20102011, 2);
        const QString id = f.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        f.AddZgn(id, 1);
        f.AddKlaGesNo(kla, QStringLiteral("Schnitt"));
        clsKlas klas;
        auto k = open(f, klas, kla);
        QCOMPARE(k->KlaFas()->Count(), 1); // levels 1 and 2 read no positions
        QCOMPARE(k->GetNoteBySchue(1, 1), 200);
        QCOMPARE(k->GetNoteBySchue(2, 1), 300);
        QCOMPARE(k->GetNoteBySchue(3, 1), 0);
        QCOMPARE(k->GetGesNoteStrBySchue(1, 1), QString());
    }

    // A new level-3 class takes the default positions; its second half-year takes over the first's
    // positions and grade averages under new IDs.
    void newClassesFillTheirChildren()
    {
        DbFixture f;
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        f.Conn().Execute(QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 4, ?)"),
                         {de});
        clsKlas klas;
        klas.Init(f.ZgnDataPtr(), 1);
        const int hj1 = klas.AddNewByDef(3, 1, QStringLiteral("3a"), 20102011, 0);
        QVERIFY(hj1 > 0);
        QCOMPARE(
            f.Count(QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID = ? AND Fach_Pos = 4"), {hj1}), 1);
        // Written straight to the table while the first half-year is already open in klas; the
        // second half-year must still receive it.
        const QString gesNo = f.AddKlaGesNo(hj1, QStringLiteral("Schnitt"));
        const int one = klas.AddNewByDef(1, 1, QStringLiteral("1a"), 20102011, 0);
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID = ?"), {one}), 0);

        const int hj2 = klas.AddNewByHj1(hj1);
        QVERIFY(hj2 > 0);
        QCOMPARE(
            f.Count(QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID = ? AND Fach_Pos = 4"), {hj2}), 1);
        // The differing GesNoID proves a copy with its own key, not the first half-year's row
        // moved to the new class.
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos"), QStringLiteral("KlaID = ? AND GesNoID <> ?"),
                         {hj2, gesNo}),
                 1);
        QCOMPARE(klas.Item(hj2)->KlaGesNos()->Count(), 1);
    }

    // A class travels with its positions, averages, pupils and report rows; the import stores them
    // all under the new class and its new pupils.
    void classExchangeCarriesEverything()
    {
        DbFixture src;
        const int kla = StoreKla(src, QStringLiteral("4a"), 4, 20102011, 2);
        const int ku = src.AddFa(4, QStringLiteral("Kunst"));
        src.AddKlaFa(kla, 5, ku);
        src.AddKlaGesNo(kla, QStringLiteral("Schnitt"));
        const QString anna = src.AddSchue(kla, QStringLiteral("Ober"), QStringLiteral("Anna"));
        src.AddSchue(kla, QStringLiteral("Unter"), QStringLiteral("Ben"));
        src.AddZgn(anna, 2, QStringLiteral("Fleiß"));
        const QString file = src.Path(QStringLiteral("Kalmora-Klassendaten.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        Collection<qint32> ids;
        ids.Add(kla);
        clsDBZgnData out;
        out.Init(src.ZgnDataPtr(), 1);
        // The export writes the report rows too.
        QVERIFY(out.ExportKlasByIDsToDB(file, QString(), ids));

        DbFixture f;
        // The target knows a level 4 subject, but not Kunst, so the position can't rely on both
        // databases holding the same subjects.
        f.AddFa(4, QStringLiteral("Sport"));
        clsDBZgnData zgn;
        zgn.Init(f.ZgnDataPtr(), 1);
        ErrorCatcher errors;
        QVERIFY(zgn.ImportKlasByIDsFromDB(file, QString(), ids));
        QCOMPARE(errors.Count(), 0);
        // The import returns no ID. No class was stored in this fixture before, so the highest ID
        // is the imported class.
        const int newKla =
            f.Conn().ExecuteScalar(QStringLiteral("SELECT max(Klassen_ID) FROM tbKlas")).toInt();
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {newKla}), 2);
        // Pupils get new IDs on import; the source's ID must not turn up in the target.
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("SchueID = ?"), {anna}), 0);
        // Anna's 225 has to hang on one of the new pupil IDs. The total of one row further down
        // shows that Ben, who had no report, was not given one.
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Data"),
                         QStringLiteral("No2 = 225 AND SchueID IN (SELECT SchueID "
                                        "FROM tbSchues WHERE KlaID = ?)"),
                         {newKla}),
                 1);
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Texte"), QStringLiteral("Bem = 'Fleiß'")), 1);
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Data")), 1);
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos"), QStringLiteral("KlaID = ?"), {newKla}), 1);
        QCOMPARE(
            f.Count(QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID = ? AND Fach_Pos = 5"), {newKla}),
            1);
    }
};

KALMORA_TEST_MAIN(tst_clsKla_Children)
#include "tst_clsKla_Children.moc"
