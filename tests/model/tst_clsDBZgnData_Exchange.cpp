/*
 * Moves classes and standards between databases through exchange files and counts rows to see what
 * arrived. A typical run fills a source DbFixture, creates the template file, exports into it with
 * one facade, and imports it into a second fixture with another. Slots connected to the import
 * signals play the user: they answer through the bool pointers while the import waits, so they
 * must be connected before it starts. SQLite triggers, damaged files and stored twins provoke
 * failures part way, and the remaining rows show how much was kept or undone.
 */
#include "model/KlaRows.h"

#include "dblib/basDBSchema.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "platform/ado/Connection.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSignalSpy>

// The facade's exchange of classes and standards with exchange files.
class tst_clsDBZgnData_Exchange : public QObject {
    Q_OBJECT

    static void init(clsDBZgnData& zgn, DbFixture& f) { zgn.Init(f.ZgnDataPtr(), 1); }

    static Collection<qint32> ids(std::initializer_list<qint32> list)
    {
        Collection<qint32> c;
        for (qint32 id : list)
            c.Add(id);
        return c;
    }

    // Rows of a table of an exchange file, optionally restricted.
    static int count(const QString& file, const QString& table, const QString& where = QString(),
                     const QVariantList& params = {})
    {
        // Opens a connection of its own and closes it again, so no handle stays on the exchange
        // file between the facade's calls.
        ado::Connection x;
        x.Open(file);
        // Table and condition are pasted into the SQL as they are, so they must be fixed text;
        // values belong in params.
        QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        const int n = x.ExecuteScalar(sql, params).toInt();
        x.Close();
        return n;
    }

    static void execute(const QString& file, const QString& sql)
    {
        ado::Connection x;
        x.Open(file);
        x.Execute(sql);
        x.Close();
    }

    // What a test needs to find the class again: its ID in the source database and the pupil IDs
    // in the order added, "O'Brien" first and "Ober" second.
    struct SourceKla {
        int id = 0;
        QStringList pupils;
    };

    // A stored class with two pupils with report rows, one grade average and (any level) a position.
    static SourceKla addClass(DbFixture& f, const QString& bez, int klaSt, int hj, int faID)
    {
        SourceKla k;
        k.id = StoreKla(f, bez, klaSt, 20102011, hj, QStringLiteral("O'Brien"));
        // Levels 1 and 2 use report type 1 in both half-years; above that, half-year 1 gives 3 and
        // half-year 2 gives 2. So a class of level 3 in half-year 2 gets type 2, and the tests
        // then look for its rows in the tbZgn34 tables, whereas level 2 ends up in tbZgn12.
        const int dataType = klaSt <= 2 ? 1 : (hj == 1 ? 3 : 2);
        // The names carry characters that break careless copying: an apostrophe for SQL, a letter
        // outside Latin-1, and braces, which group text in RTF.
        for (const auto& [name, vorname] : {std::pair{QStringLiteral("O'Brien"), QStringLiteral("Łukasz")},
                                            std::pair{QStringLiteral("Ober"), QStringLiteral("{Test}")}}) {
            const QString id = f.AddSchue(k.id, name, vorname);
            f.AddZgn(id, dataType, QStringLiteral("{\\rtf1 {\\cf1 O'Brien \\u321?ukasz \\{Test\\}}{\\par}}"));
            k.pupils << id;
        }
        f.AddKlaGesNo(k.id, QStringLiteral("Hauptfächer"));
        // faID must be a subject of the same database f, since the position refers to it by ID.
        f.AddKlaFa(k.id, 2, faID);
        return k;
    }

private Q_SLOTS:
    void exportStopsWritingAtTheFirstFailure()
    {
        DbFixture f;
        const int de = f.AddFa(2, QStringLiteral("Deutsch"));
        const SourceKla one = addClass(f, QStringLiteral("2a"), 2, 2, de);
        const SourceKla two = addClass(f, QStringLiteral("2b"), 2, 2, de);
        const SourceKla three = addClass(f, QStringLiteral("2c"), 2, 1, de);
        const QString file = f.Path(QStringLiteral("Klassen.qmd"));
        // The export writes into an existing file, so the template with its tables has to be
        // created first; the trigger below also needs tbSchues to be there.
        basDBSchema::CreateKlaTemplate(file);
        // Refuses pupils of the second class only, so the failure comes after one complete class
        // and with one still to go. The ID is written into the text because SQLite allows no bound
        // parameters in a trigger.
        execute(file, QStringLiteral("CREATE TRIGGER noSecond BEFORE INSERT ON tbSchues WHEN NEW.KlaID = %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'voll'); END")
                          .arg(two.id));
        clsDBZgnData zgn;
        init(zgn, f);
        QSignalSpy exported(&zgn, &clsDBZgnData::KlasseExported);
        ErrorCatcher errors;
        QCOMPARE(zgn.ExportKlasByIDsToDB(file, QString(), ids({one.id, two.id, three.id})), false);
        QCOMPARE(errors.Places(), QStringList{QStringLiteral("cKla :: ExportSchuesToDB")});
        // The signal comes once per requested class, also for the one that failed and the one no
        // longer written. It reports progress and does not prove that a class is in the file; the
        // return value tells that.
        QCOMPARE(exported.count(), 3);
        QCOMPARE(exported.at(0).at(0).toString(), QStringLiteral("2a"));
        QCOMPARE(exported.at(2).at(0).toString(), QStringLiteral("2c"));
        QCOMPARE(exported.at(2).at(1).toInt(), 20102011);
        QCOMPARE(exported.at(2).at(2).toInt(), 1);
        // Classes loaded for the export must not stay behind in the list of open classes.
        QCOMPARE(zgn.KlasOpen()->Count(), 0);

        QCOMPARE(count(file, QStringLiteral("tbFas")), 1);
        // The export is not undone as a whole: 2a is complete, 2b keeps its class row, average and
        // position because these were written before its pupils failed, and 2c has nothing.
        for (const auto& [kla, rows] : {std::pair{one.id, 1}, std::pair{two.id, 1}, std::pair{three.id, 0}}) {
            QCOMPARE(count(file, QStringLiteral("tbKlas"), QStringLiteral("Klassen_ID = ?"), {kla}), rows);
            QCOMPARE(count(file, QStringLiteral("tbKlaGesNos"), QStringLiteral("KlaID = ?"), {kla}), rows);
            QCOMPARE(count(file, QStringLiteral("tbKlaFas"), QStringLiteral("Klassen_ID = ?"), {kla}), rows);
        }
        // Both pupils belong to 2a, as the next check shows; the very first pupil of 2b was
        // already refused.
        QCOMPARE(count(file, QStringLiteral("tbSchues")), 2);
        QCOMPARE(count(file, QStringLiteral("tbSchues"), QStringLiteral("KlaID = ?"), {one.id}), 2);
        QCOMPARE(count(file, QStringLiteral("tbZgn12Data")), 2);
        QCOMPARE(count(file, QStringLiteral("tbZgn12Texte"), QStringLiteral("SchueID IN (?, ?)"),
                       {one.pupils.at(0), one.pupils.at(1)}),
                 2);
    }

    void exportLeavesAHeldClassHeld()
    {
        DbFixture f;
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        const SourceKla one = addClass(f, QStringLiteral("3a"), 3, 2, de);
        const QString file = f.Path(QStringLiteral("Klassen.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        clsDBZgnData zgn;
        init(zgn, f);
        // Opened before the export, as a window would do it. The pointer comparison further down
        // proves that the export neither dropped this object nor replaced it with a freshly loaded
        // one.
        zgn.KlasOpen()->AddNewFromDB(one.id);
        const std::shared_ptr<clsKla> held = zgn.KlasOpen()->Item(one.id);
        ErrorCatcher errors;
        QVERIFY(zgn.ExportKlasByIDsToDB(file, QString(), ids({one.id})));
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(zgn.KlasOpen()->Item(one.id).get(), held.get());
        QCOMPARE(count(file, QStringLiteral("tbKlas")), 1);
        QCOMPARE(count(file, QStringLiteral("tbSchues")), 2);
        QCOMPARE(count(file, QStringLiteral("tbZgn34Texte")), 2);

        // No class IDs: the catalogue alone, no event.
        const QString empty = f.Path(QStringLiteral("Leer.qmd"));
        basDBSchema::CreateKlaTemplate(empty);
        QSignalSpy exported(&zgn, &clsDBZgnData::KlasseExported);
        QVERIFY(zgn.ExportKlasByIDsToDB(empty, QString(), Collection<qint32>()));
        QCOMPARE(exported.count(), 0);
        QCOMPARE(count(empty, QStringLiteral("tbFas")), 1);
    }

    // The first three answers are given by the signal handler during the import; "damaged" and
    // "empty" change the file beforehand instead.
    void standardsTravelAllOrNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("accepted") << QStringLiteral("accept");
        QTest::newRow("fonts refused") << QStringLiteral("fonts");
        QTest::newRow("cancelled") << QStringLiteral("cancel");
        QTest::newRow("damaged class standards") << QStringLiteral("damaged");
        QTest::newRow("no class standards") << QStringLiteral("empty");
    }
    void standardsTravelAllOrNothing()
    {
        QFETCH(QString, answer);
        DbFixture src;
        src.Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Grundschule O''Brien', "
                                          "SNameFont = 'Georgia', ZgnTitleFont = 'Georgia'"));
        // Has no half-year in its condition, so both rows of level 3 change, which is why 2 is
        // expected later. The size 10.5 shows that fractions survive the journey.
        src.Conn().Execute(
            QStringLiteral("UPDATE tbDefKlas SET ZgnTexteFont = 'Verdana', ZgnTitle2 = 'Łukasz', "
                           "\"Namen_Schriftgröße\" = 10.5 WHERE KlaSt = 3"));
        // Spelled in lower case here and "Deutsch" in the target, so the import has to match the
        // two without regard to case.
        const int srcDe = src.AddFa(3, QStringLiteral("deutsch"));
        const int srcKu = src.AddFa(3, QStringLiteral("Kunst"), QStringLiteral("Werken"), true);
        src.Conn().Execute(QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 2, ?), "
                                          "(3, 5, ?)"),
                           {srcDe, srcKu});
        clsDBZgnData out;
        init(out, src);
        const QString file = src.Path(QStringLiteral("Standards.qmd"));
        basDBSchema::CreateStndTemplate(file);
        QVERIFY(out.ExportStndsToDB(file, QString()));
        // Puts text into a number column of level 4. The rows of level 3 stay good, so the import
        // must give up everything because of one bad row elsewhere.
        if (answer == QLatin1String("damaged"))
            execute(file, QStringLiteral("UPDATE tbDefKlas SET FasDist = 'weit' WHERE KlaSt = 4"));
        if (answer == QLatin1String("empty"))
            execute(file, QStringLiteral("DELETE FROM tbDefKlas"));

        DbFixture f;
        // An extra subject ahead of "Deutsch" keeps the IDs of both databases from lining up when
        // they are handed out in sequence; a source ID copied without translation would then show.
        f.AddFa(1, QStringLiteral("Sport"));
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        // A local position that the file does not have. It must disappear on import, since the
        // positions are replaced and not merged.
        f.Conn().Execute(QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 9, ?)"),
                         {de});
        // Flattens the four tables that the standards import can change into one list of texts, so
        // a single comparison shows whether anything at all was altered.
        const auto snapshot = [&] {
            QStringList s;
            for (const char* t : {"tbSchule", "tbFas", "tbDefKlas", "tbDefKlaFas"}) {
                ado::Recordset rs = ado::Recordset::Open(f.Conn(), QStringLiteral("SELECT * FROM %1").arg(t));
                for (; !rs.Eof(); rs.MoveNext())
                    for (int i = 0; i < rs.FieldCount(); ++i)
                        s << rs.Fields(i).Value().toString();
            }
            return s;
        };
        const QStringList before = snapshot();

        clsDBZgnData zgn;
        init(zgn, f);
        QStringList fontsSeen;
        connect(&zgn, &clsDBZgnData::StandardsImportStarted, this,
                [&](Collection<QString>* fonts, bool* canceled, bool* fontsOK) {
                    for (const QString& n : *fonts)
                        fontsSeen << n;
                    // The flags arrive as "not cancelled" and "fonts accepted", so an import to
                    // which no slot is connected goes ahead with the fonts of the file.
                    QCOMPARE(*canceled, false);
                    QCOMPARE(*fontsOK, true);
                    *canceled = answer == QLatin1String("cancel");
                    *fontsOK = answer != QLatin1String("fonts");
                });
        ErrorCatcher errors;
        const bool ok = zgn.ImportStndsFromDB(file, QString());
        if (answer == QLatin1String("cancel") || answer == QLatin1String("damaged") ||
            answer == QLatin1String("empty")) {
            // A cancelled import also returns false, but without an error; only the damaged and
            // the empty file report one. In all three cases the tables must be exactly as before.
            QCOMPARE(ok, false);
            QCOMPARE(snapshot(), before);
            QCOMPARE(errors.Count(), answer == QLatin1String("cancel") ? 0 : 1);
            if (errors.Count())
                QCOMPARE(errors.Places(), QStringList{QStringLiteral("cDBZgnData :: ImportStndsFromDB")});
            return;
        }
        QVERIFY(ok);
        QCOMPARE(errors.Count(), 0);
        // Sorted and without duplicates: Georgia was set in two columns but is offered once.
        QCOMPARE(fontsSeen, QStringList({QStringLiteral("Arial"), QStringLiteral("Georgia"),
                                         QStringLiteral("Verdana")}));
        // Refused fonts are replaced by Arial, while the accepted ones are taken over by name.
        const QString font =
            answer == QLatin1String("fonts") ? QStringLiteral("Arial") : QStringLiteral("Georgia");
        QCOMPARE(f.Count(QStringLiteral("tbSchule"),
                         QStringLiteral(
                             "Schulname1 = 'Grundschule O''Brien' AND SNameFont = ? AND ZgnTitleFont = ?"),
                         {font, font}),
                 1);
        // Both half-year rows of level 3 carry Verdana when the fonts are accepted, and no row
        // does after a refusal.
        QCOMPARE(f.Count(QStringLiteral("tbDefKlas"), QStringLiteral("ZgnTexteFont = 'Verdana'")),
                 answer == QLatin1String("fonts") ? 0 : 2);
        // Title and size must arrive in either case: refusing the fonts affects the font names and
        // nothing else.
        QCOMPARE(
            f.Count(QStringLiteral("tbDefKlas"),
                    QStringLiteral("KlaSt = 3 AND ZgnTitle2 = 'Łukasz' AND \"Namen_Schriftgröße\" = 10.5")),
            2);
        // "deutsch" matches the local "Deutsch"; only the multi-column subject is added.
        QCOMPARE(f.Count(QStringLiteral("tbFas")), 3);
        const int ku = zgn.GetFachIdByBez(3, QStringLiteral("Kunst"), QStringLiteral("Werken"), true);
        QVERIFY(ku > 0);
        // Two positions, both from the file; the local one at position 9 is gone.
        QCOMPARE(f.Count(QStringLiteral("tbDefKlaFas")), 2);
        // Position 2 must name the local ID of "Deutsch", not the ID that the subject had in the
        // source.
        QCOMPARE(f.Count(QStringLiteral("tbDefKlaFas"),
                         QStringLiteral("KlaSt = 3 AND Fach_Pos = 2 AND FaID = ?"), {de}),
                 1);
        QCOMPARE(f.Count(QStringLiteral("tbDefKlaFas"),
                         QStringLiteral("KlaSt = 3 AND Fach_Pos = 5 AND FaID = ?"), {ku}),
                 1);
    }

    void foreignFileChangesNothing_data()
    {
        QTest::addColumn<bool>("classes");
        QTest::newRow("class import") << true;
        QTest::newRow("standards import") << false;
    }
    void foreignFileChangesNothing()
    {
        QFETCH(bool, classes);
        DbFixture f;
        const QString file = f.Path(QStringLiteral("Fremd.qmd"));
        {
            // The inner block ends the life of the QFile, which flushes and closes it before the
            // import reads the file.
            QFile t(file);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("kein SQLite\n");
        }
        clsDBZgnData zgn;
        init(zgn, f);
        ErrorCatcher errors;
        // The two imports fail at different places: the class import reads the subjects first and
        // stops there, so class ID 1 is never looked up.
        if (classes)
            QCOMPARE(zgn.ImportKlasByIDsFromDB(file, QString(), ids({1})), false);
        else
            QCOMPARE(zgn.ImportStndsFromDB(file, QString()), false);
        QCOMPARE(errors.Count(), 1);
        QCOMPARE(errors.Places(), QStringList{classes ? QStringLiteral("cDBZgnData :: ImportFasFromDB")
                                                      : QStringLiteral("cDBZgnData :: ImportStndsFromDB")});
        // The description has to name the file, so that the user learns which one could not be
        // read.
        QVERIFY2(errors.Descriptions().value(0).contains(QStringLiteral("Fremd.qmd")),
                 qPrintable(errors.Descriptions().value(0)));
        QCOMPARE(f.Count(QStringLiteral("tbKlas")), 0);
        QCOMPARE(f.Count(QStringLiteral("tbFas")), 0);
    }

    void classImport_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("imported") << QStringLiteral("import");
        QTest::newRow("all cancelled") << QStringLiteral("cancel");
        QTest::newRow("stored twin overwritten") << QStringLiteral("overwrite");
        QTest::newRow("failing class brings the twin back") << QStringLiteral("fail");
    }
    void classImport()
    {
        QFETCH(QString, answer);
        DbFixture src;
        // One subject that the target knows under another spelling and one that it lacks; each
        // class uses one of them.
        const int srcDe = src.AddFa(3, QStringLiteral("deutsch"));
        const int srcKu = src.AddFa(3, QStringLiteral("Kunst"));
        const SourceKla a = addClass(src, QStringLiteral("{Test}"), 3, 2, srcDe);
        const SourceKla b = addClass(src, QStringLiteral("3b"), 3, 2, srcKu);
        const QString file = src.Path(QStringLiteral("Klassen.qmd"));
        basDBSchema::CreateKlaTemplate(file);
        clsDBZgnData out;
        init(out, src);
        QVERIFY(out.ExportKlasByIDsToDB(file, QString(), ids({a.id, b.id})));

        DbFixture f;
        const int de = f.AddFa(3, QStringLiteral("Deutsch"));
        // The stored twin of the class that fails, or of the first one.
        const QString twinBez =
            answer == QLatin1String("fail") ? QStringLiteral("3b") : QStringLiteral("{Test}");
        // Agrees with the incoming class in name, level, year and half-year, the four values
        // GetKlaIdByCrits searches by. Only the teacher "alt" tells the stored class from the
        // imported one, whose teacher is O'Brien.
        const int twin = StoreKla(f, twinBez, 3, 20102011, 2, QStringLiteral("alt"));
        // Must come after the twin is stored, because the trigger would refuse the twin's own
        // insert as well. It also means a deleted twin can return only by undoing the deletion,
        // not by inserting it again.
        if (answer == QLatin1String("fail"))
            f.Conn().Execute(
                QStringLiteral("CREATE TRIGGER noB BEFORE INSERT ON tbKlas WHEN NEW.Klassenbezeichnung "
                               "= '3b' BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END"));
        clsDBZgnData zgn;
        init(zgn, f);
        QStringList started;
        // Called once per class of the file, before that class is stored; what is set or deleted
        // here takes effect on the storing that follows.
        connect(&zgn, &clsDBZgnData::KlasseImportStarted, this, [&](clsKla* kla, bool* canceled) {
            QCOMPARE(*canceled, false);
            QCOMPARE(kla->IsInDB(), false);
            started << kla->KlaBez();
            if (answer == QLatin1String("cancel")) {
                *canceled = true;
                return;
            }
            const qint32 stored =
                zgn.GetKlaIdByCrits(kla->KlaBez(), kla->KlaSt(), kla->SJahr(), kla->HJahr());
            // Deletes through the same facade in the middle of the import. The deletion has to
            // share the fate of the class being stored: it stays when that succeeds and is undone
            // when it fails. In the "import" case the twin is kept and a second class with the
            // same key is added.
            if (stored != -1 && answer != QLatin1String("import"))
                zgn.DeleteKla(stored);
            kla->setZgnTexteFont(QStringLiteral("Arial"));
        });
        QSignalSpy imported(&zgn, &clsDBZgnData::KlasseImported);
        ErrorCatcher errors;
        if (answer == QLatin1String("import")) {
            // A class held by a window is not taken for one of the file.
            zgn.KlasOpen()->AddNewFromDB(twin);
            // An unsaved change in an open class. The later search for "alt" shows that the import
            // did not write it to the database.
            zgn.KlasOpen()->Item(twin)->setKlaLehrer(QStringLiteral("geändert, nicht gespeichert"));
        }
        const bool ok = zgn.ImportKlasByIDsFromDB(file, QString(), ids({a.id, b.id}));
        // The import leaves no class open, not even the twin opened above, so references obtained
        // earlier no longer stand for the list's contents.
        QCOMPARE(zgn.KlasOpen()->Count(), 0);
        // "deutsch" is the local "Deutsch"; "Kunst" is added, also when no class is stored.
        QCOMPARE(f.Count(QStringLiteral("tbFas")), 2);
        QCOMPARE(f.Count(QStringLiteral("tbFas"), QStringLiteral("FaID = ? AND FaBez = 'Deutsch'"), {de}), 1);

        // Cancelling applies to the single class: the second one is still offered, and the import
        // as a whole counts as successful, unlike a cancelled standards import. The one remaining
        // class is the twin.
        if (answer == QLatin1String("cancel")) {
            QVERIFY(ok);
            QCOMPARE(started, QStringList({QStringLiteral("{Test}"), QStringLiteral("3b")}));
            QCOMPARE(imported.count(), 0);
            QCOMPARE(f.Count(QStringLiteral("tbKlas")), 1);
            return;
        }
        // Each class stands or falls by itself. {Test} was stored before 3b failed and stays,
        // hence one KlasseImported signal and one error.
        if (answer == QLatin1String("fail")) {
            QCOMPARE(ok, false);
            QCOMPARE(errors.Places(), QStringList{QStringLiteral("cKla :: Sync")});
            QCOMPARE(imported.count(), 1);
            // The first class is in; the failing one left nothing, and its deleted twin is back.
            QCOMPARE(f.Count(QStringLiteral("tbKlas"), QStringLiteral("Klassenbezeichnung = '{Test}'")), 1);
            QCOMPARE(f.Count(QStringLiteral("tbKlas"), QStringLiteral("Klassenbezeichnung = '3b'")), 1);
            // The old ID together with the old teacher proves that this is the original row and
            // not a newly written one.
            QCOMPARE(f.Count(QStringLiteral("tbKlas"),
                             QStringLiteral("Klassen_ID = ? AND Klassenlehrer = 'alt'"), {twin}),
                     1);
            return;
        }
        QVERIFY(ok);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(started, QStringList({QStringLiteral("{Test}"), QStringLiteral("3b")}));
        QCOMPARE(imported.count(), 2);
        // Only "overwrite" deletes the twin in the handler; after "import" the old class remains
        // beside the new one.
        QCOMPARE(f.Count(QStringLiteral("tbKlas"), QStringLiteral("Klassenlehrer = 'alt'")),
                 answer == QLatin1String("overwrite") ? 0 : 1);
        QCOMPARE(f.Count(QStringLiteral("tbKlas"), QStringLiteral("Klassen_ID = ?"), {twin}),
                 answer == QLatin1String("overwrite") ? 0 : 1);
        // After "import" two classes are called {Test}. The highest ID picks the new one, as the
        // twin was stored earlier.
        const int newA = f.Conn()
                             .ExecuteScalar(QStringLiteral("SELECT max(Klassen_ID) FROM tbKlas WHERE "
                                                           "Klassenbezeichnung = '{Test}'"))
                             .toInt();
        QVERIFY(newA > 0 && newA != twin);
        QCOMPARE(f.Count(QStringLiteral("tbKlas"),
                         QStringLiteral("Klassen_ID = ? AND Klassenlehrer = 'O''Brien'"), {newA}),
                 1);
        // The position names the local subject; the average has a new ID.
        QCOMPARE(f.Count(QStringLiteral("tbKlaFas"),
                         QStringLiteral("Klassen_ID = ? AND Fach_Pos = 2 AND FaID = ?"), {newA, de}),
                 1);
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos"), QStringLiteral("KlaID = ? AND Bez = 'Hauptfächer'"),
                         {newA}),
                 1);
        // One average per imported class; the twin was stored without any.
        QCOMPARE(f.Count(QStringLiteral("tbKlaGesNos")), 2);
        // Pupils under new IDs, with their report rows and texts as they were.
        QCOMPARE(f.Count(QStringLiteral("tbSchues")), 4);
        QCOMPARE(f.Count(QStringLiteral("tbSchues"),
                         QStringLiteral("KlaID = ? AND Name = 'O''Brien' AND Vorname = ?"),
                         {newA, QStringLiteral("Łukasz")}),
                 1);
        // The pupil IDs of the source must not turn up in the target, so rows that refer to pupils
        // had to be rewritten to the new IDs.
        QCOMPARE(f.Count(QStringLiteral("tbSchues"), QStringLiteral("SchueID IN (?, ?)"),
                         {a.pupils.at(0), a.pupils.at(1)}),
                 0);
        // The report rows carry the pupil's ID and no class, so the join through tbSchues checks
        // that they hang on the new pupils of the new class. Two pupils give two rows.
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Data d JOIN tbSchues s ON s.SchueID = d.SchueID"),
                         QStringLiteral("s.KlaID = ? AND d.No2 = 225"), {newA}),
                 2);
        // Both text columns must equal the source string character for character, with the RTF
        // escapes untouched.
        QCOMPARE(f.Count(QStringLiteral("tbZgn34Texte t JOIN tbSchues s ON s.SchueID = t.SchueID"),
                         QStringLiteral("s.KlaID = ? AND t.Beurt = ? AND t.Bem = t.Beurt"),
                         {newA, QStringLiteral("{\\rtf1 {\\cf1 O'Brien \\u321?ukasz \\{Test\\}}{\\par}}")}),
                 2);
    }
};

KALMORA_TEST_MAIN(tst_clsDBZgnData_Exchange)
#include "tst_clsDBZgnData_Exchange.moc"
