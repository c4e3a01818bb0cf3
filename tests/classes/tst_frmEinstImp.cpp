/*
 * Drives the export and import dialogs of the standards end to end, without a user. An AppFixture
 * exports Kalmora-Standards.qmd into a temporary folder; a test may then alter the file or what
 * lies around it, and the import dialog of a second AppFixture reads the folder. The exporting
 * fixture sits in an inner block and is gone before the importing one is created, so only the file
 * joins the two. Both dialogs go through run(), which collects result, message boxes and errors;
 * the tests compare these, the texts word for word in many cases, and then the rows of the
 * importing database.
 */
#include "app/clsApp.h"
#include "classes/frmEinstExp.h"
#include "classes/frmEinstImp.h"
#include "core/OwnFolder.h"
#include "core/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/AnotherProgram.h"
#include "support/AppFixture.h"
#include "support/DamagedFile.h"
#include "support/ErrorCatcher.h"
#include "support/OldExchangeFile.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// The standards travel from one installation to another: exported by one dialog, imported by the
// other, refused when the file is of another version, asked about when a font is missing.
class tst_frmEinstImp : public QObject {
    Q_OBJECT

    struct Run {
        // Neither QDialog::Rejected (0) nor QDialog::Accepted (1), so a run that never got its
        // result cannot pass for either.
        int result = -1;
        // In the order they were shown: a question stands before the notice that ends the run,
        // which is why the tests tell them apart by index, first() and last().
        QList<forms::MsgBoxRequest> boxes;
        // Places where an error was caught. A refusal is a message box and leaves this list empty,
        // so the tests check both.
        QStringList errors;
        bool okAfter = false; // "&Ok" usable once the run that it started is over
    };

    // Runs the dialog, gives it the folder (through the field the picker fills) and presses OK;
    // questions are answered with answer.
    template <class Dialog>
    static Run run(Dialog& dlg, const QString& folder, forms::Answer answer = forms::Answer::Yes)
    {
        // Declared before the catcher because the second callback writes okAfter through a
        // reference while the dialog is running.
        Run r;
        // The catcher has to exist before forms::Exec: its first callback answers each message
        // box, its second fills in the dialog and presses OK, which no user is there to do.
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& q) {
                // Only a Yes/No question gets the caller's answer. With Answer::No a declined
                // export still shows a closing notice, and that one is dismissed with OK.
                return q.buttons == forms::Buttons::YesNo ? answer : forms::Answer::OK;
            },
            [&](QDialog& d) {
                // The folder field has another name in each dialog; whatever is not frmEinstImp is
                // taken for the exporter. The pointers from findChild are used unchecked, so
                // renaming one of these fields or cmdOk in a dialog has to be followed here.
                d.findChild<QLineEdit*>(d.objectName() == QLatin1String("frmEinstImp")
                                            ? QStringLiteral("txtPath")
                                            : QStringLiteral("txtDestPath"))
                    ->setText(folder);
                SaveScreenshot(&d, d.objectName());
                auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdOk"));
                // click() calls the connected slots directly, so the export or import with all its
                // message boxes is over when it returns. The next line therefore sees the button
                // as the run left it, not as it was before.
                ok->click();
                r.okAfter = ok->isEnabled();
            });
        // Boxes and errors are fetched only after Exec has returned, so that the closing notice is
        // among them.
        r.result = forms::Exec(dlg);
        r.boxes = errors.Boxes();
        r.errors = errors.Places();
        return r;
    }

    // Exports into the folder and returns the text of the closing notice. A failure comes back as
    // text too, starting with "export failed: ", so that the caller's comparison fails and shows
    // the reason. The dialog is given no data here: the callers run it while the exporting fixture
    // is the only one alive.
    static QString exportFrom(AppFixture&, const QString& folder)
    {
        frmEinstExp exp;
        const Run r = run(exp, folder);
        // value(0) gives an empty request if no box was shown, where at(0) would stop the program
        // before the reason could be reported.
        if (r.result != QDialog::Accepted || !r.errors.isEmpty())
            return QStringLiteral("export failed: ") + r.boxes.value(0).text +
                   r.errors.join(QLatin1Char(','));
        // The last box, as a question about an existing file would come before the notice. An
        // accepted export is expected to have shown at least one box.
        return r.boxes.last().text;
    }

    // Reads a single value from the fixture's own database, never from the exchange file.
    static QVariant value(AppFixture& app, const QString& sql) { return app.Db().Conn().ExecuteScalar(sql); }

    // The school's standards as an import would change them: its data, the subjects, the class and
    // the subject standards, row by row.
    static QStringList standards(AppFixture& app)
    {
        // Takes a snapshot that two calls can compare as a whole. Each row becomes one string led
        // by its table's name, so a tbDefKlaFas row with level 3, position 2 and subject 7 reads
        // "tbDefKlaFas|3|2|7", and a row that is lost, added or altered makes the lists differ.
        QStringList rows;
        for (const char* table : {"tbSchule", "tbFas", "tbDefKlas", "tbDefKlaFas"}) {
            // Without ORDER BY, SQLite promises no order of rows, and two snapshots of the same
            // data could differ. The table name can be pasted in because it comes from the fixed
            // list above.
            const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table));
            ado::Recordset rs = app.Db().Conn().OpenRecordset(sql);
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList values{QLatin1String(table)};
                for (int i = 0; i < rs.FieldCount(); ++i)
                    values << rs.Fields(i).Value().toString();
                rows << values.join(QLatin1Char('|'));
            }
            rs.Close();
        }
        return rows;
    }

private Q_SLOTS:
    // Both ends work in the account's own folder: a link that another account put in the data folder
    // under the name of earlier versions' working copy ("Kalmo7.tmp") stays, and the teacher's file it
    // leads to is not changed.
    void standardsTravelToAnotherInstallation()
    {
        QTemporaryDir stick;
        // The trailing slash matters: file names are appended directly, and the expected messages
        // quote the folder exactly as it was typed.
        const QString folder = stick.path() + QStringLiteral("/");
        QTemporaryDir teacher;
        const QString letter = teacher.filePath(QStringLiteral("Brief.odt"));
        {
            // The inner block closes the file, so its bytes are on the disk before anything is
            // linked to it.
            QFile f(letter);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Brief");
        }
        {
            AppFixture home;
            // Set up before the first export, so that the export already meets the name. Anything
            // written through the link would end up in the letter, whose bytes are compared at the
            // end of the test.
            QVERIFY(QFile::link(letter, home.DataDir() + QStringLiteral("Kalmo7.tmp")));
            // The apostrophe would end an SQL literal if some step pasted the name into a
            // statement, and the ß needs the right encoding all the way. The title below adds a
            // letter that Latin-1 does not have.
            home.Db().Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = ?"),
                                     {QStringLiteral("Grundschule O'Brien-Straße")});
            home.Db().Conn().Execute(
                QStringLiteral("UPDATE tbDefKlas SET ZgnTitle1 = ? WHERE KlaSt = 3 AND Halbjahr = 1"),
                {QStringLiteral("Łukasz {Test}")});
            // The subject's number belongs to this installation only. The check after the import
            // therefore joins tbFas and compares the subject's name instead of its FaID.
            const int fa = home.Db().AddFa(3, QStringLiteral("Sachunterricht"));
            home.Db().Conn().Execute(
                QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 2, ?)"), {fa});
            QCOMPARE(exportFrom(home, folder),
                     QStringLiteral("Die Standardeinstellungen wurden erfolgreich nach  '") + folder +
                         QStringLiteral("Kalmora-Standards.qmd'  exportiert."));
            // A second export asks first; "Nein" leaves the file and says the export stopped.
            const QByteArray before = [&] {
                // The result of open() is not tested here because QVERIFY leaves with a plain
                // return, which a lambda yielding a QByteArray does not allow. If it failed,
                // before would be empty and the comparison with the file further down would fail.
                QFile f(folder + QStringLiteral("Kalmora-Standards.qmd"));
                f.open(QIODevice::ReadOnly);
                return f.readAll();
            }();
            frmEinstExp again;
            const Run no = run(again, folder, forms::Answer::No);
            QCOMPARE(no.result, int(QDialog::Rejected));
            // First the question, then the notice. The answer No reaches only the first, as run()
            // answers every box without Yes/No buttons with OK.
            QCOMPARE(no.boxes.size(), 2);
            QVERIFY(no.boxes.at(0).text.contains(
                QStringLiteral("befinden sich bereits exportierte Standardeinstellungen.")));
            QCOMPARE(no.boxes.at(1).text, QStringLiteral("Der Exportvorgang wurde abgebrochen  !"));
            QCOMPARE(no.boxes.at(1).icon, forms::Icon::Exclamation);
            QFile f(folder + QStringLiteral("Kalmora-Standards.qmd"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
            // isSymLink() looks at the entry itself, not at what it leads to, so a link replaced
            // by a regular file would be noticed.
            QVERIFY(QFileInfo(home.DataDir() + QStringLiteral("Kalmo7.tmp")).isSymLink());
        }
        // Hidden entries are listed too, so a journal or temporary file that the exports left
        // behind would show up next to the one expected name.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Kalmora-Standards.qmd")});

        AppFixture school;
        QVERIFY(QFile::link(letter, school.DataDir() + QStringLiteral("Kalmo7.tmp")));
        frmEinstImp imp;
        // The importer writes into the data object it is given here, so Init comes before the run.
        // The exporter has no such call.
        imp.Init(school.ZgnData());
        const Run r = run(imp, folder);
        QCOMPARE(r.errors, QStringList());
        QCOMPARE(r.boxes.size(), 1); // only Arial in the file: no question
        QCOMPARE(r.boxes.at(0).text,
                 QStringLiteral("Die Standardeinstellungen wurden erfolgreich importiert."));
        QCOMPARE(r.result, int(QDialog::Accepted));
        QCOMPARE(value(school, QStringLiteral("SELECT Schulname1 FROM tbSchule")).toString(),
                 QStringLiteral("Grundschule O'Brien-Straße"));
        QCOMPARE(
            value(school, QStringLiteral("SELECT ZgnTitle1 FROM tbDefKlas WHERE KlaSt = 3 AND Halbjahr = 1"))
                .toString(),
            QStringLiteral("Łukasz {Test}"));
        QCOMPARE(
            value(school, QStringLiteral("SELECT f.FaBez FROM tbDefKlaFas d JOIN tbFas f ON f.FaID = d.FaID "
                                         "WHERE d.KlaSt = 3 AND d.Fach_Pos = 2"))
                .toString(),
            QStringLiteral("Sachunterricht"));
        QVERIFY(QFileInfo(school.DataDir() + QStringLiteral("Kalmo7.tmp")).isSymLink());
        QFile f(letter);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Brief"));
        // The working copy went with its folder.
        QCOMPARE(QDir(OwnFolder::Path()).entryList({OwnFolder::WorkPrefix() + QLatin1Char('*')}, QDir::Dirs),
                 QStringList());
    }

    void refusedFilesChangeNothing_data()
    {
        // Tells the test what to do with the exported file. It is an SQL statement run on the
        // file, or one of the words "page", "cut", "empty" and "text" for damage to the bytes, or
        // empty when no file is to be exported at all.
        QTest::addColumn<QString>("change");
        // The whole text of the one expected box. The row "no file" leaves it empty because that
        // message quotes the temporary folder, which is known only when the test runs.
        QTest::addColumn<QString>("message");
        // Named as every other refusal names the file.
        const QString m5 = QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da "
                                          "die Datei „Kalmora-Standards.qmd“ mit einer anderen "
                                          "Programmversion erstellt wurde.\n\n» Prüfen Sie die Versionen "
                                          "der beiden Programme, mit denen Sie die Daten im- und "
                                          "exportieren wollen.");
        // Each of these rows changes one half of the version. Going by the row names the export
        // carries 7.2, so MinorVer = 1 makes it 7.1 and MajorVer = 8 makes it 8.2: one differing
        // half is enough, whether the file is older or newer.
        QTest::newRow("version 7.1") << "UPDATE tbDBVer SET MinorVer = 1" << m5;
        QTest::newRow("version 8.2") << "UPDATE tbDBVer SET MajorVer = 8" << m5;
        QTest::newRow("no version row") << "DELETE FROM tbDBVer" << m5;
        QTest::newRow("no file") << ""
                                 << "";
        // A colleague's file is checked whole, by the one table of an exchange file's columns.
        const QString refused = QStringLiteral(
            "Die Standardeinstellungen können nicht importiert werden, da die Datei "
            "„Kalmora-Standards.qmd“ in der Spalte „%1“ der Tabelle „%2“ ungültige Werte enthält.");
        QTest::newRow("a school name with a line feed")
            << "UPDATE tbSchule SET Schulname1 = 'Grund' || char(10) || 'schule'"
            << refused.arg(QStringLiteral("Schulname1"), QStringLiteral("tbSchule"));
        // SQLite repeats a %c as often as its precision says, so the long value is built inside
        // the database and needs no huge literal here.
        QTest::newRow("a school name of two million characters")
            << "UPDATE tbSchule SET Schulname1 = printf('%.2000000c', 'x')"
            << refused.arg(QStringLiteral("Schulname1"), QStringLiteral("tbSchule"));
        // char() takes decimal code points, and 8238 is U+202E. It is invisible itself but
        // reverses how the text after it is displayed.
        QTest::newRow("a head teacher's name with a right-to-left override")
            << "UPDATE tbSchule SET Schulleiter = char(8238) || 'Frau Roth'"
            << refused.arg(QStringLiteral("Schulleiter"), QStringLiteral("tbSchule"));
        QTest::newRow("another program's file")
            << "PRAGMA application_id = 1514957933"
            << QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da die Datei "
                              "„Kalmora-Standards.qmd“ die Kennung (application_id) eines anderen Programms "
                              "trägt.");
        // The value is an integer as the column expects, so a check of the type alone would let it
        // through; its size is what gets refused.
        QTest::newRow("a head teacher's sex of 987654")
            << "UPDATE tbSchule SET Schulleiter_Geschlecht = 987654"
            << refused.arg(QStringLiteral("Schulleiter_Geschlecht"), QStringLiteral("tbSchule"));
        // The version row is checked by its columns' lines before it is read.
        QTest::newRow("a major version beyond 32 bits")
            << "UPDATE tbDBVer SET MajorVer = 99999999999"
            << refused.arg(QStringLiteral("MajorVer"), QStringLiteral("tbDBVer"));
        // Converted to a number, the word would give 0 and look like just another version, which
        // has the message m5. The expected text names the column instead, which shows that the
        // value is checked before it is compared.
        QTest::newRow("a major version as a word")
            << "UPDATE tbDBVer SET MajorVer = 'zwölf'"
            << refused.arg(QStringLiteral("MajorVer"), QStringLiteral("tbDBVer"));
        QTest::newRow("a minor version as bytes")
            << "UPDATE tbDBVer SET MinorVer = x'00ff10'"
            << refused.arg(QStringLiteral("MinorVer"), QStringLiteral("tbDBVer"));
        // A subject position whose subject the file lacks, or holds only for another level, would
        // leave her list of that level a row shorter; a position twice would stand twice in it.
        const QString level3 = QStringLiteral("rowid = (SELECT min(rowid) FROM tbDefKlaFas WHERE KlaSt = 3)");
        const QString lacking =
            QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da die "
                           "Datei „Kalmora-Standards.qmd“ in der Spalte „FaID“ der Tabelle "
                           "„tbDefKlaFas“ auf Daten verweist, die in der Datei fehlen.");
        // level3 selects a single row, the one with the lowest rowid. The test stores two
        // positions for level 3, so an intact one stays beside the broken one.
        QTest::newRow("a subject position whose subject the file lacks")
            << "UPDATE tbDefKlaFas SET FaID = 999 WHERE " + level3 << lacking;
        // The subject does exist in the file, only with KlaSt 4. A lookup by FaID alone would find
        // it, so this row holds the import to matching the level as well.
        QTest::newRow("a subject position with a subject of level 4")
            << "UPDATE tbDefKlaFas SET FaID = (SELECT min(FaID) FROM tbFas WHERE KlaSt = 4) WHERE " + level3
            << lacking;
        // The copied row agrees with the first in all three columns, so its subject is found
        // without trouble and only the repeated position is left to refuse.
        QTest::newRow("a subject position twice")
            << "INSERT INTO tbDefKlaFas SELECT KlaSt, Fach_Pos, FaID FROM tbDefKlaFas WHERE " + level3
            << QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da die Datei "
                              "„Kalmora-Standards.qmd“ in der Spalte „Fach_Pos“ der Tabelle „tbDefKlaFas“ "
                              "doppelte Werte enthält.");
        // The tables the import reads, whole.
        const QString missing =
            QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da in der "
                           "Datei „Kalmora-Standards.qmd“ die Spalte „%1“ der Tabelle „%2“ "
                           "fehlt.");
        // The file remains a readable database with the right version; a single column is gone.
        // The message has to name that column and its table, not report an unknown format.
        QTest::newRow("no flag of combined subjects in level 4")
            << "ALTER TABLE tbSchule DROP COLUMN IsFaCombExistInKlaSt4"
            << missing.arg(QStringLiteral("IsFaCombExistInKlaSt4"), QStringLiteral("tbSchule"));
        QTest::newRow("no school name")
            << "ALTER TABLE tbSchule DROP COLUMN Schulname1"
            << missing.arg(QStringLiteral("Schulname1"), QStringLiteral("tbSchule"));
        QTest::newRow("no subject addition")
            << "ALTER TABLE tbFas DROP COLUMN FaBez2"
            << missing.arg(QStringLiteral("FaBez2"), QStringLiteral("tbFas"));
        QTest::newRow("no school table")
            << "DROP TABLE tbSchule"
            << QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da in der Datei "
                              "„Kalmora-Standards.qmd“ die Tabelle „tbSchule“ fehlt.");
        // The table is there with all its columns but holds nothing, which has its own message,
        // different from that of the missing table above.
        QTest::newRow("no school row")
            << "DELETE FROM tbSchule"
            << QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da die Tabelle "
                              "„tbSchule“ der Datei „Kalmora-Standards.qmd“ leer ist.");
        // What is no database of the program is said as such, naming the file.
        const QString unrecognised = QStringLiteral(
            "Die Standardeinstellungen können nicht importiert werden, da das Datenformat der Datei "
            "„Kalmora-Standards.qmd“ nicht erkannt wurde.\n\n» Prüfen Sie die Version des Programms, mit dem "
            "die Daten erstellt wurden.");
        // These four words are no SQL. The test turns each into damage to the file's bytes, and
        // all of them end in the same message because the content can no longer be read as the
        // program's data.
        QTest::newRow("a damaged table page") << "page" << unrecognised;
        QTest::newRow("cut short") << "cut" << unrecognised;
        QTest::newRow("empty") << "empty" << unrecognised;
        QTest::newRow("no database") << "text" << unrecognised;
    }

    void refusedFilesChangeNothing()
    {
        QFETCH(QString, change);
        // QFETCH declares an ordinary local variable, which the branch for the missing file fills
        // in below.
        QFETCH(QString, message);
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        {
            AppFixture home;
            // A name that the importing school does not have, so that even an import stopped
            // halfway would show in the comparison of the snapshots.
            home.Db().Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Fremd'"));
            // The position is the number of level 3 rows plus 2. If there are none yet,
            // Sachunterricht gets 0 + 2 = 2 and Englisch 1 + 2 = 3, so the two never share a
            // position and the sound file has no duplicate of its own.
            for (const char* subject : {"Sachunterricht", "Englisch"})
                home.Db().Conn().Execute(
                    QStringLiteral(
                        "INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, (SELECT count(*) "
                        "FROM tbDefKlaFas WHERE KlaSt = 3) + 2, ?)"),
                    {home.Db().AddFa(3, QLatin1String(subject))});
            if (!change.isEmpty())
                QVERIFY(exportFrom(home, folder).endsWith(QStringLiteral("exportiert.")));
        }
        const QString file = folder + QStringLiteral("Kalmora-Standards.qmd");
        if (change == QLatin1String("page")) {
            // The first page of the class standards' table turned to bytes SQLite does not know.
            ado::Connection c;
            // Opened only to ask where the table lies, and closed again before the file is read
            // and rewritten as plain bytes.
            c.Open(file);
            const qint64 page = c.ExecuteScalar(QStringLiteral("PRAGMA page_size")).toLongLong();
            const qint64 root =
                c.ExecuteScalar(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'tbDefKlas'"))
                    .toLongLong();
            c.Close();
            QByteArray bytes = DamagedFile::Read(file);
            // SQLite counts pages from 1, so page n starts at (n - 1) * page size: with pages of
            // 4096 bytes, root page 5 would start at byte 16384. The twelve bytes cover the page's
            // header, whose first byte gives the kind of page; 0x7f is none of the valid kinds.
            // The file's own header stays intact, so the damage shows only when the table is read.
            bytes.replace((root - 1) * page, 12, QByteArray(12, '\x7f'));
            QVERIFY(DamagedFile::Write(file, bytes));
        } else if (change == QLatin1String("cut")) {
            // Keeps the start of the file, including SQLite's header of 100 bytes, so it still
            // looks like a database although what follows is gone.
            QVERIFY(DamagedFile::Write(file, DamagedFile::Read(file).left(3000)));
        } else if (change == QLatin1String("empty")) {
            // SQLite opens a file of no bytes as a new, empty database without complaint, so a
            // successful open is not enough to accept it.
            QVERIFY(DamagedFile::Write(file, QByteArray()));
        } else if (change == QLatin1String("text")) {
            QVERIFY(DamagedFile::Write(file, "Schule am Wald\nKlasse 3a\n"));
        } else if (!change.isEmpty()) {
            // The connection is closed before the import runs, so the change lies in the file and
            // no lock is left on it.
            ado::Connection c;
            c.Open(file);
            c.Execute(change);
            c.Close();
        } else {
            message = QStringLiteral("Im Verzeichnis  '") + folder +
                      QStringLiteral(
                          "'  befindet sich keine Standardeinstellungsdatei 'Kalmora-Standards.qmd'.\n\n» "
                          "Korrigieren Sie die Pfadangabe und starten Sie den Importvorgang erneut.");
        }
        AppFixture school;
        // Her own list of subjects of level 3.
        school.Db().Conn().Execute(
            QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 2, ?)"),
            {school.Db().AddFa(3, QStringLiteral("Deutsch"))});
        // Taken after her own subject was added, so an import that cleared her list before
        // noticing the fault would not go unseen.
        const QStringList before = standards(school);
        frmEinstImp imp;
        imp.Init(school.ZgnData());
        const Run r = run(imp, folder);
        QCOMPARE(r.result, int(QDialog::Rejected));
        QCOMPARE(r.errors, QStringList());
        // Exactly one box: the reason, with no question before it and no second notice after it.
        QCOMPARE(r.boxes.size(), 1);
        QCOMPARE(r.boxes.at(0).text, message);
        QCOMPARE(standards(school), before);
        // The refusal leaves the dialog as it was before: the folder is still chosen, Ok usable.
        QVERIFY(r.okAfter);
    }

    // Damaged copies of a colleague's standards file, from a fixed seed: each is taken whole or refused
    // in one sentence naming the file, her standards as they were; never a service report.
    void damagedFilesAreTakenWholeOrRefused()
    {
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        const QString file = folder + QStringLiteral("Kalmora-Standards.qmd");
        {
            AppFixture home;
            home.Db().Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Fremd'"));
            home.Db().Conn().Execute(
                QStringLiteral("INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID) VALUES (3, 2, ?)"),
                {home.Db().AddFa(3, QStringLiteral("Sachunterricht"))});
            QVERIFY(exportFrom(home, folder).endsWith(QStringLiteral("exportiert.")));
        }
        // Every round damages this copy in memory, not the file of the round before, so damage
        // does not pile up.
        const QByteArray sound = DamagedFile::Read(file);
        // One installation serves all 48 rounds. A file that is taken changes its standards, which
        // is why the snapshot is made anew in each round.
        AppFixture school;
        // Seeded by hand, the generator gives the same sequence in every run, so a failing round
        // can be repeated. An extra draw or a changed order of rounds alters all the copies that
        // follow.
        QRandomGenerator rng(20132014);
        int taken = 0;
        for (int i = 0; i < 48; ++i) {
            // i % 4 runs through the kinds 0 to 3, so 48 rounds give each kind twelve times. The
            // path "x" lies on the same stick but is not the name the import looks for.
            QVERIFY(DamagedFile::Write(
                file, DamagedFile::Of(sound, i % 4, rng, stick.filePath(QStringLiteral("x")))));
            const QStringList before = standards(school);
            frmEinstImp imp;
            imp.Init(school.ZgnData());
            const Run r = run(imp, folder);
            // The number of the round goes into the failure text, since it is needed to find the
            // damaged copy again.
            QVERIFY2(r.errors.isEmpty(), qPrintable(QString::number(i) + r.errors.join(QLatin1Char(','))));
            QVERIFY(!r.boxes.isEmpty());
            // The last box holds the verdict. A damaged font name may bring up the question about
            // missing fonts first, which run() answers with Yes by default.
            const QString said = r.boxes.last().text;
            if (said == QLatin1String("Die Standardeinstellungen wurden erfolgreich importiert.")) {
                // A copy that was taken may rightly have changed her standards, so the comparison
                // with before is left to the refused ones.
                ++taken;
                continue;
            }
            QCOMPARE(r.boxes.size(), 1);
            QVERIFY2(said.startsWith(
                         QStringLiteral("Die Standardeinstellungen können nicht importiert werden, da ")),
                     qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("„Kalmora-Standards.qmd“")), qPrintable(said));
            QCOMPARE(standards(school), before);
        }
        // For information only: how many copies are taken depends on where the damage falls, and
        // no split is demanded.
        qInfo("%d files taken, %d refused", taken, 48 - taken);
    }

    // A log beside the file ("-wal") is none of the program's, and may be any database's: the file is taken
    // as it lies, with its last state written into it, and the log is never read.
    void aLogBesideTheFileIsNeverRead()
    {
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        {
            AppFixture home;
            home.Db().Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Grundschule Nord'"));
            QVERIFY(exportFrom(home, folder).endsWith(QStringLiteral("exportiert.")));
        }
        // Has to live until the end of the test: when the last connection to a database in WAL
        // mode closes, SQLite normally writes the log back into the file and deletes it.
        AnotherProgram colleague(folder + QStringLiteral("Kalmora-Standards.qmd"));
        // The order counts. WAL mode comes first, then automatic write-back is switched off, and
        // only then the name changes, so 'NurImWal' stands in the log alone while the file itself
        // still says 'Grundschule Nord'.
        QVERIFY(colleague.Run({QStringLiteral("PRAGMA journal_mode = WAL"),
                               QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                               QStringLiteral("UPDATE tbSchule SET Schulname1 = 'NurImWal'")}));
        const QByteArray log = DamagedFile::Read(folder + QStringLiteral("Kalmora-Standards.qmd-wal"));
        // Without a log beside the file, the checks below would pass without having shown
        // anything.
        QVERIFY(!log.isEmpty());
        AppFixture school;
        frmEinstImp imp;
        imp.Init(school.ZgnData());
        const Run r = run(imp, folder);
        QCOMPARE(r.errors, QStringList());
        QCOMPARE(r.result, int(QDialog::Accepted));
        // 'NurImWal' here would mean that the import had opened the file together with its log.
        QCOMPARE(value(school, QStringLiteral("SELECT Schulname1 FROM tbSchule")).toString(),
                 QStringLiteral("Grundschule Nord"));
        // The same bytes as before: the import has neither written the log back nor shortened or
        // removed it.
        QCOMPARE(DamagedFile::Read(folder + QStringLiteral("Kalmora-Standards.qmd-wal")), log);
    }

    // A standards file of an earlier version of the program (no mark, a positive stamp) is taken.
    void earlierVersionsFileIsTaken()
    {
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        {
            AppFixture home;
            home.Db().Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Grundschule Nord'"));
            QVERIFY(exportFrom(home, folder).endsWith(QStringLiteral("exportiert.")));
        }
        {
            ado::Connection c;
            c.Open(folder + QStringLiteral("Kalmora-Standards.qmd"));
            // Works on the file that was just exported, so the school's name in it is known and
            // can be looked for after the import.
            OldExchangeFile::AsEarlierVersion(c);
        }
        AppFixture school;
        frmEinstImp imp;
        imp.Init(school.ZgnData());
        const Run r = run(imp, folder);
        QCOMPARE(r.errors, QStringList());
        // The success notice alone: the age of the file is no reason for a question.
        QCOMPARE(r.boxes.size(), 1);
        QCOMPARE(r.boxes.at(0).text,
                 QStringLiteral("Die Standardeinstellungen wurden erfolgreich importiert."));
        QCOMPARE(r.result, int(QDialog::Accepted));
        QCOMPARE(value(school, QStringLiteral("SELECT Schulname1 FROM tbSchule")).toString(),
                 QStringLiteral("Grundschule Nord"));
    }

    // In an exchange folder that other accounts write, a colleague put under the file's name a link to
    // the teacher's private standards file, a FIFO, or a file of his own not shared with her: the
    // import follows no link, waits on nothing and takes no such file. One message names the entry and
    // its owner; her school's standards stay as they were.
    // In an exchange folder that others write (the group's, 2770, or a sticky one): a colleague's
    // link at the file's name, a FIFO or his file for him alone, and a colleague's link "klasse3a" on
    // the way that leads to her private folder holding her file, are each refused in one message
    // naming the entry and his account; nothing is merged into the school's data.
    void colleaguesEntryIsNotImported_data()
    {
        // What the colleague puts in place: "link", "fifo" and "file" take the name of the
        // standards file itself, while "way" and "his" put a link to a folder on the path to it.
        QTest::addColumn<QString>("plant");
        // Written in octal. 01777 lets everybody write, but an entry can be removed only by its
        // owner, the folder's owner or root; 02770 lets the owner and the group write and passes
        // the folder's group on to new entries.
        QTest::addColumn<int>("mode"); // of the exchange folder
        QTest::newRow("link to her private file") << "link" << 01777;
        QTest::newRow("FIFO") << "fifo" << 01777;
        QTest::newRow("his file, not shared") << "file" << 01777;
        QTest::newRow("link on the way to her private folder, group folder") << "way" << 02770;
        QTest::newRow("link on the way to her private folder, sticky folder") << "way" << 01777;
        // His link in a folder of his own (0755) that he made in the exchange folder: he chose where it
        // leads, so it is not followed either.
        QTest::newRow("link in his own folder, group folder") << "his" << 02770;
        QTest::newRow("link in his own folder, sticky folder") << "his" << 01777;
    }
    void colleaguesEntryIsNotImported()
    {
        QFETCH(QString, plant);
        QFETCH(int, mode);
        // Giving entries to another account needs root, so the import under test runs as root as
        // well. Permission bits do not stop root from reading, so the refusals expected below must
        // come from looking at the entry and its owner, not from a failed open.
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make an entry of another account.");
        QTemporaryDir exchange;
        // QTemporaryDir creates a folder for its owner alone. chmod sets the mode exactly, whereas
        // a mode given on creation would be reduced by the umask.
        QCOMPARE(::chmod(QFile::encodeName(exchange.path()).constData(), mode_t(mode)), 0);
        QTemporaryDir teacher;
        const QString own = teacher.path() + QStringLiteral("/");
        {
            AppFixture home;
            home.Db().Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Privat'"));
            QVERIFY(exportFrom(home, own).endsWith(QStringLiteral("exportiert.")));
        }
        const QString privat = own + QStringLiteral("Kalmora-Standards.qmd");
        QVERIFY(QFile::setPermissions(privat, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(QFile::setPermissions(teacher.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
        // "his" is a special case of "way": in both, the link leads to a folder, but here it lies
        // in a folder that belongs to the colleague.
        const bool his = plant == QLatin1String("his");
        const bool way = plant == QLatin1String("way") || his;
        if (his) {
            // Within this block, own is the native path of the colleague's folder and hides the
            // teacher's path of the same name. Root can still place the link in it after the
            // folder has been given away.
            const QByteArray own = QFile::encodeName(exchange.path() + QStringLiteral("/seins"));
            QCOMPARE(::mkdir(own.constData(), 0755), 0);
            QCOMPARE(::chown(own.constData(), 4242, 4242), 0);
        }
        const QString entry = exchange.path() + (his   ? QStringLiteral("/seins/klasse3a")
                                                 : way ? QStringLiteral("/klasse3a")
                                                       : QStringLiteral("/Kalmora-Standards.qmd"));
        // For a link on the way, the chosen folder is the link itself plus a slash, so the
        // standards file below it really is the teacher's. Otherwise the folder is the exchange
        // folder, and the planted entry is the file.
        const QString folder = way ? entry + QStringLiteral("/") : exchange.path() + QStringLiteral("/");
        const QByteArray native = QFile::encodeName(entry);
        if (way) {
            QVERIFY(QFile::link(teacher.path(), entry));
        } else if (plant == QLatin1String("link")) {
            QVERIFY(QFile::link(privat, entry));
        } else if (plant == QLatin1String("fifo")) {
            // Opening a FIFO for reading normally waits until somebody opens it for writing.
            // Nobody does here, so an import that simply opened it would hang the test.
            QCOMPARE(::mkfifo(native.constData(), 0666), 0);
        } else {
            // A regular file with valid content, so that nothing but its owner and its mode of
            // 0600 can be the reason for refusing it.
            QVERIFY(QFile::copy(privat, entry));
            QCOMPARE(::chmod(native.constData(), 0600), 0);
        }
        // lchown changes the link itself. chown would follow it and give the teacher's own file or
        // folder to the colleague, and the case would no longer be the one described.
        QCOMPARE(::lchown(native.constData(), 4242, 4242), 0);
        AppFixture school;
        const QString name = value(school, QStringLiteral("SELECT Schulname1 FROM tbSchule")).toString();
        frmEinstImp imp;
        imp.Init(school.ZgnData());
        const Run r = run(imp, folder);
        QCOMPARE(r.result, int(QDialog::Rejected));
        QCOMPARE(r.errors, QStringList());
        QCOMPARE(r.boxes.size(), 1);
        const QString account = QStringLiteral("„%1“").arg(mod_Main::AccountName(4242));
        // Only links on the way are compared word for word. %1 is the folder with its slash, %3
        // the link without one, %4 the reason: his own folder (0755) is not writable for others,
        // so it needs a different one. All four go into a single arg() call, so a percent sign in
        // a path is not taken for a placeholder.
        if (way)
            QCOMPARE(
                r.boxes.at(0).text,
                QStringLiteral("Auf dem Weg zur Datei „Kalmora-Standards.qmd“ im Ordner  '%1'  liegt unter "
                               "dem Namen „klasse3a“ eine Verknüpfung, die dem Benutzerkonto %2 gehört, %4; "
                               "ihr wird nicht gefolgt, und die Datei wird nicht gelesen.\n\n» Bitten Sie "
                               "das Benutzerkonto %2, die Verknüpfung „%3“ zu entfernen, oder wählen Sie den "
                               "Ordner, in dem die Datei wirklich liegt.")
                    .arg(folder, account, entry,
                         his ? QStringLiteral("doch zu einer Austauschdatei führen nur Ihre eigenen "
                                              "Verknüpfungen und die des Administrators")
                             : QStringLiteral("in einem Ordner, in den auch andere schreiben dürfen")));
        const QString said = r.boxes.at(0).text;
        QVERIFY2(said.contains(QStringLiteral("„Kalmora-Standards.qmd“")) && said.contains(account),
                 qPrintable(said));
        // The advice is about the file it is: standards, never a class's report data.
        QVERIFY2(!said.contains(QStringLiteral("Zeugnisdaten")), qPrintable(said));
        // This advice is checked only where the entry is no regular file. The copied file already
        // is one, and for links on the way the full text was compared above.
        if (plant == QLatin1String("link") || plant == QLatin1String("fifo"))
            QVERIFY2(said.endsWith(QStringLiteral(
                         "» Lassen Sie die Standardeinstellungen als Datei in diesen Ordner exportieren.")),
                     qPrintable(said));
        QCOMPARE(value(school, QStringLiteral("SELECT Schulname1 FROM tbSchule")).toString(), name);
        QVERIFY(r.okAfter);
    }

    void missingFontIsAsked_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Nein") << false;
        QTest::newRow("Ja") << true;
    }

    void missingFontIsAsked()
    {
        QFETCH(bool, yes);
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        {
            AppFixture home;
            // Only level 4 gets the font, so the import has to look beyond the first rows of the
            // table to notice it.
            home.Db().Conn().Execute(
                QStringLiteral("UPDATE tbDefKlas SET ZgnTexteFont = 'Zapfino' WHERE KlaSt = 4"));
            home.Db().Conn().Execute(QStringLiteral("UPDATE tbSchule SET Schulname1 = 'Fremd'"));
            QVERIFY(exportFrom(home, folder).endsWith(QStringLiteral("exportiert.")));
        }
        AppFixture school;
        const QString name = value(school, QStringLiteral("SELECT Schulname1 FROM tbSchule")).toString();
        frmEinstImp imp;
        imp.Init(school.ZgnData());
        const Run r = run(imp, folder, yes ? forms::Answer::Yes : forms::Answer::No);
        // The question comes first in both cases; after Yes, further boxes may follow.
        QCOMPARE(r.boxes.first().text,
                 QStringLiteral(
                     "Die Standardeinstellungen enthalten eine Schriftart, die auf diesem System nicht "
                     "installiert ist.\n\nWollen Sie die Standardeinstellungen dennoch importieren ?\n\n» "
                     "Wählen Sie 'Ja', wenn die Standardeinstellungen importiert werden sollen und alle "
                     "Zeugnisschriften auf die Standardschrift 'Arial' zurückgesetzt werden sollen.\n» "
                     "Wählen Sie 'Nein', wenn die Standardeinstellungen nicht importiert werden sollen."));
        QCOMPARE(r.errors, QStringList());
        if (!yes) {
            // Unlike the declined export, which reports that it was stopped, the declined import
            // ends with the question itself.
            QCOMPARE(r.boxes.size(), 1); // no further message
            QCOMPARE(r.result, int(QDialog::Rejected));
            QCOMPARE(value(school, QStringLiteral("SELECT Schulname1 FROM tbSchule")).toString(), name);
        } else {
            QCOMPARE(r.result, int(QDialog::Accepted));
            QCOMPARE(value(school, QStringLiteral("SELECT Schulname1 FROM tbSchule")).toString(),
                     QStringLiteral("Fremd"));
            // Counts over all levels, as the question promises to reset every font. In SQL, NULL
            // <> 'Arial' is not true, so a row without a font would not be counted.
            QCOMPARE(
                value(school, QStringLiteral("SELECT count(*) FROM tbDefKlas WHERE ZgnTexteFont <> 'Arial'"))
                    .toInt(),
                0);
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included in the same
// file and after the class; without it the meta-object would be missing when linking.
KALMORA_TEST_MAIN(tst_frmEinstImp)
#include "tst_frmEinstImp.moc"
