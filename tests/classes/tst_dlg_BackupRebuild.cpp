#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/dlg_BackupRebuild.h"
#include "core/HomeKeepFolder.h"
#include "core/clsSettings.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RegularFileVfs.h"
#include "support/AnotherProgram.h"
#include "support/AppFixture.h"
#include "support/CutHeadings.h"
#include "support/ErrorCatcher.h"
#include "support/KilledWrite.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// The restore dialog: which backups it lists and how, and that only a real restore is called one.
class tst_dlg_BackupRebuild : public QObject {
    Q_OBJECT

    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void write(const QString& file, const QByteArray& bytes, const QDateTime& modified = {})
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush();
        if (modified.isValid())
            QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    static QStringList rows(QDialog& d)
    {
        auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwBackups"));
        QStringList result;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QString time = list->topLevelItem(i)->text(1);
            result << (time.isEmpty() ? list->topLevelItem(i)->text(0)
                                      : list->topLevelItem(i)->text(0) + QLatin1Char('|') + time);
        }
        return result;
    }

    // The picker opens at the folder field's folder; OK takes it.
    static void pressOk(QDialog& picker) { picker.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click(); }

    // Keeps every message box in boxes and answers each question with "Ja".
    static forms::MsgBoxAnswerer keepAnsweringYes(QList<forms::MsgBoxRequest>& boxes)
    {
        return [&boxes](const forms::MsgBoxRequest& r) {
            boxes << r;
            return r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::OK;
        };
    }

    static void choose(QDialog& dlg, const QString& folder)
    {
        dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtPath"))->setPlainText(folder);
        dlg.findChild<QPushButton*>(QStringLiteral("cmdPath"))->click();
    }

    static QString autoFolder()
    {
        return mod_Main::gobjApp->Settings()->Optionen()->FolderAutoBackup() + QStringLiteral("/");
    }

private Q_SLOTS:
    void listsNewestFirstWithTheirTimes()
    {
        AppFixture app;
        QDir().mkpath(autoFolder());
        write(autoFolder() + QStringLiteral("Kalmo7_2014-03-05_07-45-09.qmd.bak"), "a");
        write(autoFolder() + QStringLiteral("Kalmo7_2015-01-02_10-00-00.qmd.bak"), "b");
        // Her data that only the program still held, kept aside: offered with the automatic backups.
        write(autoFolder() + QStringLiteral("Kalmo7_2014-11-30_12-00-00_gesichert.qmd.bak"), "c");
        // What lay at her database's name before a restore, and her file as it lay at a start (read with
        // its journal): listed too. What the restore cannot put back whole is not.
        write(autoFolder() + QStringLiteral("Kalmo7_2014-12-01_09-00-00_ersetzt.qmd.bak"), "d");
        write(autoFolder() + QStringLiteral("Kalmo7_2014-12-02_09-00-00_beim-Start.qmd.bak"), "e");
        write(autoFolder() + QStringLiteral("Kalmo7_2014-12-02_09-00-00_beim-Start.qmd.bak-journal"), "e");
        for (const QString& notListed :
             {QStringLiteral("Kalmo7_2016-01-01_00-00-00_gesichert.qmd.defekt"),
              QStringLiteral("Kalmo7_2016-01-01_00-00-00_gesichert.qmd.bak.journal"),
              QStringLiteral("Kalmo7_2016-01-01_00-00-00.qmd.defekt"),
              QStringLiteral("Kalmo7_2016-01-01_00-00-00.qmd-journal.nicht-angewendet"),
              QStringLiteral("Kalmo7_2016-01-01_00-00-00_kopiert.qmd.bak")})
            write(autoFolder() + notListed, "f");
        write(autoFolder() + QStringLiteral("Kalmo7.qmd.bak"), "manuell"); // not of the automatic pattern
        write(autoFolder() + QStringLiteral(".Kalmo7_2016-01-01_00-00-00.qmd.bak"), "halb"); // hidden
        QTemporaryDir manual;
        write(manual.filePath(QStringLiteral("Kalmo7.qmd.bak")), "x",
              QDateTime(QDate(2013, 7, 4), QTime(18, 5, 1)));
        write(manual.filePath(QStringLiteral("O'Brien.qmd.bak")), "y",
              QDateTime(QDate(2014, 7, 4), QTime(8, 5, 1)));
        write(manual.filePath(QStringLiteral("Kalmo7.qmd")), "z");

        dlg_BackupRebuild dlg;
        auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"));
        QCOMPARE(
            rows(dlg),
            (QStringList{QStringLiteral("Kalmo7_2015-01-02_10-00-00.qmd.bak|02.01.2015  10:00:00"),
                         QStringLiteral("Kalmo7_2014-12-02_09-00-00_beim-Start.qmd.bak|02.12.2014  09:00:00"),
                         QStringLiteral("Kalmo7_2014-12-01_09-00-00_ersetzt.qmd.bak|01.12.2014  09:00:00"),
                         QStringLiteral("Kalmo7_2014-11-30_12-00-00_gesichert.qmd.bak|30.11.2014  12:00:00"),
                         QStringLiteral("Kalmo7_2014-03-05_07-45-09.qmd.bak|05.03.2014  07:45:09")}));
        QCOMPARE(dlg.findChild<QTreeWidget*>(QStringLiteral("lvwBackups"))->headerItem()->text(1),
                 QStringLiteral("Erstellt am"));
        QVERIFY(ok->isEnabled());
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("cmdPath"))->isEnabled());

        dlg.findChild<QRadioButton*>(QStringLiteral("optUserBackups"))->setChecked(true);
        QCOMPARE(dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtPath"))->toPlainText(),
                 app.DataDir() + QStringLiteral("Backup/"));
        QCOMPARE(rows(dlg), QStringList{QStringLiteral("( Keine vorhanden )")});
        QVERIFY(!ok->isEnabled());
        // A folder chosen in the picker fills the list anew.
        ErrorCatcher errors(nullptr, pressOk);
        choose(dlg, manual.path());
        QCOMPARE(rows(dlg), (QStringList{QStringLiteral("O'Brien.qmd.bak|04.07.2014  08:05:01"),
                                         QStringLiteral("Kalmo7.qmd.bak|04.07.2013  18:05:01")}));
        QCOMPARE(dlg.findChild<QTreeWidget*>(QStringLiteral("lvwBackups"))->headerItem()->text(1),
                 QStringLiteral("Geändert am"));
        QVERIFY(ok->isEnabled());
        dlg.show();
        SaveScreenshot(&dlg, QStringLiteral("dlg_BackupRebuild"));
        QCOMPARE(CutHeadings(dlg), QStringList());
        QCOMPARE(errors.Count(), 0);
    }

    void noAutomaticBackupsNoOk()
    {
        AppFixture app;
        dlg_BackupRebuild dlg;
        QCOMPARE(rows(dlg), QStringList{QStringLiteral("( Keine vorhanden )")});
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
    }

    // The restore keeps her data of before first and says as what and where: in the automatic-backup
    // folder, or where that takes nothing (a link whose target is gone, a file in its place) in the folder
    // of her home, with why.
    void restoreReplacesTheDatabaseAfterASafetyCopy_data()
    {
        QTest::addColumn<QString>("autoBackup");
        QTest::newRow("ordinary folder") << "folder";
        QTest::newRow("link whose target is gone") << "dangling link";
        QTest::newRow("folder of her home") << "file";
    }
    void restoreReplacesTheDatabaseAfterASafetyCopy()
    {
        QFETCH(QString, autoBackup);
        AppFixture app;
        const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
        QTemporaryDir manual;
        QVERIFY(QFile::copy(app.DbFile(), manual.filePath(QStringLiteral("Kalmo7.qmd.bak"))));
        app.Db().Conn().Execute(QStringLiteral("DELETE FROM tbKlas"));
        const QStringList current = DbFixture::Content(app.DbFile());
        QVERIFY(!QFileInfo::exists(autoFolder()));
        const QString autoPath = QDir::cleanPath(autoFolder());
        if (autoBackup == QLatin1String("dangling link"))
            QVERIFY(QFile::link(manual.filePath(QStringLiteral("Stick/AutoBackup")), autoPath));
        else if (autoBackup == QLatin1String("file"))
            write(autoPath, "kein Ordner");
        const bool inHome = autoBackup != QLatin1String("folder");
        // The home's folder is every test's of this program.
        const QString home = HomeKeepFolder::Path();
        QDir(home).removeRecursively();
        const auto removeHome = qScopeGuard([&] { QDir(home).removeRecursively(); });

        QList<forms::MsgBoxRequest> boxes;
        ErrorCatcher errors(keepAnsweringYes(boxes), pressOk);
        dlg_BackupRebuild dlg;
        dlg.findChild<QRadioButton*>(QStringLiteral("optUserBackups"))->setChecked(true);
        choose(dlg, manual.path());
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();

        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).defaultButton, 2);
        QCOMPARE(boxes.at(0).text, QStringLiteral("Durch das Wiederherstellen einer Sicherungskopie werden "
                                                  "die aktuellen Daten überschrieben.\r\r"
                                                  "Wollen Sie wirklich die aktuellen Zeugnisdaten durch die "
                                                  "ausgewählte Sicherungskopie ersetzen ?"));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(app.ZgnData()->IsDBOpen());
        QCOMPARE(app.ZgnData()->GetKlaIdByCrits(QStringLiteral("3a"), 3, 20102011, 2), kla);
        // The replaced database is an automatic backup, named as one (so the rotation counts it), in the
        // folder made for it or in her home's; the sentence names it and its folder.
        const QString keptIn = inHome ? home : autoFolder();
        const QStringList autos = QDir(keptIn).entryList(QDir::Files);
        QCOMPARE(autos.size(), 1);
        static const QRegularExpression automatic(
            QStringLiteral("^Kalmo7_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}\\.qmd\\.bak$"));
        QVERIFY2(automatic.match(autos.first()).hasMatch(), qPrintable(autos.first()));
        QCOMPARE(DbFixture::Content(keptIn + autos.first()), current);
        const QString said =
            QStringLiteral("Die ausgewählte Sicherungskopie wurde erfolgreich wiederhergestellt. Ihre Daten "
                           "von vorher sind als „%1“ im Ordner '%2' gesichert")
                .arg(autos.first(), keptIn);
        if (!inHome) {
            QCOMPARE(boxes.at(1).text, said + QLatin1Char('.'));
        } else {
            // The texts of why her home's folder took them stay as they were.
            QVERIFY2(
                boxes.at(1).text.startsWith(
                    said +
                    QStringLiteral(", nicht im Ordner '%1' für Sicherungskopien, weil").arg(autoFolder())),
                qPrintable(boxes.at(1).text));
            if (autoBackup == QLatin1String("dangling link"))
                QVERIFY2(boxes.at(1).text.contains(
                             QStringLiteral("eine Verknüpfung ist, deren Ziel nicht da ist")),
                         qPrintable(boxes.at(1).text));
            // What lies at the automatic-backup folder's name stays as it is.
            QCOMPARE(QFileInfo(autoPath).isSymLink(), autoBackup == QLatin1String("dangling link"));
        }
        dlg_BackupRebuild next;
        QCOMPARE(rows(next).size(), 1);
        QVERIFY(rows(next).first().startsWith(autos.first() + QLatin1Char('|')));
        QCOMPARE(errors.Count(), 0);
    }

    // Her data that the end kept in the folder of her home (the automatic-backup folder took nothing):
    // listed with the automatic backups, in the order of age, and put back from where they lie.
    void aCopyKeptInHerHomeIsListedAndRestored()
    {
        AppFixture app;
        const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
        const QString home = QDir::home().filePath(QStringLiteral("Kalmora-Sicherung/"));
        // The home is every test's of this program.
        const auto removeHome = qScopeGuard([&] { QDir(home).removeRecursively(); });
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(autoFolder()));
        const QString kept = QStringLiteral("Kalmo7_2015-02-02_10-00-00_gesichert.qmd.bak");
        QVERIFY(QFile::copy(app.DbFile(), home + kept));
        write(autoFolder() + QStringLiteral("Kalmo7_2015-01-02_10-00-00.qmd.bak"), "b");
        write(autoFolder() + QStringLiteral("Kalmo7_2015-03-02_10-00-00.qmd.bak"), "c");
        app.Db().Conn().Execute(QStringLiteral("DELETE FROM tbKlas"));

        QList<forms::MsgBoxRequest> boxes;
        ErrorCatcher errors(keepAnsweringYes(boxes));
        dlg_BackupRebuild dlg;
        QCOMPARE(rows(dlg),
                 (QStringList{QStringLiteral("Kalmo7_2015-03-02_10-00-00.qmd.bak|02.03.2015  10:00:00"),
                              kept + QStringLiteral("|02.02.2015  10:00:00"),
                              QStringLiteral("Kalmo7_2015-01-02_10-00-00.qmd.bak|02.01.2015  10:00:00")}));
        dlg.findChild<QTreeWidget*>(QStringLiteral("lvwBackups"))
            ->setCurrentItem(dlg.findChild<QTreeWidget*>(QStringLiteral("lvwBackups"))->topLevelItem(1));
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(app.ZgnData()->GetKlaIdByCrits(QStringLiteral("3a"), 3, 20102011, 2), kla);
        QCOMPARE(errors.Count(), 0);
    }

    void aLogBesideTheBackupIsNeverRead_data()
    {
        // Another database's log, or the backup's own: another program switched the backup to a log and left
        // its last commit there.
        QTest::addColumn<bool>("backupsOwn");
        QTest::newRow("another database's log") << false;
        QTest::newRow("the backup's own log, its header switched to it") << true;
    }

    // The backup chosen lies with a log and its index beside it, as another program leaves them. The restore
    // takes the file as it lies: her database holds the backup's classes and nothing of the log, passes the
    // full check and carries the rollback journal's mark, no log beside it; the backup, its log and its index
    // lie byte for byte as they lay.
    void aLogBesideTheBackupIsNeverRead()
    {
        QFETCH(bool, backupsOwn);
        AppFixture app;
        const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
        QTemporaryDir manual;
        const QString backup = manual.filePath(QStringLiteral("Kalmo7.qmd.bak"));
        QVERIFY(QFile::copy(app.DbFile(), backup));
        app.Db().Conn().Execute(QStringLiteral("DELETE FROM tbKlas"));
        AnotherProgram::Log log;
        if (backupsOwn) {
            QByteArray lying;
            {
                AnotherProgram other(backup, SQLITE_OPEN_READWRITE);
                QVERIFY(
                    other.Run({QStringLiteral("PRAGMA journal_mode = WAL"),
                               QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                               QStringLiteral("UPDATE tbKlas SET Klassenbezeichnung = 'NurImProtokoll'")}));
                log = {read(backup + QStringLiteral("-wal")), read(backup + QStringLiteral("-shm"))};
                lying = read(backup);
            }
            // The backup as it lay while the other program worked: its close wrote the log into the file.
            write(backup, lying);
        } else {
            log = AnotherProgram::LeftBesideItsFile(manual.filePath(QStringLiteral("andere.db")));
        }
        QVERIFY(!log.wal.isEmpty() && !log.shm.isEmpty());
        QVERIFY(AnotherProgram::PutBeside(backup, log));
        const QByteArray backupBytes = read(backup);

        QList<forms::MsgBoxRequest> boxes;
        ErrorCatcher errors(keepAnsweringYes(boxes), pressOk);
        dlg_BackupRebuild dlg;
        dlg.findChild<QRadioButton*>(QStringLiteral("optUserBackups"))->setChecked(true);
        choose(dlg, manual.path());
        QCOMPARE(rows(dlg).size(), 1);
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(app.ZgnData()->GetKlaIdByCrits(QStringLiteral("3a"), 3, 20102011, 2), kla);
        QVERIFY(ado::Connection::OpenToLook(app.DbFile()).IsWholeThroughout());
        const QByteArray header = read(app.DbFile()).left(20);
        QVERIFY(!ado::RegularFileVfs::CarriesLogMark(header.constData(), std::size_t(header.size())));
        QVERIFY(!QFileInfo::exists(app.DbFile() + QStringLiteral("-wal")));
        QCOMPARE(read(backup), backupBytes);
        QVERIFY(AnotherProgram::LiesBeside(backup, log));
    }

    void aFileThatIsNoBackupIsNotCalledRestored()
    {
        AppFixture app;
        QTemporaryDir manual;
        write(manual.filePath(QStringLiteral("x.qmd.bak")), "Einkaufsliste");
        const QByteArray current = read(app.DbFile());
        QList<forms::MsgBoxRequest> boxes;
        ErrorCatcher errors(keepAnsweringYes(boxes), pressOk);
        dlg_BackupRebuild dlg;
        dlg.show();
        dlg.findChild<QRadioButton*>(QStringLiteral("optUserBackups"))->setChecked(true);
        choose(dlg, manual.path());
        QCOMPARE(rows(dlg), QStringList{QStringLiteral("x.qmd.bak|") +
                                        QFileInfo(manual.filePath(QStringLiteral("x.qmd.bak")))
                                            .lastModified()
                                            .toString(QStringLiteral("dd.MM.yyyy  HH:mm:ss"))});
        dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        QCOMPARE(errors.Count(), 0);
        // The question, then the one sentence of the refusal; no success.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(1).text,
                 QStringLiteral("Die Datei „x.qmd.bak“ ist beschädigt oder keine Sicherungskopie "
                                "einer Kalmora-Datenbank und wird nicht wiederhergestellt."));
        QVERIFY(dlg.isVisible());
        QCOMPARE(read(app.DbFile()), current);
        QVERIFY(app.ZgnData()->IsDBOpen());
    }

    // An older copy of her stick in the data folder's place: the backups in the data folder are the
    // copy's and are not listed, each list saying why in its one sentence; a folder of her own
    // elsewhere is listed. Her stick back, the data folder's are listed again.
    void olderCopyInTheDataFolderListsNoneOfItsBackups()
    {
        AppFixture app;
        app.Db().AddKla(QStringLiteral("3a"), 3);
        QTemporaryDir dir;
        const QString aside = app.PutOlderCopyInPlace(dir.path());
        QVERIFY(!aside.isEmpty());
        QVERIFY(QDir().mkpath(autoFolder()));
        QVERIFY(QDir().mkpath(app.DataDir() + QStringLiteral("Backup")));
        write(autoFolder() + QStringLiteral("Kalmo7_2014-03-05_07-45-09.qmd.bak"), "a");
        write(app.DataDir() + QStringLiteral("Backup/Kalmo7.qmd.bak"), "b");
        QTemporaryDir manual;
        write(manual.filePath(QStringLiteral("Kalmo7.qmd.bak")), "c",
              QDateTime(QDate(2013, 7, 4), QTime(18, 5, 1)));

        const QString because =
            QStringLiteral(" können nicht angezeigt werden, weil die Zeugnisdatenbank im Ordner '%1' "
                           "nicht den Stand enthält, den Sie zuletzt gespeichert haben (etwa eine "
                           "ältere Kopie); sie können erst angezeigt werden, wenn dort wieder die "
                           "Zeugnisdatenbank mit diesem Stand liegt.")
                .arg(app.DataDir());
        QList<forms::MsgBoxRequest> boxes;
        ErrorCatcher errors(keepAnsweringYes(boxes), pressOk);
        {
            dlg_BackupRebuild dlg;
            QCOMPARE(rows(dlg), QStringList());
            QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.at(0).text,
                     QStringLiteral("Die Datensicherungen im Ordner '%1'").arg(autoFolder()) + because);

            dlg.findChild<QRadioButton*>(QStringLiteral("optUserBackups"))->setChecked(true);
            QCOMPARE(rows(dlg), QStringList());
            QCOMPARE(boxes.size(), 2);
            QCOMPARE(boxes.at(1).text, QStringLiteral("Die Datensicherungen im Ordner '%1'")
                                               .arg(app.DataDir() + QStringLiteral("Backup/")) +
                                           because);

            choose(dlg, manual.path());
            QCOMPARE(rows(dlg), QStringList{QStringLiteral("Kalmo7.qmd.bak|04.07.2013  18:05:01")});
            QCOMPARE(boxes.size(), 2);
        }

        QVERIFY(QFile::remove(app.DbFile()));
        QVERIFY(QFile::rename(aside, app.DbFile()));
        dlg_BackupRebuild back;
        QCOMPARE(rows(back),
                 QStringList{QStringLiteral("Kalmo7_2014-03-05_07-45-09.qmd.bak|05.03.2014  07:45:09")});
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(errors.Count(), 0);
    }

    void herOwnFileDamagedListsHerBackups_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut to nothing") << "cut";
        // A write of hers broken off leaves her journal beside it, with pages of hers.
        QTest::newRow("cut to nothing, her journal beside") << "cut, journal";
        // The engine finds no database in it at all.
        QTest::newRow("header overwritten") << "header";
    }

    // Her very database damaged where it lies, the file her connection opened: the restore is there to
    // mend it, and her own backups are listed in both lists, with nothing said; a journal beside it stays
    // as it is.
    void herOwnFileDamagedListsHerBackups()
    {
        QFETCH(QString, damage);
        AppFixture app;
        const int kla = app.Db().AddKla(QStringLiteral("3a"), 3);
        for (int i = 0; i < 40; ++i)
            app.Db().AddSchue(kla, QStringLiteral("Name %1").arg(i), QStringLiteral("Vorname ").repeated(40));
        QVERIFY(QDir().mkpath(autoFolder()));
        QVERIFY(QDir().mkpath(app.DataDir() + QStringLiteral("Backup")));
        write(autoFolder() + QStringLiteral("Kalmo7_2014-03-05_07-45-09.qmd.bak"), "a");
        write(app.DataDir() + QStringLiteral("Backup/Kalmo7.qmd.bak"), "b",
              QDateTime(QDate(2013, 7, 4), QTime(18, 5, 1)));
        const QString journal = app.DbFile() + QStringLiteral("-journal");
        QByteArray journalBytes;
        if (damage.endsWith(QLatin1String("journal"))) {
            QTemporaryDir dir;
            QVERIFY(
                KilledWrite::CopyMidTransaction(app.DbFile(), dir.filePath(QStringLiteral("mitten.qmd"))));
            journalBytes = read(dir.filePath(QStringLiteral("mitten.qmd-journal")));
            QVERIFY(!journalBytes.isEmpty());
        }
        if (damage.startsWith(QLatin1String("cut"))) {
            QVERIFY(QFile::resize(app.DbFile(), 0));
        } else {
            QFile f(app.DbFile());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(QByteArray(100, '\xa5')), 100);
        }
        if (!journalBytes.isEmpty())
            write(journal, journalBytes);
        QList<forms::MsgBoxRequest> boxes;
        ErrorCatcher errors(keepAnsweringYes(boxes), pressOk);
        dlg_BackupRebuild dlg;
        QCOMPARE(rows(dlg),
                 QStringList{QStringLiteral("Kalmo7_2014-03-05_07-45-09.qmd.bak|05.03.2014  07:45:09")});
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
        dlg.findChild<QRadioButton*>(QStringLiteral("optUserBackups"))->setChecked(true);
        QCOMPARE(rows(dlg), QStringList{QStringLiteral("Kalmo7.qmd.bak|04.07.2013  18:05:01")});
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
        QCOMPARE(boxes.size(), 0);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(QFileInfo::exists(journal), !journalBytes.isEmpty());
        QCOMPARE(read(journal), journalBytes);
    }

    void autoBackupTimeComesFromTheName()
    {
        QCOMPARE(dlg_BackupRebuild::AutoBackupTimeText(QStringLiteral("Kalmo7_2014-03-05_07-45-09.qmd.bak")),
                 QStringLiteral("05.03.2014  07:45:09"));
        QCOMPARE(dlg_BackupRebuild::AutoBackupTimeText(QStringLiteral("Kalmo7_2014-?3-05_07-45-09.qmd.bak")),
                 QStringLiteral("05.?3.2014  07:45:09"));
    }
};

KALMORA_TEST_MAIN(tst_dlg_BackupRebuild)
#include "tst_dlg_BackupRebuild.moc"
