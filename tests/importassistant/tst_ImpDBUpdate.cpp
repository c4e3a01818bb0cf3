/*
 * Builds exchange files of the older versions, sends them through the class import assistant and
 * checks what comes out. Two tests damage or alter a file and expect it to be read whole or
 * refused with one message; the others carry good files through conversion, some of them on into a
 * school database. Tests of the check alone drive an AssistantDesk, while tests of a whole import
 * go through RunImportWindow, whose callback looks at the converted file while the window is open.
 * Each file must be complete on disk before the assistant looks for it, so it is built in a block
 * of its own. OldClasses supplies the rows, and the expected figures below derive from it.
 */
#include "importassistant/AssistantDesk.h"
#include "support/DamagedFile.h"
#include "support/Failure.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QtTest>
#include <sys/stat.h>

// Exchange files of every version the assistant reads, converted into today's layout and imported.
class tst_ImpDBUpdate : public QObject {
    Q_OBJECT

    static QStringList column(ado::Connection& c, const QString& sql, const QVariantList& params = {})
    {
        return DamagedFile::Column(c, sql, params);
    }

    // The pupils of a class with their report texts, as a teacher would compare them.
    static QStringList pupilsAndTexts(ado::Connection& c, int klaID)
    {
        // The same query runs on the old exchange file and on the school's database, so the two
        // results compare directly. The inner join yields pupils with a row in tbZgn34Texte only;
        // in OldClasses that is class 9 alone, level 3 in the second half-year.
        return column(
            c,
            QStringLiteral("SELECT s.Name || ', ' || s.Vorname || ': ' || t.Beurt || ' / ' || t.Bem "
                           "FROM tbSchues s JOIN tbZgn34Texte t ON t.SchueID = s.SchueID "
                           "WHERE s.KlaID = ? ORDER BY s.Name"),
            {klaID});
    }

private Q_SLOTS:
    // 360 damaged files of versions 6.0, 7.1 and 7.2: each is read whole or refused with the check's
    // one message; nothing crashes, no failure reaches the host, no target stays of a refused file,
    // and no message shows the engine's English, the copy's name, bytes or endless numbers.
    void damagedFilesAreReadOrRefused()
    {
        // In memory where the system offers it: 300 checks sync their files some 2,000 times.
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        const QString below = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
        // Holds the sound files and the scratch file x.qmd. The desk makes its own folders beside
        // it, below the same place.
        QTemporaryDir dir(below + QStringLiteral("/fuzz-XXXXXX"));
        QMap<QString, QByteArray> sound;
        const QStringList versions{QStringLiteral("6.0"), QStringLiteral("7.1"), QStringLiteral("7.2")};
        for (const QString& version : versions) {
            const QString file = dir.filePath(version + QStringLiteral(".qmd"));
            {
                // The block ends the life of f before the finished file is read back as bytes.
                OldExchangeFile f(file, version);
                OldClasses::Add(f);
            }
            sound.insert(version, DamagedFile::Read(file));
        }
        // What must not show in a refusal: the start of the copy's name, English words of the
        // database engine as whole words, twenty digits in a row, control characters and the
        // replacement mark. The line feed is left out of the control characters, because the
        // refusal itself holds an empty line. The word boundaries let German words such as
        // "Tabelle" pass.
        static const QRegularExpression foreign(
            QStringLiteral("Kalmo_Imp|\\b(no such|malformed|database|file|table|column|constraint|failed|"
                           "mismatch|error)\\b|\\d{20}|[\\x{0}-\\x{9}\\x{b}-\\x{1f}\\x{fffd}]"),
            QRegularExpression::CaseInsensitiveOption);
        // Fits columns 1 to 3 of a list row joined by bars: level, half-year, school year. A row
        // "3|2. Hj.|2013 / 2014" passes; a level 7 or a year of five digits does not.
        static const QRegularExpression listed(QStringLiteral("^[1-4]\\|[12]\\. Hj\\.\\|\\d{4} / \\d{4}$"));
        // The fixed seed gives the same damage in each run, so a file number in a failure message
        // leads back to the same bytes.
        QRandomGenerator rng(20132014);
        int taken = 0;
        int refused = 0;
        // One assistant checks every file, as a teacher would try one stick after another: back to
        // the medium, which is touched, and on to the classes again.
        AssistantDesk desk(below);
        ErrorCatcher errors;
        desk.Start();
        for (int i = 0; i < 360; ++i) {
            // The version changes with each file and the damage with every third, so 12 files go
            // through all pairs and 360 files meet each pair 30 times. File 7, for example, has
            // version 7.1 (7 % 3 = 1) and damage 2 (7 / 3 = 2).
            const QString version = versions.at(i % 3);
            const int kind = (i / 3) % 4;
            const QString what = QStringLiteral("file %1 (%2, damage %3)").arg(i).arg(version).arg(kind);
            // Each round starts from the sound bytes again, so damage does not add up from file to
            // file.
            const QByteArray bytes =
                DamagedFile::Of(sound.value(version), kind, rng, dir.filePath(QStringLiteral("x.qmd")));
            QVERIFY(DamagedFile::Write(desk.ExchangeFile(), bytes));
            // Without this, boxes and errors of earlier files would count for this one.
            errors.Clear();
            const auto failure = FailureOf([&] {
                // Only the first file goes the whole way from page 1. Later rounds start on page
                // 3, where the round before ended, whether its file was read or refused.
                if (i == 0) {
                    desk.CheckFolder(desk.Stick());
                    return;
                }
                desk.ctrl.ShowPrevStep();
                // Qt sends activated when a user picks an entry, so it is emitted by hand here.
                // The exchange file has the same path in every round; only its content differs.
                Q_EMIT desk.Find<QComboBox>(QStringLiteral("cboRemDrives"))->activated(0);
                desk.ctrl.ShowNextStep();
            });
            // The message may be built even when the check passes, so it must not ask an empty
            // failure for its description.
            QVERIFY2(!failure, qPrintable(what + QStringLiteral(": ") +
                                          (failure ? failure->Description() : QString())));
            QVERIFY2(errors.Count() == 0,
                     qPrintable(what + QStringLiteral(": ") + errors.Descriptions().join(' ')));
            // The tag on page 3 tells the outcome: "2" for a file that was taken, "1" for a
            // refused one, as filesThatDoNotFitAreRefused expects. Any other value falls into the
            // refused branch and has to meet its checks.
            if (desk.Tag(3) == QLatin1String("2")) {
                ++taken;
                QVERIFY2(errors.Boxes().isEmpty(), qPrintable(what));
                ado::Connection c;
                c.Open(desk.Target());
                QCOMPARE(c.ExecuteScalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                         QStringLiteral("ok"));
                c.Close();
                // A file may be taken without any class being listed; the loop then has nothing to
                // check.
                for (int row = 0; row < desk.List()->topLevelItemCount(); ++row) {
                    const QTreeWidgetItem* item = desk.List()->topLevelItem(row);
                    const QString shown = QStringList{item->text(1), item->text(2), item->text(3)}.join('|');
                    QVERIFY2(listed.match(shown).hasMatch(), qPrintable(what + QStringLiteral(": ") + shown));
                }
            } else {
                ++refused;
                QVERIFY2(errors.Boxes().size() == 1, qPrintable(what));
                const QString text = errors.Boxes().at(0).text;
                QVERIFY2(
                    text.startsWith(QStringLiteral("Die Zeugnisdaten können nicht importiert werden, da ")),
                    qPrintable(what + QStringLiteral(": ") + text));
                QVERIFY2(!foreign.match(text).hasMatch(), qPrintable(what + QStringLiteral(": ") + text));
                // A file taken in an earlier round leaves its target at this same path, so this
                // also shows that no older result outlives a refusal.
                QVERIFY2(!QFileInfo::exists(desk.Target()), qPrintable(what));
                QCOMPARE(desk.List()->topLevelItemCount(), 0);
            }
            // Holds for both outcomes: the assistant's copy is gone once the check is over.
            QVERIFY2(!QFileInfo::exists(desk.Copy()), qPrintable(what));
        }
        qInfo("%d files read, %d refused", taken, refused);
        // Both outcomes must occur, or the checks of one branch above would never have run.
        QVERIFY(taken > 0);
        QVERIFY(refused > 0);
    }

    void everyVersionConvertsAndImports_data()
    {
        QTest::addColumn<QString>("version");
        for (const char* v : {"5.0", "6.0", "7.0", "7.1", "7.2"})
            QTest::newRow(v) << QString::fromLatin1(v);
    }

    void everyVersionConvertsAndImports()
    {
        QFETCH(QString, version);
        // Versions 5.0 and 6.0 share one set of expected values below; the versions that begin
        // with 7 have another.
        const bool v5060 = version.startsWith(QLatin1Char('5')) || version.startsWith(QLatin1Char('6'));
        AppFixture school;
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        QStringList pupils;
        QStringList expected;
        {
            OldExchangeFile f(folder + QStringLiteral("Kalmora-Klassendaten.qmd"), version);
            pupils = OldClasses::Add(f);
            // Read from the source while it is still open. Class 9 is "3b", the one class imported
            // later.
            expected = pupilsAndTexts(f.Conn(), 9);
        }
        // Makes sure that the comparison at the end is not one of two empty lists.
        QCOMPARE(expected.size(), 2);

        // FIFOs that another account put in the data folder under the names of earlier versions'
        // import copies: the import works in the account's own folder, never waits on them and
        // leaves them.
        const QStringList planted = {school.DataDir() + frmKlaImp::ImpDBTempName(),
                                     school.DataDir() + OVXKalmoImpKlas::ImpDBCopyName()};
        // Opening a FIFO for reading blocks until someone opens it for writing, so an import that
        // touched one of these would hang instead of passing.
        for (const QString& path : planted)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        // Gathered in the callback and compared after the window has closed: QCOMPARE leaves only
        // the function it stands in, so inside the lambda a failed check would not end the test.
        // The converted file has to be read there, since its folder is gone afterwards.
        QString target;
        QStringList klaIDs, schueIDs, faIDs, layout, zgn12, zgn34, averages;
        // Stays -1 if the callback never runs, which the comparison with 3 then shows.
        int listed = -1;
        const WindowRun run = RunImportWindow(school, folder, [&](QDialog& d) {
            target = ImportWorkFolder() + frmKlaImp::ImpDBTempName();
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            listed = list->topLevelItemCount();
            ado::Connection c;
            c.Open(target);
            klaIDs = column(c, QStringLiteral("SELECT Klassen_ID FROM tbKlas ORDER BY 1"));
            schueIDs = column(c, QStringLiteral("SELECT SchueID FROM tbSchues ORDER BY 1"));
            faIDs = column(c, QStringLiteral("SELECT DISTINCT FaID FROM tbKlaFas ORDER BY 1"));
            // DISTINCT folds equal rows, so one entry in the result means that all three classes
            // hold the same four values.
            layout = column(
                c, QStringLiteral("SELECT DISTINCT \"Fächernoten_Align\" || '/' || PapierFormat || '/' "
                                  "|| IsFaCombExistInKlaFas || '/' || Lochung_Typ FROM tbKlas"));
            zgn12 = column(
                c, QStringLiteral("SELECT DISTINCT TextVerhHeight || '/' || TextVerhHeightA4 || '/' || "
                                  "TextLernHeight || '/' || TextLernHeightA4 FROM tbZgn12Data"));
            zgn34 = column(c, QStringLiteral("SELECT DISTINCT No18 || '/' || No19 || '/' || No20 || '/' || "
                                             "TextBeurtHeight || '/' || TextBeurtHeightA4 FROM tbZgn34Data"));
            averages = column(c, QStringLiteral("SELECT KlaID FROM tbKlaGesNos ORDER BY 1"));
            // The test's own connection is closed before cmdStart sets off the import from this
            // file.
            c.Close();
            // Sets the selection of every row, so exactly one class stays selected whatever was
            // selected before. That is the "1 von 1" in the message below.
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == QLatin1String("3b"));
            d.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
        });
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(listed, 3);
        QCOMPARE(klaIDs, (QStringList{QStringLiteral("4"), QStringLiteral("9"), QStringLiteral("15")}));
        pupils.sort();
        QCOMPARE(schueIDs, pupils);
        // Subjects 3 and 8 belong to "3b", 5 and 11 to "4c". The class "2a" has no rows in
        // tbKlaFas and adds none.
        QCOMPARE(faIDs, (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("8"),
                                     QStringLiteral("11")}));
        if (v5060) {
            // What a new record gets where these versions had no column.
            QCOMPARE(layout, QStringList{QStringLiteral("0/0/0/1")});
            // OldClasses offers 40/50/60/70 for these columns, so 26, 75 and 48 cannot come from
            // its rows; the first figure is 40 either way.
            QCOMPARE(zgn12, QStringList{QStringLiteral("40/26/75/48")});
            // The grades 575 and 100 that OldClasses offers for positions 19 and 20 do not arrive
            // from these versions, nor does the second height of 90.
            QCOMPARE(zgn34, QStringList{QStringLiteral("0/0/0/80.0/10.0")});
            QCOMPARE(averages, QStringList());
        } else {
            // The alignment 2 arrives from version 7.2 only; from 7.0 and 7.1 the column holds 0.
            // The other three values come over from the file in all three versions.
            QCOMPARE(layout, QStringList{version == QLatin1String("7.2") ? QStringLiteral("2/1/255/1")
                                                                         : QStringLiteral("0/1/255/1")});
            QCOMPARE(zgn12, QStringList{QStringLiteral("40/50/60/70")});
            // From the formula in OldClasses: position 19 gives 100 + 25 * 19 = 575, position 20
            // gives 100 + 25 * (20 % 20) = 100, and position 18 has no subject and so 0. The
            // heights are stored as real numbers, hence 80.0 and 90.0.
            QCOMPARE(zgn34, QStringList{QStringLiteral("0/575/100/80.0/90.0")});
            QCOMPARE(averages, (QStringList{QStringLiteral("4"), QStringLiteral("9"), QStringLiteral("15")}));
        }

        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.at(0).text,
                 QStringLiteral("Es wurde(n) 1  von 1  ausgewählten Klasse(n) importiert."));
        // Found by name, level, school year and half-year, as the test does not rely on the class
        // keeping its number 9 in the school's database.
        const int id = school.ZgnData()->GetKlaIdByCrits(QStringLiteral("3b"), 3, 20132014, 2);
        QVERIFY(id > 0);
        // Apostrophe, umlauts, the Polish letter and the escaped braces of "{Test}" must come
        // through conversion and import unchanged.
        QCOMPARE(pupilsAndTexts(school.Db().Conn(), id), expected);
        // The two classes that were not selected stay out.
        QCOMPARE(school.Db().Count(QStringLiteral("tbKlas")), 1);
        // Also fails if no work folder was found while the window was open, since target would
        // then be a bare file name.
        QVERIFY(target.startsWith(OwnFolder::Path()));
        // The whole work folder goes with the window, not just the converted file.
        QVERIFY(!QFileInfo::exists(QFileInfo(target).path()));
        for (const QString& path : planted) {
            struct stat st {};
            // lstat looks at the entry itself and does not follow a link, so a link left in place
            // of the FIFO would not pass. It does not open the FIFO either and cannot block.
            QVERIFY2(::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode),
                     qPrintable(path));
        }
    }

    // The check's refusal: the reason, then what the teacher can do.
    static QString refusal(const QString& reason)
    {
        return QStringLiteral("Die Zeugnisdaten können nicht importiert werden, da ") + reason +
               QStringLiteral(
                   "\n\n» Lassen Sie die Zeugnisdaten mit dem Programm, mit dem sie erstellt wurden, "
                   "erneut exportieren.");
    }

    void filesThatDoNotFitAreRefused_data()
    {
        // Each row names a version, the SQL that alters a file filled by OldClasses, and the
        // middle part of the message that refusal() completes.
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        const QString in = QStringLiteral("in der Datei  'Kalmora-Klassendaten.qmd'  ");
        QTest::newRow("6.0 without the class teacher")
            << "6.0"
            << "ALTER TABLE tbKlas DROP COLUMN Klassenlehrer"
            << in + "die Spalte  'Klassenlehrer'  der Tabelle  'tbKlas'  fehlt.";
        QTest::newRow("7.1 without the paper format")
            << "7.1"
            << "ALTER TABLE tbKlas DROP COLUMN PapierFormat"
            << in + "die Spalte  'PapierFormat'  der Tabelle  'tbKlas'  fehlt.";
        QTest::newRow("6.0 without the heights of the reports of levels 3-4")
            << "6.0"
            << "ALTER TABLE tbZgn34Data DROP COLUMN TextBeurtHeight"
            << in + "die Spalte  'TextBeurtHeight'  der Tabelle  'tbZgn34Data'  fehlt.";
        QTest::newRow("7.1 without the pupils' denomination")
            << "7.1"
            << "ALTER TABLE tbSchues DROP COLUMN Konf"
            << in + "die Spalte  'Konf'  der Tabelle  'tbSchues'  fehlt.";
        QTest::newRow("7.1 without half-year texts")
            << "7.1"
            << "DROP TABLE tbZgnHjTexte" << in + "die Tabelle  'tbZgnHjTexte'  fehlt.";
        QTest::newRow("6.0 without pupils")
            << "6.0"
            << "DROP TABLE tbSchues" << in + "die Tabelle  'tbSchues'  fehlt.";
        for (const char* table : {"tbSchues", "tbFas", "tbKlaFas", "tbZgnHjData", "tbKlas"})
            QTest::addRow("7.2 without %s", table)
                << "7.2" << QStringLiteral("DROP TABLE ") + QLatin1String(table)
                << in + QStringLiteral("die Tabelle  '%1'  fehlt.").arg(QLatin1String(table));
        QTest::newRow("7.2 without the pupils' names")
            << "7.2"
            << "ALTER TABLE tbSchues DROP COLUMN Name"
            << in + "die Spalte  'Name'  der Tabelle  'tbSchues'  fehlt.";
        QTest::newRow("7.2 with a column of its own")
            << "7.2"
            << "ALTER TABLE tbZgn12Texte ADD COLUMN Notiz TEXT"
            << "die Tabelle  'tbZgn12Texte'  der Datei  'Kalmora-Klassendaten.qmd'  die Spalte  'Notiz'  "
               "enthält, die diese Programmversion nicht kennt.";
        // Inside a quoted SQL name a doubled quote stands for one, so the column is really called
        // Kennwort"); DROP TABLE tbKlas; --. Put into a statement without doubling that quote
        // again, it would end the name early; the expected message shows it as plain text.
        QTest::newRow("7.0 with a column of its own")
            << "7.0"
            << "ALTER TABLE tbSchues ADD COLUMN \"Kennwort\"\"); DROP TABLE tbKlas; --\" TEXT"
            << "die Tabelle  'tbSchues'  der Datei  'Kalmora-Klassendaten.qmd'  die Spalte  "
               "'Kennwort\"); DROP TABLE tbKlas; --'  enthält, die diese Programmversion nicht kennt.";
        // A name that cannot stand in a sentence is not shown: one with a mark of the writing
        // direction, one with the mark of bytes that were no text (as a damaged file's names hold).
        for (const auto& [tag, name] : {std::pair{"a right-to-left override", "Notiz\u202E"},
                                        std::pair{"a replacement mark", "Not\uFFFDiz"}})
            QTest::addRow("7.2 with a column of its own with %s", tag)
                << "7.2"
                << QStringLiteral("ALTER TABLE tbSchues ADD COLUMN \"%1\" TEXT").arg(QString::fromUtf8(name))
                << "die Tabelle  'tbSchues'  der Datei  'Kalmora-Klassendaten.qmd'  eine Spalte enthält, die "
                   "diese Programmversion nicht kennt.";
        const QString of =
            QStringLiteral("  in der Datei  'Kalmora-Klassendaten.qmd'  ungültige Werte enthält.");
        // SQLite keeps a word in a number column as text if it cannot be converted, so a file can
        // hold such a value although the column is meant for numbers.
        QTest::newRow("6.0, class level as a word")
            << "6.0"
            << "UPDATE tbKlas SET KlaSt = 'vier' WHERE Klassen_ID = 15"
            << "die Spalte  'KlaSt'  der Tabelle  'tbKlas'" + of;
        QTest::newRow("7.1, half-year beyond every number")
            << "7.1"
            << "UPDATE tbKlas SET Halbjahr = 1e308 WHERE Klassen_ID = 9"
            << "die Spalte  'Halbjahr'  der Tabelle  'tbKlas'" + of;
        QTest::newRow("6.0, school year as bytes")
            << "6.0"
            << "UPDATE tbKlas SET Schuljahr = x'0102ff80' WHERE Klassen_ID = 4"
            << "die Spalte  'Schuljahr'  der Tabelle  'tbKlas'" + of;
        QTest::newRow("7.2, class level as a word")
            << "7.2"
            << "UPDATE tbKlas SET KlaSt = 'vier' WHERE Klassen_ID = 15"
            << "die Spalte  'KlaSt'  der Tabelle  'tbKlas'" + of;
        QTest::newRow("7.1, a grade beyond every number")
            << "7.1"
            << "UPDATE tbZgn34Data SET No3 = -1e308"
            << "die Spalte  'No3'  der Tabelle  'tbZgn34Data'" + of;
        // Grades are whole numbers such as 575. Position 19 has a subject in this class, so only
        // the fraction is at fault.
        QTest::newRow("7.2, a grade with a fraction")
            << "7.2"
            << "UPDATE tbZgn34Data SET No19 = 2.5"
            << "die Spalte  'No19'  der Tabelle  'tbZgn34Data'" + of;
        QTest::newRow("6.0, a report text as bytes")
            << "6.0"
            << "UPDATE tbZgn34Texte SET Beurt = x'7b5c727466317d00ff'"
            << "die Spalte  'Beurt'  der Tabelle  'tbZgn34Texte'" + of;
        QTest::newRow("7.1, a pupil without class")
            << "7.1"
            << "UPDATE tbSchues SET KlaID = 99 WHERE Vorname = 'Gül' AND KlaID = 9"
            << "die Tabelle  'tbSchues'" + of;
        // The same change as in the row before, but for 7.2 the message names the column and
        // counts the rows. Class 99 does not exist, and one pupil of class 9 is called Gül, hence
        // one row.
        QTest::newRow("7.2, a pupil without class")
            << "7.2"
            << "UPDATE tbSchues SET KlaID = 99 WHERE Vorname = 'Gül' AND KlaID = 9"
            << in + "die Spalte  'KlaID'  der Tabelle  'tbSchues'  in 1 Zeile auf Daten verweist, die in der "
                    "Datei fehlen.";
        // Only "4c" is in its first half-year, so tbZgnHjData has two rows; the smallest rowid
        // picks one of them.
        QTest::newRow("7.2, half-year data of no pupil")
            << "7.2"
            << "UPDATE tbZgnHjData SET SchueID = 'fehlt' WHERE rowid = (SELECT min(rowid) FROM tbZgnHjData)"
            << in + "die Spalte  'SchueID'  der Tabelle  'tbZgnHjData'  in 1 Zeile keinen gültigen Wert "
                    "enthält.";
        // Every row the import takes finds what it points to, in a file of any version.
        for (const char* version : {"6.0", "7.1", "7.2"})
            QTest::addRow("%s, subjects of a combination missing", version)
                << QString::fromLatin1(version) << "UPDATE tbKlaFas SET FaID = 999 WHERE rowid % 2 = 0"
                << in + "die Spalte  'FaID'  der Tabelle  'tbKlaFas'  in 2 Zeilen auf Daten verweist, die in "
                        "der Datei fehlen.";
        // Class 9 has subjects at positions 19 and 20 but none at 5. Both its pupils get the
        // grade, hence two rows.
        QTest::newRow("7.2, a grade where the class has no subject")
            << "7.2"
            << "UPDATE tbZgn34Data SET No5 = 300"
            << in + "die Spalte  'No5'  der Tabelle  'tbZgn34Data'  in 2 Zeilen auf Daten verweist, die in "
                    "der "
                    "Datei fehlen.";
        // The positions are separated by colons. Class 9 has a subject at 19 but none at 18, and
        // one such position is enough for a refusal.
        QTest::newRow("7.2, an average over a position without subject")
            << "7.2"
            << "UPDATE tbKlaGesNos SET FaPosList = '18:19' WHERE KlaID = 9"
            << in + "die Spalte  'FaPosList'  der Tabelle  'tbKlaGesNos'  in 1 Zeile auf Daten verweist, die "
                    "in der Datei fehlen.";
        // A pupil table without its key, one pupil in it twice: the import could not tell the two.
        QTest::newRow("7.2, a pupil twice")
            << "7.2"
            << "CREATE TABLE x AS SELECT * FROM tbSchues; INSERT INTO x SELECT * FROM tbSchues WHERE KlaID = "
               "15 AND Vorname = 'Gül'; DROP TABLE tbSchues; ALTER TABLE x RENAME TO tbSchues"
            << in +
                   "die Spalte  'SchueID'  der Tabelle  'tbSchues'  in 2 Zeilen einen Wert enthält, den auch "
                   "eine andere Zeile hat.";
        // Names the program never leaves empty, and texts that are UTF-8, in a file of any version.
        QTest::newRow("7.2, a class without designation")
            << "7.2"
            << "UPDATE tbKlas SET Klassenbezeichnung = NULL WHERE Klassen_ID = 9"
            << in + "die Spalte  'Klassenbezeichnung'  der Tabelle  'tbKlas'  in 1 Zeile leer ist.";
        // An empty text counts as empty just as NULL does in the row above. The update has no
        // condition and meets all three classes.
        QTest::newRow("6.0, classes designated empty")
            << "6.0"
            << "UPDATE tbKlas SET Klassenbezeichnung = ''"
            << in + "die Spalte  'Klassenbezeichnung'  der Tabelle  'tbKlas'  in 3 Zeilen leer ist.";
        QTest::newRow("7.1, a subject without designation")
            << "7.1"
            << "UPDATE tbFas SET FaBez = NULL WHERE FaID = 3"
            << in + "die Spalte  'FaBez'  der Tabelle  'tbFas'  in 1 Zeile leer ist.";
        QTest::newRow("7.2, pupils without first name")
            << "7.2"
            << "UPDATE tbSchues SET Vorname = '' WHERE KlaID = 9"
            << in + "die Spalte  'Vorname'  der Tabelle  'tbSchues'  in 2 Zeilen leer ist.";
        // In UTF-8 the letter Ł is the bytes c5 81. Taking away c5 leaves a continuation byte
        // without its start. Only the text of Łukasz holds that letter, hence one row.
        QTest::newRow("7.2, a report text cut inside a character")
            << "7.2"
            << "UPDATE tbZgn34Texte SET Beurt = CAST(replace(CAST(Beurt AS BLOB), x'c5', x'') AS TEXT)"
            << in + "die Spalte  'Beurt'  der Tabelle  'tbZgn34Texte'  in 1 Zeile ungültige Zeichen enthält.";
        // The bytes are "Gül" in Latin-1, where ü is the single byte fc, which UTF-8 does not
        // allow. Each of the three classes has one pupil of that name.
        QTest::newRow("6.0, first names in another encoding")
            << "6.0"
            << "UPDATE tbSchues SET Vorname = CAST(x'47fc6c' AS TEXT) WHERE Vorname = 'Gül'"
            << in + "die Spalte  'Vorname'  der Tabelle  'tbSchues'  in 3 Zeilen ungültige Zeichen enthält.";
        QTest::newRow("6.0, a class number as a word")
            << "6.0"
            << "UPDATE tbKlas SET Klassen_ID = 'neun' WHERE Klassen_ID = 9"
            << "die Tabelle  'tbKlas'" + of;
    }

    void filesThatDoNotFitAreRefused()
    {
        QFETCH(QString, version);
        QFETCH(QString, change);
        QFETCH(QString, reason);
        AssistantDesk desk;
        {
            OldExchangeFile f(desk.ExchangeFile(), version);
            OldClasses::Add(f);
            // With foreign keys enforced, SQLite could reject changes such as a pupil pointing to
            // class 99, and the file would never get the state to be tested.
            f.Conn().Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
            // Run as a script, because some changes consist of several statements.
            f.Conn().ExecuteScript(change);
        }
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(desk.Stick());
        // A refusal is an expected outcome: it shows as one message box and not as an error that
        // reaches the host.
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, refusal(reason));
        QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Zeugnis-Import-Assistent"));
        QCOMPARE(errors.Boxes().at(0).icon, forms::Icon::Exclamation);
        QVERIFY(!QFileInfo::exists(desk.Target()));
        // The third flag tells the outcomes apart: false here, true after a conversion, as in
        // emptyTableConverts.
        QCOMPARE(desk.steps.last(), (QList<bool>{true, false, false}));
        QCOMPARE(desk.Tag(3), QStringLiteral("1"));
        QCOMPARE(desk.List()->topLevelItemCount(), 0);
    }

    // A class whose optional columns a colleague's file leaves empty: listed, imported, and stored
    // with the values of this program's class standards.
    void emptyOptionalColumnsImport()
    {
        AppFixture school;
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        {
            OldExchangeFile f(folder + QStringLiteral("Kalmora-Klassendaten.qmd"), QStringLiteral("7.1"));
            OldClasses::Add(f);
            f.Conn().Execute(
                QStringLiteral("UPDATE tbKlas SET \"Namen_Schriftgröße\" = NULL, PapierFormat = NULL, "
                               "ULDate = NULL, Klassenlehrer_Geschlecht = NULL"));
        }
        // The file held 12 before its value was emptied, so a 13 in the result can only come from
        // this standard. Level 3 and half-year 2 are those of "3b".
        school.Db().Conn().Execute(QStringLiteral(
            "UPDATE tbDefKlas SET \"Namen_Schriftgröße\" = 13 WHERE KlaSt = 3 AND Halbjahr = 2"));
        const WindowRun run = RunImportWindow(school, folder, [&](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == QLatin1String("3b"));
            d.findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
        });
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.at(0).text,
                 QStringLiteral("Es wurde(n) 1  von 1  ausgewählten Klasse(n) importiert."));
        const int id = school.ZgnData()->GetKlaIdByCrits(QStringLiteral("3b"), 3, 20132014, 2);
        QVERIFY(id > 0);
        // The cast makes 13 and 13.0 read the same. The teacher's name comes from the file, while
        // the emptied Klassenlehrer_Geschlecht is stored as 0 and not as the 2 that OldClasses had
        // set.
        QCOMPARE(
            column(school.Db().Conn(),
                   QStringLiteral(
                       "SELECT CAST(\"Namen_Schriftgröße\" AS INTEGER) || '/' || Klassenlehrer || '/' || "
                       "Klassenlehrer_Geschlecht FROM tbKlas WHERE Klassen_ID = ?"),
                   {id}),
            QStringList{QStringLiteral("13/Frau O'Brien/0")});
    }

    void emptyTableConverts()
    {
        AssistantDesk desk;
        {
            OldExchangeFile f(desk.ExchangeFile(), QStringLiteral("7.1"));
            OldClasses::Add(f);
            // The table stays and only its rows go. A file that lacks the table altogether is
            // refused, as the row "7.1 without half-year texts" shows.
            f.Conn().Execute(QStringLiteral("DELETE FROM tbZgnHjTexte"));
        }
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(desk.Stick());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(desk.steps.last(), (QList<bool>{true, false, true}));
        ado::Connection c;
        c.Open(desk.Target());
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbZgnHjTexte")).toInt(), 0);
        // The grades of the two pupils of "4c" are kept although their texts are gone.
        QCOMPARE(c.ExecuteScalar(QStringLiteral("SELECT count(*) FROM tbZgnHjData")).toInt(), 2);
        QVERIFY(!QFileInfo::exists(desk.Copy())); // the copy goes once it is converted
    }

    void fileWithoutClasses()
    {
        AppFixture school;
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        {
            // Without OldClasses::Add the file has the layout of 7.2 but no classes.
            OldExchangeFile f(folder + QStringLiteral("Kalmora-Klassendaten.qmd"), QStringLiteral("7.2"));
        }
        bool startEnabled = false;
        const WindowRun run = RunImportWindow(school, folder, [&](QDialog& d) {
            auto* start = d.findChild<QPushButton*>(QStringLiteral("cmdStart"));
            // Noted before the click, so that it shows the state the user would find.
            startEnabled = start->isEnabled();
            start->click();
        });
        // The start button stays usable with an empty list; pressing it leads to the message below
        // and not to an error.
        QVERIFY(startEnabled);
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.at(0).text, QStringLiteral("Sie haben keine Klasse ausgewählt."));
    }
};

KALMORA_TEST_MAIN(tst_ImpDBUpdate)
#include "tst_ImpDBUpdate.moc"
