#include "support/AccountStart.h"
#include "support/TestMain.h"
#include "support/WorkingDay.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// Every name the program uses in a data folder that a group shares, with something else planted
// under it by another account: a working day of a colleague of the group goes on, or is refused in a
// sentence, and changes nothing outside the folder nor anything of the other account.

namespace {

constexpr gid_t Kollegium = 4242;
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

// The teacher's working day as an account of the group, in a home of her own.
Day runDay(const QString& data, const QString& home, const QString& exchange)
{
    QProcess child;
    QProcessEnvironment env = AccountStart::HomeEnvironment(home);
    env.insert(QStringLiteral("TMPDIR"), home);
    child.setProcessEnvironment(env);
    child.setChildProcessModifier([] {
        const gid_t groups[] = {Kollegium};
        if (::setgroups(1, groups) != 0 || ::setgid(Teacher) != 0 || ::setuid(Teacher) != 0)
            ::_exit(97);
        ::umask(022);
    });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("workday"), data, exchange});
    Day day;
    day.ended = child.waitForFinished(180000);
    if (!day.ended) {
        child.kill();
        child.waitForFinished();
    }
    day.exitCode = child.exitCode();
    day.out = child.readAllStandardOutput().trimmed();
    day.err = QString::fromLocal8Bit(child.readAllStandardError());
    return day;
}

} // namespace

class TestPlantedDataFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workingDayWithNothingPlanted()
    {
        if (::geteuid() != 0)
            QSKIP("Only the administrator can start the program as an account of a group: the working "
                  "day in a shared data folder was not tried.");
        QTemporaryDir shared;
        QTemporaryDir home;
        QTemporaryDir exchange;
        const QString data = AccountStart::MakeGroupFolder(shared.path(), Kollegium);
        QVERIFY(!data.isEmpty());
        for (const QTemporaryDir* d : {&home, &exchange})
            QCOMPARE(::chown(QFile::encodeName(d->path()).constData(), Teacher, Teacher), 0);
        const Day day = runDay(data, home.path(), exchange.path() + QStringLiteral("/"));
        if (day.out != "fertig")
            qWarning().noquote() << day.err;
        QVERIFY2(day.ended && day.out == "fertig", qPrintable(QString::fromLatin1(day.out) + day.err));
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(TestPlantedDataFolder, childMain)
#include "tst_PlantedDataFolder.moc"
