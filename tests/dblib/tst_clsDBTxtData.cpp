/*
 * Exercises the text-proposal database class through real database files in a temporary directory.
 * Most tests build one or two TextDB objects under a fresh file name, fill them through the
 * class's own methods or by direct SQL, and then compare what the read methods return with literal
 * values. Expected failures are caught by FailureOf, which gives an optional that is empty when
 * the call went through. Slots ending in _data supply the rows for the test of the same name,
 * which starts anew with its own database for each row. Kinds 1 to 3 hold graded proposals, and
 * kind 4 holds additional texts without a grade.
 */
#include "dblib/basDBSchema.h"
#include "dblib/clsDBTxtData.h"
#include "platform/base/KalmoError.h"
#include "support/FailingCommit.h"
#include "support/Failure.h"
#include "support/RecDoc.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace {

// The values of one column over every row of a recordset.
QStringList RecsColumn(ado::Recordset rs, const QString& name)
{
    // Order and duplicates are kept, so comparing the list also checks the sorting. Rewinding
    // first makes the result independent of where the cursor stood. XML documents can be passed as
    // well, because a QDomDocument converts to a recordset at the call.
    QStringList values;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        values << rs.Value(name).toString();
    return values;
}

// A text-proposal database of its own, connected.
struct TextDB {
    // The order matters: the file with its schema must exist before ConnectDB opens it, and Init
    // comes before connecting. The default name serves the one test that has a directory to
    // itself; tests sharing m_dir pass uniqueName().
    explicit TextDB(const QTemporaryDir& dir, const QString& name = QStringLiteral("Kalmora-Text-DB-7.qmt"))
        : file(dir.filePath(name))
    {
        basDBSchema::CreateTxtDB(file);
        txt.Init(QString(), QStringLiteral("vdyin"), QString());
        txt.ConnectDB(file, QString());
    }
    // Returns the KritID that AddTextKrit gave the new row, which the tests then use to attach
    // proposals.
    qint32 krit(qint32 art, qint32 ber, const QString& wording)
    {
        return txt.AddTextKrit(art, RecDoc({{"TextBereich", QString::number(ber)}, {"Krit", wording}}));
    }
    // Returns the TextID of the stored proposal. For kind 4 the note is dropped, since
    // AddZusatzText takes none. Left out, w is a null QString.
    qint32 text(qint32 art, qint32 kritID, qint32 note, const QString& m, const QString& w = QString())
    {
        if (art == 4)
            txt.AddZusatzText(kritID, m, w);
        else
            txt.AddBeurtText(art, kritID, note, m, w);
        // The number belongs to the latest insert on this connection, so it has to be read before
        // anything else is stored through it.
        return qint32(txt.Connection().LastInsertId());
    }
    // SQL cannot bind a table name as a parameter, so the name is joined into the statement. Pass
    // only names fixed in the tests.
    int count(const QString& table)
    {
        return txt.Connection().ExecuteScalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    // Kept so that a test can reconnect to the same file or hand it to another database as the
    // import source.
    QString file;
    clsDBTxtData txt;
};

} // namespace

class TestDBTxtData : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Never reset, so names do not repeat among the functions and data rows that share m_dir. A
    // leftover file from one test therefore cannot turn up in the next.
    int m_n = 0;

    QString uniqueName() { return QStringLiteral("t%1.qmt").arg(++m_n); }

private Q_SLOTS:
    void freshDatabaseIsEmptyAndUsable()
    {
        TextDB db(m_dir, uniqueName());
        for (int art = 1; art <= 4; ++art)
            QCOMPARE(db.txt.GetAllTextKrits(art, 1).documentElement().childNodes().count(), 0);
        // False is the normal answer of a close that worked; having nothing to close is reported
        // by an exception instead, as the second call shows.
        QCOMPARE(db.txt.CloseDB(), false);
        const auto again = FailureOf([&] { db.txt.CloseDB(); });
        QVERIFY(again.has_value());
        // Forty characters are exactly the length of this prefix with its separator, so the text
        // after it is not compared.
        QCOMPARE(again->Source().left(40), QStringLiteral("OVXKalmoDB72.Dll::cDBTxtData::CloseDB : "));
        QVERIFY(db.txt.ConnectDB(db.file, QString()));
        QVERIFY(db.txt.ConnectDB(db.file, QString())); // a second connect replaces the first
        // -1 means that no criterion matches. It is an answer, not a failure, and also proves that
        // the reconnected file can be queried.
        QCOMPARE(db.txt.GetTextKritID(1, 1, QStringLiteral("x")), -1);
    }

    // Without a connection both closing and reading throw. The source of the failure starts with
    // the public method that was called, so a caller can tell which operation was refused.
    void neverConnectedCloseFails()
    {
        clsDBTxtData txt;
        txt.Init(QString(), QString(), QString());
        QVERIFY(FailureOf([&] { txt.CloseDB(); }).has_value());
        const auto e = FailureOf([&] { txt.GetTextByID(1, 1, true); });
        QVERIFY(e.has_value());
        QVERIFY(e->Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cDBTxtData::GetTextByID")));
    }

    void connectRefusesOtherFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("report-card database") << QStringLiteral("qmd");
        QTest::newRow("no database") << QStringLiteral("text");
        // No branch of the test handles this kind, so the path is passed on without a file behind
        // it.
        QTest::newRow("missing") << QStringLiteral("missing");
    }
    void connectRefusesOtherFiles()
    {
        QFETCH(QString, kind);
        const QString file = m_dir.filePath(QStringLiteral("fremd-") + uniqueName());
        if (kind == QLatin1String("qmd")) {
            basDBSchema::CreateZgnDB(file);
        } else if (kind == QLatin1String("text")) {
            // SQLite accepts an empty file as a new, empty database, so the file is filled with
            // bytes that form no database header. Leaving the block destroys t, which flushes and
            // closes the file before ConnectDB looks at it.
            QFile t(file);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write(QByteArray(2048, 'k'));
        }
        clsDBTxtData txt;
        txt.Init(QString(), QStringLiteral("vdyin"), QStringLiteral("Geheim!"));
        const auto e = FailureOf([&] { txt.ConnectDB(file, QStringLiteral("Kennwort123")); });
        QVERIFY(e.has_value());
        QVERIFY(e->Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cDBTxtData::ConnectDB")));
        // The message names the file so the user knows which one was refused, but it must carry
        // neither the directory nor the password that was passed in.
        QVERIFY2(e->Description().contains(QFileInfo(file).fileName()), qPrintable(e->Description()));
        QVERIFY(!e->Description().contains(m_dir.path()));
        QVERIFY(!e->Description().contains(QStringLiteral("Kennwort123")));
        // Nothing is reachable through a refused file.
        QVERIFY(FailureOf([&] { txt.GetAllTextKrits(1, 1); }).has_value());
    }

    void criteriaMatchIgnoringCase_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("ber");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        // The stored criterion has kind 3 and area 4. The rows that expect false each depart from
        // it in one respect only: wording, area or kind.
        QTest::newRow("same") << 3 << 4 << QStringLiteral("Übung im Rechnen") << true;
        // SQLite's built-in case folding covers only ASCII letters, so a plain NOCASE comparison
        // would miss this row and the next.
        QTest::newRow("umlaut lower case") << 3 << 4 << QStringLiteral("übung im rechnen") << true;
        QTest::newRow("upper case") << 3 << 4 << QStringLiteral("ÜBUNG IM RECHNEN") << true;
        QTest::newRow("umlaut is not its base letter")
            << 3 << 4 << QStringLiteral("Ubung im Rechnen") << false;
        // The whole wording has to match; a beginning is not enough.
        QTest::newRow("part of the wording") << 3 << 4 << QStringLiteral("Übung") << false;
        QTest::newRow("other area") << 3 << 5 << QStringLiteral("Übung im Rechnen") << false;
        QTest::newRow("other kind") << 2 << 4 << QStringLiteral("Übung im Rechnen") << false;
    }
    void criteriaMatchIgnoringCase()
    {
        QFETCH(int, art);
        QFETCH(int, ber);
        QFETCH(QString, asked);
        QFETCH(bool, found);
        TextDB db(m_dir, uniqueName());
        // A second criterion of the same kind and area comes first, so a lookup that ignored the
        // wording could return the wrong number.
        db.krit(3, 4, QStringLiteral("Sorgfalt"));
        const qint32 id = db.krit(3, 4, QStringLiteral("Übung im Rechnen"));
        QVERIFY(id > 0);
        QCOMPARE(db.txt.GetTextKritByID(3, id), QStringLiteral("Übung im Rechnen"));
        QCOMPARE(db.txt.GetTextKritID(art, ber, asked), found ? id : -1);
    }

    void newCriterionAnswersItsNumber()
    {
        TextDB db(m_dir, uniqueName());
        const qint32 first = db.krit(1, 2, QStringLiteral("Lesen"));
        // The KritID in the document is ignored on adding: the new row gets first + 1, not 999.
        // From " 3 (Arbeiten)" only the number 3 is taken as the area, as the lookups in area 3
        // below show. The apostrophe, quotes and bar in the wording have to survive storing and
        // searching.
        const qint32 id =
            db.txt.AddTextKrit(1, RecDoc({{"KritID", QStringLiteral("999")},
                                          {"TextBereich", QStringLiteral(" 3 (Arbeiten)")},
                                          {"Krit", QStringLiteral("O'Briens \"Liste\" | neu")}}));
        QCOMPARE(id, first + 1);
        QCOMPARE(db.txt.GetTextKritID(1, 3, QStringLiteral("o'briens \"liste\" | NEU")), id);
        QCOMPARE(RecsColumn(db.txt.GetAllTextKrits(1, 3), QStringLiteral("KritID")),
                 QStringList{QString::number(id)});
        // Here the KritID does count, as it selects the row to change. Area and wording are both
        // replaced, so the criterion is now found in area 5 under its new name with its number
        // unchanged.
        QVERIFY(db.txt.UpdateTextKrit(1, RecDoc({{"KritID", QString::number(id)},
                                                 {"TextBereich", QStringLiteral("5")},
                                                 {"Krit", QStringLiteral("Schreiben")}})));
        QCOMPARE(db.txt.GetTextKritID(1, 5, QStringLiteral("schreiben")), id);
        // An unknown number yields an empty string rather than a failure.
        QCOMPARE(db.txt.GetTextKritByID(1, id + 50), QString());
        // A write document without a needed element fails and changes nothing.
        const auto e = FailureOf([&] {
            db.txt.AddTextKrit(1, RecDoc({{"Krit", QStringLiteral("ohne Bereich")}}));
        });
        QVERIFY(e.has_value());
        QVERIFY(e->Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cDBTxtData::AddTextKrit")));
        // The two rows are "Lesen" and the renamed criterion; the refused one left no trace.
        QCOMPARE(db.count(QStringLiteral("tbKrits1")), 2);
    }

    void proposalsKeepTheirWordings()
    {
        TextDB db(m_dir, uniqueName());
        const qint32 krit = db.krit(2, 1, QStringLiteral("Verhalten"));
        // The wordings carry both kinds of quote and a bar, which would break SQL or a delimited
        // format if they were not handled. The Ł in the second lies outside Latin-1, so a detour
        // through an 8-bit Western encoding would lose it.
        const QString m = QStringLiteral("£ hält sich an \"Regeln\" | 'immer'.");
        const QString w = QStringLiteral("£ hält sich an \"Regeln\" | 'immer', Łucja.");
        const qint32 id = db.text(2, krit, 1, m, w);
        // The last argument picks the wording: true reads TextM, false reads TextW.
        QCOMPARE(db.txt.GetTextByID(2, id, true), m);
        QCOMPARE(db.txt.GetTextByID(2, id, false), w);
        // A proposal counts as existing only if criterion, grade and both wordings agree, with
        // letter case ignored. The next two checks change the grade and then the second wording,
        // and each is enough for a no.
        QVERIFY(db.txt.IsBeurtTextExist(2, krit, 1, m.toUpper(), w.toLower()));
        QVERIFY(!db.txt.IsBeurtTextExist(2, krit, 2, m, w));
        QVERIFY(!db.txt.IsBeurtTextExist(2, krit, 1, m, m));
        const QDomDocument muw = db.txt.GetTextMuWByID(2, id);
        QCOMPARE(RecsColumn(muw, QStringLiteral("TextM")), QStringList{m});
        QCOMPARE(RecsColumn(muw, QStringLiteral("TextW")), QStringList{w});

        // An empty wording is stored as the empty text, not as Null.
        const qint32 empty = db.text(2, krit, 3, QStringLiteral("nur Jungen"));
        QCOMPARE(db.txt.Connection()
                     .ExecuteScalar(QStringLiteral("SELECT TextW IS NOT NULL FROM tbTexte2 WHERE TextID = ?"),
                                    {empty})
                     .toInt(),
                 1);

        QVERIFY(db.txt.UpdateText(2, RecDoc({{"TextID", QString::number(id)},
                                             {"TextM", QStringLiteral("neu M")},
                                             {"TextW", QStringLiteral("neu W")}})));
        QCOMPARE(db.txt.GetTextByID(2, id, false), QStringLiteral("neu W"));
        QVERIFY(db.txt.DeleteText(2, id));
        // Reading a deleted number is no failure: the single wording comes back empty and the
        // document has no rows.
        QCOMPARE(db.txt.GetTextByID(2, id, true), QString());
        QCOMPARE(db.txt.GetTextMuWByID(2, id).documentElement().childNodes().count(), 0);

        const qint32 zk = db.krit(4, 2, QStringLiteral("Hinweise"));
        QVERIFY(db.txt.AddZusatzText(zk, m, w));
        QVERIFY(db.txt.IsZusatzTextExist(4, zk, m.toLower(), w));
        // The wordings are compared by position, so the same pair swapped does not match.
        QVERIFY(!db.txt.IsZusatzTextExist(4, zk, w, m));
    }

    void additionalTextCheckAsksNoGrade()
    {
        // The check without grade finds a wording in any kind's table, whatever grade it has.
        TextDB db(m_dir, uniqueName());
        const qint32 krit = db.krit(3, 4, QStringLiteral("Lernen"));
        db.text(3, krit, 2, QStringLiteral("£ lernt gern."), QStringLiteral("£ lernt gern!"));
        QVERIFY(db.txt.IsZusatzTextExist(3, krit, QStringLiteral("£ lernt gern."),
                                         QStringLiteral("£ lernt gern!")));
        // An empty second wording is compared like any other and does not stand for "any wording".
        QVERIFY(!db.txt.IsZusatzTextExist(3, krit, QStringLiteral("£ lernt gern."), QString()));
    }

    void unknownTextKindFails()
    {
        // The kinds run from 1 to 4. The test tries the neighbours on both sides, 5 on a read and
        // 0 on a write, so both paths have to check the kind.
        TextDB db(m_dir, uniqueName());
        const auto e = FailureOf([&] { db.txt.GetAllTextKrits(5, 1); });
        QVERIFY(e.has_value());
        QVERIFY(e->Description().contains(QStringLiteral("Textart")));
        QVERIFY(FailureOf([&] { db.txt.AddBeurtText(0, 1, 1, QString(), QString()); }).has_value());
    }

    void deletingACriterionTakesItsProposals()
    {
        // Two criteria share kind and area, which shows that deletion goes by the criterion's
        // number. The proposals of "weg" go with it, while t3 under "bleibt" stays as the one row
        // left in tbTexte36, the table of kind 3.
        TextDB db(m_dir, uniqueName());
        const qint32 gone = db.krit(3, 1, QStringLiteral("weg"));
        const qint32 stays = db.krit(3, 1, QStringLiteral("bleibt"));
        const qint32 t1 = db.text(3, gone, 1, QStringLiteral("a"));
        const qint32 t2 = db.text(3, gone, 2, QStringLiteral("b"));
        const qint32 t3 = db.text(3, stays, 1, QStringLiteral("c"));
        QVERIFY(db.txt.DeleteTextKrit(3, gone));
        QCOMPARE(db.txt.GetTextByID(3, t1, true), QString());
        QCOMPARE(db.txt.GetTextByID(3, t2, true), QString());
        QCOMPARE(db.txt.GetTextByID(3, t3, true), QStringLiteral("c"));
        QCOMPARE(db.count(QStringLiteral("tbTexte36")), 1);
        QCOMPARE(db.txt.GetTextKritID(3, 1, QStringLiteral("weg")), -1);
    }

    void pickerRead()
    {
        TextDB db(m_dir, uniqueName());
        const qint32 a = db.krit(3, 4, QStringLiteral("A"));
        const qint32 b = db.krit(3, 4, QStringLiteral("B"));
        const qint32 other = db.krit(3, 5, QStringLiteral("C"));
        // The lower TextID sits under criterion B and the higher one under A, so a result sorted
        // by criterion would differ from one sorted by number.
        const qint32 t1 = db.text(3, b, 2, QStringLiteral("m1"), QStringLiteral("w1"));
        db.text(3, a, 1, QStringLiteral("m2"));
        const qint32 t3 = db.text(3, a, 2, QStringLiteral("m3"), QStringLiteral("w3"));
        db.text(3, other, 2, QStringLiteral("m4"));

        // Criterion 0 means every criterion of the area. Of the four proposals, m2 drops out by
        // its grade and m4 by its area, leaving t1 and t3 in ascending TextID order.
        ado::Recordset asc = db.txt.GetAllTexte(3, 4, 0, 2, true, true);
        QCOMPARE(RecsColumn(asc, QStringLiteral("TextID")),
                 QStringList({QString::number(t1), QString::number(t3)}));
        QCOMPARE(RecsColumn(asc, QStringLiteral("TextMW")),
                 QStringList({QStringLiteral("m1"), QStringLiteral("m3")}));
        QCOMPARE(asc.FieldCount(), 4);
        // The last two arguments are independent: the first false puts TextW into the TextMW
        // column, the second reverses the order. Hence w3 comes before w1.
        ado::Recordset desc = db.txt.GetAllTexte(3, 4, 0, 2, false, false);
        QCOMPARE(RecsColumn(desc, QStringLiteral("TextMW")),
                 QStringList({QStringLiteral("w3"), QStringLiteral("w1")}));
        // A criterion narrows to itself, whatever area is passed.
        QCOMPARE(RecsColumn(db.txt.GetAllTexte(3, 9, a, 2, true, true), QStringLiteral("TextID")),
                 QStringList{QString::number(t3)});
        // Unlike criterion 0, grade 0 is no wildcard: it asks for grade 0 and finds nothing.
        QCOMPARE(db.txt.GetAllTexte(3, 4, 0, 0, true, true).RecordCount(), 0);

        const qint32 z = db.krit(4, 1, QStringLiteral("Z"));
        const qint32 z1 = db.text(4, z, 0, QStringLiteral("zm1"));
        const qint32 z2 = db.text(4, z, 0, QStringLiteral("zm2"));
        // For kind 4 the grade is not used as a filter: 3 is passed and both texts still come
        // back. The result also has one column fewer than for the graded kinds.
        ado::Recordset zus = db.txt.GetAllTexte(4, 1, 0, 3, true, false);
        QCOMPARE(zus.FieldCount(), 3);
        QCOMPARE(RecsColumn(zus, QStringLiteral("TextID")),
                 QStringList({QString::number(z2), QString::number(z1)}));
    }

    void numbersForPrinting_data()
    {
        QTest::addColumn<QList<int>>("notes");
        QTest::addColumn<QStringList>("expected");
        // Rows are "area/criterion/grade/text"; texts a..e, criteria in German order.
        QTest::newRow("one grade") << QList<int>{2}
                                   << QStringList(
                                          {QStringLiteral("1/Übung/2/a"), QStringLiteral("1/Übung/2/c"),
                                           QStringLiteral("1/Umgang/2/d"), QStringLiteral("2/Aufgaben/2/e")});
        // The grades are passed as 2, 1 but come back ascending within each criterion: b with
        // grade 1 precedes a and c with grade 2. The order of the list has no influence on the
        // result.
        QTest::newRow("two grades") << QList<int>{2, 1}
                                    << QStringList(
                                           {QStringLiteral("1/Übung/1/b"), QStringLiteral("1/Übung/2/a"),
                                            QStringLiteral("1/Übung/2/c"), QStringLiteral("1/Umgang/2/d"),
                                            QStringLiteral("2/Aufgaben/2/e")});
    }
    void numbersForPrinting()
    {
        QFETCH(QList<int>, notes);
        QFETCH(QStringList, expected);
        TextDB db(m_dir, uniqueName());
        // "Umgang" is stored before "Übung", so reading in order of KritID would not give the
        // expected sequence.
        const qint32 umgang = db.krit(1, 1, QStringLiteral("Umgang"));
        const qint32 uebung = db.krit(1, 1, QStringLiteral("Übung"));
        const qint32 aufgaben = db.krit(1, 2, QStringLiteral("Aufgaben"));
        // The result is read by TextID, so this map turns each number back into the letter used in
        // the expected strings.
        QMap<qint32, QString> names;
        names[db.text(1, uebung, 2, QStringLiteral("a"))] = QStringLiteral("a");
        names[db.text(1, uebung, 1, QStringLiteral("b"))] = QStringLiteral("b");
        names[db.text(1, uebung, 2, QStringLiteral("c"))] = QStringLiteral("c");
        names[db.text(1, umgang, 2, QStringLiteral("d"))] = QStringLiteral("d");
        names[db.text(1, aufgaben, 2, QStringLiteral("e"))] = QStringLiteral("e");
        db.text(1, aufgaben, 3, QStringLiteral("f"));
        Collection<int> list;
        for (int n : notes)
            list.Add(n);
        ado::Recordset rs = db.txt.GetBeurtTextIDs(1, list);
        QStringList got;
        // There is no MoveFirst here, so the loop also relies on the recordset being handed over
        // on its first row.
        for (; !rs.Eof(); rs.MoveNext())
            got << rs.Value(QStringLiteral("TextBereich")).toString() + QLatin1Char('/') +
                       rs.Value(QStringLiteral("Krit")).toString() + QLatin1Char('/') +
                       rs.Value(QStringLiteral("TextNote")).toString() + QLatin1Char('/') +
                       names.value(rs.Value(QStringLiteral("TextID")).toInt());
        QCOMPARE(got, expected);
        // The loop ended past the last row, so the cursor must go back before a value can be read.
        rs.MoveFirst();
        QVERIFY(rs.Value(QStringLiteral("KritID")).toInt() > 0);
    }

    void numbersForPrintingNeedAGrade()
    {
        TextDB db(m_dir, uniqueName());
        // An empty list of grades is refused with a failure instead of giving an empty result.
        const auto e = FailureOf([&] { db.txt.GetBeurtTextIDs(1, Collection<int>()); });
        QVERIFY(e.has_value());
        QVERIFY(e->Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cDBTxtData::GetBeurtTextIDs")));
    }

    void additionalTextNumbers()
    {
        TextDB db(m_dir, uniqueName());
        // The criteria are stored against their sort order. The result goes by area, then by
        // criterion in German order, then by TextID: t3 from area 1 first, then t2 and t4 under
        // "Ärztliches", and t1 under "Zeugnisbemerkung" last.
        const qint32 zb = db.krit(4, 2, QStringLiteral("Zeugnisbemerkung"));
        const qint32 ae = db.krit(4, 2, QStringLiteral("Ärztliches"));
        const qint32 h = db.krit(4, 1, QStringLiteral("Hinweis"));
        const qint32 t1 = db.text(4, zb, 0, QStringLiteral("1"));
        const qint32 t2 = db.text(4, ae, 0, QStringLiteral("2"));
        const qint32 t3 = db.text(4, h, 0, QStringLiteral("3"));
        const qint32 t4 = db.text(4, ae, 0, QStringLiteral("4"));
        ado::Recordset rs = db.txt.GetZusatzTextIDs();
        QCOMPARE(RecsColumn(rs, QStringLiteral("TextID")),
                 QStringList(
                     {QString::number(t3), QString::number(t2), QString::number(t4), QString::number(t1)}));
        QCOMPARE(rs.FieldCount(), 3);
    }

    void importAddsWhatIsMissingOnce()
    {
        TextDB target(m_dir, uniqueName());
        TextDB source(m_dir, uniqueName());
        // The target knows the criterion in other letter case and one of its wordings.
        const qint32 own = target.krit(3, 4, QStringLiteral("übung im lesen"));
        target.text(3, own, 1, QStringLiteral("£ LIEST GUT."), QStringLiteral("£ liest gut."));

        // Four proposals of kind 3 follow: one the target already has apart from letter case, one
        // new, its exact duplicate, and one under a criterion the target lacks. The criterion
        // without proposals yields no row to import, and kind 4 has to wait for its own run.
        const qint32 s1 = source.krit(3, 4, QStringLiteral("Übung im Lesen"));
        source.text(3, s1, 1, QStringLiteral("£ liest gut."), QStringLiteral("£ liest gut."));
        source.text(3, s1, 2, QStringLiteral("£ liest 'meist' gut."), QStringLiteral("£ liest meist gut."));
        source.text(3, s1, 2, QStringLiteral("£ liest 'meist' gut."), QStringLiteral("£ liest meist gut."));
        const qint32 s2 = source.krit(3, 4, QStringLiteral("Schreiben"));
        source.text(3, s2, 4, QStringLiteral("£ schreibt."), QStringLiteral("£ schreibt."));
        source.krit(3, 4, QStringLiteral("ohne Vorschläge"));
        const qint32 z = source.krit(4, 6, QStringLiteral("Bemerkung"));
        source.text(4, z, 0, QStringLiteral("£ fehlte oft."), QStringLiteral("£ fehlte oft."));

        const QDomDocument rows = target.txt.GetAllTexteWithKritFromDB(source.file, QString(), 3);
        QCOMPARE(rows.documentElement().childNodes().count(), 4);
        QStringList tags;
        // Walks the fields of the first row, because their order is part of what the method
        // promises.
        for (QDomElement c = rows.documentElement().firstChildElement().firstChildElement(); !c.isNull();
             c = c.nextSiblingElement())
            tags << c.tagName();
        QCOMPARE(tags,
                 QStringList({QStringLiteral("TextM"), QStringLiteral("TextW"), QStringLiteral("TextNote"),
                              QStringLiteral("TextBereich"), QStringLiteral("Krit")}));
        QCOMPARE(RecsColumn(rows, QStringLiteral("Krit")).first(), QStringLiteral("Übung im Lesen"));

        // Starts at -1 so that a callback that was never called can be told apart from one that
        // reported zero.
        int total = -1;
        QList<int> progress;
        const auto first = target.txt.ImportTexteFromDB(
            source.file, QString(), {3}, [&](int n) { total = n; }, [&](int n) { progress << n; });
        QVERIFY(!first.misfit);
        // Of the four rows, the first is already known and the third repeats the second, which by
        // then is stored in the target. That leaves two added, yet the progress counts skipped
        // rows too and runs to 4.
        QCOMPARE(first.added, 2);
        QCOMPARE(total, 4);
        QCOMPARE(progress, QList<int>({1, 2, 3, 4}));
        // The target's own criterion is reused and only "Schreiben" joins it, so there are two.
        // With the one proposal it had and the two added, there are three texts.
        QCOMPARE(target.count(QStringLiteral("tbKrits36")), 2);
        QCOMPARE(target.count(QStringLiteral("tbTexte36")), 3);
        QCOMPARE(target.txt.GetTextKritID(3, 4, QStringLiteral("ÜBUNG IM LESEN")), own);
        // The new grade 2 proposal hangs under the target's existing criterion, although the
        // source spells that one in other letter case.
        QCOMPARE(RecsColumn(target.txt.GetAllTexte(3, 0, own, 2, true, true), QStringLiteral("TextMW")),
                 QStringList{QStringLiteral("£ liest 'meist' gut.")});
        QCOMPARE(target.txt.ImportTexteFromDB(source.file, QString(), {4}).added, 1);

        // The same source again adds nothing.
        QCOMPARE(target.txt.ImportTexteFromDB(source.file, QString(), {3}).added, 0);
        QCOMPARE(target.txt.ImportTexteFromDB(source.file, QString(), {4}).added, 0);
        QCOMPARE(target.count(QStringLiteral("tbTexte36")), 3);
        QCOMPARE(target.count(QStringLiteral("tbTexteAll")), 1);
        QCOMPARE(target.count(QStringLiteral("tbKritsAll")), 1);
        // A kind without proposals in the source is a success with nothing to do.
        total = -1;
        QCOMPARE(target.txt.ImportTexteFromDB(source.file, QString(), {1}, [&](int n) { total = n; }).added,
                 0);
        // The total is reported even when it is 0, so a progress display gets its callback in this
        // case too.
        QCOMPARE(total, 0);
    }

    void failedImportLeavesTheTargetAsItWas()
    {
        TextDB target(m_dir, uniqueName());
        TextDB source(m_dir, uniqueName());
        for (int i = 1; i <= 3; ++i)
            source.text(2, source.krit(2, 1, QStringLiteral("K%1").arg(i)), 1, QStringLiteral("T%1").arg(i),
                        QStringLiteral("T%1").arg(i));
        target.krit(2, 1, QStringLiteral("eigen"));
        const auto e = FailureOf([&] {
            // The failure comes from the progress callback at the second of three rows, in the
            // middle of the import. An exception thrown there must undo the import as one thrown
            // by the database would.
            target.txt.ImportTexteFromDB(source.file, QString(), {2}, {}, [](int n) {
                if (n == 2)
                    throw KalmoError(KalmoError::DiskFull, QStringLiteral("Datenträger voll."));
            });
        });
        QVERIFY(e.has_value());
        // The original error number survives the trip through the import, while the source is
        // given the name of the import method.
        QCOMPARE(e->Number(), long(KalmoError::DiskFull));
        QVERIFY(e->Source().startsWith(QStringLiteral("OVXKalmoDB72.Dll::cDBTxtData::ImportTexteFromDB")));
        QCOMPARE(target.count(QStringLiteral("tbKrits2")), 1);
        QCOMPARE(target.count(QStringLiteral("tbTexte2")), 0);
        // A transaction left open would keep later writes from becoming final. The second import
        // adds all three rows, so nothing of the first was left behind to be taken for existing.
        QCOMPARE(target.txt.Connection().TransactionDepth(), 0);
        QCOMPARE(target.txt.ImportTexteFromDB(source.file, QString(), {2}).added, 3);
    }

    void numbersStayBelowTenThousand_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("filled");         // proposals 1..filled exist
        QTest::addColumn<QList<int>>("extra");   // further numbers, as a file made elsewhere has them
        QTest::addColumn<QList<int>>("deleted"); // then these are deleted
        QTest::addColumn<QList<int>>("next");    // the numbers the next proposals get
        QTest::addColumn<bool>("fullAfter");
        // After 5 and 2 are deleted the highest number left is 4, yet the next one is 6. Adding
        // one to the highest existing number would hand out 5 again.
        QTest::newRow("a deleted number is not given again")
            << 2 << 5 << QList<int>{} << QList<int>{5, 2} << QList<int>{6, 7} << false;
        // With 9999 used up there is nothing above, so gaps are filled from the lowest: 17 before
        // 42, although 42 was deleted first. After both, the kind is full again.
        QTest::newRow("at the end the lowest free one")
            << 3 << 9999 << QList<int>{} << QList<int>{42, 17} << QList<int>{17, 42} << true;
        QTest::newRow("additional texts alike")
            << 4 << 9999 << QList<int>{} << QList<int>{9999} << QList<int>{9999} << true;
        QTest::newRow("number one free")
            << 1 << 9999 << QList<int>{} << QList<int>{1} << QList<int>{1} << true;
        // A number outside the range does not push the counting on: after 1 to 3 and 12000 comes
        // 4, not 12001.
        QTest::newRow("a number above the range from elsewhere")
            << 1 << 3 << QList<int>{12000} << QList<int>{} << QList<int>{4, 5} << false;
    }
    void numbersStayBelowTenThousand()
    {
        QFETCH(int, art);
        QFETCH(int, filled);
        QFETCH(QList<int>, extra);
        QFETCH(QList<int>, deleted);
        QFETCH(QList<int>, next);
        QFETCH(bool, fullAfter);
        TextDB db(m_dir, uniqueName());
        const qint32 krit = db.krit(art, art == 4 ? 5 : 1, QStringLiteral("K"));
        // Kind 3 uses tbTexte36 and kind 4 uses tbTexteAll; kinds 1 and 2 carry their own number
        // in the table name.
        const QString t =
            art == 4 ? QStringLiteral("tbTexteAll") : QStringLiteral("tbTexte%1").arg(art == 3 ? 36 : art);
        ado::Connection c = db.txt.Connection();
        // One statement generates the numbers 1 to filled and inserts a row for each. The
        // parameters are bound by position: the limit of the recursion first, then the criterion.
        c.Execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO ") +
                t + QStringLiteral(" (TextID, KritID, TextM, TextW) SELECT i, ?, 'm', 'w' FROM n"),
            {filled, krit});
        for (int id : extra)
            c.Execute(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (TextID, KritID) VALUES (?, ?)"),
                      {id, krit});
        for (int id : deleted)
            QVERIFY(db.txt.DeleteText(art, id));
        // Each comparison also stores a proposal, so the expected numbers must be listed in the
        // order they are given out.
        for (int id : next)
            QCOMPARE(db.text(art, krit, 2, QStringLiteral("neu")), id);
        const int before = db.count(t);
        // One more proposal is tried in every case. It must fail exactly when the kind is full,
        // and a refused one must leave the row count as it was.
        const auto e = FailureOf([&] { db.text(art, krit, 2, QStringLiteral("zu viel")); });
        QCOMPARE(e.has_value(), fullAfter);
        if (fullAfter) {
            QCOMPARE(e->Number(), clsDBTxtData::NoFreeTextNr);
            QCOMPARE(e->Description(),
                     QStringLiteral("Es ist keine Text-Nr. mehr frei: Diese Textart enthält "
                                    "bereits 9999 Textvorschläge."));
            QCOMPARE(db.count(t), before);
        }
    }

    void importIntoAFullKindAddsNothing()
    {
        TextDB target(m_dir, uniqueName());
        TextDB source(m_dir, uniqueName());
        const qint32 own = target.krit(2, 1, QStringLiteral("eigen"));
        // Fills numbers 1 to 9998 and leaves only 9999 free. The wordings m1 to m9998 equal none
        // in the source, so neither import row is skipped as known.
        target.txt.Connection().Execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9998) "
                           "INSERT INTO tbTexte2 (TextID, KritID, TextNote, TextM, TextW) "
                           "SELECT i, ?, 1, 'm' || i, 'w' FROM n"),
            {own});
        // One proposal still fits, the second does not: the import adds neither, nor the criterion.
        const qint32 k = source.krit(2, 1, QStringLiteral("neu"));
        source.text(2, k, 1, QStringLiteral("a"), QStringLiteral("a"));
        source.text(2, k, 1, QStringLiteral("b"), QStringLiteral("b"));
        const auto e = FailureOf([&] { target.txt.ImportTexteFromDB(source.file, QString(), {2}); });
        QVERIFY(e.has_value());
        QCOMPARE(e->Number(), clsDBTxtData::NoFreeTextNr);
        // Proposal a could have taken 9999, but b finds no number and the failure undoes the
        // import as a whole, including the criterion "neu" it needed.
        QCOMPARE(target.count(QStringLiteral("tbTexte2")), 9998);
        QCOMPARE(target.count(QStringLiteral("tbKrits2")), 1);
        QCOMPARE(target.txt.Connection().TransactionDepth(), 0);
    }

    void importRefusesWrongSources_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("report-card database") << QStringLiteral("qmd");
        QTest::newRow("itself") << QStringLiteral("self");
        QTest::newRow("missing") << QStringLiteral("missing");
    }
    void importRefusesWrongSources()
    {
        QFETCH(QString, kind);
        TextDB target(m_dir, uniqueName());
        target.krit(1, 1, QStringLiteral("K"));
        QString file = m_dir.filePath(QStringLiteral("quelle-") + uniqueName());
        if (kind == QLatin1String("qmd"))
            basDBSchema::CreateZgnDB(file);
        else if (kind == QLatin1String("self"))
            file = target.file;
        // Another kind of database is no failure: the check says it is not recognised.
        clsDBTxtData::ImportResult result;
        // FailureOf gives back only the failure, so the result of the import has to leave the
        // lambda through a variable declared outside.
        const auto e = FailureOf(
            [&] { result = target.txt.ImportTexteFromDB(file, QStringLiteral("Kennwort123"), {1}); });
        if (kind == QLatin1String("qmd")) {
            QVERIFY(!e.has_value());
            // The report-card database is recognised as a misfit and reported in the result, with
            // nothing added. The other two kinds throw, and their message names the file but not
            // the password.
            QCOMPARE(result.misfit.kind, TextFileCheck::Misfit::Unrecognised);
            QCOMPARE(result.added, 0);
        } else {
            QVERIFY(e.has_value());
            QVERIFY2(e->Description().contains(QFileInfo(file).fileName()), qPrintable(e->Description()));
            QVERIFY(!e->Description().contains(QStringLiteral("Kennwort123")));
        }
        // The plain read throws for the two foreign sources. For the target's own file either
        // outcome is accepted.
        QVERIFY(FailureOf([&] { target.txt.GetAllTexteWithKritFromDB(file, QString(), 1); }).has_value() ||
                kind == QLatin1String("self"));
        QCOMPARE(target.count(QStringLiteral("tbKrits1")), 1);
        // The list holds the main database and any attached one. A count of 1 shows that no source
        // stayed attached after the refusal. The temp entry is left out because SQLite may list it
        // on its own account.
        QCOMPARE(target.txt.Connection()
                     .ExecuteScalar(
                         QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name <> 'temp'"))
                     .toInt(),
                 1);
    }

    // A proposal stored as the stick was taken out: the commit failed, yet may have reached the file.
    // Her bank back in its place (a new file, the old one unreadable with its medium) is hers whichever
    // state the commit left, never refused for the rest of the run; the next proposal goes in once.
    void commitOfUnknownOutcomeKeepsHerBank_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("stored");
        // The stored numbers are "eins" alone, or "eins" and "zwei" if the commit got through.
        QTest::newRow("the commit reached the bank") << int(FailingCommit::Reached::Yes) << 2;
        QTest::newRow("the commit did not reach it") << int(FailingCommit::Reached::No) << 1;
    }
    void commitOfUnknownOutcomeKeepsHerBank()
    {
        QFETCH(int, kind);
        QFETCH(int, stored);
        // Installed before the database is opened but armed only after "eins" is stored, so that
        // the setup commits normally and the failure hits "zwei".
        FailingCommit::Install();
        QTemporaryDir dir;
        TextDB db(dir);
        const qint32 krit = db.krit(4, 5, QStringLiteral("Lesen"));
        db.text(4, krit, 0, QStringLiteral("eins"));
        FailingCommit::Arm(db.file, FailingCommit::Reached(kind));
        QVERIFY(FailureOf([&] { db.txt.AddZusatzText(krit, QStringLiteral("zwei"), QString()); }));
        // The stick out and back: her file comes back as a new one, and the one the connection
        // reaches can no longer be read.
        const QString journal = db.file + QStringLiteral("-journal");
        // The copy is made while the original is still whole. A journal beside it has to travel
        // along under the matching name, since SQLite needs it to roll back an unfinished
        // transaction when the file is next opened.
        const QString aside = dir.filePath(QStringLiteral("weg.qmt"));
        const QString back = dir.filePath(QStringLiteral("zurueck.qmt"));
        QVERIFY(QFile::copy(db.file, back));
        if (QFile::exists(journal))
            QVERIFY(QFile::copy(journal, back + QStringLiteral("-journal")));
        // The order counts: QFile::rename does not overwrite, so the old file and its journal must
        // be out of the way before the copies can take their names. Cutting the moved file to zero
        // bytes makes the medium behind the open connection unreadable.
        QVERIFY(QFile::rename(db.file, aside));
        QFile::remove(journal);
        QVERIFY(QFile::resize(aside, 0));
        QVERIFY(QFile::rename(back, db.file));
        if (QFile::exists(back + QStringLiteral("-journal")))
            QVERIFY(QFile::rename(back + QStringLiteral("-journal"), journal));

        // The same object is used without a new ConnectDB call, so it must cope by itself with the
        // file having been replaced.
        const auto next = FailureOf([&] { db.txt.AddZusatzText(krit, QStringLiteral("drei"), QString()); });
        QVERIFY2(!next, next ? qPrintable(next->Description()) : "");
        // Gives 3 rows if the failed commit had reached the file and 2 if not. Either way "drei"
        // is stored exactly once, and the criterion keeps its number.
        QCOMPARE(db.count(QStringLiteral("tbTexteAll")), stored + 1);
        QCOMPARE(db.txt.GetTextKritID(4, 5, QStringLiteral("Lesen")), krit);
    }
};

// The class carries Q_OBJECT but is declared in a source file instead of a header, so the moc
// output has to be included after it for the slots to be found and run.
KALMORA_TEST_MAIN(TestDBTxtData)
#include "tst_clsDBTxtData.moc"
