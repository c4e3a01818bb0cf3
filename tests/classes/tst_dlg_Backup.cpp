#include "app/clsApp.h"
#include "classes/dlg_Backup.h"
#include "core/clsSettings.h"
#include "core/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "platform/base/Accounts.h"
#include "support/AppFixture.h"
#include "support/DamagedFile.h"
#include "support/ErrorCatcher.h"
#include "support/ExchangingColleague.h"
#include "support/FuseStick.h"
#include "support/RegistryFiles.h"
#include "support/Screenshot.h"
#include "support/SessionEnds.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// The backup dialog over a real report-card database: what lands in the folder, what is asked and
// what stays when the copy breaks off.
class tst_dlg_Backup : public QObject {
    Q_OBJECT

    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    struct Run {
        int result = -1;
        QList<forms::MsgBoxRequest> boxes;
        QStringList errors;
    };

    // Opens the dialog, puts a folder in its field (none: the options' folder stays) and presses
    // OK; message boxes are answered with answer.
    static Run backup(const QString& folder, forms::Answer answer = forms::Answer::Yes)
    {
        Run run;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& r) {
                return r.buttons == forms::Buttons::YesNo ? answer : forms::Answer::OK;
            },
            [&](QDialog& d) {
                SaveScreenshot(&d, QStringLiteral("dlg_Backup"));
                if (!folder.isNull())
                    d.findChild<QPlainTextEdit*>(QStringLiteral("txtDestPath"))->setPlainText(folder);
                d.findChild<QPushButton*>(QStringLiteral("bu_Ok"))->click();
            });
        dlg_Backup dlg;
        run.result = forms::Exec(dlg);
        run.boxes = errors.Boxes();
        run.errors = errors.Places();
        return run;
    }

private Q_SLOTS:
    void backupIntoTheOptionsFolderMakesIt()
    {
        AppFixture app;
        app.Db().AddKla(QStringLiteral("O'Brien"), 3);
        const QString folder = app.DataDir() + QStringLiteral("Backup/");
        QVERIFY(!QFileInfo::exists(folder));
        const Run run = backup(QString());
        QCOMPARE(run.result, int(QDialog::Accepted));
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.at(0).text, QStringLiteral("Die Sicherungsdaten wurden erfolgreich nach  '") +
                                           folder + QStringLiteral("Kalmo7.qmd.bak'  kopiert."));
        QCOMPARE(run.boxes.at(0).icon, forms::Icon::None);
        QCOMPARE(run.boxes.at(0).title, QStringLiteral("OVX Kalmora")); // no title of its own
        QCOMPARE(DbFixture::Content(folder + QStringLiteral("Kalmo7.qmd.bak")),
                 DbFixture::Content(app.DbFile()));
        QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
    }

    // An older copy of her stick in the data folder's place: the backup into the options' own folder,
    // not made yet, is refused in the one sentence, and not even that folder is made in the copy's
    // folder. Her stick back, the backup makes it.
    void olderCopyInTheDataFolderGetsNoBackupFolder()
    {
        AppFixture app;
        app.Db().AddKla(QStringLiteral("3a"), 3);
        QTemporaryDir dir;
        const QString aside = app.PutOlderCopyInPlace(dir.path());
        QVERIFY(!aside.isEmpty());
        const QStringList entries =
            QDir(app.DataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QByteArray there = read(app.DbFile());

        const Run run = backup(QString());
        QCOMPARE(run.result, int(QDialog::Rejected));
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(
            run.boxes.at(0).text,
            QStringLiteral("Der Sicherungsvorgang wurde abgebrochen.\nDie Datensicherung kann nicht "
                           "angelegt werden, weil die Zeugnisdatenbank im Ordner '%1' nicht den Stand "
                           "enthält, den Sie zuletzt gespeichert haben (etwa eine ältere Kopie); sie kann "
                           "erst angelegt werden, wenn dort wieder die Zeugnisdatenbank mit diesem Stand "
                           "liegt.")
                .arg(app.DataDir()));
        QCOMPARE(QDir(app.DataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 entries);
        QCOMPARE(read(app.DbFile()), there);

        QVERIFY(QFile::remove(app.DbFile()));
        QVERIFY(QFile::rename(aside, app.DbFile()));
        const Run back = backup(QString());
        QCOMPARE(back.result, int(QDialog::Accepted));
        QCOMPARE(back.boxes.size(), 1);
        QCOMPARE(DbFixture::Content(app.DataDir() + QStringLiteral("Backup/Kalmo7.qmd.bak")),
                 DbFixture::Content(app.DbFile()));
    }

    // An old backup in the folder chosen while the file in her database's place gives none (an older
    // copy of her stick there, her very file damaged where it lies): her database is judged before
    // anything is asked, so the backup is refused in its one sentence without asking first whether the
    // old backup may be deleted; the old backup stays.
    void refusedBeforeTheOldBackupIsAskedAbout_data()
    {
        QTest::addColumn<bool>("damaged"); // her very file damaged, else an older copy in its place
        QTest::addColumn<QString>("said"); // how the box begins after its first line; %1: data folder
        QTest::newRow("older copy in her database's place")
            << false
            << QStringLiteral("Die Datensicherung kann nicht angelegt werden, weil die Zeugnisdatenbank im "
                              "Ordner '%1' nicht den Stand enthält");
        QTest::newRow("her database damaged in place")
            << true << QStringLiteral("Die Zeugnisdatenbank im Ordner '%1' ist beschädigt");
    }
    void refusedBeforeTheOldBackupIsAskedAbout()
    {
        QFETCH(bool, damaged);
        QFETCH(QString, said);
        AppFixture app;
        app.Db().AddKla(QStringLiteral("3a"), 3);
        QTemporaryDir dir;
        if (damaged)
            QVERIFY(DamagedFile::CutChainShort(app.DbFile()));
        else
            QVERIFY(!app.PutOlderCopyInPlace(dir.path()).isEmpty());
        const QString folder = dir.filePath(QStringLiteral("Sicherung/"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray old("alte Sicherung");
        write(folder + QStringLiteral("Kalmo7.qmd.bak"), old);

        const Run run = backup(folder);
        QCOMPARE(run.result, int(QDialog::Rejected));
        QCOMPARE(run.errors, QStringList());
        QVERIFY2(run.boxes.size() == 1, qPrintable(run.boxes.isEmpty() ? QString() : run.boxes.first().text));
        QVERIFY2(run.boxes.at(0).text.startsWith(
                     QStringLiteral("Der Sicherungsvorgang wurde abgebrochen.\n") + said.arg(app.DataDir())),
                 qPrintable(run.boxes.at(0).text));
        QCOMPARE(read(folder + QStringLiteral("Kalmo7.qmd.bak")), old);
    }

    // Her database damaged under the running program (a FAT driver cut its cluster chain short): the
    // backup says in one sentence that it is damaged, her last backup and how to restore it, never
    // that a right to the folder is missing; the last backup stays as it was.
    void damagedDatabaseIsSaidAsSuch()
    {
        AppFixture app;
        app.Db().AddKla(QStringLiteral("3a"), 3);
        // Into the options' own folder, where her last backup is looked for.
        const QString folder = app.DataDir() + QStringLiteral("Backup/");
        QCOMPARE(backup(QString()).result, int(QDialog::Accepted));
        const QByteArray last = read(folder + QStringLiteral("Kalmo7.qmd.bak"));
        QVERIFY(DamagedFile::CutChainShort(app.DbFile()));

        const Run run = backup(QString());
        QCOMPARE(run.result, int(QDialog::Rejected));
        QCOMPARE(run.errors, QStringList());
        const QString said = run.boxes.isEmpty() ? QString() : run.boxes.last().text;
        QVERIFY2(said.startsWith(
                     QStringLiteral("Der Sicherungsvorgang wurde abgebrochen.\nDie Zeugnisdatenbank im "
                                    "Ordner '%1' ist beschädigt; Ihre letzte Datensicherung ist ")
                         .arg(app.DataDir())) &&
                     said.contains(QStringLiteral("„Daten wiederherstellen...“")) &&
                     !said.contains(QStringLiteral("Schreibberechtigung")),
                 qPrintable(said));
        QCOMPARE(read(folder + QStringLiteral("Kalmo7.qmd.bak")), last);
    }

    void oldBackupStaysUnlessANewOneIsComplete_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("disk"); // what the copy meets: "full", "read-only" or nothing
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("oldThere");
        const QString failed = QStringLiteral("Der Sicherungsvorgang wurde abgebrochen.\nBeim Speichern der "
                                              "Sicherungsdaten im Verzeichnis  '%1'  ist ein Fehler "
                                              "aufgetreten.\n\n");
        QTest::newRow("Nein") << false << ""
                              << "Der Sicherungsvorgang wurde abgebrochen  !!" << true;
        // The full disk named as the error dialog names it.
        QTest::newRow("Ja, the disk runs full")
            << true << "full"
            << failed + "Auf dem Datenträger ist nicht genügend Speicherplatz frei.\n"
                        "» Schaffen Sie Platz auf dem Datenträger und versuchen Sie es noch einmal."
            << true;
        // A write-protected medium is no right to write the folder, with an old backup there or into a
        // folder not there yet.
        const QString readOnly =
            failed + "Der Datenträger ist schreibgeschützt.\n» Schalten Sie den Schreibschutz ab (etwa den "
                     "Schalter am USB-Stick) oder wählen Sie einen anderen Datenträger. Lässt er sich nicht "
                     "abschalten, ist der Datenträger womöglich beschädigt.";
        QTest::newRow("Ja, the medium takes no writes") << true << "read-only" << readOnly << true;
        QTest::newRow("the medium takes no writes, a folder not there")
            << true << "read-only" << readOnly << false;
    }

    void oldBackupStaysUnlessANewOneIsComplete()
    {
        QFETCH(bool, yes);
        QFETCH(QString, disk);
        QFETCH(QString, last);
        QFETCH(bool, oldThere);
        AppFixture app;
        QTemporaryDir home;
        const QString stick = home.filePath(QStringLiteral("Stick"));
        const SmallDisk medium(stick, QStringLiteral("4m"));
        if (!medium.Mounted())
            QSKIP("No right to mount a small file system: a backup onto a full or write-protected stick was "
                  "not tried.");
        const QString folder = stick + QStringLiteral("/");
        const QByteArray old("alte Sicherung");
        if (oldThere)
            write(folder + QStringLiteral("Kalmo7.qmd.bak"), old);
        // Room for a kilobyte: far less than the smallest database.
        if (disk == QLatin1String("full"))
            medium.Fill(1024);
        else if (disk == QLatin1String("read-only"))
            QVERIFY(medium.MakeReadOnly());
        // Without an old backup, into a folder of the stick that is not there yet.
        const QString typed = oldThere ? folder : folder + QStringLiteral("Sicherung/");
        const Run run = backup(typed, yes ? forms::Answer::Yes : forms::Answer::No);
        QCOMPARE(run.result, int(QDialog::Rejected));
        // One message for the failure: no technical error dialog before it.
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(run.boxes.last().text, last.contains(QStringLiteral("%1")) ? last.arg(typed) : last);
        QCOMPARE(run.boxes.last().icon, forms::Icon::Exclamation);
        QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
        if (!oldThere) {
            QCOMPARE(run.boxes.size(), 1);
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
            return;
        }
        QCOMPARE(
            run.boxes.first().text,
            QStringLiteral("Im Verzeichnis  '") + folder +
                QStringLiteral("'  befindet sich bereits eine Sicherungskopie.\nKönnen diese Daten gelöscht "
                               "werden ?\n\n» Wählen Sie 'Ja' ,um die vorhandenen Daten zu löschen und den "
                               "Sicherungsvorgang fortzusetzen."));
        QCOMPARE(run.boxes.size(), 2);
        QCOMPARE(read(folder + QStringLiteral("Kalmo7.qmd.bak")), old);
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.removeAll(QStringLiteral("voll.bin"));
        QCOMPARE(left, QStringList{QStringLiteral("Kalmo7.qmd.bak")});
    }

    // The session ends while she is asked whether the old backup may be deleted, „Ja“ being the box's
    // default button: nobody said „Ja“, and the old backup stays as it was.
    void oldBackupQuestionOpenWhenTheSessionEnds()
    {
        AppFixture app;
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        const QByteArray old("alte Sicherung");
        write(folder + QStringLiteral("Kalmo7.qmd.bak"), old);
        SessionEnds end;
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& r) { return end.WhileAsking(r); },
            [&](QDialog& d) {
                d.findChild<QPlainTextEdit*>(QStringLiteral("txtDestPath"))->setPlainText(folder);
                d.findChild<QPushButton*>(QStringLiteral("bu_Ok"))->click();
            });
        dlg_Backup dlg;
        forms::Exec(dlg);
        QVERIFY(end.Began());
        QVERIFY(errors.Boxes().first().text.contains(
            QStringLiteral("befindet sich bereits eine Sicherungskopie")));
        QCOMPARE(read(folder + QStringLiteral("Kalmo7.qmd.bak")), old);
        QCOMPARE(errors.Places(), QStringList());
    }

    // A backup that nobody may write is not replaced: said at once, without asking whether it may be
    // deleted, whoever runs the program.
    void writeProtectedBackupIsSaidAtOnce()
    {
        AppFixture app;
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/");
        const QString file = folder + QStringLiteral("Kalmo7.qmd.bak");
        write(file, "alte Sicherung");
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
        const Run run = backup(folder);
        QCOMPARE(run.result, int(QDialog::Rejected));
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(
            run.boxes.at(0).text,
            QStringLiteral("Die Datei „Kalmo7.qmd.bak“ ist schreibgeschützt und wird nicht ersetzt.\n\n» "
                           "Heben Sie den Schreibschutz der Datei auf oder wählen Sie ein anderes "
                           "Verzeichnis."));
        QCOMPARE(run.boxes.at(0).icon, forms::Icon::Exclamation);
        QCOMPARE(run.boxes.at(0).title, QStringLiteral("Datenbank-Backup erstellen"));
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(read(file), QByteArray("alte Sicherung"));
        QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
    }

    // What another account put in the backup's place (a link to a file of the teacher's, a FIFO) is
    // never replaced: said at once as it is, without asking whether it may be deleted, and nothing
    // is written where a link leads.
    void plantedBackupIsSaidAtOnce_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("another account's link")
            << "link"
            << QStringLiteral("Die Datei „Kalmo7.qmd.bak“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ "
                              "gehört, und wird nicht ersetzt.\n\n» Wählen Sie ein anderes Verzeichnis.")
                   .arg(Accounts::NameOf(4242));
        QTest::newRow("FIFO") << "fifo"
                              << QStringLiteral("„Kalmo7.qmd.bak“ ist keine Datei, sondern eine Pipe (FIFO), "
                                                "die dem Benutzerkonto „%1“ gehört, und wird nicht "
                                                "ersetzt.\n\n» Wählen Sie ein anderes Verzeichnis.")
                                     .arg(Accounts::NameOf(::geteuid()));
    }
    void plantedBackupIsSaidAtOnce()
    {
        QFETCH(QString, plant);
        QFETCH(QString, sentence);
        if (plant == QLatin1String("link") && ::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        AppFixture app;
        QTemporaryDir dir;
        QTemporaryDir home;
        const QString letter = home.filePath(QStringLiteral("wichtig.txt"));
        write(letter, "Brief");
        const QString folder = dir.path() + QStringLiteral("/");
        const QString file = folder + QStringLiteral("Kalmo7.qmd.bak");
        if (plant == QLatin1String("link")) {
            QVERIFY(QFile::link(letter, file));
            QCOMPARE(::lchown(QFile::encodeName(file).constData(), 4242, 4242), 0);
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        }
        const Run run = backup(folder);
        QCOMPARE(run.result, int(QDialog::Rejected));
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.at(0).text, sentence);
        QCOMPARE(run.boxes.at(0).icon, forms::Icon::Exclamation);
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(read(letter), QByteArray("Brief"));
        QVERIFY(plant == QLatin1String("link") ? QFileInfo(file).isSymLink() : !QFileInfo(file).isFile());
        QCOMPARE(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Kalmo7.qmd.bak")});
        QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
    }

    // A folder that is none (something else under its name, the options' own "Backup" too) is said
    // as it is; the teacher's link to a folder that is not there as a folder out of reach.
    void foldersThatCannotTakeABackup_data()
    {
        QTest::addColumn<QString>("plant");    // what lies under the folder's name; empty: nothing
        QTest::addColumn<bool>("options");     // the options' own folder "Backup", else one typed in
        QTest::addColumn<QString>("sentence"); // %1 the folder; for nothing there only the start
        // What lies there is named as it is, with its owner.
        const QString placed = QStringLiteral(
            "Der Sicherungsvorgang wurde abgebrochen, weil unter dem Namen des Ordners '%1' kein Ordner "
            "liegt, sondern %2, die dem Benutzerkonto „%3“ gehört.\n\n» Wählen Sie ein anderes Verzeichnis.");
        const auto as = [&](const char* what) {
            return placed.arg(QStringLiteral("%1"), QString::fromUtf8(what), Accounts::NameOf(::geteuid()));
        };
        QTest::newRow("a file, not a folder") << "file" << false << as("eine Datei");
        QTest::newRow("a file in place of Backup") << "file" << true << as("eine Datei");
        QTest::newRow("a FIFO in place of Backup") << "fifo" << true << as("eine Pipe (FIFO)");
        QTest::newRow("a link to a file in place of Backup") << "link" << true << as("eine Verknüpfung");
        QTest::newRow("her link to a network folder not connected")
            << "dangling" << true
            << "Der Sicherungsvorgang wurde abgebrochen, weil der Ordner '%1/' nicht erreichbar ist "
               "(USB-Stick eingesteckt?).\n\n» Ist der USB-Stick eingesteckt oder das Netzlaufwerk "
               "verbunden? Versuchen Sie es dann noch einmal.";
        QTest::newRow("a folder that is not there")
            << "" << false << "Der Sicherungsvorgang wurde abgebrochen.";
    }

    void foldersThatCannotTakeABackup()
    {
        QFETCH(QString, plant);
        QFETCH(bool, options);
        QFETCH(QString, sentence);
        AppFixture app;
        QTemporaryDir dir;
        QTemporaryDir home;
        const QString letter = home.filePath(QStringLiteral("wichtig.txt"));
        write(letter, "Brief");
        const QString path =
            options ? app.DataDir() + QStringLiteral("Backup") : dir.filePath(QStringLiteral("Sicherung"));
        if (plant == QLatin1String("file"))
            write(path, "kein Ordner");
        else if (plant == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (plant == QLatin1String("link"))
            QVERIFY(QFile::link(letter, path));
        else if (plant == QLatin1String("dangling"))
            QVERIFY(QFile::link(home.filePath(QStringLiteral("Netz/Sicherung")), path));
        const Run run = backup(options ? QString() : path);
        QCOMPARE(run.result, int(QDialog::Rejected));
        QCOMPARE(run.boxes.size(), 1);
        const QString text = run.boxes.last().text;
        if (plant.isEmpty())
            QVERIFY2(text.startsWith(sentence), qPrintable(text));
        else
            QCOMPARE(text, sentence.arg(path));
        QCOMPARE(run.errors, QStringList());
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("/Kalmo7.qmd.bak")));
        QCOMPARE(read(letter), QByteArray("Brief"));
        QVERIFY(app.ZgnData() && app.ZgnData()->IsDBOpen());
    }

    // A colleague's link at the name of the database's journal keeps the database closed whatever
    // folder the backup goes to: its one sentence says that she may remove it herself in her folder,
    // and sends her to no other folder. The link and what it leads to stay as they were.
    void linkAtTheDatabasesJournal()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make a link of another account.");
        AppFixture app;
        QTemporaryDir dir;
        QTemporaryDir home;
        const QString letter = home.filePath(QStringLiteral("wichtig.txt"));
        write(letter, "Brief");
        const QString journal = app.DataDir() + QStringLiteral("Kalmo7.qmd-journal");
        QVERIFY(QFile::link(letter, journal));
        QCOMPARE(::lchown(QFile::encodeName(journal).constData(), 4242, 4242), 0);
        const Run run = backup(dir.path() + QStringLiteral("/"));
        QCOMPARE(run.result, int(QDialog::Rejected));
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(
            run.boxes.at(0).text,
            QStringLiteral("Der Sicherungsvorgang wurde abgebrochen.\nNeben der Datenbankdatei „Kalmo7.qmd“ "
                           "liegt unter dem Namen „Kalmo7.qmd-journal“ eine Verknüpfung, die dem "
                           "Benutzerkonto „%1“ gehört; die Datenbank wird daher nicht geöffnet und bleibt "
                           "unverändert. » Ihr Benutzerkonto darf „Kalmo7.qmd-journal“ dort löschen: "
                           "Löschen Sie „Kalmo7.qmd-journal“ und versuchen Sie es dann noch einmal.")
                .arg(Accounts::NameOf(4242)));
        QVERIFY(QFileInfo(journal).isSymLink());
        QCOMPARE(read(letter), QByteArray("Brief"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // While the stick with the data folder is out, the backup says in one sentence that the data
    // folder cannot be reached, as the save says it, whether it goes to a folder elsewhere or to the
    // options' own folder on the stick; nothing is written.
    void backupWhileTheStickIsOut_data()
    {
        QTest::addColumn<bool>("options"); // the options' own folder "Backup", else one elsewhere
        QTest::newRow("into a folder elsewhere") << false;
        QTest::newRow("into the options' folder on the stick") << true;
    }
    void backupWhileTheStickIsOut()
    {
        QFETCH(bool, options);
        QTemporaryDir home;
        FuseStick stick(FuseStick::Kind::Fat, home.filePath(QStringLiteral("stick.img")),
                        home.filePath(QStringLiteral("Stick")));
        if (!stick.Missing().isEmpty())
            QSKIP(qPrintable(stick.Missing()));
        AppFixture app(false);
        const QString data = home.filePath(QStringLiteral("Stick/Kalmora/"));
        QVERIFY(app.StartOnCopyIn(data));
        QTemporaryDir dir;
        QVERIFY(stick.Pull());
        const Run run = backup(options ? QString() : dir.path() + QStringLiteral("/"));
        QCOMPARE(run.result, int(QDialog::Rejected));
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(
            run.boxes.at(0).text,
            QStringLiteral("Der Sicherungsvorgang wurde abgebrochen, weil der Ordner '%1' nicht erreichbar "
                           "ist (USB-Stick eingesteckt?).\n\n» Ist der USB-Stick eingesteckt oder das "
                           "Netzlaufwerk verbunden? Versuchen Sie es dann noch einmal.")
                .arg(data));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(!QFileInfo::exists(data));
    }

    // A colleague exchanges his folder in a folder others write with his link to a folder of hers,
    // again and again, while she backs up into his folder: each backup lands in his folder, or is
    // refused in the one sentence that names his link and him, or that the folder was exchanged while
    // the copy was written. No right of hers nor the medium is said at fault, nothing is reported,
    // nothing is written behind his link.
    void backupWhileAColleagueExchangesTheFolderForHisLink()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can make a folder and a link of another account.");
        AppFixture app;
        QTemporaryDir shared;
        QTemporaryDir home;
        QVERIFY(QFile::setPermissions(
            shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                               QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        const QString hers = home.filePath(QStringLiteral("privat"));
        QVERIFY(QDir().mkpath(hers));
        const QString his = shared.filePath(QStringLiteral("Sicherung"));
        const QString hisLink = shared.filePath(QStringLiteral("Verweis"));
        QVERIFY(QDir().mkpath(his));
        QCOMPARE(::chown(QFile::encodeName(his).constData(), 4242, 4242), 0);
        QCOMPARE(::chmod(QFile::encodeName(his).constData(), 0777), 0);
        QVERIFY(QFile::link(hers, hisLink));
        QCOMPARE(::lchown(QFile::encodeName(hisLink).constData(), 4242, 4242), 0);
        ExchangingColleague swapping(his, hisLink);
        int refused = 0;
        for (int i = 0; i < 200; ++i) {
            const Run run = backup(his + QStringLiteral("/"));
            QCOMPARE(run.errors, QStringList());
            // Once a backup landed in his folder, the next one asks whether it may take its place.
            QVERIFY(run.boxes.size() == 1 ||
                    (run.boxes.size() == 2 && run.boxes.first().buttons == forms::Buttons::YesNo));
            if (run.result == int(QDialog::Accepted))
                continue;
            ++refused;
            const QString text = run.boxes.last().text;
            const bool hisLinkNamed =
                text.contains(QStringLiteral("Verknüpfung")) && text.contains(QStringLiteral("„4242“"));
            const bool exchangedMeanwhile =
                text.contains(QStringLiteral("von einem anderen Programm ersetzt"));
            QVERIFY2((hisLinkNamed || exchangedMeanwhile) &&
                         !text.contains(QStringLiteral("Schreibberechtigung")) &&
                         !text.contains(QStringLiteral("Datenträger")),
                     qPrintable(text));
        }
        swapping.Stop();
        QVERIFY(swapping.Exchanges() > 0);
        QCOMPARE(QDir(hers)
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .join(QLatin1Char('|')),
                 QString());
        qInfo("%d of 200 backups refused, %d exchanges", refused, swapping.Exchanges());
    }

    void noFolderNoOk()
    {
        AppFixture app;
        dlg_Backup dlg;
        auto* field = dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtDestPath"));
        auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("bu_Ok"));
        QCOMPARE(field->toPlainText(), app.DataDir() + QStringLiteral("Backup/"));
        QVERIFY(ok->isEnabled());
        field->clear();
        QVERIFY(!ok->isEnabled());
    }
};

KALMORA_TEST_MAIN(tst_dlg_Backup)
#include "tst_dlg_Backup.moc"
