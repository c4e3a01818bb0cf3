// Start-up time and memory of the program: starts a child of itself as main() starts the program
// and times from the process start to the main window's first expose; the child then reports its
// resident memory (VmRSS) once idle and closes. 20 first starts (empty folders each) and 20 later
// starts (one set of folders), medians printed. Run under X:
//   cmake --build build --target bench_startup && xvfb-run -a build/bin/bench_startup [runs]

#include "core/mod_Main.h"
#include "importassistant/OVXKalmoImpKlasAss72.h"
#include "mainwindow/frm_Main.h"
#include "platform/shell/Drives.h"
#include "program/StartUp.h"

#include <QApplication>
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
    report("first starts", first);
    report("later starts", later);
    return 0;
}
