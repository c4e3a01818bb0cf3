#include "platform/base/DataFolderNames.h"
#include "support/AccountStart.h"
#include "support/PlantedEntries.h"
#include "support/TestMain.h"
#include "support/WorkingDay.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <grp.h>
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

int childMain(int argc, char** argv)
{
    if (argc > 4 && QByteArray(argv[2]) == "workday")
        return WorkingDay::Child(argc, argv, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    return 200;
}

struct Day {
    bool ended = false;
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

    void Start()
    {
        m_child.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--child"), QStringLiteral("workday"), m_data,
                       m_exchangeDir.path() + QStringLiteral("/")});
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
        day.exitCode = m_child.exitCode();
        day.out = m_child.readAllStandardOutput().trimmed();
        day.err = QString::fromLocal8Bit(m_child.readAllStandardError());
        return day;
    }

private:
    QString m_data;
    QString m_exchange;
    QTemporaryDir m_home;
    QTemporaryDir m_exchangeDir;
    QProcess m_child;
};

// What another account may plant under a name of the kind.
QList<Kind> plantsFor(DataFolderNames::Kind kind)
{
    return {kind == DataFolderNames::Kind::Folder ? Kind::LinkToOutsideFolder : Kind::LinkToOutsideFile,
            Kind::DanglingLink, Kind::Fifo, Kind::OtherAccountFile};
}

// A copy of a data folder with its owners and modes, the group's folder itself made anew.
QString copyOf(const QString& data, const QString& parent)
{
    const QString copy = AccountStart::MakeGroupFolder(parent, Kollegium);
    if (copy.isEmpty() ||
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), data + QStringLiteral("."), copy}) != 0)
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
        for (const DataFolderNames::Name& name : DataFolderNames::All()) {
            for (const Kind kind : plantsFor(name.kind)) {
                Case c;
                c.row = name.Example() + QStringLiteral(": ") + PlantedEntries::NameOf(kind);
                c.kind = kind;
                c.parent = std::make_unique<QTemporaryDir>();
                const QString data = copyOf(seed, c.parent->path());
                QVERIFY2(!data.isEmpty(), qPrintable(c.row));
                c.path = data + name.Example();
                // What the first day made under the name goes: the planted entry takes its place.
                if (QFileInfo(c.path).isDir())
                    QDir(c.path).removeRecursively();
                else
                    QFile::remove(c.path);
                c.outside = std::make_unique<PlantedEntries::Outside>();
                const QString why = PlantedEntries::Plant(kind, data, name.Example(), *c.outside);
                QVERIFY2(why.isEmpty(), qPrintable(c.row + QStringLiteral(": ") + why));
                // Whatever is planted is the other account's, as when a colleague plants it.
                QCOMPARE(::lchown(QFile::encodeName(c.path).constData(), PlantedEntries::OtherAccount,
                                  PlantedEntries::OtherAccount),
                         0);
                // The teacher's own files are what a link leads to.
                QVERIFY(c.outside->HandTo(Teacher, Teacher));
                c.before = std::make_unique<PlantedEntries::OutsideSnapshot>(c.outside->Path());
                c.run = std::make_unique<DayRun>(data);
                cases.push_back(std::move(c));
            }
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
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 cases").arg(failures.size()).arg(cases.size())));
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestPlantedDataFolder, childMain)
#include "tst_PlantedDataFolder.moc"
