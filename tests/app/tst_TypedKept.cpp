#include "app/TypedKept.h"
#include "app/clsApp.h"
#include "core/HomeKeepFolder.h"
#include "core/Version.h"
#include "platform/registry/RegistryKey.h"
#include "support/AppFixture.h"
#include "support/DamagedFile.h"
#include "support/ErrorCatcher.h"
#include "support/FailingFlush.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>
#include <vector>

namespace {

const QList<TypedKept::Window> Typed{
    {QStringLiteral("Noten eingeben"),
     {{{QStringLiteral("Klasse: 3a, Schuljahr 2024/25, 1. Halbjahr"),
        QStringLiteral("Schüler/in: Adler, Anna")},
       {{QStringLiteral("Sachunterricht"), QStringLiteral("2")},
        {QStringLiteral("Versetzt"), QStringLiteral("ja")},
        {QStringLiteral("Bemerkungen"), QStringLiteral("Anna liest gern.\r\nSie hilft anderen Kindern.")},
        {QStringLiteral("Arbeitsverhalten"), QString()}}},
      {{QStringLiteral("Klasse: 3a, Schuljahr 2024/25, 1. Halbjahr"),
        QStringLiteral("Schüler/in: Berg, Ben")},
       {{QStringLiteral("Sachunterricht"), QStringLiteral("3")}}}}},
    {QStringLiteral("Klasse einrichten"),
     {{{}, {{QStringLiteral("Name der Klassenlehrerin"), QStringLiteral("Frau Özdemir")}}}}},
};

QStringList typedFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("Kalmo7_*_nicht-gespeichert.txt")}, QDir::Files);
}

// Ends each child run keeps what she typed at.
constexpr int EndsEach = 40;

// The child mode "keep": EndsEach ends of a run of hers keep what she typed, each as the end of the
// program does, with no data folder to take it: the folder of her home takes it, or, where that takes
// nothing, her settings.
int childMain(int argc, char** argv)
{
    if (argc < 3 || QByteArray(argv[2]) != "keep")
        return 200;
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvandis"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalmora72"));
    for (int i = 0; i < EndsEach; ++i)
        TypedKept::Keep(nullptr, Typed);
    return 0;
}

} // namespace

class tst_TypedKept : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The file reads in a text editor as the windows showed what she typed: the window's title, then
    // for each class and pupil the lines that name it, each field's label with its value („Versetzt:
    // ja“), a text of several lines below its label, to be copied whole. Lines end as the system's
    // editors expect them (LF), and the file ends with one.
    void theFileReadsAsSheReadsIt()
    {
        const QDateTime at(QDate(2025, 3, 12), QTime(14, 5, 9));
        const QString expected =
            Version::ProductName() +
            QStringLiteral(": Eingaben, die beim Beenden nicht gespeichert werden konnten\n"
                           "Das Programm wurde am 12.03.2025 um 14:05 Uhr beendet.\n"
                           "\n"
                           "Sie können die Texte hier markieren, kopieren und im Programm wieder einfügen.\n"
                           "\n"
                           "\n"
                           "Fenster „Noten eingeben“\n"
                           "========================\n"
                           "\n"
                           "Klasse: 3a, Schuljahr 2024/25, 1. Halbjahr\n"
                           "Schüler/in: Adler, Anna\n"
                           "\n"
                           "Sachunterricht: 2\n"
                           "Versetzt: ja\n"
                           "\n"
                           "Bemerkungen:\n"
                           "Anna liest gern.\n"
                           "Sie hilft anderen Kindern.\n"
                           "\n"
                           "Arbeitsverhalten: (leer)\n"
                           "\n"
                           "------------------------\n"
                           "\n"
                           "Klasse: 3a, Schuljahr 2024/25, 1. Halbjahr\n"
                           "Schüler/in: Berg, Ben\n"
                           "\n"
                           "Sachunterricht: 3\n"
                           "\n"
                           "\n"
                           "Fenster „Klasse einrichten“\n"
                           "===========================\n"
                           "\n"
                           "Name der Klassenlehrerin: Frau Özdemir\n");
        QCOMPARE(TypedKept::Text(Typed, at), expected);
    }

    // No folder takes the file of what she typed at the end: every flush of the automatic-backup folder
    // and of the folder of her home refused as by a full disk, or a file in the place of the one and a
    // link in the place of the other. Her settings keep the text: the next start says that it could be
    // kept in no folder, why each took nothing, and where it is found; once a folder takes it again, a
    // start puts it into a file there and names it, once.
    void whatNoFolderTookIsSaidAtTheNextStart_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("every flush refused") << true;
        QTest::newRow("AutoBackup a file, her folder a link") << false;
    }
    void whatNoFolderTookIsSaidAtTheNextStart()
    {
        QFETCH(bool, diskFull);
        AppFixture app;
        ErrorCatcher errors;
        const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup");
        const QString home = QDir::cleanPath(HomeKeepFolder::Path());
        // Her folder as an earlier row left it goes.
        QDir(home).removeRecursively();
        QTemporaryDir elsewhere;
        const auto refuse = [&] {
            if (diskFull) {
                FailingFlush::ArmEvery({autoDir, home}, ENOSPC);
                return;
            }
            QDir(autoDir).removeRecursively();
            QFile file(autoDir);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(QFile::link(elsewhere.path(), home));
        };
        const auto takeAgain = [&] {
            FailingFlush::Disarm();
            QFile::remove(autoDir);
            QFile::remove(home);
        };
        refuse();
        // Two ends, each of which left what she typed.
        QCOMPARE(TypedKept::Keep(app.App(), Typed), QString());
        QCOMPARE(TypedKept::Keep(app.App(), Typed), QString());
        QCOMPARE(typedFiles(autoDir), QStringList());
        QCOMPARE(typedFiles(home), QStringList());

        // Still no folder takes it: said once for both ends, with why each folder took nothing and where
        // it is meanwhile.
        QStringList said = TypedKept::TakeForStart(app.App());
        QCOMPARE(said.size(), 1);
        for (const QString& part : {QStringLiteral(" Uhr und am "), QStringLiteral("in keinem Ordner"),
                                    QStringLiteral("auch jetzt nicht"), QDir::toNativeSeparators(autoDir),
                                    QDir::toNativeSeparators(home), QStringLiteral("in seinen Einstellungen"),
                                    QStringLiteral("Fehlerausgabe")})
            QVERIFY2(said.first().contains(part), qPrintable(part + QStringLiteral(" | ") + said.first()));

        takeAgain();
        said = TypedKept::TakeForStart(app.App());
        QCOMPARE(said.size(), 2);
        const QStringList kept = typedFiles(autoDir);
        QCOMPARE(kept.size(), 2);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(said.at(i).contains(QStringLiteral("in keinem Ordner")) &&
                         said.at(i).contains(QStringLiteral("liegt jetzt in der Datei „")) &&
                         said.at(i).contains(autoDir) && said.join(QLatin1Char('|')).contains(kept.at(i)),
                     qPrintable(said.join(QLatin1Char('|'))));
        QFile file(autoDir + QLatin1Char('/') + kept.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString& part :
             {QStringLiteral("Fenster „Noten eingeben“"), QStringLiteral("Versetzt: ja"),
              QStringLiteral("Name der Klassenlehrerin: Frau Özdemir")})
            QVERIFY2(text.contains(part), qPrintable(text));
        QCOMPARE(TypedKept::TakeForStart(app.App()), QStringList());
        QCOMPARE(errors.Places(), QStringList());
    }
    // Two runs of hers (on two data folders) end at the same moment, again and again: every end's file
    // is named at the next start, once, and where the folder of her home is a file, every end's text
    // noted in her settings is put into a file then. None is lost, none written over another.
    void twoEndsAtOnceKeepEveryNote_data()
    {
        QTest::addColumn<bool>("homeTakes");
        QTest::newRow("each end writes its file") << true;
        QTest::newRow("her folder a file: each end notes its text") << false;
    }
    void twoEndsAtOnceKeepEveryNote()
    {
        QFETCH(bool, homeTakes);
        const QString home = QDir::cleanPath(HomeKeepFolder::Path());
        QDir(home).removeRecursively();
        QFile::remove(home);
        if (!homeTakes) {
            QFile file(home);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int run = 0; run < 2; ++run) {
            auto child = std::make_unique<QProcess>();
            // Each end writes what it kept to the session's error output.
            child->setStandardOutputFile(QProcess::nullDevice());
            child->setStandardErrorFile(QProcess::nullDevice());
            child->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--child"), QStringLiteral("keep")});
            runs.push_back(std::move(child));
        }
        for (const auto& child : runs) {
            QVERIFY(child->waitForFinished(120000));
            QCOMPARE(child->exitCode(), 0);
        }
        QCOMPARE(typedFiles(home).size(), homeTakes ? 2 * EndsEach : 0);
        if (!homeTakes)
            QVERIFY(QFile::remove(home));

        const QStringList said = TypedKept::TakeForStart(nullptr);
        const QStringList files = typedFiles(home);
        QCOMPARE(files.size(), 2 * EndsEach);
        QCOMPARE(said.size(), 2 * EndsEach);
        for (const QString& file : files)
            QCOMPARE(said.filter(QStringLiteral("„%1“").arg(file)).size(), 1);
        QCOMPARE(TypedKept::TakeForStart(nullptr), QStringList());
        QDir(home).removeRecursively();
    }

    // A full disk takes no byte anywhere: neither folder nor her settings keep what she typed. The next
    // start still says, once, that it was lost at that end and where the session's error output has it.
    void whatNothingTookIsSaidOnce()
    {
        AppFixture app;
        ErrorCatcher errors;
        const QString autoDir = app.DataDir() + QStringLiteral("AutoBackup");
        const QString home = QDir::cleanPath(HomeKeepFolder::Path());
        QDir(home).removeRecursively();
        FailingFlush::ArmEvery({autoDir, home}, ENOSPC);
        // Her settings take nothing either: something other than a file lies at their name.
        const QString settings = RegistryKey::HiveFile(RegistryRoot::CurrentUser);
        const QByteArray kept = DamagedFile::Read(settings);
        QFile::remove(settings);
        QVERIFY(QDir().mkpath(settings));
        const auto restore = qScopeGuard([&] {
            QDir().rmdir(settings);
            if (!kept.isEmpty())
                DamagedFile::Write(settings, kept);
        });
        QCOMPARE(TypedKept::Keep(app.App(), Typed), QString());
        FailingFlush::Disarm();
        QCOMPARE(typedFiles(autoDir), QStringList());

        const QStringList said = TypedKept::TakeForStart(app.App());
        QCOMPARE(said.size(), 1);
        for (const QString& part : {QStringLiteral("ließ sich nirgends ablegen"), QStringLiteral(" Uhr "),
                                    QStringLiteral("Fehlerausgabe"), QStringLiteral(".xsession-errors")})
            QVERIFY2(said.first().contains(part), qPrintable(part + QStringLiteral(" | ") + said.first()));
        QCOMPARE(TypedKept::TakeForStart(app.App()), QStringList());
        QCOMPARE(errors.Places(), QStringList());
    }
};

KALMORA_TEST_MAIN_WITH_CHILD(tst_TypedKept, childMain)
#include "tst_TypedKept.moc"
