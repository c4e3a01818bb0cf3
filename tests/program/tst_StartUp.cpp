#include "app/DataFolderNames.h"
#include "app/KeptAsideOffers.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/dlg_Backup.h"
#include "core/clsSettings.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBUsers.h"
#include "dblib/clsDBZgnData.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "model/clsTextKrits.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/base/Accounts.h"
#include "platform/controls/ProgramInfo.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrinterList.h"
#include "platform/registry/SystemHive.h"
#include "platform/spell/SpellChecker.h"
#include "platform/spell/SpellSettingsDialog.h"
#include "platform/spell/SpellSettingsFile.h"
#include "program/StartUp.h"
#include "support/AccountStart.h"
#include "support/DbFixture.h"
#include "support/ErrorCatcher.h"
#include "support/KilledWrite.h"
#include "support/LockFiles.h"
#include "support/OwnTempFolder.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Sets a password of the user with that name directly in the database file.
void setPassword(const QString& dbFile, const QString& bez, const QString& password)
{
    OVXKalmoDBDll72::clsDBZgnData zgn;
    zgn.ConnectDB(dbFile, QString());
    zgn.Connection().Execute(QStringLiteral("UPDATE tbUser SET UserKennwort = ? WHERE Bez = ?"),
                             {clsDBUsers::HashKennwort(password), bez});
    zgn.CloseDB();
}

// Runs the child as the account "nobody", which owns nothing of the test's files.
void asNobody(QProcess& child)
{
    child.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(97);
    });
}

const QString DbName = QStringLiteral("Kalmo7.qmd");

// A lock file lying in the folder since then.
void writeLock(const QString& path, const QByteArray& content, const QDateTime& since)
{
    writeBytes(path, content);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(since, QFileDevice::FileModificationTime));
}

// The start's question about a lock of that computer (this one's name: this computer; empty: none)
// and account, lying there since that day and time ("02.03.2024 um 08:15").
QString takeOverQuestion(const QString& dataFolder, const QString& since, const QString& host,
                         const QString& account)
{
    const QString by = account.isEmpty() ? QString() : QStringLiteral(" vom Benutzerkonto „%1“").arg(account);
    QString why;
    QString where = QStringLiteral("dort");
    if (host.isEmpty()) {
        why = QStringLiteral(
                  "Der Datenordner '%1' ist seit dem %2 Uhr durch eine übrig gebliebene Sperrdatei "
                  "gesperrt, die keinen Computer nennt. Sie bleibt zurück, wenn der Computer, auf dem "
                  "Kalmora mit diesem Datenordner gestartet wurde, gleich danach ausgeschaltet wurde.")
                  .arg(dataFolder, since);
    } else if (host == QSysInfo::machineHostName()) {
        why = QStringLiteral(
                  "Der Datenordner '%1' ist seit dem %2 Uhr für Kalmora auf diesem Computer%3 gesperrt. "
                  "Wurde Kalmora nicht ordnungsgemäß beendet (etwa durch einen Absturz oder weil der "
                  "Computer ausgeschaltet wurde), ist die Sperre übrig geblieben.")
                  .arg(dataFolder, since, by);
        where = QStringLiteral("auf diesem Computer");
    } else {
        why = QStringLiteral(
                  "Der Datenordner '%1' ist seit dem %2 Uhr für Kalmora auf dem Computer „%3“%4 gesperrt. "
                  "Wurde Kalmora dort nicht ordnungsgemäß beendet (etwa durch einen Absturz oder weil der "
                  "Computer ausgeschaltet wurde), ist die Sperre übrig geblieben.")
                  .arg(dataFolder, since, host, by);
    }
    return why +
           QStringLiteral("\n\nSoll Kalmora den Datenordner übernehmen? Nur übernehmen, wenn Kalmora %1 "
                          "nicht mehr läuft. Mit „Nein“ wird das Programm beendet.")
               .arg(where);
}

// The refusal of a start while a program runs on the folder on this computer under that account.
QString runningHere(const QString& dataFolder, const QString& account)
{
    return QStringLiteral("Kalmora läuft mit dem Datenordner '%1' bereits auf diesem Computer „%2“ unter dem "
                          "Benutzerkonto „%3“.")
        .arg(dataFolder, QSysInfo::machineHostName(), account);
}

// Whether the running program's database holds a class of that name.
bool hasKla(const QString& bez)
{
    ado::Recordset rs = mod_Main::gobjApp->ZgnData()->GetZgnDataReadForward(
        QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas WHERE Klassenbezeichnung = ?"), {bez});
    return rs.Value(QStringLiteral("n")).toInt() == 1;
}

// Waits for the child's line saying it has got where the test needs it.
bool childSays(QProcess& child, const QByteArray& line)
{
    while (!child.canReadLine())
        if (!child.waitForReadyRead(60000))
            return false;
    return child.readLine().trimmed() == line;
}

// The test program as a child process that a test kills part-way ("--child <mode> <path>"):
//   write <database>: changes the database inside a transaction until SQLite has written part of
//                     the change into the file itself, says "offen" and waits to be killed;
//   program <data folder>: starts the whole program on that data folder, says "bereit" and runs;
//   program-ja <data folder>: the same, answering the start's questions "Ja".
//   program-offen <data folder>: the same, but a message stays open: it says "Meldung: <text>" (its
//                     lines joined by blanks) and is answered only when its input ends.
//   halten <lock file>: holds the file lock of the lock file (FileLockHolder);
//   shared <data folder>: AccountStart::SharedFolderChild;
//   spell <data folder>: starts the whole program on that data folder (making its database), says
//                     "Optionen <n>" with the spell checker's options, saves its settings unchanged
//                     through their dialog, closes and says "fertig"; every message and every other
//                     dialog goes to the error output as "Meldung: <text>" or "Dialog: <name>".
//   spell-save <settings file>: saves the spelling settings into that file again and again, each
//                     time other options, says "speichert" after the first save and goes on until it
//                     is killed; a save refused goes to the error output as "Nicht gespeichert: <why>".
int childMain(int argc, char** argv)
{
    const QByteArray mode = argc > 3 ? QByteArray(argv[2]) : QByteArray();
    const QString path = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (mode == "spell-save") {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Kalmora72"));
        SpellSettingsFile::Values values;
        values.hasOptions = true;
        for (qint32 i = 0;; ++i) {
            values.options = i % 64;
            const QString why = SpellSettingsFile::Write(path, values);
            if (!why.isEmpty())
                std::fprintf(stderr, "Nicht gespeichert: %s\n", qPrintable(why));
            if (i == 0) {
                std::puts("speichert");
                std::fflush(stdout);
            }
        }
    }
    if (mode == "write") {
        QCoreApplication app(argc, argv);
        ado::Connection conn;
        conn.Open(path);
        // A small cache makes SQLite write changed pages into the file before the commit.
        conn.Execute(QStringLiteral("PRAGMA cache_size = 10"));
        conn.BeginTrans();
        conn.Execute(QStringLiteral("UPDATE tbKlas SET Klassenbezeichnung = ?"), {QStringLiteral("halb")});
        conn.Execute(QStringLiteral("CREATE TABLE tbRest (Inhalt BLOB)"));
        const QByteArray block(4000, 'x');
        for (int i = 0; i < 500; ++i)
            conn.Execute(QStringLiteral("INSERT INTO tbRest (Inhalt) VALUES (?)"), {block});
        std::puts("offen");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }
    if (mode == "shared")
        return AccountStart::SharedFolderChild(argc, argv, path);
    if (mode == "halten")
        return HoldFileLockChild(path);
    if (mode == "spell") {
        QApplication app(argc, argv);
        forms::ScopedAnswerer say(
            [](const forms::MsgBoxRequest& r) {
                std::fprintf(stderr, "Meldung: %s\n", qPrintable(r.text));
                if (r.text.endsWith(QStringLiteral("Neue, leere Datenbank anlegen?")))
                    return forms::Answer::Yes;
                return r.buttons == forms::Buttons::OKOnly ? forms::Answer::OK : forms::Answer::Cancel;
            },
            [](QDialog& d) {
                if (qobject_cast<SpellSettingsDialog*>(&d)) {
                    d.accept();
                    return;
                }
                std::fprintf(stderr, "Dialog: %s\n", qPrintable(d.objectName()));
                d.reject();
            });
        PrinterList::Fix({}, PrinterList::PdfPrinterName());
        mod_Main::PrepareApplication();
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), path);
        if (!mod_Main::Main(TestDrives()))
            return 1;
        SpellChecker* spell = frm_Main::Current()->azs_Spell();
        std::printf("Optionen %d\n", int(spell->Options()));
        spell->RunCommand(15);
        frm_Main::Current()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::puts("fertig");
        std::fflush(stdout);
        return 0;
    }
    if (mode == "program" || mode == "program-ja" || mode == "program-offen") {
        QApplication app(argc, argv);
        // A message of the start goes to the parent's log instead of waiting for a click; a question
        // is answered "Ja" in the mode that says so.
        const bool yes = mode == "program-ja";
        const bool open = mode == "program-offen";
        forms::ScopedAnswerer say(
            [yes, open](const forms::MsgBoxRequest& r) {
                std::fprintf(stderr, "%s\n", qPrintable(r.text));
                if (open && r.buttons == forms::Buttons::OKOnly) {
                    QString text = r.text;
                    std::printf("Meldung: %s\n",
                                qPrintable(text.replace(QLatin1Char('\n'), QLatin1Char(' '))));
                    std::fflush(stdout);
                    char line[64];
                    while (std::fgets(line, sizeof line, stdin))
                        ;
                    return forms::Answer::OK;
                }
                // The folder the test gives is new: its database is made.
                if (r.text.endsWith(QStringLiteral("Neue, leere Datenbank anlegen?")))
                    return forms::Answer::Yes;
                if (r.buttons == forms::Buttons::OKOnly)
                    return forms::Answer::OK;
                return yes && r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes : forms::Answer::Cancel;
            },
            [](QDialog& d) { d.reject(); });
        PrinterList::Fix({}, PrinterList::PdfPrinterName());
        mod_Main::PrepareApplication();
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), path);
        if (!mod_Main::Main(TestDrives()))
            return 1;
        std::puts("bereit");
        std::fflush(stdout);
        return QApplication::exec();
    }
    return 2;
}

// The messages ("Meldung: ") and dialogs ("Dialog: ") a child reported on its error output.
QStringList childReports(const QByteArray& errorOutput)
{
    QStringList reports;
    for (const QString& line : QString::fromLocal8Bit(errorOutput).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Meldung: ")) || line.startsWith(QStringLiteral("Dialog: ")))
            reports << line;
    return reports;
}

// Every entry below folder with its owner ("Kalmo7.qmd 5001"), read without following a link.
QStringList entriesWithOwners(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        entries << QStringLiteral("%1 %2").arg(QDir(folder).relativeFilePath(path)).arg(st.st_uid);
    }
    entries.sort();
    return entries;
}

// Answers the start's questions: "Ja"/"Nein" questions and "Ja"/"Nein"/"Abbrechen" ones with the
// given answers, everything else with "OK".
forms::MsgBoxAnswerer answering(forms::Answer yesNo, forms::Answer yesNoCancel = forms::Answer::Cancel)
{
    return [=](const forms::MsgBoxRequest& r) {
        if (r.buttons == forms::Buttons::YesNo)
            return yesNo;
        if (r.buttons == forms::Buttons::YesNoCancel)
            return yesNoCancel;
        return forms::Answer::OK;
    };
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

    // A data folder whose newest backup (automatic, or manual in the "Backup" folder) holds the class
    // "aus der Sicherung"; answers the backup's file.
    static bool makeBackup(ProgramRun& run, bool automatic, QString& backup)
    {
        ErrorCatcher errors;
        if (!run.Start() ||
            run.AddKla(3, 1, QStringLiteral("aus der Sicherung"), ProgramRun::NumberedPupils(1)) <= 0)
            return false;
        if (automatic) {
            run.Close();
            RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                                 QStringLiteral("IsAutoBackupDbOn"), QStringLiteral("1"));
            if (!run.Start())
                return false;
            const QString dir = run.DataDir() + QStringLiteral("AutoBackup/");
            const QStringList made = QDir(dir).entryList({QStringLiteral("Kalmo7_*.qmd.bak")}, QDir::Files);
            backup = made.size() == 1 ? dir + made.first() : QString();
        } else {
            const QString dir = run.DataDir() + QStringLiteral("Backup/");
            QDir().mkpath(dir);
            backup = mod_Main::gobjApp->BackupDB(dir) ? dir + QStringLiteral("Kalmo7.qmd.bak") : QString();
        }
        run.Close();
        return !backup.isEmpty() && errors.Count() == 0;
    }

    // The backup as the start's question names it.
    static QString backupText(const QString& backup, bool automatic)
    {
        const QFileInfo info(backup);
        const QDateTime made = automatic ? QDateTime::fromString(info.fileName().mid(7, 19),
                                                                 QStringLiteral("yyyy-MM-dd_HH-mm-ss"))
                                         : info.lastModified();
        const QString when =
            QStringLiteral("vom %1 um %2 Uhr")
                .arg(made.toString(QStringLiteral("dd.MM.yyyy")), made.toString(QStringLiteral("HH:mm")));
        return automatic ? QStringLiteral("die automatische Datensicherung ") + when
                         : QStringLiteral("die Sicherungskopie „Kalmo7.qmd.bak“ ") + when;
    }

    // The sentence after the start put that backup in place.
    static QString restoredText(const QString& backup, bool automatic)
    {
        QString which = backupText(backup, automatic);
        which[0] = which.at(0).toUpper();
        return which + QStringLiteral(" wurde erfolgreich wiederhergestellt.");
    }

    // Makes the folders (those missing too) that every account may enter and write.
    static bool openToEveryone(const QStringList& folders)
    {
        const auto forEveryone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                 QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        for (const QString& dir : folders)
            if (!QDir().mkpath(dir) || !QFile::setPermissions(dir, forEveryone))
                return false;
        return true;
    }

private Q_SLOTS:
    // First, before any start: the window and keyboard rules come onto the application when the
    // program prepares it, not with the library; and a message without a title of its own names the
    // program.
    void preparingPutsTheRulesOnAndNamesMessages()
    {
        const auto rules = [] {
            QStringList names;
            for (const QObject* o : qApp->children())
                if (o->objectName().startsWith(QLatin1String("kalmora")))
                    names << o->objectName();
            names.sort();
            return names;
        };
        QCOMPARE(rules(), QStringList());
        forms::SetDefaultTitle(QStringLiteral("Kalmora72"));
        mod_Main::PrepareApplication();
        QCOMPARE(rules(),
                 (QStringList{QStringLiteral("kalmoraKeyboardRules"), QStringLiteral("kalmoraWindowRules")}));
        QCOMPARE(forms::DefaultTitle(), QStringLiteral("OVX Kalmora"));
    }

    void firstStartMakesDatabaseAndLaterStartKeepsIt()
    {
        ErrorCatcher errors;
        ProgramRun run;
        const QString db = run.DataDir() + QStringLiteral("Kalmo7.qmd");
        QVERIFY(!QFile::exists(db));
        QVERIFY(run.Start());
        QVERIFY(QFile::exists(db));
        frm_Main* frm = run.Window();
        QVERIFY(frm);
        QCOMPARE(frm->windowTitle(), QStringLiteral("OVX Kalmora  7.2"));
        QVERIFY(frm->IsActivated());
        QVERIFY(!frm->IsFailed());
        // The delivered text-proposal bank came with the first start.
        QCOMPARE(frm->Panel(QStringLiteral("TextDB"))->text(), QStringLiteral("Kalmora-Text-DB-7.qmt"));
        QVERIFY(frm->Item(QStringLiteral("mnu_Klasse"))->isEnabled());
        QVERIFY(frm->isMaximized());
        // Without a password the window comes first; the splash screen has ended after it.
        QVERIFY(!mod_Main::gobjApp->ProgInfos()->IsSplashVisible());
        // The spelling settings are made only when they are saved; the lock is held while the program
        // runs.
        QVERIFY(!QFileInfo::exists(run.DataDir() + QStringLiteral("Azspell.ini")));
        QVERIFY(!mod_Main::Main(TestDrives()));
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, runningHere(run.DataDir(), AccountNameOf(::geteuid())));
        run.Close();
        QVERIFY(!mod_Main::gobjApp);

        {
            ado::Connection conn;
            conn.Open(db);
            conn.Execute(QStringLiteral("INSERT INTO tbKlas (Klassenbezeichnung, KlaSt, Schuljahr, Halbjahr) "
                                        "VALUES (?, 3, 20102011, 1)"),
                         {QStringLiteral("3a")});
        }
        QVERIFY(run.Start());
        ado::Recordset rs = mod_Main::gobjApp->ZgnData()->GetZgnDataReadForward(
            QStringLiteral("SELECT COUNT(*) AS n FROM tbKlas WHERE Klassenbezeichnung = ?"),
            {QStringLiteral("3a")});
        QCOMPARE(rs.Value(QStringLiteral("n")).toInt(), 1);
        run.Close();
        QCOMPARE(errors.Count(), 0);
    }

    // The program's own data folder given by name: by the administrator for every account in her home
    // („~/…“, „$HOME/…“), or by „Standard wiederherstellen“ in her own settings. A new account's first
    // start makes it and works there, as with no folder given; it is never said to be out of reach.
    void ownDataFolderGivenByNameIsMade_data()
    {
        QTest::addColumn<bool>("preset");
        QTest::addColumn<QString>("stored"); // "<standard>": the standard folder's whole path
        QTest::newRow("the administrator's, ~/") << true << "~/data/Orvandis/Kalmora72";
        QTest::newRow("the administrator's, $HOME/") << true << "$HOME/data/Orvandis/Kalmora72/";
        QTest::newRow("her own, ~/") << false << "~/data/Orvandis/Kalmora72";
        QTest::newRow("her own, by its whole path") << false << "<standard>";
    }
    void ownDataFolderGivenByNameIsMade()
    {
        QFETCH(bool, preset);
        QFETCH(QString, stored);
        ErrorCatcher errors;
        ProgramRun run;
        // Her home is the run's, where its data folder lies (XDG_DATA_HOME below it).
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(run.Home()));
        const auto back = qScopeGuard([&] {
            qputenv("HOME", home);
            QFile::remove(SystemHive::Files().first());
        });
        if (stored == QLatin1String("<standard>"))
            stored = QDir::cleanPath(run.DataDir());
        if (preset)
            RegistryFiles::StoreSystem(QString(), QStringLiteral("AppDataPath"), stored);
        else
            RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"),
                                 stored);
        QVERIFY(!QFileInfo::exists(run.DataDir()));
        QVERIFY(run.Start());
        QCOMPARE(mod_Main::gobjApp->DataPath(), run.DataDir());
        QVERIFY(QFileInfo(run.DataDir() + QStringLiteral("Kalmo7.qmd")).isFile());
        // Made as the standard folder is made: hers alone.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(run.DataDir()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0077), 0);
        run.Close();
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
    }

    // The administrator's preset that the program passes over (here: everyone may change it) is said at
    // the start, naming the file and why, before anything else; the start goes on in her own data folder,
    // and the next start says nothing of the same file as it lies.
    void presetPassedOverIsSaidAtTheStart()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QTemporaryDir school;
        const QString file =
            RegistryFiles::StoreSystem(QString(), QStringLiteral("AppDataPath"), school.path());
        const auto back = qScopeGuard([&] { QFile::remove(file); });
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0666), 0);
        QVERIFY(run.Start());
        QCOMPARE(mod_Main::gobjApp->DataPath(), run.DataDir());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().title, QStringLiteral("Einstellungen"));
        QCOMPARE(
            errors.Boxes().first().text,
            QStringLiteral("Die Voreinstellungen für alle Benutzerkonten in der Datei '%1' werden nicht "
                           "übernommen, denn alle Benutzerkonten dürfen sie ändern. Das Programm arbeitet "
                           "mit Ihren eigenen Einstellungen.\n\n» Informieren Sie Ihren Administrator.")
                .arg(file));
        run.Close();
        QVERIFY(run.Start());
        QCOMPARE(errors.Boxes().size(), 1);
        run.Close();
        QCOMPARE(errors.Count(), 0);
    }

    void heldLockRefusesAndCreatesNothing_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::newRow("fresh") << 0;
        QTest::newRow("60 s old") << 60;
    }
    void heldLockRefusesAndCreatesNothing()
    {
        QFETCH(int, ageSeconds);
        ErrorCatcher errors;
        ProgramRun run;
        const QString lockPath = mod_Main::SingleInstanceLockFile(run.DataDir());
        QDir().mkpath(QFileInfo(lockPath).absolutePath());
        QLockFile other(lockPath);
        QVERIFY(other.tryLock(0));
        if (ageSeconds) {
            QFile f(lockPath);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                  QFileDevice::FileModificationTime));
        }
        QVERIFY(!run.Start());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, runningHere(run.DataDir(), AccountNameOf(::geteuid())));
        QCOMPARE(errors.Boxes().first().title, QStringLiteral("OVX Kalmora"));
        QVERIFY(!run.Window());
        // The refused start wrote nothing into the folder.
        QCOMPARE(QDir(run.DataDir())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Kalmora72.lock")});
        QVERIFY(!mod_Main::gobjApp);
    }

    // Each window and box of the start carries its own title: the main window's caption sets the
    // version apart by two blanks, the boxes about another run on the folder carry the program's name,
    // and the refusal of a data folder that takes no writes names the program with its version.
    void titlesOfTheStart_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("title");
        QTest::newRow("main window") << "main window"
                                     << "OVX Kalmora  7.2";
        QTest::newRow("program running on the folder") << "running"
                                                       << "OVX Kalmora";
        QTest::newRow("lock left over") << "left over"
                                        << "OVX Kalmora";
        QTest::newRow("data folder takes no writes") << "no writes"
                                                     << "OVX Kalmora 7.2";
        // The boxes of the program's own, which no title is given: the program's name.
        QTest::newRow("no journal at the journal's name") << "pipe"
                                                          << "OVX Kalmora";
        QTest::newRow("her kept data not found") << "kept"
                                                 << "OVX Kalmora";
    }
    void titlesOfTheStart()
    {
        QFETCH(QString, what);
        QFETCH(QString, title);
        ErrorCatcher errors(answering(forms::Answer::No));
        ProgramRun run;
        const QString lockPath = mod_Main::SingleInstanceLockFile(run.DataDir());
        std::optional<QLockFile> other;
        if (what == QLatin1String("running")) {
            QVERIFY(QDir().mkpath(run.DataDir()));
            other.emplace(lockPath);
            QVERIFY(other->tryLock(0));
        } else if (what == QLatin1String("left over")) {
            QVERIFY(QDir().mkpath(run.DataDir()));
            writeLock(lockPath, QByteArray(), QDateTime(QDate(2024, 3, 2), QTime(8, 15)));
        } else if (what == QLatin1String("no writes")) {
            // Below a regular file no folder can be made, whoever runs the test.
            QFile plain(run.Home() + QStringLiteral("/datei"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"),
                                 plain.fileName() + QStringLiteral("/Daten"));
        } else if (what == QLatin1String("pipe")) {
            QVERIFY(QDir().mkpath(run.DataDir()));
            QCOMPARE(
                ::mkfifo(QFile::encodeName(run.DataDir() + QStringLiteral("Kalmo7.qmd-journal")).constData(),
                         0600),
                0);
        } else if (what == QLatin1String("kept")) {
            // Her data kept aside on a stick that is not there: the start asks about them, and goes on.
            QVERIFY(KeptAsideOffers::Note(
                {run.Home() + QStringLiteral("/Stick/Kalmo7_2024-03-02_08-15-00_gesichert.qmd.bak"),
                 run.DataDir(), true, QStringLiteral("kennung")}));
            QVERIFY(run.Start());
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().first().title, title);
            return;
        }
        if (what == QLatin1String("main window")) {
            QVERIFY(run.Start());
            QCOMPARE(run.Window()->windowTitle(), title);
            QCOMPARE(errors.Boxes().size(), 0);
            return;
        }
        QVERIFY(!run.Start());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().title, title);
    }

    // A program running on the folder, its file lock held, on another computer or under another
    // account of this one: the start is refused in one sentence naming where it runs, with no
    // question and nothing written into the folder. On this computer the account named is the lock
    // file's owner: a colleague who writes her name into a lock of his does not have her told that
    // she herself runs the program.
    void runningProgramIsNamedNotAsked_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("named"); // the account the lock's lines name
        QTest::addColumn<int>("owner");     // the lock file's owner; -1: this account
        QTest::addColumn<QString>("where");
        const QString otherComputer = OtherComputer();
        const QString here = QSysInfo::machineHostName();
        QTest::newRow("other computer")
            << otherComputer << "anna" << -1
            << QStringLiteral("auf dem Computer „%1“ unter dem Benutzerkonto „anna“").arg(otherComputer);
        QTest::newRow("this computer, other account")
            << here << AccountNameOf(4242) << 4242
            << QStringLiteral("auf diesem Computer „%1“ unter dem Benutzerkonto „%2“")
                   .arg(here, AccountNameOf(4242));
        QTest::newRow("this computer, other account's lock naming this account")
            << here << AccountNameOf(::geteuid()) << 4242
            << QStringLiteral("auf diesem Computer „%1“ unter dem Benutzerkonto „%2“")
                   .arg(here, AccountNameOf(4242));
    }
    void runningProgramIsNamedNotAsked()
    {
        QFETCH(QString, host);
        QFETCH(QString, named);
        QFETCH(int, owner);
        QFETCH(QString, where);
        ErrorCatcher errors(answering(forms::Answer::Yes));
        ProgramRun run;
        QVERIFY(QDir().mkpath(run.DataDir()));
        const QString lockPath = mod_Main::SingleInstanceLockFile(run.DataDir());
        const QByteArray content = lockLines(endedPid(), host, QSysInfo::bootUniqueId(), named);
        writeBytes(lockPath, content);
        if (owner >= 0 && ::chown(QFile::encodeName(lockPath).constData(), uid_t(owner), gid_t(-1)) != 0)
            QSKIP("Only the administrator can give a lock to another account; that was not tried.");
        const FileLockHolder running(lockPath);
        QVERIFY(running.Holds());
        QVERIFY(!run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().buttons, forms::Buttons::OKOnly);
        QCOMPARE(
            errors.Boxes().first().text,
            QStringLiteral("Kalmora läuft mit dem Datenordner '%1' bereits %2.").arg(run.DataDir(), where));
        QCOMPARE(fileBytes(lockPath), content);
        QCOMPARE(QDir(run.DataDir())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Kalmora72.lock")});
        QVERIFY(!mod_Main::gobjApp);
    }

    // The computer and account a running program's lock names are what its lines hold, which another
    // account writes as it likes: the refusal shows them printable and short, each control, format or
    // direction character as „�“ (an override would show another name than the lock's) and a name of
    // thousands of characters cut to 64, its last one „…“. A name of letters, umlauts and all, stays.
    void namesOfARunningProgramAreShownPrintable_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("shownHost");
        QTest::addColumn<QString>("shownAccount");
        const QString other = OtherComputer();
        const QString r = QString(QChar::ReplacementCharacter);
        QTest::newRow("umlauts") << other << QStringLiteral("jürgen.größe") << other
                                 << QStringLiteral("jürgen.größe");
        QTest::newRow("control characters")
            << QStringLiteral("schul%1pc%2[2J").arg(QChar(0x07), QChar(0x1b)) << QStringLiteral("an\tna\rb")
            << QStringLiteral("schul%1pc%1[2J").arg(r) << QStringLiteral("an%1na%1b").arg(r);
        QTest::newRow("direction override")
            << other << QStringLiteral("anna\u202Enimda") << other << QStringLiteral("anna%1nimda").arg(r);
        QTest::newRow("direction isolates and embeddings")
            << QStringLiteral("\u2066pc\u2069") << QStringLiteral("\u202Aanna\u202C\u2067x\u2068")
            << QStringLiteral("%1pc%1").arg(r) << QStringLiteral("%1anna%1%1x%1").arg(r);
        QTest::newRow("4 KiB name") << QString(4000, QLatin1Char('h')) << QStringLiteral("anna")
                                    << QString(63, QLatin1Char('h')) + QChar(0x2026)
                                    << QStringLiteral("anna");
    }
    void namesOfARunningProgramAreShownPrintable()
    {
        QFETCH(QString, host);
        QFETCH(QString, account);
        QFETCH(QString, shownHost);
        QFETCH(QString, shownAccount);
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(QDir().mkpath(run.DataDir()));
        const QString lockPath = mod_Main::SingleInstanceLockFile(run.DataDir());
        writeBytes(lockPath, lockLines(endedPid(), host, QSysInfo::bootUniqueId(), account));
        const FileLockHolder running(lockPath);
        QVERIFY(running.Holds());
        QVERIFY(!run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text,
                 QStringLiteral("Kalmora läuft mit dem Datenordner '%1' bereits auf dem Computer „%2“ unter "
                                "dem Benutzerkonto „%3“.")
                     .arg(run.DataDir(), shownHost, shownAccount));
    }

    // The refusal of a start while another program runs on the folder comes before any window of the
    // start's own, while the colleague's main window is in front: it comes to the front and stays there
    // until answered, instead of opening unseen behind that window.
    void refusalBeforeAnyWindowComesToTheFront()
    {
        ErrorCatcher errors;
        ProgramRun run;
        const QString lockPath = mod_Main::SingleInstanceLockFile(run.DataDir());
        QDir().mkpath(QFileInfo(lockPath).absolutePath());
        QLockFile other(lockPath);
        QVERIFY(other.tryLock(0));
        QString text;
        Qt::WindowFlags flags;
        const forms::ScopedAnswerer drive([&](QDialog& d) {
            if (const auto* box = qobject_cast<QMessageBox*>(&d)) {
                text = box->text();
                flags = box->windowFlags();
            }
            d.reject();
        });
        QVERIFY(!run.Start());
        QCOMPARE(text, runningHere(run.DataDir(), AccountNameOf(::geteuid())));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    }

    // On a share without file locks (flock fails there) a running program cannot be told from a
    // leftover: the start asks about every lock whose process it cannot see running here, a leftover
    // of this computer too, and the question says why; a lock naming a process that runs here in this
    // start is a program running.
    void shareWithoutFileLocksSaysSoInTheQuestion_data()
    {
        const QString noFileLocks =
            QStringLiteral(" Das Laufwerk des Datenordners unterstützt keine Dateisperren, daher kann das "
                           "Programm nicht prüfen, ob Kalmora noch läuft.\n\nSoll Kalmora den Datenordner "
                           "übernehmen?");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("told");
        QTest::newRow("other computer")
            << lockLines(4711, QStringLiteral("schul-pc-07"), OtherBoot, QStringLiteral("anna"))
            << QStringLiteral(
                   "auf dem Computer „schul-pc-07“ vom Benutzerkonto „anna“ gesperrt. Wurde Kalmora "
                   "dort nicht ordnungsgemäß beendet (etwa durch einen Absturz oder weil der Computer "
                   "ausgeschaltet wurde), ist die Sperre übrig geblieben.") +
                   noFileLocks;
        QTest::newRow("this computer, this start, ended process")
            << lockLines(endedPid(), QSysInfo::machineHostName(), QSysInfo::bootUniqueId(),
                         QStringLiteral("anna"))
            // Named by the lock file's owner, whatever name it holds.
            << QStringLiteral("auf diesem Computer vom Benutzerkonto „%1“ gesperrt. Wurde Kalmora nicht "
                              "ordnungsgemäß beendet (etwa durch einen Absturz), ist die Sperre übrig "
                              "geblieben.")
                       .arg(AccountNameOf(::geteuid())) +
                   noFileLocks;
        QTest::newRow("this computer, this start, running process")
            << lockLines(1, QSysInfo::machineHostName(), QSysInfo::bootUniqueId(), QStringLiteral("anna"))
            << QStringLiteral("bereits auf diesem Computer „%1“ unter dem Benutzerkonto „%2“.")
                   .arg(QSysInfo::machineHostName(), AccountNameOf(::geteuid()));
    }
    void shareWithoutFileLocksSaysSoInTheQuestion()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        QTemporaryDir shared;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(QDir().mkpath(data));
        const QString lock = mod_Main::SingleInstanceLockFile(data);
        writeBytes(lock, content);
        QTemporaryDir otherHome;
        QProcessEnvironment env = PreloadedEnvironment(AccountStart::HomeEnvironment(otherHome.path()));
        env.insert(QStringLiteral("KALMORA_NO_FLOCK"), QString::number(ENOLCK));
        QProcess other;
        other.setProcessEnvironment(env);
        // The child answers the question "Nein" and ends.
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("program"), data});
        // A start that took the folder without asking runs on: it is ended after a while, as long as
        // a start that asks may take on a small, busy machine.
        const bool ended = other.waitForFinished(120000);
        const QString said = QString::fromLocal8Bit(other.readAllStandardError());
        QVERIFY2(ended, qPrintable(said));
        QVERIFY2(said.contains(told), qPrintable(said));
        QCOMPARE(other.exitCode(), 1);
        QCOMPARE(fileBytes(lock), content);
    }

    // A stored folder is never made: it may be a stick that is not plugged in. A folder that is not
    // there is said to be out of reach, not to lack rights; a medium that takes no writes is said to be
    // write-protected, which no administrator need mend.
    void unreachableDataFolderRefusesNamingIt_data()
    {
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("mountOptions"); // a small disk mounted at "Stick"; none when empty
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("why");
        const QString notReachable =
            QStringLiteral("Der Ordner '%1' ist nicht erreichbar.\n\n» Ist der USB-Stick eingesteckt "
                           "oder das Netzlaufwerk verbunden? Versuchen Sie es dann noch einmal.");
        QTest::newRow("below a regular file") << "datei/Daten/"
                                              << "" << false << notReachable;
        QTest::newRow("missing stick folder") << "Stick/Kalmora/"
                                              << "" << false << notReachable;
        QTest::newRow("read-only stick")
            << "Stick/"
            << "1m,ro" << true
            << QStringLiteral(
                   "Der Datenträger des Ordners '%1' ist schreibgeschützt.\n\n» Schalten Sie den "
                   "Schreibschutz ab (etwa den Schalter am USB-Stick) oder wählen Sie einen anderen "
                   "Datenträger. Lässt er sich nicht abschalten, ist der Datenträger womöglich "
                   "beschädigt.");
    }
    void unreachableDataFolderRefusesNamingIt()
    {
        QFETCH(QString, below);
        QFETCH(QString, mountOptions);
        QFETCH(bool, reachable);
        QFETCH(QString, why);
        ErrorCatcher errors;
        ProgramRun run;
        // Below a regular file no folder can be made, whoever runs the test.
        QFile plain(run.Home() + QStringLiteral("/datei"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        std::optional<SmallDisk> disk;
        if (!mountOptions.isEmpty()) {
            disk.emplace(run.Home() + QStringLiteral("/Stick"), mountOptions);
            if (!disk->Mounted())
                QSKIP("No right to mount a small file system: a start on a full or write-protected stick was "
                      "not tried.");
        }
        const QString stored = run.Home() + QLatin1Char('/') + below;
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), stored);
        QVERIFY(!run.Start());
        QCOMPARE(errors.Boxes().size(), 1);
        const forms::MsgBoxRequest box = errors.Boxes().first();
        QCOMPARE(box.title, QStringLiteral("OVX Kalmora 7.2"));
        QCOMPARE(box.icon, forms::Icon::Exclamation);
        QCOMPARE(box.text,
                 QStringLiteral("Das Programm  OVX Kalmora 7.2  kann nicht ausgeführt werden.\n\n") +
                     why.arg(stored));
        QCOMPARE(QDir(stored).exists(), reachable);
        QVERIFY(!run.Window());
        QVERIFY(!mod_Main::gobjApp);
        QVERIFY(!mod_Main::gobjSystem);
        // The lock was given up: a later start with the standard folder runs.
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), QString());
        QVERIFY(run.Start());
    }

    // A chosen data folder that holds no database (the empty mount point of a stick that is not
    // plugged in) is asked about: "Ja" makes the new empty database, "Nein" ends the start with
    // nothing made there. The standard folder's first start asks nothing (see the first test).
    void chosenFolderWithoutDatabaseAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void chosenFolderWithoutDatabaseAsks()
    {
        QFETCH(bool, yes);
        ErrorCatcher errors(answering(yes ? forms::Answer::Yes : forms::Answer::No));
        ProgramRun run;
        const QString stick = run.Home() + QStringLiteral("/media/STICK/");
        QVERIFY(QDir().mkpath(stick));
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), stick);
        QCOMPARE(run.Start(), yes);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        const forms::MsgBoxRequest box = errors.Boxes().first();
        QCOMPARE(box.text,
                 // A folder that only stands for a stick in the test's temporary folder is no place where
                 // media are mounted: no stick is asked for.
                 QStringLiteral("Im Datenordner '%1' gibt es keine Zeugnisdatenbank. Neue, leere Datenbank "
                                "anlegen?")
                     .arg(stick));
        QCOMPARE(box.buttons, forms::Buttons::YesNo);
        QCOMPARE(box.defaultButton, 2);
        QCOMPARE(QFile::exists(stick + DbName), yes);
        if (yes) {
            run.Close();
            // Once made, the database is the folder's: the next start asks nothing.
            errors.Clear();
            QVERIFY(run.Start());
            QCOMPARE(errors.Boxes().size(), 0);
        } else {
            QCOMPARE(QDir(stick)
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                         .join(QLatin1Char(' ')),
                     QString());
            QVERIFY(!mod_Main::gobjApp);
        }
    }

    // A box of the start before its main window (here its question about a chosen folder without a
    // database, asked while the splash is up) comes to the front and stays there until answered: one
    // behind the splash or another program's window would keep the start waiting unseen.
    void startBoxUnderTheSplashComesToTheFront()
    {
        ErrorCatcher errors;
        ProgramRun run;
        const QString stick = run.Home() + QStringLiteral("/media/STICK/");
        QVERIFY(QDir().mkpath(stick));
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), stick);
        QString text;
        Qt::WindowFlags flags;
        bool underSplash = false;
        const forms::ScopedAnswerer drive([&](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            if (!box)
                return;
            text = box->text();
            flags = box->windowFlags();
            underSplash = mod_Main::gobjApp && mod_Main::gobjApp->ProgInfos()->IsSplashVisible();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("Ja"))
                    button->click();
        });
        QVERIFY(run.Start());
        QVERIFY2(text.endsWith(QStringLiteral("Neue, leere Datenbank anlegen?")), qPrintable(text));
        QVERIFY(underSplash);
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(errors.Count(), 0);
    }

    // The standard folder, stored as the chosen one in another spelling, is the standard folder:
    // its first start makes the database and everything beside it unasked.
    void standardFolderStoredAsChosenIsTheStandardFolder()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(QDir().mkpath(run.DataDir()));
        QString stored = QDir::cleanPath(run.DataDir());
        QVERIFY(!stored.endsWith(QLatin1Char('/')));
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), stored);
        QVERIFY(run.Start());
        QCOMPARE(errors.Boxes().size(), 0);
        QVERIFY(QFile::exists(run.DataDir() + DbName));
        QCOMPARE(run.Window()->Panel(QStringLiteral("TextDB"))->text(),
                 QStringLiteral("Kalmora-Text-DB-7.qmt"));
    }

    void probeKeepsSpellSettings()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QDir().mkpath(run.DataDir());
        QFile ini(run.DataDir() + QStringLiteral("Azspell.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Optionen]\nSprache=de\n");
        ini.close();
        QVERIFY(run.Start());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), QByteArray("[Optionen]\nSprache=de\n"));
        QCOMPARE(run.Window()->SpellSettingsFile(), run.DataDir() + QStringLiteral("Azspell.ini"));
    }

    // "Azspell.ini" lies in a folder that other accounts may write: a link put in its place (to a
    // file of the teacher's, or leading to a name in her home) or a FIFO is neither opened nor made
    // at the start, which goes on with the default settings and never hangs; saving the settings
    // says in one sentence why they are not saved; nothing outside the folder changes or is made.
    void plantedSpellSettingsChangeNothingOutside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a file of hers") << "link";
        QTest::newRow("link to a name in her home") << "dangling";
        QTest::newRow("FIFO") << "fifo";
    }
    void plantedSpellSettingsChangeNothingOutside()
    {
        QFETCH(QString, kind);
        QTemporaryDir shared;
        QTemporaryDir home;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(QDir().mkpath(data));
        const QString ini = data + QStringLiteral("Azspell.ini");
        const QString important = home.filePath(QStringLiteral("wichtig.txt"));
        writeBytes(important, "[Optionen]\nOptionen=17\n");
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(important, ini));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(home.filePath(QStringLiteral("neu.txt")), ini));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        const QStringList homeBefore = entriesWithOwners(home.path());
        const QByteArray importantBefore = fileHash(important);

        QTemporaryDir childHome;
        QProcess child;
        child.setProcessEnvironment(AccountStart::HomeEnvironment(childHome.path()));
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("spell"), data});
        const bool ended = child.waitForFinished(60000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const QByteArray said = child.readAllStandardError();
        QVERIFY2(ended, "the start hung");
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(),
                 QByteArray("Optionen ") + QByteArray::number(SpellChecker::kDefaultOptions) + "\nfertig\n");
        // The new database of the chosen folder is asked about first; the settings say nothing at
        // the start.
        QCOMPARE(childReports(said),
                 (QStringList{
                     QStringLiteral("Meldung: Im Datenordner '%1' gibt es keine Zeugnisdatenbank. Neue, "
                                    "leere Datenbank anlegen?")
                         .arg(data),
                     QStringLiteral(
                         "Meldung: Die Einstellungen der Rechtschreibprüfung wurden nicht gespeichert und "
                         "gelten nur bis zum Ende des Programms. Im Ordner '%1' liegt unter dem Namen "
                         "„Azspell.ini“ keine Datei, sondern %2, die dem Benutzerkonto „%3“ gehört.")
                         .arg(QDir::toNativeSeparators(QDir::cleanPath(data)),
                              kind == QLatin1String("fifo") ? QStringLiteral("eine Pipe (FIFO)")
                                                            : QStringLiteral("eine Verknüpfung"),
                              Accounts::NameOf(::geteuid()))}));
        QCOMPARE(entriesWithOwners(home.path()), homeBefore);
        QCOMPARE(fileHash(important), importantBefore);
        const QFileInfo entry(ini);
        if (kind == QLatin1String("fifo")) {
            struct stat st {};
            QVERIFY(::lstat(QFile::encodeName(ini).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
        } else {
            QVERIFY(entry.isSymLink());
        }
    }

    // A spelling-settings file in the data folder that this account may not write (a colleague's, or
    // the administrator's) refuses no start: the settings are used as read, and saving them says why
    // they are not saved. Only the administrator can start the program as another account.
    void spellSettingsThisAccountMayNotWriteStopNoStart()
    {
        if (::geteuid() != 0)
            QSKIP("Not tried: a spelling-settings file another account owns needs the administrator to start "
                  "the program as another account.");
        QTemporaryDir shared;
        QTemporaryDir otherHome;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(openToEveryone({shared.path(), data, otherHome.path()}));
        const QString ini = data + QStringLiteral("Azspell.ini");
        const QByteArray stored("[Optionen]\nOptionen=17\n");
        writeBytes(ini, stored);
        QVERIFY(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadOther));

        QProcess other;
        other.setProcessEnvironment(AccountStart::HomeEnvironment(otherHome.path()));
        asNobody(other);
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("spell"), data});
        QVERIFY(other.waitForFinished(60000));
        const QByteArray said = other.readAllStandardError();
        QVERIFY2(other.exitCode() == 0, said.constData());
        QCOMPARE(other.readAllStandardOutput(), QByteArray("Optionen 17\nfertig\n"));
        const QStringList reports = childReports(said);
        // The new database of the chosen folder is asked about first.
        QCOMPARE(reports.size(), 2);
        QCOMPARE(
            reports.last(),
            QStringLiteral("Meldung: Die Einstellungen der Rechtschreibprüfung wurden nicht gespeichert und "
                           "gelten nur bis zum Ende des Programms. Ihr Benutzerkonto darf die Datei "
                           "„Azspell.ini“ im Ordner '%1' nicht ändern.")
                .arg(QDir::toNativeSeparators(QDir::cleanPath(data))));
        QCOMPARE(fileBytes(ini), stored);
    }

    // A colleague's start on a database she may not open, in a folder both may write (one that
    // every account may write, with the sticky bit, or one of a group she is not in that others may
    // write too), says in one sentence whose the database is, with no service report and no word
    // about the delivered text proposals; it leaves nothing in the folder, and the owner's next
    // start runs. The accounts are made up of numbers alone.
    void colleaguesFailedStartLeavesNothing_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("folderGroup");
        QTest::addColumn<int>("ownerUmask");
        QTest::newRow("1777, owner with umask 077") << 01777 << 0 << 077;
        QTest::newRow("2777 of another group") << 02777 << 4243 << 022;
    }
    void colleaguesFailedStartLeavesNothing()
    {
        QFETCH(int, folderMode);
        QFETCH(int, folderGroup);
        QFETCH(int, ownerUmask);
        if (::geteuid() != 0)
            QSKIP(
                "Not tried: a colleague's start on a database of another account needs the administrator to "
                "start the program as two other accounts.");
        constexpr uid_t Owner = 5001;
        constexpr uid_t Colleague = 5002;
        QTemporaryDir shared;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                         QFileDevice::ExeOther));
        QVERIFY(QDir().mkpath(data));
        QCOMPARE(::chown(QFile::encodeName(data).constData(), 0, gid_t(folderGroup)), 0);
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), mode_t(folderMode)), 0);
        QTemporaryDir ownerHome;
        QTemporaryDir colleagueHome;
        QCOMPARE(::chown(QFile::encodeName(ownerHome.path()).constData(), Owner, Owner), 0);
        QCOMPARE(::chown(QFile::encodeName(colleagueHome.path()).constData(), Colleague, Colleague), 0);
        const auto start = [&](uid_t uid, const QString& home, gid_t group, mode_t umask, QProcess& child) {
            QProcessEnvironment env = AccountStart::HomeEnvironment(home);
            env.insert(QStringLiteral("TMPDIR"), home);
            child.setProcessEnvironment(env);
            child.setChildProcessModifier([uid, group, umask] {
                const gid_t groups[] = {group};
                if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
                    ::_exit(97);
                ::umask(umask);
            });
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("shared"), data});
            return child.waitForFinished(120000);
        };
        const gid_t ownerGroup = folderGroup ? gid_t(folderGroup) : gid_t(Owner);
        {
            QProcess owner;
            QVERIFY(start(Owner, ownerHome.path(), ownerGroup, mode_t(ownerUmask), owner));
            QVERIFY2(owner.exitCode() == 0, owner.readAllStandardError().constData());
        }
        // The folder as an owner who never saved spelling settings leaves it.
        QFile::remove(data + QStringLiteral("Azspell.ini"));
        const QStringList before = entriesWithOwners(data);

        QProcess colleague;
        QVERIFY(start(Colleague, colleagueHome.path(), gid_t(Colleague), 022, colleague));
        QStringList told =
            QString::fromLocal8Bit(colleague.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
        // The toolkit's own remarks on the child's environment are no message of the program.
        told.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("QStandardPaths:")); });
        QCOMPARE(colleague.exitCode(), 1);
        QCOMPARE(told,
                 (QStringList{
                     QStringLiteral("Ihr Benutzerkonto darf die Zeugnisdatenbank „Kalmo7.qmd“ im Ordner "
                                    "'%1' nicht öffnen, denn sie gehört dem Benutzerkonto „%2“; das "
                                    "Programm wird beendet, ohne etwas zu ändern. » Bitten Sie die Person "
                                    "mit dem Benutzerkonto „%2“ oder Ihren Administrator, sie für Sie zum "
                                    "Ändern freizugeben, und starten Sie das Programm danach neu.")
                         .arg(data, mod_Main::AccountName(Owner)),
                     QStringLiteral("fehlgeschlagen: Start")}));
        QCOMPARE(entriesWithOwners(data), before);

        QProcess ownerAgain;
        QVERIFY(start(Owner, ownerHome.path(), ownerGroup, mode_t(ownerUmask), ownerAgain));
        QVERIFY2(ownerAgain.exitCode() == 0, ownerAgain.readAllStandardError().constData());
    }

    // Something at a journal's name beside the database that is no journal of hers stops the start
    // with one sentence that names what it is and whose, and nothing is changed. Where she may remove
    // it herself (her own entry, or a colleague's in a group folder without the sticky bit), the
    // sentence says so; else it sends her to the administrator.
    void entryAtAJournalsNameIsNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("owner"); // of the entry; -1: hers
        QTest::addColumn<int>("mode");  // of the data folder, owned by another account; 0: hers as made
        QTest::addColumn<bool>("herself");
        QTest::newRow("her link at the journal") << "link"
                                                 << "Kalmo7.qmd-journal" << -1 << 0 << true;
        QTest::newRow("a FIFO at the journal") << "fifo"
                                               << "Kalmo7.qmd-journal" << -1 << 0 << true;
        QTest::newRow("a folder at the WAL") << "folder"
                                             << "Kalmo7.qmd-wal" << -1 << 0 << true;
        QTest::newRow("a colleague's link in the group's folder")
            << "link"
            << "Kalmo7.qmd-journal" << 4242 << 02770 << true;
        QTest::newRow("a colleague's link in a sticky group folder")
            << "link"
            << "Kalmo7.qmd-journal" << 4242 << 03770 << false;
        QTest::newRow("a colleague's folder in the group's folder")
            << "folder"
            << "Kalmo7.qmd-wal" << 4242 << 02770 << false;
    }
    void entryAtAJournalsNameIsNamed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(int, owner);
        QFETCH(int, mode);
        QFETCH(bool, herself);
        if ((owner >= 0 || mode != 0) && ::geteuid() != 0)
            QSKIP("Only the administrator can make an entry of another account.");
        ProgramRun run;
        {
            ErrorCatcher first;
            QVERIFY(run.Start());
            run.Close();
        }
        const QString entry = run.DataDir() + name;
        const QString letter = run.Home() + QStringLiteral("/wichtig.txt");
        QFile f(letter);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Brief") == 5);
        f.close();
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(letter, entry));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(entry));
        const uid_t whose = owner >= 0 ? uid_t(owner) : ::geteuid();
        QCOMPARE(::lchown(QFile::encodeName(entry).constData(), whose, whose), 0);
        const QByteArray data = QFile::encodeName(run.DataDir());
        if (mode != 0) {
            // The group's folder, set up by the administrator for another account.
            QCOMPARE(::chown(data.constData(), 4243, 4242), 0);
            QCOMPARE(::chmod(data.constData(), mode_t(mode)), 0);
        }
        ErrorCatcher errors;
        QVERIFY(!run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        const QString advice =
            herself ? QStringLiteral("Ihr Benutzerkonto darf „%1“ dort löschen: Löschen Sie „%1“ und starten "
                                     "Sie das Programm dann erneut.")
                    : QStringLiteral("Lassen Sie „%1“ von Ihrem Administrator entfernen.");
        const QString what =
            QStringLiteral("%1, %2 dem Benutzerkonto „%3“ gehört")
                .arg(kind == QLatin1String("link")   ? QStringLiteral("eine Verknüpfung")
                     : kind == QLatin1String("fifo") ? QStringLiteral("eine Pipe (FIFO)")
                                                     : QStringLiteral("ein Ordner"),
                     kind == QLatin1String("folder") ? QStringLiteral("der") : QStringLiteral("die"),
                     Accounts::NameOf(whose));
        QCOMPARE(errors.Boxes().first().text,
                 QStringLiteral(
                     "Neben der Zeugnisdatenbank im Ordner '%1' liegt unter dem Namen „%2“ kein Journal, "
                     "das das Programm anwenden darf, sondern %3; das Programm öffnet die "
                     "Zeugnisdatenbank daher nicht und wird beendet, ohne etwas zu ändern. » ")
                         .arg(run.DataDir(), name, what) +
                     advice.arg(name));
        QCOMPARE(QFileInfo(letter).size(), 5);
        if (mode != 0)
            QCOMPARE(::chown(data.constData(), ::geteuid(), ::getegid()), 0);
    }

    // The same box for a teacher's account of the group (not the administrator, for whom every folder
    // is open): a colleague's link at the journal's name in the group's folder (2770) is hers to
    // remove; in a group folder with the sticky bit, and for a colleague's file there (his journal,
    // for him alone, which may still hold work to roll back), the administrator is asked.
    void entryAtAJournalsNameAsATeacher_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("herself");
        QTest::newRow("a colleague's link in the group's folder") << "link" << 02770 << true;
        QTest::newRow("a colleague's link in a sticky group folder") << "link" << 03770 << false;
        QTest::newRow("a colleague's journal for him alone") << "file" << 02770 << false;
    }
    void entryAtAJournalsNameAsATeacher()
    {
        QFETCH(QString, kind);
        QFETCH(int, folderMode);
        QFETCH(bool, herself);
        if (::geteuid() != 0)
            QSKIP(
                "Not tried: a teacher's start with a colleague's entry needs the administrator to start the "
                "program as other accounts.");
        constexpr uid_t Teacher = 5001;
        constexpr uid_t Colleague = 5002;
        constexpr gid_t Group = 5000;
        QTemporaryDir shared;
        const QString data = AccountStart::MakeGroupFolder(shared.path(), Group);
        QVERIFY(!data.isEmpty());
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), mode_t(folderMode)), 0);
        QTemporaryDir home;
        QCOMPARE(::chown(QFile::encodeName(home.path()).constData(), Teacher, Teacher), 0);
        const auto start = [&](QProcess& child) {
            QProcessEnvironment env = AccountStart::HomeEnvironment(home.path());
            env.insert(QStringLiteral("TMPDIR"), home.path());
            child.setProcessEnvironment(env);
            child.setChildProcessModifier([] {
                const gid_t groups[] = {Group};
                if (::setgroups(1, groups) != 0 || ::setgid(Teacher) != 0 || ::setuid(Teacher) != 0)
                    ::_exit(97);
            });
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("shared"), data});
            return child.waitForFinished(120000);
        };
        {
            QProcess first;
            QVERIFY(start(first));
            QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
        }
        const QString journal = data + QStringLiteral("Kalmo7.qmd-journal");
        const QByteArray native = QFile::encodeName(journal);
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(home.filePath(QStringLiteral("Brief.odt")), journal));
        } else {
            QFile f(journal);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("Journal") == 7);
            f.close();
            QCOMPARE(::chmod(native.constData(), 0600), 0);
        }
        QCOMPARE(::lchown(native.constData(), Colleague, Colleague), 0);

        QProcess teacher;
        QVERIFY(start(teacher));
        QStringList told =
            QString::fromLocal8Bit(teacher.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
        // The toolkit's own remarks on the child's environment are no message of the program.
        told.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("QStandardPaths:")); });
        QCOMPARE(teacher.exitCode(), 1);
        const QString advice =
            herself ? QStringLiteral("Ihr Benutzerkonto darf „Kalmo7.qmd-journal“ dort löschen: Löschen Sie "
                                     "„Kalmo7.qmd-journal“ und starten Sie das Programm dann erneut.")
                    : QStringLiteral("Lassen Sie „Kalmo7.qmd-journal“ von Ihrem Administrator entfernen.");
        QCOMPARE(told, (QStringList{
                           QStringLiteral("Neben der Zeugnisdatenbank im Ordner '%1' liegt unter dem Namen "
                                          "„Kalmo7.qmd-journal“ kein Journal, das das Programm anwenden "
                                          "darf, sondern %2, %3 dem Benutzerkonto „%4“ gehört; das "
                                          "Programm öffnet die Zeugnisdatenbank daher nicht und wird "
                                          "beendet, ohne etwas zu ändern. » ")
                                   .arg(data,
                                        kind == QLatin1String("link") ? QStringLiteral("eine Verknüpfung")
                                                                      : QStringLiteral("eine Datei"),
                                        QStringLiteral("die"), Accounts::NameOf(Colleague)) +
                               advice,
                           QStringLiteral("fehlgeschlagen: Start")}));
        QVERIFY(QFileInfo(journal).isSymLink() || QFileInfo(journal).isFile());
    }

    // With umask 000 the folders the program makes in the account's home (settings, standard data
    // folder) are hers alone, and so are her settings files.
    void ownFoldersAreTheAccountsAloneWhateverTheUmask()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(QDir(run.ConfigDir()).removeRecursively());
        const mode_t umask = ::umask(0);
        const bool started = run.Start();
        run.Close();
        ::umask(umask);
        QVERIFY(started);
        QCOMPARE(errors.Count(), 0);
        const auto modeOf = [](const QString& path) {
            struct stat st {};
            return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        for (const QString& folder :
             {QStringLiteral("config"), QStringLiteral("config/Orvandis"), QStringLiteral("data"),
              QStringLiteral("data/Orvandis"), QStringLiteral("data/Orvandis/Kalmora72")})
            QVERIFY2(modeOf(run.Home() + QLatin1Char('/') + folder) == 0700, qPrintable(folder));
        // The run wrote the user's settings (the machine's only where the window was placed anew).
        QCOMPARE(modeOf(run.ConfigDir() + QStringLiteral("/Orvandis/Kalmora72.ini")), 0600);
        const int machine = modeOf(run.ConfigDir() + QStringLiteral("/Orvandis/Kalmora72-machine.ini"));
        QVERIFY2(machine == 0600 || machine == -1, qPrintable(QString::number(machine, 8)));
    }

    // Settings that another account may have written (the machine hive, naming a data folder) are
    // not taken, but never deleted either: they may be the teacher's own, left open by an older
    // version, and the only note of where her classes lie. The start says which folder they named,
    // keeps them aside, and asks before it makes an empty database in the standard folder ("Nein"
    // preselected, and "Nein" ends the start with nothing made); the next start asks again until
    // she answers "Ja", and her data folder is never touched.
    void machineSettingsOthersMayWriteAreNotTaken_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("owner"); // -1: this account's
        QTest::newRow("her own file open to everyone") << "file" << -1;
        QTest::newRow("another account's file") << "file" << 4242;
        QTest::newRow("link to a file open to everyone") << "link" << -1;
    }
    void machineSettingsOthersMayWriteAreNotTaken()
    {
        QFETCH(QString, kind);
        QFETCH(int, owner);
        forms::Answer answer = forms::Answer::No;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            return r.buttons == forms::Buttons::YesNo ? answer : forms::Answer::OK;
        });
        ProgramRun run;
        QTemporaryDir data;
        const QString folder = data.path() + QLatin1Char('/');
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), folder);
        const QString hive = RegistryKey::HiveFile(RegistryRoot::LocalMachine);
        const QString file =
            kind == QLatin1String("link") ? run.Home() + QStringLiteral("/geteilt.ini") : hive;
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::rename(hive, file));
            QVERIFY(QFile::link(file, hive));
        }
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0666), 0);
        if (owner >= 0 && ::chown(QFile::encodeName(file).constData(), uid_t(owner), gid_t(owner)) != 0)
            QSKIP("Only the administrator can give a file to another account.");
        const QByteArray bytes = fileHash(file);
        QVERIFY(!bytes.isEmpty());
        const QString kept = hive + QStringLiteral(".nicht-übernommen");

        QVERIFY(!run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 2);
        const QString told = errors.Boxes().first().text;
        QVERIFY2(
            told.endsWith(QStringLiteral("hebt sie unter dem Namen „Kalmora72-machine.ini.nicht-übernommen“ "
                                         "auf und nimmt die Grundeinstellungen. Wählen Sie unter Extras → "
                                         "Optionen den Datenordner '%1' wieder, wenn Ihre Daten dort liegen.")
                              .arg(folder)),
            qPrintable(told));
        QCOMPARE(told.contains(QStringLiteral("Rechte Ihrer Einstellungsdatei")), owner < 0);
        const forms::MsgBoxRequest asked = errors.Boxes().last();
        QCOMPARE(
            asked.text,
            QStringLiteral("Im Datenordner '%1' gibt es keine Zeugnisdatenbank, und die Einstellungsdatei, "
                           "die nicht übernommen wurde, nannte den Datenordner '%2'. Neue, leere Datenbank "
                           "anlegen? Danach können Sie unter Extras → Optionen den Datenordner Ihrer Daten "
                           "wieder wählen; „Nein“ beendet das Programm, ohne etwas anzulegen.")
                .arg(run.DataDir(), folder));
        QCOMPARE(asked.buttons, forms::Buttons::YesNo);
        QCOMPARE(asked.defaultButton, 2);
        // Nothing was made: no database, no text bank, nothing in the standard folder.
        QVERIFY(!mod_Main::gobjApp);
        QCOMPARE(QDir(run.DataDir())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                     .join(QLatin1Char(' ')),
                 QString());
        // The old settings are kept, byte for byte (a link as the link to them).
        QCOMPARE(fileHash(kept), bytes);
        QCOMPARE(QFileInfo(kept).isSymLink(), kind == QLatin1String("link"));
        if (kind == QLatin1String("link"))
            QCOMPARE(fileHash(file), bytes);

        // The next start asks again; "Ja" makes the empty database in the standard folder.
        errors.Clear();
        answer = forms::Answer::Yes;
        QVERIFY(run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, asked.text);
        QVERIFY(QFile::exists(run.DataDir() + DbName));
        QCOMPARE(mod_Main::gobjApp->Settings()->AppDataPath(), run.DataDir());
        run.Close();
        QCOMPARE(fileHash(kept), bytes);
        QCOMPARE(QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Something that is no file under a settings file's name (a folder, a FIFO) holds no settings,
    // the data folder's least of all: the start says so once, leaves it exactly as it is, and asks
    // before it makes an empty database and text bank in the standard folder. "Nein" makes nothing;
    // "Ja" makes them while it still lies there, and nothing of the program is saved into it.
    void somethingElseAtTheSettingsNameAsksFirst_data()
    {
        QTest::addColumn<int>("root");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told");
        const QString folder = QStringLiteral(
            "An der Stelle der Einstellungsdatei „%1“ liegt ein Ordner, der Ihrem Benutzerkonto gehört; das "
            "Programm lässt ihn, wie er ist, nimmt die Grundeinstellungen und kann dort nichts speichern, "
            "bis "
            "er entfernt ist.");
        const QString fifo = QStringLiteral(
            "An der Stelle der Einstellungsdatei „%1“ liegt eine Pipe (FIFO), die Ihrem Benutzerkonto "
            "gehört; "
            "das Programm lässt sie, wie sie ist, nimmt die Grundeinstellungen und kann dort nichts "
            "speichern, bis sie entfernt ist.");
        const QString machine = QStringLiteral("Kalmora72-machine.ini");
        const QString user = QStringLiteral("Kalmora72.ini");
        QTest::newRow("folder at the machine settings")
            << int(RegistryRoot::LocalMachine) << "folder" << folder.arg(machine);
        QTest::newRow("FIFO at the machine settings")
            << int(RegistryRoot::LocalMachine) << "fifo" << fifo.arg(machine);
        QTest::newRow("folder at the user settings")
            << int(RegistryRoot::CurrentUser) << "folder" << folder.arg(user);
        QTest::newRow("FIFO at the user settings")
            << int(RegistryRoot::CurrentUser) << "fifo" << fifo.arg(user);
    }
    void somethingElseAtTheSettingsNameAsksFirst()
    {
        QFETCH(int, root);
        QFETCH(QString, kind);
        QFETCH(QString, told);
        forms::Answer answer = forms::Answer::No;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            return r.buttons == forms::Buttons::YesNo ? answer : forms::Answer::OK;
        });
        ProgramRun run;
        const QString hive = RegistryKey::HiveFile(RegistryRoot(root));
        QFile::remove(hive);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(hive));
            writeBytes(hive + QStringLiteral("/darin.txt"), "Inhalt");
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(hive).constData(), 0600), 0);
        }
        struct stat before {};
        QCOMPARE(::lstat(QFile::encodeName(hive).constData(), &before), 0);
        const auto unchanged = [&] {
            struct stat now {};
            return ::lstat(QFile::encodeName(hive).constData(), &now) == 0 && now.st_ino == before.st_ino &&
                   now.st_mode == before.st_mode &&
                   (kind != QLatin1String("folder") ||
                    QDir(hive).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                        QStringList{QStringLiteral("darin.txt")});
        };
        const QString question =
            QStringLiteral(
                "Im Datenordner '%1' gibt es keine Zeugnisdatenbank, und eine Einstellungsdatei, "
                "die sagen könnte, wo Ihre Daten liegen, wurde nicht übernommen. Neue, leere "
                "Datenbank anlegen? Danach können Sie unter Extras → Optionen den Datenordner Ihrer "
                "Daten wieder wählen; „Nein“ beendet das Programm, ohne etwas anzulegen.")
                .arg(run.DataDir());

        // The user's settings are written at every close, also after "Nein": what they cannot take
        // is told naming the entry (the machine's are not written then).
        const bool user = RegistryRoot(root) == RegistryRoot::CurrentUser;
        const QString unwritten =
            QStringLiteral("Die Einstellungen konnten nicht gespeichert werden, denn an der Stelle der "
                           "Einstellungsdatei „%1“ liegt %2.")
                .arg(QFileInfo(hive).fileName(),
                     told.section(QLatin1Char(';'), 0, 0).section(QStringLiteral(" liegt "), 1));

        QVERIFY(!run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), user ? 3 : 2);
        QCOMPARE(errors.Boxes().at(0).text, told);
        QCOMPARE(errors.Boxes().at(1).text, question);
        QCOMPARE(errors.Boxes().at(1).defaultButton, 2);
        if (user)
            QCOMPARE(errors.Boxes().at(2).text, unwritten);
        QVERIFY(!mod_Main::gobjApp);
        QCOMPARE(QDir(run.DataDir())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                     .join(QLatin1Char(' ')),
                 QString());
        QVERIFY(unchanged());

        // "Ja" makes the database; the entry stays (this run told it at the first start already).
        errors.Clear();
        answer = forms::Answer::Yes;
        QVERIFY(run.Start());
        QVERIFY(QFile::exists(run.DataDir() + DbName));
        run.Close();
        QCOMPARE(errors.Count(), 0);
        // Each value of the user's that it keeps out (the delivered text bank, the view at the close)
        // is told naming it.
        QCOMPARE(errors.Boxes().first().text, question);
        QCOMPARE(errors.Boxes().size() > 1, user);
        for (qsizetype i = 1; i < errors.Boxes().size(); ++i)
            QCOMPARE(errors.Boxes().at(i).text, unwritten);
        QVERIFY(unchanged());
    }

    // A second start on the same data, by another user with another home folder, finds the lock in
    // the data folder; a program that was killed holds nothing.
    void secondStartOnSameDataFromAnotherHomeIsRefused()
    {
        QTemporaryDir shared;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(QDir().mkpath(data));
        QTemporaryDir otherHome;
        QProcess other;
        other.setProcessEnvironment(AccountStart::HomeEnvironment(otherHome.path()));
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("program"), data});
        QVERIFY(childSays(other, "bereit"));

        ErrorCatcher errors;
        ProgramRun run;
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
        QVERIFY(!run.Start());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().first().text, runningHere(data, AccountNameOf(::geteuid())));
        QVERIFY(!mod_Main::gobjApp);

        other.kill();
        QVERIFY(other.waitForFinished());
        QVERIFY(run.Start());
        QCOMPARE(errors.Count(), 0);
    }

    // A write probe that another account's start left in a shared data folder (its own file, for it
    // alone, as a crash leaves it) does not stop this account's start. The administrator who runs
    // the tests may write every file, so the program starts as the account "nobody".
    void probeOfAnotherAccountStopsNoStart()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as another account, so a start past "
                  "another account's write probe was not tried.");
        QTemporaryDir shared;
        QTemporaryDir otherHome;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(openToEveryone({shared.path(), data, otherHome.path()}));
        const QString probe = data + QStringLiteral(".schreibprobe.tmp");
        writeBytes(probe, QByteArray(100, '\0'));
        QVERIFY(QFile::setPermissions(probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(::chown(QFile::encodeName(probe).constData(), 4242, 4242), 0);

        QProcess other;
        other.setProcessEnvironment(AccountStart::HomeEnvironment(otherHome.path()));
        asNobody(other);
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("program"), data});
        const bool started = childSays(other, "bereit");
        other.kill();
        other.waitForFinished();
        QVERIFY2(started, other.readAllStandardError().constData());
    }

    // A data folder shared by the accounts of a group ("root:kollegium", 2775): each account, whatever
    // its umask, starts on it after the other (with the check and the automatic backup), makes a
    // backup, adds a text criterion and compacts; and everything the program made there stays the
    // group's to write. The accounts are made up of numbers alone, so the machine's list of accounts
    // stays as it was.
    void accountsOfAGroupShareADataFolder()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as other accounts, so accounts of a "
                  "group sharing a data folder were not tried.");
        constexpr gid_t Kollegium = 4242;
        struct Account {
            uid_t uid;
            mode_t umask;
        };
        const QList<Account> accounts{{5001, 022}, {5002, 077}};
        QTemporaryDir shared;
        const QString data = AccountStart::MakeGroupFolder(shared.path(), Kollegium);
        QVERIFY(!data.isEmpty());
        QList<std::shared_ptr<QTemporaryDir>> homes;
        for (const Account& a : accounts) {
            homes << std::make_shared<QTemporaryDir>();
            QCOMPARE(::chown(QFile::encodeName(homes.last()->path()).constData(), a.uid, a.uid), 0);
        }

        // One after the other, and the first once more after the second.
        for (const int i : {0, 1, 0}) {
            const Account account = accounts.at(i);
            const QString home = homes.at(i)->path();
            QProcessEnvironment env = AccountStart::HomeEnvironment(home);
            env.insert(QStringLiteral("TMPDIR"), home);
            QProcess child;
            child.setProcessEnvironment(env);
            child.setChildProcessModifier([account] {
                const gid_t groups[] = {Kollegium};
                if (::setgroups(1, groups) != 0 || ::setgid(account.uid) != 0 || ::setuid(account.uid) != 0)
                    ::_exit(97);
                ::umask(account.umask);
            });
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("shared"), data});
            QVERIFY(child.waitForFinished(120000));
            const QByteArray said = child.readAllStandardError();
            QVERIFY2(
                child.exitCode() == 0 && child.readAllStandardOutput().trimmed() == "fertig",
                qPrintable(QStringLiteral("Konto %1: ").arg(account.uid) + QString::fromLocal8Bit(said)));
        }

        // Whatever the program made in the folder is the group's to write.
        QDirIterator it(data, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList made;
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st {};
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
            made << QDir(data).relativeFilePath(path);
            const mode_t wanted = S_ISDIR(st.st_mode) ? (S_IRWXG | S_ISGID) : (S_IRGRP | S_IWGRP);
            QVERIFY2(st.st_gid == Kollegium && (st.st_mode & wanted) == wanted,
                     qPrintable(QStringLiteral("%1: %2, Gruppe %3")
                                    .arg(made.last())
                                    .arg(st.st_mode & 07777, 0, 8)
                                    .arg(st.st_gid)));
        }
        for (const QString& f :
             {QStringLiteral("Kalmo7.qmd"), QStringLiteral("Texte"), QStringLiteral("AutoBackup"),
              QStringLiteral("Backup"), QStringLiteral("Backup/Kalmo7.qmd.bak")})
            QVERIFY2(made.contains(f), qPrintable(made.join(QLatin1Char(' '))));
    }

    // Something in the lock's place that no program made is no other program: the start names what
    // lies there and whose it is (an account without a name by its number), and that it must go.
    void lockThatCannotBeMadeIsNoOtherProgram_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("owner"); // -1: this account
        QTest::addColumn<QString>("said");
        QTest::newRow("folder of this account")
            << "folder" << -1
            << "hat Ihr eigenes Benutzerkonto einen Ordner statt der Sperrdatei des Programms abgelegt.\n\n» "
               "Entfernen Sie ihn";
        QTest::newRow("link of an account without a name")
            << "link" << 4242
            << "hat das Benutzerkonto „4242“ eine Verknüpfung statt der Sperrdatei des Programms abgelegt."
               "\n\n» Lassen Sie sie von Ihrem Administrator entfernen";
        QTest::newRow("FIFO of another account")
            << "fifo" << 65534
            << QStringLiteral("hat das Benutzerkonto „%1“ eine besondere Datei (etwa eine Pipe) statt der "
                              "Sperrdatei des Programms abgelegt.")
                   .arg(AccountNameOf(65534));
    }
    void lockThatCannotBeMadeIsNoOtherProgram()
    {
        QFETCH(QString, kind);
        QFETCH(int, owner);
        QFETCH(QString, said);
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(QDir().mkpath(run.DataDir()));
        const QString lock = mod_Main::SingleInstanceLockFile(run.DataDir());
        QTemporaryDir outside;
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(outside.filePath(QStringLiteral("Kalmora72.lock")), lock));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0644), 0);
        else
            QVERIFY(QDir().mkpath(lock));
        if (owner >= 0 && ::lchown(QFile::encodeName(lock).constData(), uid_t(owner), gid_t(-1)) != 0)
            QSKIP("Only the administrator can give an entry to another account; that was not tried.");
        QVERIFY(!run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        const QString text = errors.Boxes().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Das Programm  OVX Kalmora 7.2  kann nicht ausgeführt werden."
                                                "\n\nAn der Stelle der Sperrdatei '%1' ")
                                     .arg(lock)),
                 qPrintable(text));
        QVERIFY2(text.contains(said), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(" und starten Sie das Programm dann erneut.")),
                 qPrintable(text));
        // Nothing was made through the link.
        QVERIFY(QDir(outside.path()).isEmpty());
        QVERIFY(!mod_Main::gobjApp);
    }

    // Where file locks work, a lock whose file lock is free is no running program, whatever process
    // its lines name: one of this computer and start is taken without a question, also when its
    // process number is that of a process running now (reused since a crash, or process 1 written by
    // a colleague into a lock of her own).
    void freeFileLockIsNoProgram_data()
    {
        QTest::addColumn<qint64>("pid");
        QTest::newRow("process 1") << qint64(1);
        QTest::newRow("a running process of this account") << qint64(-1);
    }
    void freeFileLockIsNoProgram()
    {
        QFETCH(qint64, pid);
        QProcess running;
        if (pid < 0) {
            running.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
            QVERIFY(running.waitForStarted());
            pid = running.processId();
        }
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(QDir().mkpath(run.DataDir()));
        const QString lock = mod_Main::SingleInstanceLockFile(run.DataDir());
        writeBytes(lock, lockLines(pid, QSysInfo::machineHostName(), QSysInfo::bootUniqueId(),
                                   QStringLiteral("anna")));
        QVERIFY(run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
        QCOMPARE(fileBytes(lock).split('\n').value(0).toLongLong(), QCoreApplication::applicationPid());
        run.Close();
        running.kill();
        running.waitForFinished();
    }

    // A lock whose program cannot be seen running here: left by a program on another computer (one of
    // another name, cloned from this computer's image and so of its machine id), by one of this
    // computer's name from before its last start, or left empty by a power cut right after it was
    // made. The start names it (computer and account where the lock names them) and asks; "Ja" takes
    // the folder over and starts on its data, "Nein" ends and leaves the lock as it was.
    void lockNoProgramHereHoldsAsksToTakeOver_data()
    {
        QTest::addColumn<QString>("host"); // the computer the lock names; empty: an empty lock file
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("takeOver");
        QTest::newRow("cloned computer, taken over") << "schul-pc-07"
                                                     << "anna" << true;
        QTest::newRow("cloned computer, declined") << "schul-pc-07"
                                                   << "anna" << false;
        QTest::newRow("other computer, account not named") << "schul-pc"
                                                           << "" << true;
        QTest::newRow("this computer, other start, taken over")
            << QSysInfo::machineHostName() << AccountNameOf(::geteuid()) << true;
        QTest::newRow("this computer, other start, declined")
            << QSysInfo::machineHostName() << AccountNameOf(::geteuid()) << false;
        QTest::newRow("empty lock, taken over") << ""
                                                << "" << true;
        QTest::newRow("empty lock, declined") << ""
                                              << "" << false;
    }
    void lockNoProgramHereHoldsAsksToTakeOver()
    {
        QFETCH(QString, host);
        QFETCH(QString, account);
        QFETCH(bool, takeOver);
        ProgramRun run;
        {
            ErrorCatcher first;
            QVERIFY(run.Start());
            QVERIFY(run.AddKla(3, 1, QStringLiteral("vom Stick"), ProgramRun::NumberedPupils(1)) > 0);
            run.Close();
        }
        const QByteArray content =
            host.isEmpty() ? QByteArray() : lockLines(endedPid(), host, OtherBoot, account);
        const QString lockPath = mod_Main::SingleInstanceLockFile(run.DataDir());
        writeLock(lockPath, content, QDateTime(QDate(2024, 3, 2), QTime(8, 15)));

        ErrorCatcher errors(answering(takeOver ? forms::Answer::Yes : forms::Answer::No));
        QCOMPARE(run.Start(), takeOver);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        const forms::MsgBoxRequest box = errors.Boxes().first();
        QCOMPARE(box.buttons, forms::Buttons::YesNo);
        QCOMPARE(box.icon, forms::Icon::Question);
        // Enter answers "Nein".
        QCOMPARE(box.defaultButton, 2);
        QCOMPARE(box.text,
                 takeOverQuestion(run.DataDir(), QStringLiteral("02.03.2024 um 08:15"), host, account));
        if (!takeOver) {
            QVERIFY(!mod_Main::gobjApp);
            QCOMPARE(fileBytes(lockPath), content);
            return;
        }
        QVERIFY(hasKla(QStringLiteral("vom Stick")));
        // The lock is this run's now, and goes with it.
        QCOMPARE(fileBytes(lockPath).split('\n').value(0).toLongLong(), QCoreApplication::applicationPid());
        run.Close();
        QVERIFY(!QFile::exists(lockPath));
    }

    // The question's example of what leaves a lock behind is what the folder's medium can lose: a stick
    // only where sticks are mounted, the connection of a folder on a server (mounted below /mnt too),
    // the computer switched off for a folder of its own disk.
    void takeOverQuestionFitsTheMedium_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("host"); // empty: a lock naming no computer
        QTest::addColumn<QString>("told");
        const QString other = QStringLiteral("Wurde Kalmora dort nicht ordnungsgemäß beendet (etwa durch "
                                             "einen Absturz oder %1), ist die Sperre übrig geblieben.");
        const QString none =
            QStringLiteral("Sie bleibt zurück, wenn der Computer, auf dem Kalmora mit diesem "
                           "Datenordner gestartet wurde, gleich danach ausgeschaltet%1 wurde.");
        QTest::newRow("stick") << "/media/anna/STICK/Kalmora" << QByteArray("vfat") << "schul-pc-07"
                               << other.arg(QStringLiteral("einen abgezogenen USB-Stick"));
        QTest::newRow("stick through FUSE, naming none")
            << "/run/media/anna/STICK" << QByteArray("fuse.fusefat") << ""
            << none.arg(QStringLiteral(" oder der USB-Stick abgezogen"));
        QTest::newRow("school server") << "/home/klassen/3a" << QByteArray("nfs4") << "schul-pc-07"
                                       << other.arg(QStringLiteral("eine unterbrochene Netzwerkverbindung"));
        QTest::newRow("share below /mnt, naming none")
            << "/mnt/schule/3a" << QByteArray("cifs") << ""
            << none.arg(QStringLiteral(" oder seine Netzwerkverbindung unterbrochen"));
        QTest::newRow("sshfs") << "/home/anna/schule" << QByteArray("fuse.sshfs") << "schul-pc-07"
                               << other.arg(QStringLiteral("eine unterbrochene Netzwerkverbindung"));
        QTest::newRow("a share the desktop connected")
            << "/run/user/1000/gvfs/smb-share:server=schule,share=klassen/3a" << QByteArray("fuse.gvfsd-fuse")
            << "schul-pc-07" << other.arg(QStringLiteral("eine unterbrochene Netzwerkverbindung"));
        QTest::newRow("own disk") << "/home/anna/Kalmora" << QByteArray("ext4") << "schul-pc-07"
                                  << other.arg(QStringLiteral("weil der Computer ausgeschaltet wurde"));
        QTest::newRow("own disk, naming none")
            << "/home/anna/Kalmora" << QByteArray("ext4") << "" << none.arg(QString());
    }
    void takeOverQuestionFitsTheMedium()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, type);
        QFETCH(QString, host);
        QFETCH(QString, told);
        mod_Main::InstanceLockHolder holder;
        holder.Host = host;
        holder.Since = QDateTime(QDate(2024, 3, 2), QTime(8, 15));
        const QString question = mod_Main::TakeOverQuestion(
            folder, type,
            host.isEmpty() ? mod_Main::InstanceLock::LeftOver : mod_Main::InstanceLock::HeldElsewhere,
            holder);
        QVERIFY2(question.contains(told), qPrintable(question));
        QCOMPARE(question.count(QStringLiteral("USB")), told.count(QStringLiteral("USB")));
    }

    // Between the question and "Ja" another computer took the folder: its lock stays, and the start
    // asks again, naming it.
    void takeOverOnlyTheLockShown_data()
    {
        QTest::addColumn<bool>("takeOver"); // the answer to the second question
        QTest::newRow("asked again, declined") << false;
        QTest::newRow("asked again, taken over") << true;
    }
    void takeOverOnlyTheLockShown()
    {
        QFETCH(bool, takeOver);
        ProgramRun run;
        QDir().mkpath(run.DataDir());
        const QString lockPath = mod_Main::SingleInstanceLockFile(run.DataDir());
        const QDateTime first(QDate(2024, 3, 2), QTime(8, 15));
        const QDateTime second(QDate(2024, 3, 4), QTime(7, 50));
        writeLock(lockPath,
                  lockLines(endedPid(), QStringLiteral("schul-pc-07"), OtherBoot, QStringLiteral("anna")),
                  first);
        const QByteArray theirs =
            lockLines(4711, QStringLiteral("schul-pc-08"), OtherBoot, QStringLiteral("ben"));
        int asked = 0;
        ErrorCatcher errors([&](const forms::MsgBoxRequest& r) {
            if (r.buttons != forms::Buttons::YesNo)
                return forms::Answer::OK;
            if (++asked > 1)
                return takeOver ? forms::Answer::Yes : forms::Answer::No;
            // While the question is open, the program on the other computer ends and another takes
            // the folder.
            QFile::remove(lockPath);
            writeLock(lockPath, theirs, second);
            return forms::Answer::Yes;
        });
        QCOMPARE(run.Start(), takeOver);
        QCOMPARE(asked, 2);
        QCOMPARE(errors.Boxes().size(), 2);
        QCOMPARE(errors.Boxes().at(1).text,
                 takeOverQuestion(run.DataDir(), QStringLiteral("04.03.2024 um 07:50"),
                                  QStringLiteral("schul-pc-08"), QStringLiteral("ben")));
        if (!takeOver)
            QCOMPARE(fileBytes(lockPath), theirs);
        else
            QCOMPARE(fileBytes(lockPath).split('\n').value(0).toLongLong(),
                     QCoreApplication::applicationPid());
    }

    // Another account on this computer, with the lock of a program of the account "anna" in a
    // shared folder (hers, readable for the others), its file lock free: the start of "nobody" takes a
    // lock of this start of the computer without a word, removing her file, whether its process ended
    // or its number is that of a running process "nobody" may not look into; asks about one of an
    // earlier start, naming this computer and her account, and takes it on "Ja".
    void lockOfAnotherAccountOnThisComputer_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("thisStart");
        QTest::addColumn<QString>("question");
        QTest::newRow("ended in this start: taken") << false << true << "";
        // Her lock is named by its owner, whatever name it holds.
        QTest::newRow("earlier start: asked, taken")
            << false << false
            << QStringLiteral("auf diesem Computer vom Benutzerkonto „%1“").arg(AccountNameOf(4242));
        QTest::newRow("process number of a running process: taken") << true << true << "";
    }
    void lockOfAnotherAccountOnThisComputer()
    {
        QFETCH(bool, running);
        QFETCH(bool, thisStart);
        QFETCH(QString, question);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as another account, so a lock of "
                  "another account on this computer was not tried.");
        QTemporaryDir shared;
        QTemporaryDir otherHome;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(openToEveryone({shared.path(), data, otherHome.path()}));
        // Process 1 runs for the administrator alone: "nobody" may not signal it.
        const QString lock = mod_Main::SingleInstanceLockFile(data);
        writeBytes(lock, lockLines(running ? 1 : endedPid(), QSysInfo::machineHostName(),
                                   thisStart ? QSysInfo::bootUniqueId() : OtherBoot, QStringLiteral("anna")));
        QVERIFY(QFile::setPermissions(lock, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QCOMPARE(::chown(QFile::encodeName(lock).constData(), 4242, 4242), 0);

        QProcess other;
        other.setProcessEnvironment(AccountStart::HomeEnvironment(otherHome.path()));
        asNobody(other);
        // The child answers "Ja".
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("program-ja"), data});
        QVERIFY(other.waitForStarted());
        const bool started = childSays(other, "bereit");
        struct stat st {};
        const bool own = ::stat(QFile::encodeName(lock).constData(), &st) == 0 && st.st_uid == 65534;
        other.kill();
        other.waitForFinished();
        const QString told = QString::fromLocal8Bit(other.readAllStandardError());
        QVERIFY2(started, qPrintable(told));
        QVERIFY(own);
        if (question.isEmpty())
            QVERIFY2(!told.contains(QStringLiteral("Sperr")), qPrintable(told));
        else
            QVERIFY2(told.contains(question), qPrintable(told));
    }

    // A colleague's start refused because she may not open the owner's database judges that before
    // it takes the lock: while her message is open, and after her program is killed there, the
    // owner's start runs. The accounts are made up of numbers alone.
    void colleaguesRefusedStartHoldsNoLock()
    {
        if (::geteuid() != 0)
            QSKIP(
                "Not tried: a colleague's start on a database of another account needs the administrator to "
                "start the program as two other accounts.");
        constexpr uid_t Owner = 5001;
        constexpr uid_t Colleague = 5002;
        QTemporaryDir shared;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(QDir().mkpath(data));
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 0711), 0);
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 01777), 0);
        QTemporaryDir ownerHome;
        QTemporaryDir colleagueHome;
        QCOMPARE(::chown(QFile::encodeName(ownerHome.path()).constData(), Owner, Owner), 0);
        QCOMPARE(::chown(QFile::encodeName(colleagueHome.path()).constData(), Colleague, Colleague), 0);
        const auto start = [&](uid_t uid, const QString& home, const char* mode, QProcess& child) {
            QProcessEnvironment env = AccountStart::HomeEnvironment(home);
            env.insert(QStringLiteral("TMPDIR"), home);
            child.setProcessEnvironment(env);
            child.setChildProcessModifier([uid] {
                const gid_t groups[] = {uid};
                if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
                    ::_exit(97);
                // Her database and lock are hers alone.
                ::umask(077);
            });
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QString::fromLatin1(mode), data});
        };
        // The owner's program runs on its database; a program killed holds nothing.
        const auto ownerRuns = [&] {
            QProcess owner;
            start(Owner, ownerHome.path(), "program", owner);
            const bool runs = childSays(owner, "bereit");
            owner.kill();
            owner.waitForFinished();
            if (!runs)
                qWarning("%s", owner.readAllStandardError().constData());
            return runs;
        };
        QVERIFY(ownerRuns());

        QProcess colleague;
        start(Colleague, colleagueHome.path(), "program-offen", colleague);
        QVERIFY(childSays(
            colleague, QStringLiteral("Meldung: Ihr Benutzerkonto darf die Zeugnisdatenbank „Kalmo7.qmd“ im "
                                      "Ordner '%1' nicht öffnen, denn sie gehört dem Benutzerkonto „%2“; das "
                                      "Programm wird beendet, ohne etwas zu ändern. » Bitten Sie die Person "
                                      "mit dem Benutzerkonto „%2“ oder Ihren Administrator, sie für Sie zum "
                                      "Ändern freizugeben, und starten Sie das Programm danach neu.")
                           .arg(data, mod_Main::AccountName(Owner))
                           .toUtf8()));
        QVERIFY(ownerRuns());
        colleague.kill();
        QVERIFY(colleague.waitForFinished());
        for (const QString& entry : entriesWithOwners(data))
            QVERIFY2(!entry.endsWith(QStringLiteral(" %1").arg(Colleague)), qPrintable(entry));
        QVERIFY(ownerRuns());
    }

    // Another account's lock that this account cannot use names that account and what to do: one it
    // may not read (in a folder both may write), one it may neither remove (a folder with the sticky
    // bit) nor write, which that account's next start removes; the lock stays as it was. The start
    // runs as "nobody".
    void lockOfAnotherAccountNamesItsOwner_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("lockMode");
        QTest::addColumn<QString>("said");
        QTest::newRow("lock for its owner alone")
            << 0777 << 0600
            << QStringLiteral(
                   "gehört dem Benutzerkonto „%1“, und Ihr Benutzerkonto darf sie nicht lesen; ob "
                   "Kalmora dort noch läuft, lässt sich daher nicht prüfen.\n\n» Beenden Sie Kalmora "
                   "unter dem Benutzerkonto „%1“; läuft es dort nicht mehr, lassen Sie die "
                   "Sperrdatei von Ihrem Administrator entfernen.")
                   .arg(AccountNameOf(5002));
        QTest::newRow("leftover in a folder with the sticky bit")
            << 01777 << 0644
            << QStringLiteral(
                   "gehört dem Benutzerkonto „%1“, dessen Kalmora nicht ordnungsgemäß beendet wurde, und "
                   "Ihr Benutzerkonto darf sie weder löschen noch überschreiben.\n\n» Der nächste Start "
                   "von Kalmora unter dem Benutzerkonto „%1“ entfernt sie, sonst Ihr Administrator; "
                   "starten Sie das Programm dann erneut.")
                   .arg(AccountNameOf(5002));
    }
    void lockOfAnotherAccountNamesItsOwner()
    {
        QFETCH(int, folderMode);
        QFETCH(int, lockMode);
        QFETCH(QString, said);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as another account, so a lock of a "
                  "third account was not tried.");
        QTemporaryDir shared;
        QTemporaryDir otherHome;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(openToEveryone({shared.path(), data, otherHome.path()}));
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), mode_t(folderMode)), 0);
        const QString lock = mod_Main::SingleInstanceLockFile(data);
        const QByteArray content = lockLines(endedPid(), QSysInfo::machineHostName(),
                                             QSysInfo::bootUniqueId(), QStringLiteral("anna"));
        writeBytes(lock, content);
        QCOMPARE(::chown(QFile::encodeName(lock).constData(), 5002, 5002), 0);
        QCOMPARE(::chmod(QFile::encodeName(lock).constData(), mode_t(lockMode)), 0);
        QProcess other;
        other.setProcessEnvironment(AccountStart::HomeEnvironment(otherHome.path()));
        asNobody(other);
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("program"), data});
        QVERIFY(other.waitForFinished(60000));
        const QString told = QString::fromLocal8Bit(other.readAllStandardError());
        QCOMPARE(other.exitCode(), 1);
        QVERIFY2(told.contains(QStringLiteral("Die Sperrdatei '%1' ").arg(lock) + said), qPrintable(told));
        QCOMPARE(fileBytes(lock), content);
    }

    // After her program was killed, a colleague put a file of his (or a link) at the take-over file's
    // name: her next start neither waits for a take-over that nobody does nor says one runs. It names
    // what lies there, whose it is and since when, and who can remove it: she herself where the data
    // folder is hers (her own stick), else that account or the administrator. Both stay. The starts run
    // as "nobody", the colleague is an account without a name.
    void colleaguesTakeOverFileIsNamed_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("ownFolder");
        QTest::addColumn<QString>("advice");
        const QString colleague = AccountNameOf(4242);
        QTest::newRow("five bytes, in her own folder")
            << false << true
            << QStringLiteral("Ihr Benutzerkonto darf sie dort löschen: Löschen Sie sie und starten Sie das "
                              "Programm dann erneut.");
        QTest::newRow("link, in a shared folder with the sticky bit")
            << true << false
            << QStringLiteral(
                   "Bitten Sie das Benutzerkonto „%1“ oder Ihren Administrator, sie zu löschen, und "
                   "starten Sie das Programm dann erneut.")
                   .arg(colleague);
    }
    void colleaguesTakeOverFileIsNamed()
    {
        QFETCH(bool, link);
        QFETCH(bool, ownFolder);
        QFETCH(QString, advice);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: the program was not started as another account, so a colleague's "
                  "take-over file was not tried.");
        QTemporaryDir shared;
        QTemporaryDir home;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(openToEveryone({shared.path(), data, home.path()}));
        if (ownFolder)
            QCOMPARE(::chown(QFile::encodeName(data).constData(), 65534, 65534), 0);
        else
            QCOMPARE(::chmod(QFile::encodeName(data).constData(), 01777), 0);
        // Her program was killed: its lock is left.
        const QString lock = mod_Main::SingleInstanceLockFile(data);
        const QByteArray content = lockLines(endedPid(), QSysInfo::machineHostName(),
                                             QSysInfo::bootUniqueId(), AccountNameOf(65534));
        writeBytes(lock, content);
        QCOMPARE(::chown(QFile::encodeName(lock).constData(), 65534, 65534), 0);
        const QString takeOver = mod_Main::SingleInstanceTakeOverFile(data);
        const QByteArray native = QFile::encodeName(takeOver);
        if (link)
            QCOMPARE(::symlink(QFile::encodeName(home.path()).constData(), native.constData()), 0);
        else
            writeBytes(takeOver, "hallo");
        const time_t since = QDateTime(QDate(2024, 3, 2), QTime(8, 15)).toSecsSinceEpoch();
        const timespec times[2] = {{since, 0}, {since, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, native.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        QCOMPARE(::lchown(native.constData(), 4242, 4242), 0);

        QProcess start;
        start.setProcessEnvironment(AccountStart::HomeEnvironment(home.path()));
        asNobody(start);
        start.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("program-ja"), data});
        QVERIFY(start.waitForFinished(60000));
        const QString told = QString::fromLocal8Bit(start.readAllStandardError());
        QCOMPARE(start.exitCode(), 1);
        QVERIFY2(!told.contains(QStringLiteral("Ein anderer Start")), qPrintable(told));
        QVERIFY2(
            told.contains(QStringLiteral("An der Stelle der Übernahmedatei '%1' liegt seit dem %2 Uhr %3 des "
                                         "Benutzerkontos „%4“, doch kein Start von Kalmora übernimmt gerade "
                                         "den Datenordner.\n\n» %5")
                              .arg(takeOver, QStringLiteral("02.03.2024 um 08:15"),
                                   link ? QStringLiteral("eine Verknüpfung") : QStringLiteral("eine Datei"),
                                   AccountNameOf(4242), advice)),
            qPrintable(told));
        QCOMPARE(fileBytes(lock), content);
        QCOMPARE(QFileInfo(takeOver).isSymLink(), link);
        if (!link)
            QCOMPARE(fileBytes(takeOver), QByteArray("hallo"));
    }

    // On a share without file locks, where removing a file takes a while, four starts at once against
    // a leftover lock of this computer each ask, and each is answered "Ja": exactly one program runs,
    // round after round; the others are refused.
    void startsAnsweringJaRunOneProgram()
    {
        // More rounds by hand: KALMORA_LOCK_RACE_ROUNDS=100.
        const int rounds = qEnvironmentVariableIsSet("KALMORA_LOCK_RACE_ROUNDS")
                               ? qEnvironmentVariableIntValue("KALMORA_LOCK_RACE_ROUNDS")
                               : 16;
        QTemporaryDir shared;
        const QString data = shared.path() + QStringLiteral("/Daten/");
        QVERIFY(QDir().mkpath(data));
        std::vector<std::unique_ptr<QTemporaryDir>> homes;
        for (int i = 0; i < 4; ++i)
            homes.push_back(std::make_unique<QTemporaryDir>());
        const auto environment = [&](int i) {
            QProcessEnvironment env =
                PreloadedEnvironment(AccountStart::HomeEnvironment(homes.at(i)->path()));
            env.insert(QStringLiteral("KALMORA_NO_FLOCK"), QString::number(ENOLCK));
            env.insert(QStringLiteral("KALMORA_SLOW_UNLINK"), QStringLiteral("1"));
            return env;
        };
        {
            // The database the starts find.
            QProcess first;
            first.setProcessEnvironment(AccountStart::HomeEnvironment(homes.at(0)->path()));
            first.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("program"), data});
            QVERIFY(childSays(first, "bereit"));
            first.kill();
            first.waitForFinished();
        }
        const QString lock = mod_Main::SingleInstanceLockFile(data);
        QStringList wrong;
        for (int round = 0; round < rounds; ++round) {
            QFile::remove(lock);
            writeBytes(lock, lockLines(endedPid(), QSysInfo::machineHostName(), QSysInfo::bootUniqueId(),
                                       AccountNameOf(::geteuid())));
            std::vector<std::unique_ptr<QProcess>> starts;
            for (int i = 0; i < 4; ++i) {
                starts.push_back(std::make_unique<QProcess>());
                starts.back()->setProcessEnvironment(environment(i));
                starts.back()->start(QCoreApplication::applicationFilePath(),
                                     {QStringLiteral("--child"), QStringLiteral("program-ja"), data});
            }
            int running = 0;
            QStringList told;
            for (auto& start : starts) {
                // A program says "bereit"; a refused start ends.
                while (!start->canReadLine() && start->state() != QProcess::NotRunning)
                    if (!start->waitForReadyRead(60000) && start->state() != QProcess::NotRunning)
                        break;
                if (start->canReadLine() && start->readLine().trimmed() == "bereit")
                    ++running;
            }
            for (auto& start : starts) {
                start->kill();
                start->waitForFinished();
                told << QString::fromLocal8Bit(start->readAllStandardError()).trimmed();
            }
            if (running != 1 || QFileInfo::exists(mod_Main::SingleInstanceTakeOverFile(data)))
                wrong << QStringLiteral("Runde %1: %2 Programme (%3)")
                             .arg(round)
                             .arg(running)
                             .arg(told.join(QStringLiteral(" | ")));
        }
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(QStringLiteral("%1 von %2 Runden: ").arg(wrong.size()).arg(rounds) +
                            wrong.join(QStringLiteral("; "))));
    }

    // A data folder on a full disk is named as such, before any lock or database is made. The disk
    // is a small memory file system, which only a test allowed to mount one can make.
    void fullDiskSaysSo()
    {
        ErrorCatcher errors;
        ProgramRun run;
        const QString stick = run.Home() + QStringLiteral("/Stick");
        const SmallDisk disk(stick, QStringLiteral("256k"));
        if (!disk.Mounted())
            QSKIP("No right to mount a small file system: a start on a full disk was not tried.");
        disk.Fill();
        const QString data = stick + QLatin1Char('/');
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
        QVERIFY(!run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().first().text,
            QStringLiteral("Das Programm  OVX Kalmora 7.2  kann nicht ausgeführt werden.\n\nAuf dem "
                           "Datenträger des Ordners '%1' ist nicht genügend freier Speicherplatz.\n\n» Geben "
                           "Sie auf dem Datenträger Speicherplatz frei und starten Sie das Programm erneut.")
                .arg(data));
        QVERIFY(!QFile::exists(mod_Main::SingleInstanceLockFile(data)));
        QVERIFY(!QFile::exists(data + DbName));
        QVERIFY(!mod_Main::gobjApp);
    }

    // With the automatic check on, a disk with room for the start but not for the compaction's copy
    // of the database does not lock the teacher out: the start goes on with the sound database and
    // says in one sentence that the check was left out and why; no copy or journal stays behind.
    void nearlyFullDiskLeavesTheCheckOut()
    {
        ErrorCatcher errors(answering(forms::Answer::Yes));
        ProgramRun run;
        const QString stick = run.Home() + QStringLiteral("/Stick");
        const SmallDisk disk(stick, QStringLiteral("24m"));
        if (!disk.Mounted())
            QSKIP("No right to mount a small file system: a start on a nearly full disk (the check left out) "
                  "was not tried.");
        const QString data = stick + QLatin1Char('/');
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
        QVERIFY(run.Start()); // "Ja": a new database on the stick
        run.Close();
        errors.Clear();

        constexpr qint64 MB = qint64(1) << 20;
        const QString db = data + DbName;
        {
            ado::Connection conn;
            conn.Open(db);
            conn.Execute(QStringLiteral("CREATE TABLE tbBallast (Inhalt BLOB)"));
            conn.BeginTrans();
            const QByteArray block(MB, 'x');
            for (int i = 0; i < 16; ++i)
                conn.Execute(QStringLiteral("INSERT INTO tbBallast (Inhalt) VALUES (?)"), {block});
            conn.CommitTrans();
        }
        QVERIFY(QFileInfo(db).size() >= 16 * MB);
        disk.Fill(2 * MB);
        QVERIFY(QStorageInfo(stick).bytesAvailable() <= 2 * MB);
        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                             QStringLiteral("IsAutoCheckDbOn"), QStringLiteral("1"));

        QVERIFY(run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().first().text,
            QStringLiteral("Die Zeugnisdatenbank wurde beim Programmstart nicht geprüft und komprimiert, "
                           "weil auf dem Datenträger des Ordners '%1' für ihre Kopie nicht genügend "
                           "Speicherplatz frei ist (benötigt werden etwa %2 MB).")
                .arg(data)
                .arg((QFileInfo(db).size() + 2 * MB - 1) / MB));
        QVERIFY(run.Window() && !run.Window()->IsFailed());
        QCOMPARE(QDir(data).entryList({QStringLiteral("*.tmp*"), QStringLiteral(".*.tmp*")},
                                      QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // Without a backup a damaged database is kept once, and one question says where and offers a new, empty
    // database beside it; „Nein“ ends the start and leaves the file as it is.
    void damagedDatabaseWithoutBackupIsKeptAndANewOneOffered_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("sentence");
        const QString damaged =
            QStringLiteral("Die Zeugnisdatenbank „Kalmo7.qmd“ im Ordner '%1' ist beschädigt und kann nicht "
                           "geöffnet werden.");
        QTest::newRow("text file") << "text" << damaged;
        QTest::newRow("no bytes") << "empty" << damaged;
        QTest::newRow("text-proposal database")
            << "foreign"
            << QStringLiteral(
                   "Die Datei „Kalmo7.qmd“ im Ordner '%1' ist keine Zeugnisdatenbank von OVX Kalmora "
                   "7.2 und kann nicht geöffnet werden.");
    }
    void damagedDatabaseWithoutBackupIsKeptAndANewOneOffered()
    {
        QFETCH(QString, how);
        QFETCH(QString, sentence);
        ErrorCatcher errors(
            [](const forms::MsgBoxRequest&) { return forms::Answer::OK; },
            [](QDialog& d) { QFAIL(qPrintable(QStringLiteral("unexpected dialog ") + d.objectName())); });
        ProgramRun run;
        QDir().mkpath(run.DataDir());
        const QString db = run.DataDir() + DbName;
        if (how == QLatin1String("foreign"))
            basDBSchema::CreateTxtDB(db);
        else
            writeBytes(db, how == QLatin1String("text") ? QByteArray("Dies ist keine Datenbank.\n")
                                                        : QByteArray());
        const QByteArray before = fileHash(db);
        QVERIFY(!run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        const QString autoDir = run.DataDir() + QStringLiteral("AutoBackup/");
        const QStringList kept =
            QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd.defekt")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fileHash(autoDir + kept.first()), before);
        const QString text = errors.Boxes().first().text;
        QVERIFY2(text.startsWith(sentence.arg(run.DataDir())) && text.contains(kept.first()) &&
                     text.contains(autoDir) &&
                     text.contains(QStringLiteral("neuen, leeren Zeugnisdatenbank")),
                 qPrintable(text));
        QCOMPARE(errors.Boxes().first().buttons, forms::Buttons::YesNo);
        QVERIFY(!run.Window());
        QVERIFY(!mod_Main::gobjApp);
        QCOMPARE(fileHash(db), before);
    }

    // A damaged database with a backup in the data folder: one question offers the newest backup,
    // naming its date; "Ja" starts with the backup's data and keeps the damaged file aside, "Nein"
    // ends with the one sentence and leaves everything as it was.
    void damagedDatabaseOffersNewestBackup_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("accept");
        QTest::newRow("cut short, automatic backup") << "cut" << true << true;
        QTest::newRow("random bytes, manual backup") << "random" << false << true;
        QTest::newRow("foreign database, automatic backup") << "foreign" << true << true;
        QTest::newRow("cut short, declined") << "cut" << true << false;
    }
    void damagedDatabaseOffersNewestBackup()
    {
        QFETCH(QString, how);
        QFETCH(bool, automatic);
        QFETCH(bool, accept);
        ProgramRun run;
        QString backup;
        QVERIFY(makeBackup(run, automatic, backup));
        const QString db = run.DataDir() + DbName;
        if (how == QLatin1String("cut")) {
            QFile f(db);
            QVERIFY(f.resize(3000));
        } else if (how == QLatin1String("random")) {
            QByteArray noise(int(QFileInfo(db).size()), '\0');
            QRandomGenerator gen(7);
            for (char& c : noise)
                c = char(gen.bounded(256));
            writeBytes(db, noise);
        } else {
            QVERIFY(QFile::remove(db));
            basDBSchema::CreateTxtDB(db);
        }
        const QByteArray damaged = fileBytes(db);

        ErrorCatcher errors(answering(accept ? forms::Answer::Yes : forms::Answer::No));
        QCOMPARE(run.Start(), accept);
        QCOMPARE(errors.Count(), 0);
        QVERIFY(!errors.Boxes().isEmpty());
        const QString what =
            how == QLatin1String("foreign")
                ? QStringLiteral("Die Datei „Kalmo7.qmd“ im Ordner '%1' ist keine Zeugnisdatenbank von OVX "
                                 "Kalmora 7.2 und kann nicht geöffnet werden.")
                      .arg(run.DataDir())
                : QStringLiteral(
                      "Die Zeugnisdatenbank „Kalmo7.qmd“ im Ordner '%1' ist beschädigt und kann nicht "
                      "geöffnet werden.")
                      .arg(run.DataDir());
        // The file as it lay is kept once before she is asked, and the question says where.
        const QString keptDir = run.DataDir() + QStringLiteral("AutoBackup/");
        const QStringList kept =
            QDir(keptDir).entryList({QStringLiteral("Kalmo7_*.qmd.defekt")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fileBytes(keptDir + kept.first()), damaged);
        QCOMPARE(
            errors.Boxes().first().text,
            what +
                QStringLiteral(" Die Datei, wie sie lag, ist als „%1“ im Ordner '%2' gesichert.")
                    .arg(kept.first(), keptDir) +
                QStringLiteral("\n\nSoll %1 wiederhergestellt werden? Mit „Nein“ wird das Programm beendet, "
                               "und die Datei bleibt, wie sie ist.")
                    .arg(backupText(backup, automatic)));
        QCOMPARE(errors.Boxes().first().buttons, forms::Buttons::YesNo);
        if (!accept) {
            // The question said it: no second box for the same cause.
            QCOMPARE(errors.Boxes().size(), 1);
            QVERIFY(!mod_Main::gobjApp);
            QCOMPARE(fileBytes(db), damaged);
            return;
        }
        // The program opens saying which backup was put back.
        QCOMPARE(errors.Boxes().size(), 2);
        QCOMPARE(errors.Boxes().at(1).text, restoredText(backup, automatic));
        QCOMPARE(errors.Boxes().at(1).icon, forms::Icon::Information);
        QVERIFY(hasKla(QStringLiteral("aus der Sicherung")));
        const QString autoDir = run.DataDir() + QStringLiteral("AutoBackup/");
        const QStringList aside =
            QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd.defekt")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(fileBytes(autoDir + aside.first()), damaged);
    }

    // A database gone from a data folder that holds backups is not silently replaced by an empty
    // one: "Ja" restores the newest backup, "Nein" starts empty, "Abbrechen" ends and makes nothing.
    // A missing database has nothing to keep: its restore needs no automatic-backup folder, even
    // when none is set (a value of blanks) or the one set cannot be made (a stick not plugged in).
    void missingDatabaseWithBackupsAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("autoFolder");
        QTest::newRow("restore") << int(forms::Answer::Yes) << "standard";
        QTest::newRow("start empty") << int(forms::Answer::No) << "standard";
        QTest::newRow("end") << int(forms::Answer::Cancel) << "standard";
        QTest::newRow("restore, no automatic-backup folder") << int(forms::Answer::Yes) << "none";
        QTest::newRow("restore, automatic-backup folder unplugged") << int(forms::Answer::Yes) << "unplugged";
    }
    void missingDatabaseWithBackupsAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QString, autoFolder);
        ProgramRun run;
        QString backup;
        const bool automatic = autoFolder == QLatin1String("standard");
        QVERIFY(makeBackup(run, automatic, backup));
        if (!automatic) {
            QFile plain(run.Home() + QStringLiteral("/datei"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            RegistryFiles::Store(
                RegistryRoot::CurrentUser, QStringLiteral("Optionen"), QStringLiteral("FolderAutoBackup"),
                autoFolder == QLatin1String("none") ? QStringLiteral(" ")
                                                    : run.Home() + QStringLiteral("/datei/Stick/AutoBackup"));
        }
        const QString db = run.DataDir() + DbName;
        QVERIFY(QFile::remove(db));

        ErrorCatcher errors(answering(forms::Answer::OK, forms::Answer(answer)));
        QCOMPARE(run.Start(), answer != int(forms::Answer::Cancel));
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().first().buttons, forms::Buttons::YesNoCancel);
        QCOMPARE(errors.Boxes().first().text,
                 QStringLiteral("Im Datenordner '%1' fehlt die Zeugnisdatenbank „Kalmo7.qmd“.\n\nSoll %2 "
                                "wiederhergestellt werden? Mit „Nein“ beginnen Sie mit einer leeren "
                                "Zeugnisdatenbank, mit „Abbrechen“ wird das Programm beendet.")
                     .arg(run.DataDir(), backupText(backup, automatic)));
        if (answer == int(forms::Answer::Cancel)) {
            QCOMPARE(errors.Boxes().size(), 1);
            QVERIFY(!QFile::exists(db));
            QVERIFY(!mod_Main::gobjApp);
            return;
        }
        QCOMPARE(hasKla(QStringLiteral("aus der Sicherung")), answer == int(forms::Answer::Yes));
        // A restore says which backup was put back.
        QCOMPARE(errors.Boxes().size(), answer == int(forms::Answer::Yes) ? 2 : 1);
        if (answer == int(forms::Answer::Yes))
            QCOMPARE(errors.Boxes().last().text, restoredText(backup, automatic));
    }

    // A program killed inside a transaction leaves SQLite's journal and half its change in the file.
    // The next start, with the automatic check and backup on, keeps the two as they lay, rolls the journal
    // back and runs normally with the data as of the last commit; every automatic backup from then on is a
    // whole database.
    void killedTransactionIsRolledBackAtNextStart()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        QVERIFY(run.AddKla(3, 1, QStringLiteral("3a"), ProgramRun::NumberedPupils(2)) > 0);
        run.Close();
        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                             QStringLiteral("IsAutoCheckDbOn"), QStringLiteral("1"));
        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                             QStringLiteral("IsAutoBackupDbOn"), QStringLiteral("1"));
        const QString db = run.DataDir() + DbName;
        const QStringList committed = DbFixture::Content(db);
        const qint64 committedSize = QFileInfo(db).size();

        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--child"), QStringLiteral("write"), db});
        QVERIFY(childSays(writer, "offen"));
        QVERIFY(QFileInfo(db + QStringLiteral("-journal")).size() > 0);
        QVERIFY(QFileInfo(db).size() > committedSize);
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QVERIFY(QFile::exists(db + QStringLiteral("-journal")));

        QVERIFY(run.Start());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
        QVERIFY(hasKla(QStringLiteral("3a")));
        QVERIFY(!hasKla(QStringLiteral("halb")));
        run.Close();
        QVERIFY(!QFile::exists(db + QStringLiteral("-journal")));
        QCOMPARE(DbFixture::Content(db), committed);
        QVERIFY(run.Start());
        run.Close();
        QCOMPARE(errors.Count(), 0);

        const QString autoDir = run.DataDir() + QStringLiteral("AutoBackup/");
        const QStringList backups =
            QDir(autoDir).entryList({QStringLiteral("Kalmo7_*.qmd.bak")}, QDir::Files);
        QVERIFY(!backups.isEmpty());
        // Read as a restore reads them: one kept with its journal beside it, as the start found the two, is
        // the state the two roll back to.
        for (const QString& b : backups) {
            ado::Connection conn = ado::Connection::OpenToLook(autoDir + b);
            QCOMPARE(conn.ExecuteScalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                     QStringLiteral("ok"));
            conn.Close();
            QCOMPARE(DbFixture::Content(autoDir + b), committed);
        }
    }

    // What writes broken off part-way left in the program's folders goes at the next start;
    // other files stay.
    void leftoversOfBrokenOffWritesGoAtStart()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        run.Close();
        const QString data = run.DataDir();
        QVERIFY(QDir().mkpath(data + QStringLiteral("AutoBackup")));
        QVERIFY(QDir().mkpath(data + QStringLiteral("Backup")));
        const QStringList leftovers = {
            data + QStringLiteral(".Kalmo7.qmd.0a1b2c3d.tmp"),
            data + QStringLiteral(".Kalmo7.qmd.0123456789abcdef0123456789abcdef.tmp-journal"),
            data + QStringLiteral("AutoBackup/.Kalmo7_2024-01-02_08-00-00.qmd.bak.0a1b2c3d.tmp"),
            data + QStringLiteral("AutoBackup/.Kalmo7_2024-01-02_08-00-00.qmd.bak.0a1b2c3d.tmp-journal"),
            data + QStringLiteral("Backup/.Kalmo7.qmd.bak.0a1b2c3d.tmp"),
            data + QStringLiteral("Texte/.Eigene.qmt.0a1b2c3d.tmp"),
            // Write probes of crashed starts, of this version and of earlier ones.
            data + QStringLiteral(".schreibprobe.0a1b2c3d.tmp"),
            data + QStringLiteral(".schreibprobe.tmp"),
        };
        // Only the program's own temporaries go, never a file of another shape. What a run makes for
        // itself (export template, import copies) lies in the account's own folder: files under
        // those names in the data folder are not the program's and stay.
        const QStringList others = {data + QStringLiteral("notizen.tmp"),
                                    data + QStringLiteral("Kalmo7.tmp"),
                                    data + QStringLiteral("Kalmo7.tmp-journal"),
                                    data + QStringLiteral("Texte/Kalmo7.tmp"),
                                    data + QStringLiteral("Kalmo_Imp_Klas_DB_72.tmp"),
                                    data + QStringLiteral("Kalmo_Imp_Klas_DB_72.tmp-journal"),
                                    data + QStringLiteral("Kalmo_Imp_Klas_DB.tmp"),
                                    data + QStringLiteral(".notizen.txt.0a1b2c3d.tmp"),
                                    data + QStringLiteral("Texte/.notes.txt.0123abcd.tmp"),
                                    data + QStringLiteral("Backup/.eigene.0a1b2c3d.txt"),
                                    data + QStringLiteral("AutoBackup/.Kalmo7.qmd.bak.tmp")};
        for (const QString& f : leftovers + others)
            writeBytes(f, QByteArray(64 * 1024, 'x'));
        // What a killed text import or transaction over several files leaves: journals that a write
        // broke off before their first flush (zeroed, passed by SQLite) and a super-journal none of
        // whose journals is left.
        const QStringList killed = {data + QStringLiteral("Kalmo7.qmd-journal"),
                                    data + QStringLiteral("Texte/Kalmora-Text-DB-7.qmt-journal"),
                                    data + QStringLiteral("Kalmo7.qmd-mj0A1B2C93F")};
        for (const QString& f : killed.mid(0, 2))
            writeBytes(f, QByteArray(4096, '\0'));
        writeBytes(killed.last(), QFile::encodeName(data + QStringLiteral("Kalmo7.qmd-journal")) + '\0' +
                                      QFile::encodeName(data + QStringLiteral("Alt.qmd-journal")) + '\0');
        // A text bank a killed text import left with a hot journal is rolled back first.
        const QString bank = data + QStringLiteral("Texte/Eigene.qmt");
        QVERIFY(KilledWrite::CopyMidTransaction(data + QStringLiteral("Texte/Kalmora-Text-DB-7.qmt"), bank));
        const QStringList bankBefore =
            DbFixture::Content(data + QStringLiteral("Texte/Kalmora-Text-DB-7.qmt"));
        const QStringList kept = {data + QStringLiteral("Kalmo_Imp_Klas_DB_71.tmp"),
                                  data + QStringLiteral("Kalmo7.qmd-journal.alt"),
                                  data + QStringLiteral("Kalmo7.qmd-mjnotiz")};
        for (const QString& f : kept)
            writeBytes(f, QByteArray(4096, '\0'));
        QVERIFY(run.Start());
        for (const QString& f : leftovers + killed)
            QVERIFY2(!QFile::exists(f), qPrintable(f));
        for (const QString& f : others + kept)
            QVERIFY2(QFile::exists(f), qPrintable(f));
        QVERIFY(!QFile::exists(bank + QStringLiteral("-journal")));
        QCOMPARE(DbFixture::Content(bank), bankBefore);
        QCOMPARE(errors.Count(), 0);
    }

    // A kill while she saves the spelling settings, restores, backs up or compacts leaves a temporary
    // under one of the program's names in the data folder, and its journal. Her next start removes
    // hers, whatever their age: it holds the folder's lock. Another account's stay, for its own start.
    void ownTemporariesGoAtTheNextStart_data()
    {
        QTest::addColumn<QString>("name");
        for (const DataFolderNames::Name& row : DataFolderNames::All())
            if (row.kind == DataFolderNames::Kind::File && row.path.endsWith(QLatin1String(".*.tmp")))
                QTest::newRow(qPrintable(row.path)) << row.Example();
    }
    void ownTemporariesGoAtTheNextStart()
    {
        QFETCH(QString, name);
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        run.Close();
        const QString own = run.DataDir() + name;
        QVERIFY(QDir().mkpath(QFileInfo(own).absolutePath()));
        const QString others =
            QString(own).replace(QLatin1String(".1a2b3c4d.tmp"), QLatin1String(".5e6f7a8b.tmp"));
        QVERIFY(others != own);
        const QStringList ownFiles = {own, own + QStringLiteral("-journal")};
        const QStringList othersFiles = {others, others + QStringLiteral("-journal")};
        const bool administrator = ::geteuid() == 0;
        for (const QString& f : ownFiles + othersFiles) {
            writeBytes(f, QByteArray(4096, '\0'));
            // An account made up of a number alone.
            if (administrator && othersFiles.contains(f))
                QCOMPARE(::chown(QFile::encodeName(f).constData(), 5001, 5001), 0);
        }
        QVERIFY(run.Start());
        for (const QString& f : ownFiles)
            QVERIFY2(!QFile::exists(f), qPrintable(f));
        if (administrator)
            for (const QString& f : othersFiles)
                QVERIFY2(QFile::exists(f), qPrintable(f));
        QCOMPARE(errors.Count(), 0);
        if (!administrator)
            QSKIP("Not the administrator: no file could be given to another account, so that another "
                  "account's temporaries stay was not tried.");
    }

    // A kill while she saves the spelling settings leaves the folder of their working copy in the
    // temporary folder, with the copy and the toolkit's lock, as earlier versions left theirs under
    // the toolkit's name for the program's temporary folders. Her next start removes those of a
    // program that no longer runs; one that a running program holds (another start of hers, on another
    // data folder) stays, and so do another account's, a link under such a name and a folder of the
    // toolkit's name that holds anything else.
    void workCopiesOfEndedProgramsGoAtTheNextStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("files");
        // What a running program holds the file lock of: nothing, the folder (".") or one of its files.
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("othersAccount");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("goes");
        const QString ini = QStringLiteral("Azspell.ini");
        const QString lock = QStringLiteral("Azspell.ini.lock");
        const QString ours = QStringLiteral("Kalmora72-Arbeitskopie-k1LL3d");
        const QString earlier = QStringLiteral("Kalmora72-a1B2c3");
        QTest::newRow("a save killed")
            << ours << QStringList{ini, lock} << QString() << false << false << true;
        QTest::newRow("a read killed") << ours << QStringList{ini} << QString() << false << false << true;
        QTest::newRow("a save of an earlier version killed")
            << earlier << QStringList{ini, lock} << QString() << false << false << true;
        QTest::newRow("a save running")
            << ours << QStringList{ini, lock} << QStringLiteral(".") << false << false << false;
        // Killed once the toolkit had written the copy and let its lock go, or while it read it.
        QTest::newRow("an earlier version's copy alone")
            << earlier << QStringList{ini} << QString() << false << false << true;
        QTest::newRow("an earlier version's copy of a kept settings file")
            << earlier << QStringList{QStringLiteral("kept.ini")} << QString() << false << false << true;
        QTest::newRow("a save of an earlier version running")
            << earlier << QStringList{ini, lock} << lock << false << false << false;
        QTest::newRow("another temporary folder of the program")
            << earlier << QStringList{QStringLiteral("Brief.odt")} << QString() << false << false << false;
        QTest::newRow("another account's")
            << ours << QStringList{ini, lock} << QString() << true << false << false;
        QTest::newRow("a link to a folder of hers")
            << ours << QStringList{ini, lock} << QString() << false << true << false;
    }
    void workCopiesOfEndedProgramsGoAtTheNextStart()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, files);
        QFETCH(QString, held);
        QFETCH(bool, othersAccount);
        QFETCH(bool, link);
        QFETCH(bool, goes);
        if (othersAccount && ::geteuid() != 0)
            QSKIP("Not the administrator: no folder could be given to another account, so that another "
                  "account's copy stays was not tried.");
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        run.Close();
        const OwnTempFolder temp;
        const QString at = temp.Path() + QLatin1Char('/') + name;
        // A link leads to a folder of hers outside, which holds such a copy.
        const QString folder = link ? run.Home() + QStringLiteral("/Ablage") : at;
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        if (link)
            QVERIFY(QFile::link(folder, at));
        // What a killed program left there lies there since before this start.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-120);
        QStringList paths;
        for (const QString& f : files) {
            paths << folder + QLatin1Char('/') + f;
            writeBytes(paths.last(), f.endsWith(QLatin1String(".lock"))
                                         ? lockLines(endedPid(), QSysInfo::machineHostName(),
                                                     QSysInfo::bootUniqueId(), QString())
                                         : QByteArray("[Optionen]\nOptionen=5\n"));
            QFile file(paths.last());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(before, QFileDevice::FileModificationTime));
        }
        // An account made up of a number alone: the folder and what is in it.
        if (othersAccount)
            for (const QString& path : paths + QStringList{folder})
                QCOMPARE(::chown(QFile::encodeName(path).constData(), 5001, 5001), 0);
        std::unique_ptr<FileLockHolder> running;
        if (!held.isEmpty()) {
            running = std::make_unique<FileLockHolder>(
                held == QLatin1String(".") ? folder : folder + QLatin1Char('/') + held);
            QVERIFY(running->Holds());
        }
        QVERIFY(run.Start());
        if (goes) {
            QCOMPARE(temp.Entries(), QStringList());
        } else {
            QCOMPARE(temp.Entries(), QStringList{name});
            QCOMPARE(QFileInfo(at).isSymLink(), link);
            for (const QString& path : paths)
                QVERIFY2(QFile::exists(path), qPrintable(path));
        }
        QCOMPARE(errors.Count(), 0);
    }

    // A program killed while it saves the spelling settings (again and again, until a kill meets the
    // folder of the working copy there): her next start removes what it left. The starts meanwhile,
    // while that program still ran and saved, took none of its working copies away: every save it
    // made before the kill was stored.
    void killedSpellingSaveLeavesNothingAfterTheNextStart()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        run.Close();
        const OwnTempFolder temp;
        const QString other = run.Home() + QStringLiteral("/Anderer Datenordner");
        QVERIFY(QDir().mkpath(other));
        bool left = false;
        for (int attempt = 0; attempt < 20 && !left; ++attempt) {
            QProcess saving;
            saving.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--child"), QStringLiteral("spell-save"),
                          other + QStringLiteral("/Azspell.ini")});
            QVERIFY(childSays(saving, "speichert"));
            if (attempt == 0) {
                for (int i = 0; i < 3; ++i) {
                    QVERIFY(run.Start());
                    run.Close();
                }
            }
            QElapsedTimer waited;
            waited.start();
            while (temp.Entries().isEmpty() && waited.elapsed() < 10000)
                ;
            saving.kill();
            QVERIFY(saving.waitForFinished());
            for (const QByteArray& line : saving.readAllStandardError().split('\n'))
                QVERIFY2(!line.startsWith("Nicht gespeichert"), line.constData());
            left = !temp.Entries().isEmpty();
        }
        QVERIFY2(left, "No kill met the working copy's folder.");
        QVERIFY(run.Start());
        QCOMPARE(temp.Entries(), QStringList());
        QCOMPARE(errors.Count(), 0);
    }

    // Another account may put a link to the teacher's files or a FIFO in the data folder under the
    // names at which earlier versions kept what one run made for itself (export template, import
    // copies, printer set-up, sends). A start waits on none of them, leaves each as it is and
    // changes nothing it leads to.
    void plantedRunFileNamesStayAtStart_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("links to the teacher's file") << false;
        QTest::newRow("FIFOs") << true;
    }
    void plantedRunFileNamesStayAtStart()
    {
        QFETCH(bool, fifo);
        ErrorCatcher errors;
        ProgramRun run;
        QVERIFY(run.Start());
        run.Close();
        const QString data = run.DataDir();
        QTemporaryDir teacher;
        const QString letter = teacher.filePath(QStringLiteral("Brief.odt"));
        writeBytes(letter, "Brief");
        QVERIFY(QDir().mkpath(data + QStringLiteral("TempVersand")));
        QStringList planted;
        for (const char* name : {"Kalmo7.tmp", "Kalmo7.tmp-journal", "Kalmo_Imp_Klas_DB.tmp",
                                 "Kalmo_Imp_Klas_DB_72.tmp", "Kalmo_Imp_Klas_DB_72.tmp-journal",
                                 "printer.ini", "Texte/Kalmo7.tmp", "TempVersand/2000-01-01_00-00-00"})
            planted << data + QLatin1String(name);
        for (const QString& path : planted) {
            if (fifo)
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
            else
                QVERIFY(QFile::link(letter, path));
        }
        QVERIFY(run.Start());
        run.Close();
        for (const QString& path : planted) {
            struct stat st {};
            QVERIFY2(::lstat(QFile::encodeName(path).constData(), &st) == 0, qPrintable(path));
            QVERIFY2(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode), qPrintable(path));
        }
        QCOMPARE(QDir(teacher.path()).entryList(QDir::Files), QStringList{QStringLiteral("Brief.odt")});
        QFile f(letter);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Brief"));
        QCOMPARE(errors.Count(), 0);
    }

    // The backup and text folders of the options may be shared with other accounts, and another program
    // of hers (on another data folder) may be writing there now: a start removes the program's own
    // leftovers there whose write no program holds (its temporary's lock is free), and those whose write
    // takes no lock once they are older than a day. A write running holds its lock, and its temporary
    // stays with its journal.
    void sharedFoldersKeepRunningWrites()
    {
        ErrorCatcher errors;
        ProgramRun run;
        QTemporaryDir shared;
        const QString folder = shared.path() + QLatin1Char('/');
        const QList<QPair<QString, QString>> options = {
            {QStringLiteral("FolderAutoBackup"), QStringLiteral("AutoBackup")},
            {QStringLiteral("FolderBackup"), QStringLiteral("Backup")},
            {QStringLiteral("FolderTextDB"), QStringLiteral("Texte")}};
        for (const auto& [option, name] : options) {
            QVERIFY(QDir().mkpath(folder + name));
            // Other accounts of the group write there too.
            QVERIFY(QFile::setPermissions(
                folder + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                   QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup));
            RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"), option,
                                 folder + name);
        }
        // Written by a program running now, which holds each temporary's lock; the journal goes with it.
        const QStringList running = {folder + QStringLiteral("AutoBackup/.Kalmo7_x.qmd.bak.0123abcd.tmp"),
                                     folder + QStringLiteral("Backup/.Kalmo7.qmd.bak.0123abcd.tmp"),
                                     folder + QStringLiteral("Texte/.Eigene.qmt.0123abcd.tmp")};
        const QStringList runningJournals = {
            folder + QStringLiteral("AutoBackup/.Kalmo7_x.qmd.bak.0123abcd.tmp-journal")};
        // Left a moment ago by a program killed while it wrote a backup: no lock held.
        const QStringList killed = {folder + QStringLiteral("Backup/.Kalmo7.qmd.bak.4567cdef.tmp"),
                                    folder + QStringLiteral("Backup/.Kalmo7.qmd.bak.4567cdef.tmp-journal"),
                                    folder + QStringLiteral("AutoBackup/.Kalmo7_y.qmd.bak.4567cdef.tmp")};
        // A fresh temporary of the library, which takes no lock, and a file of no write of the program's.
        const QStringList fresh = {
            folder + QStringLiteral("Texte/Kalmo7.tmp"),
            folder + QStringLiteral("Texte/.Eigene.qmt.0123456789abcdef0123456789abcdef.tmp")};
        const QStringList old = {
            folder + QStringLiteral("AutoBackup/.Kalmo7_2024-01-02_08-00-00.qmd.bak.0a1b2c3d.tmp"),
            folder + QStringLiteral("AutoBackup/.Kalmo7_2024-01-02_08-00-00.qmd.bak.0a1b2c3d.tmp-journal"),
            folder + QStringLiteral("Backup/.Kalmo7.qmd.bak.0a1b2c3d.tmp"),
            folder + QStringLiteral("Texte/.Eigene.qmt.0a1b2c3d.tmp")};
        const QString oldOther = folder + QStringLiteral("Texte/.notes.txt.0123abcd.tmp");
        for (const QString& f : running + runningJournals + killed + fresh + old + QStringList{oldOther}) {
            writeBytes(f, "Rest");
            if (old.contains(f) || f == oldOther) {
                QFile file(f);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                         QFileDevice::FileModificationTime));
            }
        }
        std::vector<int> locks;
        const auto letGo = qScopeGuard([&locks] {
            for (const int fd : locks)
                ::close(fd);
        });
        for (const QString& f : running) {
            locks.push_back(::open(QFile::encodeName(f).constData(), O_RDONLY | O_CLOEXEC));
            QVERIFY(locks.back() >= 0 && ::flock(locks.back(), LOCK_EX | LOCK_NB) == 0);
        }
        QVERIFY(run.Start());
        for (const QString& f : running + runningJournals + fresh + QStringList{oldOther})
            QVERIFY2(QFile::exists(f), qPrintable(f));
        for (const QString& f : killed + old)
            QVERIFY2(!QFile::exists(f), qPrintable(f));
        QCOMPARE(errors.Count(), 0);
    }

    void login_data()
    {
        QTest::addColumn<bool>("withService");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("runs");
        QTest::newRow("standard password") << true << "Geheim12" << true;
        QTest::newRow("other letter case") << true << "geheim12" << false;
        QTest::newRow("service password") << true << "Dienst#99" << true;
        QTest::newRow("no service user, wrong") << false << "Dienst#99" << false;
        QTest::newRow("cancel") << true << "" << false;
    }
    void login()
    {
        QFETCH(bool, withService);
        QFETCH(QString, typed);
        QFETCH(bool, runs);
        ProgramRun run;
        {
            ErrorCatcher first;
            QVERIFY(run.Start());
            run.Close();
        }
        const QString db = run.DataDir() + QStringLiteral("Kalmo7.qmd");
        setPassword(db, QStringLiteral("Standard"), QStringLiteral("Geheim12"));
        if (withService) {
            setPassword(db, QStringLiteral("orvandis"), QStringLiteral("Dienst#99"));
        } else {
            ado::Connection conn;
            conn.Open(db);
            conn.Execute(QStringLiteral("DELETE FROM tbUser WHERE Bez = ?"), {QStringLiteral("orvandis")});
        }

        int logins = 0;
        QStringList fieldsAfterRefusal;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("frmLogin"));
            // The splash screen is gone before the login comes up.
            QVERIFY(!mod_Main::gobjApp->ProgInfos()->IsSplashVisible());
            QCOMPARE(d.windowTitle(), QStringLiteral("Anmelden"));
            ++logins;
            auto* field = d.findChild<QLineEdit*>(QStringLiteral("txtLogin"));
            QCOMPARE(field->echoMode(), QLineEdit::Password);
            if (!typed.isEmpty()) {
                field->setText(typed);
                d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                if (!d.isVisible())
                    return;
                fieldsAfterRefusal << field->text();
            }
            d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        QCOMPARE(run.Start(), runs);
        QCOMPARE(logins, 1);
        QCOMPARE(errors.Count(), 0);
        if (!runs && !typed.isEmpty()) {
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().first().text,
                     QStringLiteral(
                         "Das eingegebene Kennwort ist falsch.\r\r»  Bitte geben Sie das Kennwort erneut "
                         "ein."));
            QCOMPARE(errors.Boxes().first().title, QStringLiteral("Anmelden"));
            QCOMPARE(fieldsAfterRefusal, QStringList{QString()});
        }
        QCOMPARE(bool(run.Window()), runs);
        QCOMPARE(bool(mod_Main::gobjApp), runs);
    }

    void machineValuesThatAreNoNumbersGiveDefaults()
    {
        ErrorCatcher errors;
        ProgramRun run;
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("WndIsMaximized"),
                             QStringLiteral("x"));
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("SplashTime"),
                             QStringLiteral("lang"));
        QVERIFY(run.Start());
        QVERIFY(run.Window()->isMaximized());
        QCOMPARE(mod_Main::gobjApp->ProgInfos()->SplashTime(), 1500);
    }

    // Every window shows the program's own icon, not the toolkit's: the blue tile with the white
    // sheet, in the sizes a desktop asks for.
    void programIconOnEveryWindow()
    {
        mod_Main::PrepareApplication();
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QImage picture = icon.pixmap(QSize(128, 128)).toImage();
        QCOMPARE(picture.pixelColor(64, 10), QColor(0x2f, 0x6f, 0x9f));
        QCOMPARE(picture.pixelColor(40, 30), QColor(Qt::white));
        QDialog dialog;
        QCOMPARE(dialog.windowIcon().cacheKey(), icon.cacheKey());
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestStartUp, childMain)
#include "tst_StartUp.moc"
