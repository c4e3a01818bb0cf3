#include "app/KeptAsideOffers.h"

#include "support/TestMain.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {

// Offers noted by each child.
constexpr int NotesEach = 40;

// The child mode "note <data folder> <copies folder>": notes NotesEach offers of copies in that folder, each
// as a keep notes it (before the copy is written, then made), as a run of hers on that data folder does.
int childMain(int argc, char** argv)
{
    if (argc < 5 || QByteArray(argv[2]) != "note")
        return 200;
    QCoreApplication app(argc, argv);
    const QString data = QString::fromLocal8Bit(argv[3]);
    const QString copies = QString::fromLocal8Bit(argv[4]);
    for (int i = 0; i < NotesEach; ++i) {
        const QString file =
            copies + QStringLiteral("Kalmo7_%1_gesichert.qmd.bak").arg(i, 3, 10, QLatin1Char('0'));
        if (!KeptAsideOffers::Note({file, data, false}) || !KeptAsideOffers::Note({file, data, true}))
            return 1;
    }
    return 0;
}

} // namespace

class tst_KeptAsideOffers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two runs of hers on two data folders keep their data aside at the same moment: every offer of
    // both is noted, made.
    void twoRunsNotingAtOnceLoseNone()
    {
        QTemporaryDir dir;
        std::vector<std::unique_ptr<QProcess>> runs;
        QStringList datas;
        for (int run = 0; run < 2; ++run) {
            const QString data = dir.filePath(QStringLiteral("Daten%1/").arg(run));
            const QString copies = data + QStringLiteral("AutoBackup/");
            QVERIFY(QDir().mkpath(copies));
            datas << data;
            auto child = std::make_unique<QProcess>();
            child->setProcessChannelMode(QProcess::ForwardedChannels);
            child->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--child"), QStringLiteral("note"), data, copies});
            runs.push_back(std::move(child));
        }
        for (const auto& child : runs) {
            QVERIFY(child->waitForFinished(120000));
            QCOMPARE(child->exitCode(), 0);
        }
        const QList<KeptAsideOffers::Offer> offers = KeptAsideOffers::All(QString());
        for (const QString& data : datas) {
            int made = 0;
            for (const KeptAsideOffers::Offer& offer : offers)
                if (KeptAsideOffers::IsOf(offer, data) && offer.made)
                    ++made;
            QCOMPARE(made, NotesEach);
        }
        QCOMPARE(offers.size(), 2 * NotesEach);
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(tst_KeptAsideOffers, childMain)
#include "tst_KeptAsideOffers.moc"
