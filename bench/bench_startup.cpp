// Start-up time and memory of the program: starts a child of itself as main() starts the program
// and times from the process start to the main window's first expose; the child then reports its
// resident memory (VmRSS) once idle and closes. 20 first starts (empty folders each), 20 later
// starts (one set of folders) and 20 starts on a database of about 20 MB (twelve school years),
// medians printed; then SQLite's full check of that database, which every start runs, against its quick
// check, warm, so that the start without the full check is the start less their difference. Run under X:
//   cmake --build build --target bench_startup && xvfb-run -a build/bin/bench_startup [runs]

#include "core/mod_Main.h"
#include "importassistant/OVXKalmoImpKlasAss72.h"
#include "mainwindow/frm_Main.h"
#include "platform/ado/Connection.h"
#include "platform/shell/Drives.h"
#include "program/StartUp.h"
#include "support/DbFixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {

qint64 rssKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Reports the first expose of the main window, then the memory once the loop is idle.
class ExposeWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            frm_Main* frm = frm_Main::Current();
            if (window && frm && window->isExposed() && frm->windowHandle() == window) {
                m_seen = true;
                std::printf("EXPOSED\n");
                std::fflush(stdout);
                QTimer::singleShot(1000, [] {
                    std::printf("RSS %lld\n", static_cast<long long>(rssKB()));
                    std::fflush(stdout);
                    if (frm_Main* f = frm_Main::Current())
                        f->close();
                    QCoreApplication::quit();
                });
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

int child(int argc, char** argv)
{
    QApplication app(argc, argv);
    ExposeWatch watch;
    app.installEventFilter(&watch);
    OVXKalmoImpKlasAss72::SetAssistantFactory();
    mod_Main::PrepareApplication();
    if (!mod_Main::Main(shell::SystemDrives()))
        return 1;
    return QApplication::exec();
}

struct Sample {
    double ms = 0;
    qint64 rss = 0;
};

bool runOnce(const QString& home, Sample& out)
{
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    proc.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
    bool exposed = false;
    QByteArray buffer;
    while (proc.waitForReadyRead(30000)) {
        buffer += proc.readAllStandardOutput();
        if (!exposed && buffer.contains("EXPOSED\n")) {
            exposed = true;
            out.ms = double(clock.nsecsElapsed()) / 1e6;
        }
        const int at = buffer.indexOf("RSS ");
        if (at >= 0 && buffer.indexOf('\n', at) > at) {
            out.rss = buffer.mid(at + 4, buffer.indexOf('\n', at) - at - 4).toLongLong();
            break;
        }
    }
    proc.waitForFinished(30000);
    return exposed && out.rss > 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

void report(const char* what, const std::vector<Sample>& samples)
{
    std::vector<double> ms, mb;
    for (const Sample& s : samples) {
        ms.push_back(s.ms);
        mb.push_back(double(s.rss) / 1024.0);
    }
    std::printf("%-14s runs %2zu  median start %7.1f ms  median VmRSS %6.1f MB\n", what, samples.size(),
                median(ms), median(mb));
}

// A report-card database of twelve school years, four classes each of 28 pupils with their verbal
// assessments: about 20 MB. Its path (in fixture's folder).
QString severalSchoolYears(DbFixture& db)
{
    const QString text =
        QStringLiteral("Lena arbeitet im Unterricht aufmerksam und ausdauernd mit. ").repeated(50);
    db.Conn().BeginTrans();
    for (int year = 0; year < 12; ++year)
        for (int level = 1; level <= 4; ++level) {
            const int kla = db.AddKla(QStringLiteral("%1%2").arg(level).arg(QChar(u'a' + year % 3)), level,
                                      20102011 + year * 10001, 2);
            for (int pupil = 0; pupil < 28; ++pupil)
                db.AddZgn(db.AddSchue(kla, QStringLiteral("Name %1").arg(pupil), QStringLiteral("Vorname")),
                          1, text);
        }
    db.Conn().CommitTrans();
    db.Conn().Close();
    return db.DbFile();
}

// The report-card database the program made in home's data folder.
QString databaseIn(const QString& home)
{
    QDirIterator it(home, {QStringLiteral("Kalmo7.qmd")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// The median time of the database's check at file, warm: SQLite's full one or its quick one.
double checkMs(const QString& file, bool full)
{
    std::vector<double> ms;
    for (int i = 0; i < 7; ++i) {
        ado::Connection conn = ado::Connection::OpenToLook(file);
        QElapsedTimer clock;
        clock.start();
        if (!(full ? conn.IsWholeThroughout() : conn.IsWhole()))
            return -1;
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 20;

    std::vector<Sample> first;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir home;
        Sample s;
        if (!runOnce(home.path(), s)) {
            std::fprintf(stderr, "first start %d failed\n", i + 1);
            return 1;
        }
        first.push_back(s);
    }

    QTemporaryDir home;
    Sample warmUp;
    if (!runOnce(home.path(), warmUp)) {
        std::fprintf(stderr, "preparing start failed\n");
        return 1;
    }
    std::vector<Sample> later;
    for (int i = 0; i < runs; ++i) {
        Sample s;
        if (!runOnce(home.path(), s)) {
            std::fprintf(stderr, "later start %d failed\n", i + 1);
            return 1;
        }
        later.push_back(s);
    }
    // The same folders with a database of several school years in place of the new one.
    DbFixture big;
    const QString bigFile = severalSchoolYears(big);
    const QString at = databaseIn(home.path());
    if (at.isEmpty() || !QFile::remove(at) || !QFile::copy(bigFile, at)) {
        std::fprintf(stderr, "the large database could not be put in place\n");
        return 1;
    }
    std::vector<Sample> large;
    for (int i = 0; i < runs; ++i) {
        Sample s;
        if (!runOnce(home.path(), s)) {
            std::fprintf(stderr, "start on the large database %d failed\n", i + 1);
            return 1;
        }
        large.push_back(s);
    }
    report("first starts", first);
    report("later starts", later);
    report("20-MB starts", large);
    const double full = checkMs(at, true);
    const double quick = checkMs(at, false);
    std::vector<double> ms;
    for (const Sample& s : large)
        ms.push_back(s.ms);
    std::printf(
        "%-14s %.1f MB  full check %.1f ms  quick check %.1f ms  start without the full check %.1f ms\n",
        "20-MB database", double(QFileInfo(at).size()) / 1048576.0, full, quick, median(ms) - (full - quick));
    return 0;
}
