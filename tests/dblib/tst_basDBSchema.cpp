/*
 * Builds database files with the basDBSchema creators and checks what ends up in them: tables,
 * delivered rows, version and application mark, and how user passwords are stored. Each test works
 * in a QTemporaryDir of its own and reads the result back by SQL or through clsDBZgnData, so the
 * tests share no data and need no order among themselves. The only common piece is the table list,
 * against which the full database and both templates are measured. Data-driven tests get their
 * rows from the slot of the same name ending in _data, and two of them use the row name as file
 * name.
 */
#include "dblib/basDBSchema.h"
#include "dblib/clsDBUsers.h"
#include "dblib/clsDBZgnData.h"
#include "platform/base/KalmoError.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>

using OVXKalmoDBDll72::clsDBZgnData;

class TestBasDBSchema : public QObject {
    Q_OBJECT

    static int count(ado::Connection& c, const QString& table)
    {
        // The table name is pasted into the statement because SQL cannot bind an identifier, so
        // pass only fixed names such as those in tables().
        return c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    static const QStringList& tables()
    {
        // A table entered here must exist in the full database and in both templates, and the
        // template test also demands that it be empty there unless it is tbDBVer.
        static const QStringList t = {
            QStringLiteral("tbDBVer"),      QStringLiteral("tbSchule"),     QStringLiteral("tbKlas"),
            QStringLiteral("tbDefKlas"),    QStringLiteral("tbFas"),        QStringLiteral("tbKlaFas"),
            QStringLiteral("tbDefKlaFas"),  QStringLiteral("tbKlaGesNos"),  QStringLiteral("tbSchues"),
            QStringLiteral("tbZgn12Data"),  QStringLiteral("tbZgn12Texte"), QStringLiteral("tbZgn34Data"),
            QStringLiteral("tbZgn34Texte"), QStringLiteral("tbZgnHjData"),  QStringLiteral("tbZgnHjTexte"),
            QStringLiteral("tbUser")};
        return t;
    }

private Q_SLOTS:
    void freshDatabaseHoldsTheDeliveredRows()
    {
        QTemporaryDir dir;
        // The folder "neu" does not exist yet, so CreateZgnDB has to make the folder as well as
        // the file.
        const QString file = dir.filePath(QStringLiteral("neu/Kalmo7.qmd"));
        basDBSchema::CreateZgnDB(file);
        clsDBZgnData zgn;
        QVERIFY(zgn.ConnectDB(file, QString()));
        ado::Connection c = zgn.Connection();
        for (const QString& t : tables())
            QVERIFY2(c.TableExists(t), qPrintable(t));
        // Joining both parts in SQL lets one comparison cover them: 7 and 2 give "7.2".
        QCOMPARE(
            c.ExecuteScalar(QStringLiteral("SELECT MajorVer || '.' || MinorVer FROM tbDBVer")).toString(),
            QStringLiteral("7.2"));
        QCOMPARE(count(c, QStringLiteral("tbDBVer")), 1);
        QCOMPARE(count(c, QStringLiteral("tbSchule")), 1);
        // Folds class level and half-year into one number, so level 3 with half-year 2 counts as
        // 32. Eight distinct numbers mean eight different pairs, as long as Halbjahr has one
        // digit.
        QCOMPARE(
            c.ExecuteScalar(QStringLiteral("SELECT count(DISTINCT KlaSt * 10 + Halbjahr) FROM tbDefKlas"))
                .toInt(),
            8);
        QCOMPARE(count(c, QStringLiteral("tbKlas")), 0);
        // A truth value left unset reads false, so lookups comparing with 0 or 255 find the row.
        c.Execute(QStringLiteral("INSERT INTO tbFas (KlaSt, FaBez) VALUES (3, 'Musik AG')"));
        // last_insert_rowid() belongs to the connection, so this must run on the same c as the
        // insert, with no other insert in between.
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT IsLong FROM tbFas WHERE FaID = last_insert_rowid()"))
                     .toInt(),
                 0);

        // The checks walk the user records as siblings and so rely on their order: "Standard"
        // first, then "orvandis".
        const QDomDocument users = zgn.Users()->GetAll();
        const QDomElement first = users.documentElement().firstChildElement();
        QCOMPARE(first.firstChildElement(QStringLiteral("Bez")).text(), QStringLiteral("Standard"));
        QCOMPARE(first.firstChildElement(QStringLiteral("HasKennwort")).text(), QStringLiteral("0"));
        const QDomElement service = first.nextSiblingElement();
        QCOMPARE(service.firstChildElement(QStringLiteral("Bez")).text(), QStringLiteral("orvandis"));
        // Truth values are delivered as 0 or 255, not as 0 or 1.
        QCOMPARE(service.firstChildElement(QStringLiteral("HasKennwort")).text(), QStringLiteral("255"));
        // GetAll tells that a password is set but does not hand out the stored hash. The text is
        // also empty when the element is absent, since a null QDomElement answers an empty string.
        QCOMPARE(service.firstChildElement(QStringLiteral("UserKennwort")).text(), QString());

        // The service password is random per database and never stored readable.
        const QString stored =
            c.ExecuteScalar(QStringLiteral("SELECT UserKennwort FROM tbUser WHERE Bez = 'orvandis'"))
                .toString();
        // "$argon2id$" is the start of an encoded Argon2id hash, which carries its parameters and
        // salt along with the digest.
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QTemporaryDir other;
        basDBSchema::CreateZgnDB(other.filePath(QStringLiteral("Kalmo7.qmd")));
        ado::Connection o;
        o.Open(other.filePath(QStringLiteral("Kalmo7.qmd")));
        QVERIFY(o.ExecuteScalar(QStringLiteral("SELECT UserKennwort FROM tbUser WHERE Bez = 'orvandis'"))
                    .toString() != stored);

        // Nothing is left beside the file but the file itself.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("neu"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList(QStringLiteral("Kalmo7.qmd")));
    }

    // A first start's database names the usual subjects of levels 3 and 4 and places them, so a
    // new class of either level shows them at once.
    void deliveredSubjectsOfLevelsThreeAndFour_data()
    {
        QTest::addColumn<int>("klaSt");
        QTest::newRow("level 3") << 3;
        QTest::newRow("level 4") << 4;
    }
    void deliveredSubjectsOfLevelsThreeAndFour()
    {
        QFETCH(int, klaSt);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        basDBSchema::CreateZgnDB(file);
        ado::Connection c;
        c.Open(file);
        // Binds klaSt to the statement's placeholder, so each statement passed here needs exactly
        // one "?". The last query of this test has two and therefore calls ExecuteScalar itself.
        const auto scalar = [&](const char* sql) {
            return c.ExecuteScalar(QString::fromLatin1(sql), {klaSt}).toInt();
        };
        // The lower bound leaves room for further subjects. It also keeps the equalities below
        // from holding trivially, as 0 equals 0 on an empty table.
        QVERIFY(scalar("SELECT count(*) FROM tbFas WHERE KlaSt = ?") >= 6);
        // Single-column subjects as the new-subject dialog stores them, names it accepts, each once.
        QCOMPARE(scalar("SELECT count(*) FROM tbFas WHERE KlaSt = ? AND (IsLong <> 0 OR FaBez2 <> '' OR "
                        "trim(FaBez) = '' OR length(FaBez) > 100 OR FaBez = 'Religionslehre')"),
                 0);
        // Equal counts mean that no name occurs twice within the level.
        QCOMPARE(scalar("SELECT count(DISTINCT FaBez) FROM tbFas WHERE KlaSt = ?"),
                 scalar("SELECT count(*) FROM tbFas WHERE KlaSt = ?"));
        // Every subject of the level stands at one position of 2 to 20, one subject per position,
        // and every position names a subject of the same level.
        QCOMPARE(scalar("SELECT count(*) FROM tbDefKlaFas WHERE KlaSt = ?"),
                 scalar("SELECT count(*) FROM tbFas WHERE KlaSt = ?"));
        // A position outside the range drops out of the left count and a repeated one counts once
        // there, so either makes the sides differ. Positions 2, 3, 3 and 21 would give 2 against
        // 4.
        QCOMPARE(scalar("SELECT count(DISTINCT Fach_Pos) FROM tbDefKlaFas WHERE KlaSt = ? AND Fach_Pos "
                        "BETWEEN 2 AND 20"),
                 scalar("SELECT count(*) FROM tbDefKlaFas WHERE KlaSt = ?"));
        // The join drops a position whose subject is missing or belongs to another level, and
        // DISTINCT folds a subject placed twice. Equality with the row count therefore rules out
        // all three cases.
        QCOMPARE(scalar("SELECT count(DISTINCT d.FaID) FROM tbDefKlaFas AS d INNER JOIN tbFas AS f ON "
                        "f.FaID = d.FaID AND f.KlaSt = d.KlaSt WHERE d.KlaSt = ?"),
                 scalar("SELECT count(*) FROM tbDefKlaFas WHERE KlaSt = ?"));
        const QStringList first{QStringLiteral("Deutsch"), QStringLiteral("Mathematik"),
                                QStringLiteral("Sachunterricht")};
        // Positions start at 2 and the list at 0, hence pos - 2: position 4 is compared with the
        // third name, "Sachunterricht".
        for (int pos = 2; pos <= 4; ++pos)
            QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT f.FaBez FROM tbDefKlaFas AS d INNER JOIN tbFas "
                                                    "AS f ON f.FaID = d.FaID WHERE d.KlaSt = ? AND "
                                                    "d.Fach_Pos = ?"),
                                     {klaSt, pos})
                         .toString(),
                     first.at(pos - 2));
    }

    void neverReplacesAnExistingFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        basDBSchema::CreateZgnDB(file);
        {
            // This connection lives only inside the block, so it is gone before CreateZgnDB meets
            // the file again.
            ado::Connection c;
            c.Open(file);
            // A new database has no classes, so this row serves as a marker: had the file been
            // made anew, the count at the end would be 0 instead of 1.
            c.Execute(QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt) VALUES ('1a', 1)"));
        }
        QVERIFY_THROWS_EXCEPTION(KalmoError, basDBSchema::CreateZgnDB(file));
        ado::Connection c;
        c.Open(file);
        QCOMPARE(count(c, QStringLiteral("tbKlas")), 1);
    }

    void templatesHoldLayoutAndVersionOnly_data()
    {
        QTest::addColumn<bool>("klassen");
        QTest::newRow("KalmoKla7.qmd") << true;
        QTest::newRow("KalmoStnd7.qmd") << false;
    }
    void templatesHoldLayoutAndVersionOnly()
    {
        QFETCH(bool, klassen);
        QTemporaryDir dir;
        // The row name doubles as the file name, so renaming a row also renames the file that is
        // created.
        const QString file = dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        if (klassen)
            basDBSchema::CreateKlaTemplate(file);
        else
            basDBSchema::CreateStndTemplate(file);
        // Connecting through clsDBZgnData, not a bare connection, also shows that a template is
        // accepted as a regular database.
        clsDBZgnData zgn;
        QVERIFY(zgn.ConnectDB(file, QString()));
        ado::Connection c = zgn.Connection();
        for (const QString& t : tables()) {
            QVERIFY2(c.TableExists(t), qPrintable(t));
            // The rows a full database is delivered with, such as its school record, must be
            // absent; only the version row stays.
            QCOMPARE(count(c, t), t == QLatin1String("tbDBVer") ? 1 : 0);
        }
    }

    // Every file the program makes bears its mark (SQLite's application id), by which an import tells
    // a file of another program from one of this program's, of any version.
    void everyFileMadeBearsTheProgramsMark_data()
    {
        // The number is an index into the array of creators in the test below, so rows and array
        // must be changed together.
        QTest::addColumn<int>("kind");
        QTest::newRow("Kalmo7.qmd") << 0;
        QTest::newRow("KalmoKla7.qmd") << 1;
        QTest::newRow("KalmoStnd7.qmd") << 2;
        QTest::newRow("Texte.qmt") << 3;
    }
    void everyFileMadeBearsTheProgramsMark()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString file = dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        // The order must match the kind numbers: 0 for the full database, 1 and 2 for the
        // templates, 3 for the text database. The creators share one signature, which lets plain
        // function pointers hold them.
        const std::array<void (*)(const QString&), 4> make{
            basDBSchema::CreateZgnDB, basDBSchema::CreateKlaTemplate, basDBSchema::CreateStndTemplate,
            basDBSchema::CreateTxtDB};
        make.at(kind)(file);
        ado::Connection c;
        c.Open(file, ado::Connection::OpenMode::ReadOnly);
        // SQLite reports 0 for a file whose application id was never set, so a creator that
        // forgets the mark fails here.
        QCOMPARE(c.ExecuteScalar(QStringLiteral("PRAGMA application_id")).toInt(),
                 basDBSchema::ApplicationId);
    }

    // Takes one user through three updates that build on each other: set a password, write the
    // record back unchanged, then remove the password. The order matters, because the second and
    // third steps need the password of the first.
    void usersUpdateStoresHashAndChecks()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        basDBSchema::CreateZgnDB(file);
        clsDBZgnData zgn;
        zgn.ConnectDB(file, QString());
        clsDBUsers& users = *zgn.Users();
        QDomDocument rec;
        // KennwortNeu with 255 marks UserKennwort as a new password to be stored. The apostrophe
        // and the bar in it must survive the way through XML and SQL.
        rec.setContent(
            QStringLiteral("<Rec><UserID>1</UserID><Bez>Standard</Bez><UserKennwort>Geh'eim|1</UserKennwort>"
                           "<KennwortNeu>255</KennwortNeu></Rec>"));
        QVERIFY(users.Update(rec));
        QVERIFY(users.CheckKennwort(1, QStringLiteral("Geh'eim|1")));
        // Only the first letter differs, which proves that letter case counts.
        QVERIFY(!users.CheckKennwort(1, QStringLiteral("geh'eim|1")));
        QVERIFY(!zgn.Connection()
                     .ExecuteScalar(QStringLiteral("SELECT UserKennwort FROM tbUser WHERE UserID = 1"))
                     .toString()
                     .contains(QStringLiteral("Geh'eim")));
        QCOMPARE(users.GetAll()
                     .documentElement()
                     .firstChildElement()
                     .firstChildElement(QStringLiteral("HasKennwort"))
                     .text(),
                 QStringLiteral("255"));

        // Written back as read (no password in it), the record keeps the stored password.
        rec.setContent(QStringLiteral("<Rec><UserID>1</UserID><Bez>Standard</Bez><UserKennwort/></Rec>"));
        QVERIFY(users.Update(rec));
        QVERIFY(users.CheckKennwort(1, QStringLiteral("Geh'eim|1")));

        // The same record as before except for KennwortNeu: with the flag, an empty password means
        // "remove it" instead of "keep the old one".
        rec.setContent(QStringLiteral("<Rec><UserID>1</UserID><Bez>Standard</Bez><UserKennwort/>"
                                      "<KennwortNeu>255</KennwortNeu></Rec>"));
        QVERIFY(users.Update(rec));
        // A user without a password does not pass the check with an empty one either; HasKennwort
        // is what tells that none is set.
        QVERIFY(!users.CheckKennwort(1, QString()));
        QCOMPARE(users.GetAll()
                     .documentElement()
                     .firstChildElement()
                     .firstChildElement(QStringLiteral("HasKennwort"))
                     .text(),
                 QStringLiteral("0"));
    }
};

// The test class is declared in a .cpp file, so the moc output included below has to supply its
// meta-object code; without it the slots could not be found.
KALMORA_TEST_MAIN(TestBasDBSchema)
#include "tst_basDBSchema.moc"
