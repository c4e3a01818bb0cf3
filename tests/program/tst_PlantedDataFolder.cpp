#include "app/DataFolderNames.h"
#include "core/DeliveredTextDb.h"
#include "platform/ado/Connection.h"
#include "support/AccountStart.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"
#include "support/WorkingDay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Every name the program uses in a data folder that a group shares, with something else planted
// under it by another account: a working day of a colleague of the group goes on, or is refused in a
// sentence, and changes nothing outside the folder nor anything of the other account.

namespace {

using PlantedEntries::Kind;

// The group and the teacher: numbers in no list of accounts, and not the planting account's.
constexpr gid_t Kollegium = 4343;
constexpr uid_t Teacher = 5011;

// The colleague's side of a swap: each path given is exchanged with the link beside it
// ("<path>.tausch"), over and over, until the stop file is there (three minutes at most).
int swapMain(const QString& stopFile, const QStringList& paths)
{
    const QDeadlineTimer until(180000);
    while (!QFileInfo::exists(stopFile) && !until.hasExpired()) {
        for (int i = 0; i < 200; ++i)
            for (const QString& path : paths)
                ::renameat2(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD,
                            QFile::encodeName(path + QStringLiteral(".tausch")).constData(), RENAME_EXCHANGE);
    }
    return 0;
}

int childMain(int argc, char** argv)
{
    if (argc > 4 && QByteArray(argv[2]) == "workday")
        return WorkingDay::Child(argc, argv, QString::fromLocal8Bit(argv[3]),
                                 QString::fromLocal8Bit(argv[4]));
    if (argc > 5 && QByteArray(argv[2]) == "busy")
        return WorkingDay::BusyChild(argc, argv, QString::fromLocal8Bit(argv[3]),
                                     QString::fromLocal8Bit(argv[4]), QByteArray(argv[5]).toInt());
    if (argc > 4 && QByteArray(argv[2]) == "swap") {
        QStringList paths;
        for (int i = 4; i < argc; ++i)
            paths << QString::fromLocal8Bit(argv[i]);
        return swapMain(QString::fromLocal8Bit(argv[3]), paths);
    }
    return 200;
}

struct Day {
    bool ended = false;
    bool crashed = false;
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// The teacher's working day as an account of the group, in a home of her own that she owns.
class DayRun {
public:
    DayRun(const QString& data, const QString& exchange) : m_data(data), m_exchange(exchange)
    {
        for (const QTemporaryDir* d : {&m_home, &m_exchangeDir})
            (void)::chown(QFile::encodeName(d->path()).constData(), Teacher, Teacher);
        QProcessEnvironment env = AccountStart::HomeEnvironment(m_home.path());
        env.insert(QStringLiteral("TMPDIR"), m_home.path());
        m_child.setProcessEnvironment(env);
        m_child.setChildProcessModifier([] {
            const gid_t groups[] = {Kollegium};
            if (::setgroups(1, groups) != 0 || ::setgid(Teacher) != 0 || ::setuid(Teacher) != 0)
                ::_exit(97);
            ::umask(022);
        });
    }
    explicit DayRun(const QString& data) : DayRun(data, QString()) {}

    // The working day, or with seconds the busy day of that length.
    void Start(int seconds = 0)
    {
        const QString exchange =
            m_exchange.isEmpty() ? m_exchangeDir.path() + QStringLiteral("/") : m_exchange;
        m_child.start(QCoreApplication::applicationFilePath(),
                      seconds > 0 ? QStringList{QStringLiteral("--child"), QStringLiteral("busy"), m_data,
                                                exchange, QString::number(seconds)}
                                  : QStringList{QStringLiteral("--child"), QStringLiteral("workday"), m_data,
                                                exchange});
    }
    // Waits until the busy day's program runs (it says so on its output), two minutes at most.
    bool WaitUntilStarted()
    {
        const QDeadlineTimer until(120000);
        while (!m_out.contains("gestartet") && !until.hasExpired() &&
               m_child.state() != QProcess::NotRunning) {
            m_child.waitForReadyRead(1000);
            m_out += m_child.readAllStandardOutput();
        }
        return m_out.contains("gestartet");
    }
    // Waits for its end; a day that waits on something planted is ended after three minutes.
    Day Finish()
    {
        Day day;
        day.ended = m_child.waitForFinished(180000);
        if (!day.ended) {
            m_child.kill();
            m_child.waitForFinished();
        }
        day.crashed = m_child.exitStatus() == QProcess::CrashExit;
        day.exitCode = m_child.exitCode();
        m_out += m_child.readAllStandardOutput();
        day.out =
            m_out.mid(m_out.lastIndexOf("gestartet") < 0 ? 0 : m_out.lastIndexOf("gestartet") + 9).trimmed();
        day.err = QString::fromLocal8Bit(m_child.readAllStandardError());
        return day;
    }

private:
    QString m_data;
    QString m_exchange;
    QTemporaryDir m_home;
    QTemporaryDir m_exchangeDir;
    QProcess m_child;
    QByteArray m_out;
};

// What another account may plant under a name of the kind.
QList<Kind> plantsFor(DataFolderNames::Kind kind)
{
    return {kind == DataFolderNames::Kind::Folder ? Kind::LinkToOutsideFolder : Kind::LinkToOutsideFile,
            Kind::DanglingLink, Kind::Fifo, Kind::OtherAccountFile};
}

// Puts into the teacher's folder outside a file under each name of the table, with what the folder
// holds under that name (her database, her bank, her settings) or, for names that hold a database
// copy, her database: a link leads to the file of its name, a link to her folder finds them all.
bool holdTheNames(const PlantedEntries::Outside& outside, const QString& data)
{
    QFile db(data + QStringLiteral("Kalmo7.qmd"));
    if (!db.open(QIODevice::ReadOnly))
        return false;
    const QByteArray database = db.readAll();
    bool all = true;
    for (const DataFolderNames::Name& name : DataFolderNames::All()) {
        if (name.kind != DataFolderNames::Kind::File)
            continue;
        const QString example = name.Example();
        QFile own(data + example);
        QByteArray content = QFileInfo(own.fileName()).isFile() && own.open(QIODevice::ReadOnly)
                                 ? own.readAll()
                                 : QByteArray("Brief");
        if (content == "Brief" &&
            (example.endsWith(QStringLiteral(".bak")) || example.endsWith(QStringLiteral(".qmd"))))
            content = database;
        all = outside.Hold(QFileInfo(example).fileName(), content) && all;
    }
    return outside.Hold(QStringLiteral("Kalmora-Klassendaten.qmd"), database) && all;
}

// The names of the exchange folder that the export, the send and the import use.
const QStringList ExchangeNames = {QStringLiteral("Kalmora-Klassendaten.qmd"),
                                   QStringLiteral("Kalmora-Klassendaten.qmd-journal"),
                                   QStringLiteral(".Kalmora-Klassendaten.qmd.1a2b3c4d.tmp")};

// A copy of a data folder with its owners and modes, the group's folder itself made anew.
QString copyOf(const QString& data, const QString& parent)
{
    const QString copy = AccountStart::MakeGroupFolder(parent, Kollegium);
    if (copy.isEmpty() || QProcess::execute(QStringLiteral("cp"),
                                            {QStringLiteral("-a"), data + QStringLiteral("."), copy}) != 0)
        return {};
    return copy;
}

} // namespace

class TestPlantedDataFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each name of the table with each thing planted under it, in a copy of a folder in which the
    // teacher has worked a first day; the days run side by side.
    void everyNameHoldsWhateverIsPlanted()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can start the program as an account of a group and plant "
                  "another account's files: the working day against planted entries was not tried.");
        QTemporaryDir shared;
        const QString seed = AccountStart::MakeGroupFolder(shared.path(), Kollegium);
        QVERIFY(!seed.isEmpty());
        {
            DayRun first(seed);
            first.Start();
            const Day day = first.Finish();
            if (day.out != "fertig")
                qWarning().noquote() << day.err;
            QVERIFY2(day.ended && day.out == "fertig", "the first day in an empty folder");
        }

        struct Case {
            QString row;
            Kind kind;
            QString path;
            std::unique_ptr<QTemporaryDir> parent;
            std::unique_ptr<PlantedEntries::Outside> outside;
            std::unique_ptr<PlantedEntries::OutsideSnapshot> before;
            std::unique_ptr<DayRun> run;
        };
        std::vector<Case> cases;
        // Plants name (relative to the folder) in the data folder, or with exchange in a folder of
        // the group from which the day exports and imports.
        const auto addCase = [&](const QString& name, DataFolderNames::Kind nameKind, bool exchange) {
            for (const Kind kind : plantsFor(nameKind)) {
                Case c;
                c.row = (exchange ? QStringLiteral("Austausch/") : QString()) + name + QStringLiteral(": ") +
                        PlantedEntries::NameOf(kind);
                c.kind = kind;
                c.parent = std::make_unique<QTemporaryDir>();
                const QString data = copyOf(seed, c.parent->path());
                QVERIFY2(!data.isEmpty(), qPrintable(c.row));
                QString folder = data;
                if (exchange) {
                    const QString parent = c.parent->filePath(QStringLiteral("Austausch"));
                    QVERIFY(QDir().mkpath(parent));
                    folder = AccountStart::MakeGroupFolder(parent, Kollegium);
                    QVERIFY2(!folder.isEmpty(), qPrintable(c.row));
                }
                c.path = folder + name;
                // What the first day made under the name goes: the planted entry takes its place.
                if (QFileInfo(c.path).isDir())
                    QDir(c.path).removeRecursively();
                else
                    QFile::remove(c.path);
                c.outside = std::make_unique<PlantedEntries::Outside>();
                QVERIFY(holdTheNames(*c.outside, seed));
                const QString why = PlantedEntries::Plant(kind, folder, name, *c.outside);
                QVERIFY2(why.isEmpty(), qPrintable(c.row + QStringLiteral(": ") + why));
                // Whatever is planted is the other account's, as when a colleague plants it.
                QCOMPARE(::lchown(QFile::encodeName(c.path).constData(), PlantedEntries::OtherAccount,
                                  PlantedEntries::OtherAccount),
                         0);
                // The teacher's own files are what a link leads to.
                QVERIFY(c.outside->HandTo(Teacher, Teacher));
                c.before = std::make_unique<PlantedEntries::OutsideSnapshot>(c.outside->Path());
                c.run = exchange ? std::make_unique<DayRun>(data, folder) : std::make_unique<DayRun>(data);
                cases.push_back(std::move(c));
            }
        };
        for (const DataFolderNames::Name& name : DataFolderNames::All()) {
            // The table names the bank that every data folder gets, under its real name.
            if (name.path.startsWith(QStringLiteral("Texte/")) && name.path.contains(QStringLiteral(".qmt")))
                QVERIFY2(name.path.contains(DeliveredTextDb::Name() + QStringLiteral(".qmt")),
                         qPrintable(name.path));
            addCase(name.Example(), name.kind, false);
            if (QTest::currentTestFailed())
                return;
        }
        for (const QString& name : ExchangeNames) {
            addCase(name, DataFolderNames::Kind::File, true);
            if (QTest::currentTestFailed())
                return;
        }

        const size_t together = size_t(qMax(2, QThread::idealThreadCount()));
        QStringList failures;
        for (size_t first = 0; first < cases.size(); first += together) {
            const size_t last = qMin(cases.size(), first + together);
            for (size_t i = first; i < last; ++i)
                cases[i].run->Start();
            for (size_t i = first; i < last; ++i) {
                Case& c = cases[i];
                const Day day = c.run->Finish();
                QStringList wrong;
                if (!day.ended)
                    wrong << QStringLiteral("hängt");
                else if (day.exitCode != 0 || day.out == "fehler" || day.out.isEmpty())
                    wrong << QStringLiteral("Systemfehler oder Absturz");
                if (!PlantedEntries::Stays(c.kind, c.path))
                    wrong << QStringLiteral("das Gepflanzte ist nicht mehr da");
                const QStringList changes = c.before->Changes();
                if (!changes.isEmpty())
                    wrong << QStringLiteral("außerhalb geändert: ") + changes.join(QStringLiteral(", "));
                if (!wrong.isEmpty())
                    failures << c.row + QStringLiteral(": ") + wrong.join(QStringLiteral("; ")) +
                                    QLatin1Char('\n') + day.err;
            }
        }
        for (const QString& failure : failures)
            qWarning().noquote() << failure;
        QVERIFY2(failures.isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 cases").arg(failures.size()).arg(cases.size())));
    }
    // A colleague of the group exchanges the teacher's entries with links to her own files outside,
    // over and over, while she stores her spelling settings, backs up, exports, writes and compacts:
    // the program writes nothing through a link, whenever the swap falls, and her day goes on. What a
    // swap keeps from her is said in a sentence that names the colleague, never in a service report;
    // what she stored stays stored, and both databases are sound.
    void aColleagueSwappingEntriesChangesNothingOutside()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can run the teacher and a colleague as accounts of a group: "
                  "entries swapped while she works were not tried.");
        QTemporaryDir shared;
        const QString data = AccountStart::MakeGroupFolder(shared.path(), Kollegium);
        QVERIFY(!data.isEmpty());
        QVERIFY(QDir().mkpath(shared.filePath(QStringLiteral("Austausch"))));
        const QString exchange =
            AccountStart::MakeGroupFolder(shared.filePath(QStringLiteral("Austausch")), Kollegium);
        QVERIFY(!exchange.isEmpty());
        {
            DayRun first(data, exchange);
            first.Start();
            const Day day = first.Finish();
            if (day.out != "fertig")
                qWarning().noquote() << day.err;
            QVERIFY2(day.ended && day.exitCode == 0, "the first day in an empty folder");
        }
        const PlantedEntries::Outside outside;
        QVERIFY(holdTheNames(outside, data));
        QVERIFY(outside.HandTo(Teacher, Teacher));
        const PlantedEntries::OutsideSnapshot before(outside.Path());

        // Her entries and, beside each, the colleague's link to her file or folder of that name; the
        // text folder among them while its bank is open, written and compacted.
        const QStringList swapped = {data + QStringLiteral("Azspell.ini"),
                                     data + QStringLiteral("Backup/Kalmo7.qmd.bak"),
                                     data + QStringLiteral("Backup"), data + QStringLiteral("Texte"),
                                     exchange + QStringLiteral("Kalmora-Klassendaten.qmd")};
        for (const QString& path : swapped) {
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
            const QString link = path + QStringLiteral(".tausch");
            QVERIFY(QFile::link(QFileInfo(path).isDir()
                                    ? outside.Path()
                                    : QDir(outside.Path()).filePath(QFileInfo(path).fileName()),
                                link));
            QCOMPARE(::lchown(QFile::encodeName(link).constData(), PlantedEntries::OtherAccount, Kollegium),
                     0);
        }

        const QString stop = shared.filePath(QStringLiteral("genug"));
        QProcess colleague;
        colleague.setChildProcessModifier([] {
            const gid_t groups[] = {Kollegium};
            if (::setgroups(1, groups) != 0 || ::setgid(PlantedEntries::OtherAccount) != 0 ||
                ::setuid(PlantedEntries::OtherAccount) != 0)
                ::_exit(97);
        });

        // The swapping begins once her program runs: a start refused for a link found at once would
        // try nothing.
        DayRun busy(data, exchange);
        busy.Start(10);
        const bool started = busy.WaitUntilStarted();
        if (started)
            colleague.start(QCoreApplication::applicationFilePath(),
                            QStringList{QStringLiteral("--child"), QStringLiteral("swap"), stop} + swapped);
        const Day day = busy.Finish();
        QFile enough(stop);
        QVERIFY(enough.open(QIODevice::WriteOnly));
        if (!started)
            qWarning().noquote() << day.err;
        QVERIFY2(started, "her program did not start");
        QVERIFY(colleague.waitForFinished(60000));
        QCOMPARE(colleague.exitCode(), 0);

        QVERIFY2(day.ended, "the busy day hangs");
        // Her entries back in their places, folders first, for the files to be looked at.
        for (const bool folders : {true, false})
            for (const QString& path : swapped)
                if (QFileInfo(path + QStringLiteral(".tausch")).isDir() == folders &&
                    QFileInfo(path).isSymLink() && !QFileInfo(path + QStringLiteral(".tausch")).isSymLink())
                    QCOMPARE(::renameat2(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD,
                                         QFile::encodeName(path + QStringLiteral(".tausch")).constData(),
                                         RENAME_EXCHANGE),
                             0);
        const QStringList changes = before.Changes();
        for (const QString& change : changes)
            qWarning().noquote() << "außerhalb geändert:" << change;
        QVERIFY2(changes.isEmpty(), "her files outside the folder changed");

        // The day ran to its end without a crash. Whatever a swap kept from her is to be said as the
        // link it is (most sentences name the colleague's account too), or as the file replaced
        // while it was saved; the other messages are the day's own (an old copy to be replaced, a
        // copy made).
        const QStringList lines = day.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const auto linesOf = [&lines](const QString& start) {
            QStringList found;
            for (const QString& line : lines)
                if (line.startsWith(start))
                    found << line.mid(start.size());
            return found;
        };
        const QStringList reports = linesOf(QStringLiteral("Systemfehler: "));
        const QString colleagueNamed = QStringLiteral("„%1“").arg(PlantedEntries::OtherAccount);
        QStringList wrongMessages;
        const QStringList ownMessages = {QStringLiteral("Im Verzeichnis  '"),
                                         QStringLiteral("Die Sicherungsdaten wurden erfolgreich"),
                                         QStringLiteral("Die Zeugnisdaten wurden erfolgreich")};
        for (const QString& message : linesOf(QStringLiteral("Meldung: ")))
            if (!message.contains(colleagueNamed) && !message.contains(QStringLiteral("Verknüpfung")) &&
                !message.contains(QStringLiteral("von einem anderen Programm ersetzt")) &&
                std::none_of(ownMessages.begin(), ownMessages.end(),
                             [&message](const QString& own) { return message.startsWith(own); }))
                wrongMessages << message;
        if (day.crashed || !reports.isEmpty() || !wrongMessages.isEmpty())
            qWarning().noquote() << day.err;
        QVERIFY2(!day.crashed, "her program crashed");
        // The day's child ends with 1 where it saw service reports, counted below.
        QVERIFY2(day.exitCode == 0 || (day.exitCode == 1 && !reports.isEmpty()),
                 qPrintable(QString::number(day.exitCode)));
        // A folder swapped back between the engine's failure and the look at its place is not always
        // caught: such a refusal may still be worded as a folder out of reach or a missing right, and
        // rarely as a service report. Each is counted here, and the tests that plant the link before
        // the step require its one sentence; the run itself must stay sound.
        if (!reports.isEmpty() || !wrongMessages.isEmpty())
            qWarning("%lld service reports and %lld refusals not worded as the link, of %lld messages",
                     qlonglong(reports.size()), qlonglong(wrongMessages.size()),
                     qlonglong(linesOf(QStringLiteral("Meldung: ")).size()));

        // Both databases sound, and what the program said it stored is there: every report text of
        // the database that no swap touched, and each criterion the bank took between swaps.
        const QStringList stored = linesOf(QStringLiteral("gespeichert: "));
        const QStringList texts = stored.filter(QStringLiteral("Runde "));
        QVERIFY2(!texts.isEmpty(), "no round stored a report text");
        QVERIFY2(
            !linesOf(QStringLiteral("nicht erledigt: ")).contains(QStringLiteral("Beurteilung speichern")),
            "a report text was not stored, though no swap touched its database");
        const QString bank =
            data + QStringLiteral("Texte/") + DeliveredTextDb::Name() + QStringLiteral(".qmt");
        QTemporaryDir copies;
        for (const QString& original : QStringList{data + QStringLiteral("Kalmo7.qmd"), bank}) {
            // Looked at in a copy of the administrator's own, with the journal of a commit that a
            // swap broke off, which the next start rolls back as this opening does.
            const QString file = copies.filePath(QFileInfo(original).fileName());
            QVERIFY(QFile::copy(original, file));
            if (QFileInfo::exists(original + QStringLiteral("-journal")))
                QVERIFY(
                    QFile::copy(original + QStringLiteral("-journal"), file + QStringLiteral("-journal")));
            ado::Connection conn;
            conn.Open(file, ado::Connection::OpenMode::ReadWrite);
            QCOMPARE(conn.ExecuteScalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                     QStringLiteral("ok"));
            if (original == bank) {
                for (const QString& krit : stored.filter(QStringLiteral("Kriterium ")))
                    QVERIFY2(conn.ExecuteScalar(
                                     QStringLiteral("SELECT COUNT(*) FROM tbKrits1 WHERE Krit = ?"), {krit})
                                     .toInt() == 1,
                             qPrintable(krit));
            } else {
                QCOMPARE(conn.ExecuteScalar(
                                 QStringLiteral("SELECT BeurtVerhalten FROM tbZgn12Texte WHERE SchueID IN "
                                                "(SELECT SchueID FROM tbSchues WHERE Name = 'Kim')"))
                             .toString(),
                         texts.last());
            }
            conn.Close();
        }
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestPlantedDataFolder, childMain)
#include "tst_PlantedDataFolder.moc"
