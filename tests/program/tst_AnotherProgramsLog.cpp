#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "core/OwnFolder.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/RegularFileVfs.h"
#include "platform/print/PrinterList.h"
#include "program/StartUp.h"
#include "support/AnotherProgram.h"
#include "support/ColleaguesChild.h"
#include "support/DamagedFile.h"
#include "support/EndedChild.h"
#include "support/ErrorCatcher.h"
#include "support/OwnTempFolder.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"
#include "support/TypedForAnna.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <unistd.h>

// Another program's write-ahead log ("-wal") and its index ("-shm") beside the files the program works with,
// as another program (SQLite over the system's own file layer) leaves them beside a database of its own while
// it works: beside her open database through every end of the program, beside the text bank from the start
// on, and, under strace, no log opened anywhere but on the start's own work copy. The program runs as a child
// of the test, as she runs it.

namespace {

const QString DbName = QStringLiteral("Kalmo7.qmd");
const QString Bank = QStringLiteral("Texte/Kalmora-Text-DB-7.qmt");
const QString Typed = QStringLiteral("Sie liest gern.");
const QString OwnProposal = QStringLiteral("Eigener Zusatztext");
// An account made up of a number alone, so the machine's list of accounts stays as it was.
constexpr uid_t Colleague = 5022;

void say(const QString& line)
{
    std::puts(qPrintable(line));
    std::fflush(stdout);
}

// Her step named by a line on the child's input: "lesen" reads her pupils and the bank's proposals, and
// stores a proposal of her own in the bank ("gelesen <pupils> <proposals>", " Bank gespeichert" where that
// store took); "beenden" closes the main window as she does.
void step(const QByteArray& line)
{
    clsApp* app = mod_Main::gobjApp;
    if (line == "lesen") {
        const int pupils = app->ZgnData()
                               ->GetZgnDataReadForward(QStringLiteral("SELECT count(*) AS n FROM tbSchues"))
                               .Value(QStringLiteral("n"))
                               .toInt();
        ado::Recordset proposals = app->TxtData()->GetZusatzTextIDs();
        const int count = proposals.RecordCount();
        const bool stored = !proposals.Eof() &&
                            app->TxtData()->AddZusatzText(proposals.Value(QStringLiteral("KritID")).toInt(),
                                                          OwnProposal, OwnProposal);
        say(QStringLiteral("gelesen %1 %2%3")
                .arg(pupils)
                .arg(count)
                .arg(stored ? QStringLiteral(" Bank gespeichert") : QString()));
    } else if (line == "beenden") {
        frm_Main::Current()->close();
    }
}

// The test program as a child ("--child tag <data folder> anlegen|tippen"): the program started on the data
// folder („Ja“ to a new database there); with "tippen" a report text typed for Anna and not stored
// (TypedForAnna). Says its own folder and its temporary folder ("Eigener Ordner: …", "Temporärer Ordner: …")
// and "bereit"; with "anlegen" it closes the main window then, else it runs her steps (step) as they come on
// its input, until the program ends. Every box goes to the error output ("Meldung: …"), every service report
// too ("Systemfehler: …"); at the end "beendet".
int childMain(int argc, char** argv)
{
    if (argc < 5 || QByteArray(argv[2]) != "tag")
        return 200;
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    const QString data = QString::fromLocal8Bit(argv[3]);
    const bool typing = QByteArray(argv[4]) == "tippen";
    QStringList reports;
    {
        ErrorCatcher errors(ColleaguesChild::ToldOnErrorOutput);
        ProgramRun run;
        if (typing) {
            if (!TypedForAnna::startAndTypeForAnnaInChild(run, errors, data))
                return 201;
        } else {
            RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), data);
            if (!run.Start())
                return 201;
        }
        say(QStringLiteral("Eigener Ordner: ") + OwnFolder::Path());
        say(QStringLiteral("Temporärer Ordner: ") + QDir::tempPath());
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QByteArray pending;
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                input.setEnabled(false);
                return;
            }
            pending.append(buffer, n);
            for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                step(line);
            }
        });
        say(QStringLiteral("bereit"));
        if (!typing)
            run.Close();
        else
            QApplication::exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (run.Window())
            return 203;
        reports = errors.Places();
    }
    for (const QString& place : reports)
        std::fprintf(stderr, "Systemfehler: %s\n", qPrintable(place));
    say(QStringLiteral("beendet"));
    return reports.isEmpty() ? 0 : 1;
}

// The first column of the first row of sql in the file at path, read alone by another program (a copy of the
// file by itself in a folder of dir's), as text.
QString inFileAlone(const QString& path, const QString& sql, const QTemporaryDir& dir)
{
    const QString folder = dir.filePath(QStringLiteral("allein"));
    QDir().mkpath(folder);
    return AnotherProgram::ScalarOfFileAlone(path, sql, folder).toString();
}

// Her first day in a new data folder below dir: the program makes her database and the bank and ends.
bool firstDay(const QTemporaryDir& dir, const QString& data)
{
    EndedChild first(dir.filePath(QStringLiteral("home")));
    return QDir().mkpath(data) && first.Start({QStringLiteral("tag"), data, QStringLiteral("anlegen")}) &&
           first.End(0) && QFileInfo::exists(data + DbName) && QFileInfo::exists(data + Bank);
}

// What the child said of a line that begins with label ("Eigener Ordner: …").
QString saidOf(const EndedChild& child, const QString& label)
{
    for (const QString& line : QString::fromLocal8Bit(child.Out()).split(QLatin1Char('\n')))
        if (line.startsWith(label))
            return line.mid(label.size()).trimmed();
    return {};
}

} // namespace

class TestAnotherProgramsLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLogBesideHerOpenDatabaseNeverEntersIt_data()
    {
        // 0: she ends the program with „Beenden“ (the main window closed).
        QTest::addColumn<int>("signalNumber");
        // The log is another account's, which she may not remove: every store is refused while it lies there.
        QTest::addColumn<bool>("othersLog");
        QTest::newRow("Beenden") << 0 << false;
        QTest::newRow("Abmeldung (SIGHUP)") << int(SIGHUP) << false;
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("Abmeldung (SIGHUP), Protokoll eines anderen Benutzerkontos") << int(SIGHUP) << true;
        QTest::newRow("SIGTERM, Protokoll eines anderen Benutzerkontos") << int(SIGTERM) << true;
    }

    // While the program runs with her report text typed and not stored, another database's log and its index
    // are put beside her database; she reads her pupils, and the program ends: by „Beenden“, by the session's
    // end (SIGHUP, as at a logout) or by SIGTERM. Nothing of the log enters her file at the read or at the
    // end: her file, read alone by another program, passes the full check and holds her pupils and no table
    // of the other database; the log and its index lie byte for byte as they were put. What she typed is
    // stored in her file, or, where another account's log refuses every store, kept in a file she can read.
    // No service report.
    void aLogBesideHerOpenDatabaseNeverEntersIt()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, othersLog);
        if (othersLog && ::geteuid() != 0)
            QSKIP("Not the administrator: no log of another account could be put beside her database, so the "
                  "refused stores and the typed text kept at the end were not tried.");
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        QVERIFY(QDir().mkpath(data));
        const QString db = data + DbName;
        const AnotherProgram::Log log =
            AnotherProgram::LeftBesideItsFile(dir.filePath(QStringLiteral("andere.db")));
        QVERIFY(!log.wal.isEmpty() && !log.shm.isEmpty());

        EndedChild child(dir.filePath(QStringLiteral("home")));
        QVERIFY2(child.Start({QStringLiteral("tag"), data, QStringLiteral("tippen")}),
                 child.Err().constData());
        QVERIFY(AnotherProgram::PutBeside(db, log));
        if (othersLog)
            for (const QString& ending : {QStringLiteral("-wal"), QStringLiteral("-shm")})
                QCOMPARE(::chown(QFile::encodeName(db + ending).constData(), Colleague, Colleague), 0);
        QVERIFY2(child.Tell("lesen", "gelesen"), child.Err().constData());
        // Her pupils as her file holds them, not the other database.
        QVERIFY2(child.Out().contains("gelesen 2 "), child.Out().constData());
        if (signalNumber == 0)
            QVERIFY2(child.Tell("beenden", "beendet"), child.Err().constData());
        QVERIFY2(child.End(signalNumber), child.Err().constData());
        QVERIFY2(!child.Err().contains("Systemfehler"), child.Err().constData());

        QVERIFY(AnotherProgram::LiesBeside(db, log));
        QCOMPARE(inFileAlone(db, QStringLiteral("PRAGMA integrity_check"), dir), QStringLiteral("ok"));
        QCOMPARE(inFileAlone(db, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = 'tbAndere'"),
                             dir),
                 QStringLiteral("0"));
        QCOMPARE(
            inFileAlone(db,
                        QStringLiteral("SELECT group_concat(Name || ' ' || Vorname, ',') FROM (SELECT Name, "
                                       "Vorname FROM tbSchues ORDER BY Name)"),
                        dir),
            QStringLiteral("Adler Anna,Berg Ben"));
        const QString remarks = inFileAlone(
            db,
            QStringLiteral("SELECT count(*) FROM tbSchues s JOIN tbZgn34Texte t ON t.SchueID = s.SchueID "
                           "WHERE s.Vorname = 'Anna' AND (t.Beurt LIKE '%%1%' OR t.Bem LIKE '%%1%')")
                .arg(Typed),
            dir);
        const QStringList typedKept = QDir(data + QStringLiteral("AutoBackup/"))
                                          .entryList({QStringLiteral("Kalmo7_*_nicht-gespeichert.txt")});
        QCOMPARE(remarks, othersLog ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(typedKept.size(), othersLog ? 1 : 0);
        if (othersLog)
            QVERIFY(DamagedFile::Read(data + QStringLiteral("AutoBackup/") + typedKept.first())
                        .contains(Typed.toUtf8()));
    }

    void aLogBesideTheBankIsNeverRead_data()
    {
        // Another database's log, or the bank's own: another program switched the bank to a log and left its
        // last commit there.
        QTest::addColumn<bool>("banksOwn");
        QTest::newRow("another database's log") << false;
        QTest::newRow("the bank's own log, its header switched to it") << true;
    }

    // A log and its index lie beside her text bank when the program starts. The start says nothing of them
    // and shows no service report; she reads the proposals and stores one of her own, and ends the program.
    // The bank, read alone by another program, passes the full check and holds what it held and her proposal,
    // and nothing of the log; its first store wrote the rollback journal's mark back into a header that
    // carried the log's. The log and its index lie byte for byte as they were put.
    void aLogBesideTheBankIsNeverRead()
    {
        QFETCH(bool, banksOwn);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        QVERIFY(firstDay(dir, data));
        const QString bank = data + Bank;
        const QString proposals = QStringLiteral("SELECT count(*) FROM tbTexteAll");
        const int before = inFileAlone(bank, proposals, dir).toInt();
        QVERIFY(before > 0);
        AnotherProgram::Log log;
        if (banksOwn) {
            QByteArray lying;
            {
                AnotherProgram other(bank, SQLITE_OPEN_READWRITE);
                QVERIFY(other.Run({QStringLiteral("PRAGMA journal_mode = WAL"),
                                   QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                                   QStringLiteral("CREATE TABLE tbNurImProtokoll (Inhalt TEXT)")}));
                log = {DamagedFile::Read(bank + QStringLiteral("-wal")),
                       DamagedFile::Read(bank + QStringLiteral("-shm"))};
                lying = DamagedFile::Read(bank);
            }
            // The bank as it lay while the other program worked: its close wrote the log into the file.
            QVERIFY(DamagedFile::Write(bank, lying));
            QVERIFY(ado::RegularFileVfs::CarriesLogMark(lying.constData(), std::size_t(lying.size())));
        } else {
            log = AnotherProgram::LeftBesideItsFile(dir.filePath(QStringLiteral("andere.db")));
        }
        QVERIFY(!log.wal.isEmpty() && !log.shm.isEmpty());
        QVERIFY(AnotherProgram::PutBeside(bank, log));

        EndedChild child(dir.filePath(QStringLiteral("home")));
        QVERIFY2(child.Start({QStringLiteral("tag"), data, QStringLiteral("tippen")}),
                 child.Err().constData());
        QVERIFY2(child.Tell("lesen", "gelesen"), child.Err().constData());
        QVERIFY2(child.Out().contains(QStringLiteral("gelesen 2 %1 Bank gespeichert").arg(before).toUtf8()),
                 child.Out().constData());
        QVERIFY2(child.Tell("beenden", "beendet"), child.Err().constData());
        QVERIFY2(child.End(0), child.Err().constData());
        QVERIFY2(!child.Err().contains("Meldung") && !child.Err().contains("Systemfehler"),
                 child.Err().constData());

        QVERIFY(AnotherProgram::LiesBeside(bank, log));
        QCOMPARE(inFileAlone(bank, QStringLiteral("PRAGMA integrity_check"), dir), QStringLiteral("ok"));
        QCOMPARE(inFileAlone(bank,
                             QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name IN ('tbAndere', "
                                            "'tbNurImProtokoll')"),
                             dir),
                 QStringLiteral("0"));
        QCOMPARE(inFileAlone(bank, proposals, dir).toInt(), before + 1);
        QCOMPARE(
            inFileAlone(bank,
                        QStringLiteral("SELECT count(*) FROM tbTexteAll WHERE TextM = '%1'").arg(OwnProposal),
                        dir),
            QStringLiteral("1"));
        const QByteArray header = DamagedFile::Read(bank).left(20);
        QVERIFY(!ado::RegularFileVfs::CarriesLogMark(header.constData(), std::size_t(header.size())));
    }

    // The program under strace, from its start to its end, with another database's log beside the bank from
    // the start on and one put beside her database while it runs; she reads, stores in the bank, and ends the
    // program. No open of a file whose name ends in "-wal" or "-shm" is even tried, but inside the start's
    // own work copy folders: also not in another program's folder in the temporary folder that bears the
    // name an earlier version gave its work copies there, which the start looks at for its leftovers.
    void noLogIsOpenedButOnTheStartsWorkCopy()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed (packages.txt names it), so the program's opens were not traced.");
        {
            QProcess probe;
            probe.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                 QStringLiteral("true")});
            if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
                QSKIP(qPrintable(
                    QStringLiteral("strace cannot trace here (%1), so the program's opens were not "
                                   "traced.")
                        .arg(QString::fromLocal8Bit(probe.readAllStandardError()).trimmed())));
        }
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Daten/"));
        QVERIFY(firstDay(dir, data));
        const QString db = data + DbName;
        const QString bank = data + Bank;
        const AnotherProgram::Log log =
            AnotherProgram::LeftBesideItsFile(dir.filePath(QStringLiteral("andere.db")));
        QVERIFY(AnotherProgram::PutBeside(bank, log));
        const OwnTempFolder temp;
        const QString earlierName = temp.Path() + QStringLiteral("/Kalmora72-ab12CD");
        QVERIFY(QDir().mkdir(earlierName, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(DamagedFile::Write(earlierName + QStringLiteral("/Kalmo7.qmd-wal"), log.wal));

        const QString trace = dir.filePath(QStringLiteral("strace.txt"));
        EndedChild child(dir.filePath(QStringLiteral("home")));
        child.Through({strace, QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-e"),
                       QStringLiteral("trace=open,openat,openat2"), QStringLiteral("-o"), trace});
        QVERIFY2(child.Start({QStringLiteral("tag"), data, QStringLiteral("tippen")}),
                 child.Err().constData());
        QVERIFY(AnotherProgram::PutBeside(db, log));
        QVERIFY2(child.Tell("lesen", "Bank gespeichert"), child.Err().constData());
        QVERIFY2(child.Tell("beenden", "beendet"), child.Err().constData());
        QVERIFY2(child.End(0), child.Err().constData());
        QVERIFY(AnotherProgram::LiesBeside(db, log));
        QVERIFY(AnotherProgram::LiesBeside(bank, log));

        const QStringList workFolders{
            saidOf(child, QStringLiteral("Temporärer Ordner: ")) + QStringLiteral("/Kalmora72-Arbeitskopie-"),
            saidOf(child, QStringLiteral("Eigener Ordner: ")) + QStringLiteral("Arbeit-")};
        for (const QString& folder : workFolders)
            QVERIFY2(folder.startsWith(QLatin1Char('/')), qPrintable(folder));
        // An open as strace writes it: the folder the name is relative to (with -y its path), and the name.
        static const QRegularExpression open(QStringLiteral(
            "\\bopen(?:at2?)?\\((?:(?:AT_FDCWD|-?\\d+)(?:<([^>]*)>)?, )?\"((?:[^\"\\\\]|\\\\.)*)\""));
        const QStringList lines = QString::fromLocal8Bit(DamagedFile::Read(trace)).split(QLatin1Char('\n'));
        QVERIFY2(lines.size() > 100, "nothing traced");
        QStringList opened;
        bool bankOpened = false;
        // A call another thread interrupted is written in two lines of its thread: joined here.
        QHash<QString, QString> unfinished;
        for (QString line : lines) {
            const QString thread = line.section(QLatin1Char(' '), 0, 0);
            if (line.contains(QLatin1String("<unfinished ...>"))) {
                unfinished.insert(thread, line.section(QStringLiteral("<unfinished ...>"), 0, 0));
                continue;
            }
            if (line.contains(QLatin1String(" resumed>")))
                line = unfinished.take(thread) + line.section(QStringLiteral(" resumed>"), 1);
            const QRegularExpressionMatch m = open.match(line);
            if (!m.hasMatch())
                continue;
            const QString name = m.captured(2);
            const QString path =
                name.startsWith(QLatin1Char('/')) ? name : m.captured(1) + QLatin1Char('/') + name;
            bankOpened = bankOpened || QFileInfo(path) == QFileInfo(bank);
            if (!path.endsWith(QLatin1String("-wal")) && !path.endsWith(QLatin1String("-shm")))
                continue;
            bool inWorkCopy = false;
            for (const QString& folder : workFolders)
                inWorkCopy = inWorkCopy || path.startsWith(folder);
            if (!inWorkCopy)
                opened << line;
        }
        // The trace is read as strace writes it: the bank's own opening is there.
        QVERIFY(bankOpened);
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1Char('\n'))));
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestAnotherProgramsLog, childMain)
#include "tst_AnotherProgramsLog.moc"
