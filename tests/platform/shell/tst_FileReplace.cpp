#include "platform/base/Accounts.h"
#include "platform/base/DataFolder.h"
#include "platform/base/FailureCause.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/KalmoError.h"
#include "platform/shell/FileReplace.h"
#include "support/ExchangeOnOpen.h"
#include "support/Failure.h"
#include "support/GroupMember.h"
#include "support/PlantedEntries.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        throw KalmoError(KalmoError::DiskFull, QStringLiteral("Schreiben fehlgeschlagen."));
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A group no account of the test machine has, which only the administrator can give.
constexpr gid_t Kollegium = 4242;

// Replaces target in one of the three ways: "data", "copy" (of a file) or "database" (written by
// another to a path, as the database engine writes its copies).
void replace(const QString& how, const QString& target, const QByteArray& content)
{
    if (how == QLatin1String("data")) {
        shell::ReplaceFileWithData(target, content);
    } else if (how == QLatin1String("copy")) {
        const QString source = QFileInfo(target).absolutePath() + QStringLiteral("/../quelle");
        write(source, content);
        shell::ReplaceFileByCopy(shell::OpenCopySource(source, EntryWay::Rule::OwnWay), target);
    } else {
        shell::ReplaceFile(target, [&](const QString& tmp) { write(tmp, content); });
    }
}

using PlantedEntries::Kind;

// Runs work in a child process as the account uid (in its group and in groups), and answers the
// description of the KalmoError it raised, or nothing.
QString saidAs(uid_t uid, const std::vector<gid_t>& groups, const std::function<void()>& work)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no child");
    if (child == 0) {
        ::close(pipeFds[0]);
        QByteArray said;
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) {
            said = "no account of its own";
        } else {
            try {
                work();
            } catch (const KalmoError& e) {
                said = e.Description().toUtf8();
            }
        }
        [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], said.constData(), size_t(said.size()));
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(said);
}

} // namespace

class TestFileReplace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replacesExistingAndMakesMissing()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        shell::ReplaceFile(target, [](const QString& tmp) { write(tmp, "neu"); });
        QCOMPARE(readAll(target), QByteArray("neu"));
        shell::ReplaceFile(target, [&](const QString& tmp) {
            QCOMPARE(QFileInfo(tmp).absolutePath(), QFileInfo(target).absolutePath());
            QVERIFY(QFileInfo(tmp).fileName().startsWith(QLatin1Char('.')));
            write(tmp, "neuer");
        });
        QCOMPARE(readAll(target), QByteArray("neuer"));
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Kalmo7.qmd")});
    }

    // Whatever fails, the old file stays as it was and no temporary file is left.
    void failureLeavesTarget_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("writer fails half-way") << "writer";
        QTest::newRow("writer writes nothing") << "nothing";
        QTest::newRow("folder in the way of the rename") << "folder";
    }
    void failureLeavesTarget()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QString target = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        if (how == QLatin1String("folder")) {
            target = dir.filePath(QStringLiteral("Ordner"));
            QVERIFY(QDir().mkpath(target + QStringLiteral("/inhalt")));
        } else {
            write(target, "alt");
        }
        const QStringList before = entries(dir.path());
        bool failed = false;
        try {
            shell::ReplaceFile(target, [&](const QString& tmp) {
                if (how == QLatin1String("nothing"))
                    return;
                write(tmp, "halb");
                if (how == QLatin1String("writer"))
                    throw KalmoError(KalmoError::DiskFull, QStringLiteral("Der Datenträger ist voll."));
            });
        } catch (const KalmoError&) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(entries(dir.path()), before);
        if (how != QLatin1String("folder"))
            QCOMPARE(readAll(target), QByteArray("alt"));
    }

    // A replaced file keeps its permissions, whichever way it is written.
    void keepsPermissions_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("data") << "data";
        QTest::newRow("copy") << "copy";
        QTest::newRow("database") << "database";
    }
    void keepsPermissions()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ziel")));
        const QString target = dir.filePath(QStringLiteral("ziel/Kalmo7.qmd.bak"));
        write(target, "alt");
        const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(target, mode));
        replace(how, target, "neu");
        QCOMPARE(readAll(target), QByteArray("neu"));
        QCOMPARE(QFile::permissions(target) &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 mode);
        QCOMPARE(entries(dir.filePath(QStringLiteral("ziel"))),
                 QStringList{QStringLiteral("Kalmo7.qmd.bak")});
    }

    // Outside the data folder a link of her own under the name is her way to the file she means (a PDF
    // saved onto it): the file it leads to, through a chain of links too, is replaced and keeps its
    // mode; the links stay links, and nothing else is written.
    void ownLinkLeadsToItsFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("links"); // link, what it points to; in that order
        const QStringList beside{"Link.pdf", "Echt.pdf"};
        const QStringList elsewhere{"Link.pdf", "ziel/Echt.pdf"};
        const QStringList chain{"Link.pdf", "Zwischen.pdf", "Zwischen.pdf", "ziel/Echt.pdf"};
        for (const QString how :
             {QStringLiteral("data"), QStringLiteral("copy"), QStringLiteral("database")}) {
            QTest::addRow("%s, link beside its file", qPrintable(how)) << how << beside;
            QTest::addRow("%s, link into another folder", qPrintable(how)) << how << elsewhere;
            QTest::addRow("%s, link to a link", qPrintable(how)) << how << chain;
        }
    }
    void ownLinkLeadsToItsFile()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, links);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ziel")));
        const QString real = dir.filePath(links.last());
        write(real, "alt");
        QVERIFY(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        for (qsizetype i = 0; i < links.size(); i += 2) {
            // Relative, as a link made by hand usually is.
            const QString to = QDir(QFileInfo(dir.filePath(links[i])).absolutePath())
                                   .relativeFilePath(dir.filePath(links[i + 1]));
            QVERIFY(QFile::link(to, dir.filePath(links[i])));
        }
        const QString target = dir.filePath(QStringLiteral("Link.pdf"));
        QCOMPARE(shell::RefusalNotice(target), QString());
        const auto failure = FailureOf([&] { replace(how, target, "neu"); });
        QVERIFY2(!failure, qPrintable(failure ? failure->Description() : QString()));
        QCOMPARE(readAll(real), QByteArray("neu"));
        QCOMPARE(int(statOf(real).st_mode & 07777), 0600);
        for (qsizetype i = 0; i + 1 < links.size(); i += 2)
            QVERIFY(QFileInfo(dir.filePath(links[i])).isSymLink());
        QCOMPARE(entries(dir.filePath(QStringLiteral("ziel"))),
                 links.last().startsWith(QLatin1String("ziel/")) ? QStringList{QStringLiteral("Echt.pdf")}
                                                                 : QStringList());
    }

    // Saved by a teacher's account (not the administrator's), outside the data folder: the links of
    // her way are followed, the administrator's "~/Dokumente" that leads to the school's share too,
    // and folders below it; another account's link in a folder that others may write (a sticky one,
    // as /tmp) is not, wherever on the way it lies, and nothing is written where it leads.
    void herWayAsAnotherAccount_data()
    {
        QTest::addColumn<QString>("target");   // below the test's folder
        QTest::addColumn<QString>("written");  // the file that gets the new content, or empty
        QTest::addColumn<QString>("sentence"); // the refusal, or empty
        QTest::newRow("administrator's link as folder") << "home/Dokumente/a.pdf"
                                                        << "share/a.pdf"
                                                        << "";
        QTest::newRow("a folder below the administrator's link") << "home/Dokumente/Zeugnisse/b.pdf"
                                                                 << "share/Zeugnisse/b.pdf"
                                                                 << "";
        QTest::newRow("her own link onto a file") << "home/Link.pdf"
                                                  << "share/Echt.pdf"
                                                  << "";
        QTest::newRow("her own link in a sticky folder") << "tmp/eigen.pdf"
                                                         << "share/Echt.pdf"
                                                         << "";
        QTest::newRow("another account's link onto a file in a sticky folder")
            << "tmp/fremd.pdf"
            << ""
            << QStringLiteral(
                   "Die Datei „fremd.pdf“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ gehört, und "
                   "wird nicht ersetzt.")
                   .arg(Accounts::NameOf(PlantedEntries::OtherAccount));
        QTest::newRow("another account's folder link in a sticky folder")
            << "tmp/Ordner/c.pdf"
            << ""
            << QStringLiteral(
                   "Der Ordner „Ordner“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ gehört; darin "
                   "wird nichts gespeichert.")
                   .arg(Accounts::NameOf(PlantedEntries::OtherAccount));
        QTest::newRow("another account's folder link further up the way")
            << "tmp/Ordner/Fotos/d.pdf"
            << ""
            << QStringLiteral(
                   "Der Ordner „Ordner“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ gehört; darin "
                   "wird nichts gespeichert.")
                   .arg(Accounts::NameOf(PlantedEntries::OtherAccount));
    }
    void herWayAsAnotherAccount()
    {
        QFETCH(QString, target);
        QFETCH(QString, written);
        QFETCH(QString, sentence);
        if (::geteuid() != 0)
            QSKIP("Only the administrator can save as a teacher's account with links of other accounts.");
        constexpr uid_t Teacher = 4243;
        constexpr uid_t Colleague = PlantedEntries::OtherAccount;
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const auto made = [&](const QString& name, uid_t owner, mode_t mode) {
            const QString path = dir.filePath(name);
            return QDir().mkpath(path) && ::chown(QFile::encodeName(path).constData(), owner, owner) == 0 &&
                   ::chmod(QFile::encodeName(path).constData(), mode) == 0;
        };
        const auto link = [&](const QString& to, const QString& name, uid_t owner) {
            const QByteArray at = QFile::encodeName(dir.filePath(name));
            return QFile::link(dir.filePath(to), dir.filePath(name)) &&
                   ::lchown(at.constData(), owner, owner) == 0;
        };
        QVERIFY(made(QStringLiteral("home"), Teacher, 0700));
        QVERIFY(made(QStringLiteral("home/Fotos"), Teacher, 0700));
        QVERIFY(made(QStringLiteral("share"), Teacher, 0770));
        QVERIFY(made(QStringLiteral("share/Zeugnisse"), Teacher, 0700));
        QVERIFY(made(QStringLiteral("tmp"), 0, 01777));
        write(dir.filePath(QStringLiteral("share/Echt.pdf")), "alt");
        write(dir.filePath(QStringLiteral("home/Brief.odt")), "Brief");
        for (const QString& f : {QStringLiteral("share/Echt.pdf"), QStringLiteral("home/Brief.odt")})
            QCOMPARE(::chown(QFile::encodeName(dir.filePath(f)).constData(), Teacher, Teacher), 0);
        QVERIFY(link(QStringLiteral("share"), QStringLiteral("home/Dokumente"), 0));
        QVERIFY(link(QStringLiteral("share/Echt.pdf"), QStringLiteral("home/Link.pdf"), Teacher));
        QVERIFY(link(QStringLiteral("share/Echt.pdf"), QStringLiteral("tmp/eigen.pdf"), Teacher));
        QVERIFY(link(QStringLiteral("home/Brief.odt"), QStringLiteral("tmp/fremd.pdf"), Colleague));
        QVERIFY(link(QStringLiteral("home"), QStringLiteral("tmp/Ordner"), Colleague));
        const PlantedEntries::OutsideSnapshot home(dir.filePath(QStringLiteral("home")));

        // Saved by her account in a child process of its own; it answers the refusal, or nothing.
        const QString said =
            saidAs(Teacher, {}, [&] { shell::ReplaceFileWithData(dir.filePath(target), "neu"); });
        QCOMPARE(said, sentence);
        if (!written.isEmpty()) {
            QCOMPARE(readAll(dir.filePath(written)), QByteArray("neu"));
            QCOMPARE(readAll(dir.filePath(target)), QByteArray("neu"));
        } else {
            QCOMPARE(home.Changes(), QStringList());
            QCOMPARE(readAll(dir.filePath(QStringLiteral("share/Echt.pdf"))), QByteArray("alt"));
        }
    }

    // A file read from an exchange folder, by a teacher's account (not the administrator's): on the
    // way from the root only her own links and the administrator's lead on. A colleague's link (to her
    // private folder) is refused in one sentence naming it and its owner, and nothing is read: in the
    // group's folder, in a sticky one, and in a folder of his own (0755), wherever that lies; he chose
    // where it leads and may not read it there. A folder of the way that a colleague exchanges for
    // such a link while it is opened is named as changed, and nothing behind it is read. Inside the
    // data folder no link is followed, not even hers.
    void exchangeWayAsAnotherAccount_data()
    {
        QTest::addColumn<QString>("source"); // below the test's folder
        QTest::addColumn<QString>("said");   // the refusal, or empty: copied
        QTest::addColumn<bool>("exchanged"); // "gruppe/klasse3a" exchanged for the link "gruppe/tausch"
        constexpr uid_t Teacher = 4243;
        const QString colleague = Accounts::NameOf(PlantedEntries::OtherAccount);
        const auto refused = [](const QString& link, const QString& owner, const QString& where) {
            return QStringLiteral("Auf dem Weg zur Datei „quelle.qmd“ liegt unter dem Namen „%1“ eine "
                                  "Verknüpfung, die dem Benutzerkonto „%2“ gehört, %3; ihr wird nicht "
                                  "gefolgt, und nichts wird kopiert.")
                .arg(link, owner, where);
        };
        const QString othersWrite = QStringLiteral("in einem Ordner, in den auch andere schreiben dürfen");
        const QString onlyHers = QStringLiteral(
            "doch zu einer Austauschdatei führen nur Ihre eigenen Verknüpfungen und die des Administrators");
        QTest::newRow("a colleague's link in the group's folder")
            << "gruppe/klasse3a/quelle.qmd" << refused("klasse3a", colleague, othersWrite) << false;
        QTest::newRow("a colleague's link further up the way")
            << "gruppe/weiter/privat/quelle.qmd" << refused("weiter", colleague, othersWrite) << false;
        QTest::newRow("a colleague's link in a sticky folder")
            << "tmp/klasse3a/quelle.qmd" << refused("klasse3a", colleague, othersWrite) << false;
        QTest::newRow("her own link in the group's folder") << "gruppe/eigen/quelle.qmd"
                                                            << "" << false;
        QTest::newRow("the administrator's link in the group's folder") << "gruppe/admin/quelle.qmd"
                                                                        << "" << false;
        QTest::newRow("a colleague's link in a folder only he writes")
            << "seins/klasse3a/quelle.qmd" << refused("klasse3a", colleague, onlyHers) << false;
        QTest::newRow("a colleague's link in his folder inside the group's folder")
            << "gruppe/seins/klasse3a/quelle.qmd" << refused("klasse3a", colleague, onlyHers) << false;
        QTest::newRow("a colleague's link in his folder inside a sticky folder")
            << "tmp/seins/klasse3a/quelle.qmd" << refused("klasse3a", colleague, onlyHers) << false;
        QTest::newRow("her own link inside the data folder")
            << "daten/Verknuepft/quelle.qmd"
            << refused("Verknuepft", Accounts::NameOf(Teacher),
                       QStringLiteral("im Datenordner, in dem das Programm keiner Verknüpfung folgt"))
            << false;
        QTest::newRow("a folder exchanged for a colleague's link while it is opened")
            << "gruppe/klasse3a/quelle.qmd"
            << "Auf dem Weg zur Datei „quelle.qmd“ wurde der Ordner „klasse3a“ in  '%1/gruppe/'  verändert, "
               "während er geöffnet wurde, und nichts wird kopiert."
            << true;
    }
    void exchangeWayAsAnotherAccount()
    {
        QFETCH(QString, source);
        QFETCH(QString, said);
        QFETCH(bool, exchanged);
        if (::geteuid() != 0)
            QSKIP("Only the administrator can read as a teacher's account with links of other accounts.");
        constexpr uid_t Teacher = 4243;
        constexpr uid_t Colleague = PlantedEntries::OtherAccount;
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const auto made = [&](const QString& name, uid_t whose, gid_t group, mode_t mode) {
            const QString path = dir.filePath(name);
            return QDir().mkpath(path) && ::chown(QFile::encodeName(path).constData(), whose, group) == 0 &&
                   ::chmod(QFile::encodeName(path).constData(), mode) == 0;
        };
        const auto linked = [&](const QString& to, const QString& name, uid_t whose) {
            const QByteArray at = QFile::encodeName(dir.filePath(name));
            return QFile::link(dir.filePath(to), dir.filePath(name)) &&
                   ::lchown(at.constData(), whose, whose) == 0;
        };
        QVERIFY(made(QStringLiteral("home"), Teacher, Teacher, 0700));
        QVERIFY(made(QStringLiteral("home/privat"), Teacher, Teacher, 0700));
        QVERIFY(made(QStringLiteral("gruppe"), 0, Kollegium, 02770));
        QVERIFY(made(QStringLiteral("tmp"), 0, 0, 01777));
        for (const QString& his :
             {QStringLiteral("seins"), QStringLiteral("gruppe/seins"), QStringLiteral("tmp/seins")})
            QVERIFY(made(his, Colleague, Colleague, 0755));
        QVERIFY(made(QStringLiteral("daten"), Teacher, Teacher, 0700));
        const QString privat = dir.filePath(QStringLiteral("home/privat/quelle.qmd"));
        write(privat, "Privat");
        QCOMPARE(::chown(QFile::encodeName(privat).constData(), Teacher, Teacher), 0);
        if (exchanged) {
            // His real folder, exchanged for his link as she opens it.
            QVERIFY(made(QStringLiteral("gruppe/klasse3a"), Colleague, Kollegium, 02770));
            QVERIFY(linked(QStringLiteral("home/privat"), QStringLiteral("gruppe/tausch"), Colleague));
            ExchangeOnOpen::Arm("klasse3a",
                                QFile::encodeName(dir.filePath(QStringLiteral("gruppe/klasse3a"))),
                                QFile::encodeName(dir.filePath(QStringLiteral("gruppe/tausch"))));
        } else {
            QVERIFY(linked(QStringLiteral("home/privat"), QStringLiteral("gruppe/klasse3a"), Colleague));
        }
        QVERIFY(linked(QStringLiteral("home"), QStringLiteral("gruppe/weiter"), Colleague));
        QVERIFY(linked(QStringLiteral("home/privat"), QStringLiteral("tmp/klasse3a"), Colleague));
        QVERIFY(linked(QStringLiteral("home/privat"), QStringLiteral("gruppe/eigen"), Teacher));
        QVERIFY(linked(QStringLiteral("home/privat"), QStringLiteral("gruppe/admin"), 0));
        for (const QString& his :
             {QStringLiteral("seins"), QStringLiteral("gruppe/seins"), QStringLiteral("tmp/seins")})
            QVERIFY(linked(QStringLiteral("home/privat"), his + QStringLiteral("/klasse3a"), Colleague));
        QVERIFY(linked(QStringLiteral("home/privat"), QStringLiteral("daten/Verknuepft"), Teacher));
        const QString target = dir.filePath(QStringLiteral("home/Kopie.qmd"));

        const QString told = saidAs(Teacher, {Teacher, Kollegium}, [&] {
            DataFolder::Current().Choose(dir.filePath(QStringLiteral("daten")));
            shell::ReplaceFileByCopy(shell::OpenCopySource(dir.filePath(source), EntryWay::Rule::Shared),
                                     target);
        });
        ExchangeOnOpen::Disarm();
        if (said.isEmpty()) {
            QVERIFY2(told.isEmpty(), qPrintable(told));
            QCOMPARE(readAll(target), QByteArray("Privat"));
            return;
        }
        QCOMPARE(told, said.contains(QLatin1String("%1")) ? said.arg(dir.path()) : said);
        QVERIFY(!QFileInfo::exists(target));
    }

    // Inside the data folder no link is followed, neither under the file's name nor in the place of
    // a folder on the way; the data folder itself may lie behind a link of hers (a home on a share).
    void noLinkInsideTheDataFolder_data()
    {
        QTest::addColumn<QString>("target"); // inside the data folder
        QTest::addColumn<QString>("sentence");
        QTest::newRow("the data folder's own file") << "Azspell.ini" << QString();
        QTest::newRow("a real folder inside") << "Sicherung/Kalmo7.qmd.bak" << QString();
        QTest::newRow("a link in a folder's place")
            << "Verknuepft/Kalmo7.qmd.bak"
            << QStringLiteral("Der Ordner „Verknuepft“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ "
                              "gehört; darin speichert das Programm nichts, denn im Datenordner folgt es "
                              "keiner Verknüpfung.")
                   .arg(Accounts::NameOf(::geteuid()));
        QTest::newRow("a file in a folder's place")
            << "Datei/Kalmo7.qmd.bak"
            << "„Datei“ ist kein Ordner; darin wird nichts gespeichert.";
    }
    void noLinkInsideTheDataFolder()
    {
        QFETCH(QString, target);
        QFETCH(QString, sentence);
        QTemporaryDir home;
        const QString share = home.filePath(QStringLiteral("Netz"));
        QVERIFY(QDir().mkpath(share + QStringLiteral("/Sicherung")));
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("anderswo"))));
        QVERIFY(
            QFile::link(home.filePath(QStringLiteral("anderswo")), share + QStringLiteral("/Verknuepft")));
        write(share + QStringLiteral("/Datei"), "keine Ordner");
        const QString data = home.filePath(QStringLiteral("Daten"));
        QVERIFY(QFile::link(share, data));
        DataFolder::Current().Choose(data + QLatin1Char('/'));
        const QString path = data + QLatin1Char('/') + target;
        const auto failure = FailureOf([&] {
            shell::ReplaceFileWithData(path, "neu");
            shell::ReplaceFile(path, [](const QString& tmp) { write(tmp, "neuer"); });
        });
        DataFolder::Current().Choose(QString());
        if (sentence.isEmpty()) {
            QVERIFY2(!failure, qPrintable(failure ? failure->Description() : QString()));
            QCOMPARE(readAll(share + QLatin1Char('/') + target), QByteArray("neuer"));
        } else {
            QVERIFY(failure);
            QCOMPARE(failure->Description(), sentence);
            QCOMPARE(entries(home.filePath(QStringLiteral("anderswo"))), QStringList());
            QCOMPARE(readAll(share + QStringLiteral("/Datei")), QByteArray("keine Ordner"));
        }
    }

    // What another account puts under the name while the new file is written (a link to the
    // teacher's letter, a file of its own, or a file where there was none) is not replaced: the
    // name is judged again before the rename, and the new file is dropped with one sentence.
    void entrySwappedWhileWrittenStays_data()
    {
        QTest::addColumn<bool>("existed");
        QTest::addColumn<QString>("swap");
        QTest::newRow("file swapped for a link") << true << "link";
        QTest::newRow("file swapped for another file") << true << "file";
        QTest::newRow("new file, a link put there") << false << "link";
        QTest::newRow("new file, a file put there") << false << "file";
    }
    void entrySwappedWhileWrittenStays()
    {
        QFETCH(bool, existed);
        QFETCH(QString, swap);
        QTemporaryDir dir;
        const PlantedEntries::Outside home;
        const PlantedEntries::OutsideSnapshot outside(home.Path());
        const QString target = dir.filePath(QStringLiteral("Azspell.ini"));
        if (existed)
            write(target, "alt");
        const QString planted = dir.filePath(QStringLiteral("gepflanzt"));
        if (swap == QLatin1String("link"))
            QVERIFY(QFile::link(home.Letter(), planted));
        else
            write(planted, "fremd");
        const auto failure = FailureOf([&] {
            shell::ReplaceFile(target, [&](const QString& tmp) {
                write(tmp, "neu");
                QVERIFY(::rename(QFile::encodeName(planted).constData(),
                                 QFile::encodeName(target).constData()) == 0);
            });
        });
        QVERIFY(failure);
        // Either is a change while the new file was written, whoever's link it is.
        const QString sentence =
            QStringLiteral("Die Datei „Azspell.ini“ wurde während des Speicherns von einem anderen "
                           "Programm ersetzt und wird nicht überschrieben; speichern Sie noch einmal.");
        QCOMPARE(failure->Description(), sentence);
        QCOMPARE(outside.Changes(), QStringList());
        if (swap == QLatin1String("link"))
            QVERIFY(QFileInfo(target).isSymLink());
        else
            QCOMPARE(readAll(target), QByteArray("fremd"));
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Azspell.ini")});
    }

    // A disk that runs full at any point of the new file (at once, half-way, at the last block)
    // leaves the old file and nothing beside it, and the failure carries the system's code for it.
    // (A copy broken off: tst_Shell.)
    void fullDiskLeavesTarget_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qint64>("room"); // bytes free on the disk for the new file
        constexpr qint64 Size = 256 * 1024;
        QTest::newRow("data, nothing fits") << "data" << qint64(0);
        QTest::newRow("data, all but a block") << "data" << Size - 4096;
        QTest::newRow("copy, half") << "copy" << Size / 2;
        QTest::newRow("database copy, half") << "database" << Size / 2;
    }
    void fullDiskLeavesTarget()
    {
        QFETCH(QString, how);
        QFETCH(qint64, room);
        QTemporaryDir home;
        const QString stick = home.filePath(QStringLiteral("Stick"));
        const SmallDisk disk(stick, QStringLiteral("1m"));
        if (!disk.Mounted())
            QSKIP("No right to mount a small file system: replacing a file on a disk that runs full was not "
                  "tried.");
        const QString folder = stick + QStringLiteral("/Backup");
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/Kalmo7.qmd.bak");
        const QByteArray content(256 * 1024, 'n');
        write(target, "alt");
        // The source of a copy lies beside the disk.
        write(home.filePath(QStringLiteral("quelle")), content);
        disk.Fill(room);
        const QStringList before = entries(folder);
        const auto failure = FailureOf([&] {
            if (how == QLatin1String("copy"))
                shell::ReplaceFileByCopy(
                    shell::OpenCopySource(home.filePath(QStringLiteral("quelle")), EntryWay::Rule::OwnWay),
                    target);
            else
                replace(how, target, content);
        });
        QVERIFY(failure);
        if (how != QLatin1String("database")) { // the writer's own failure goes on as it is
            QCOMPARE(failure->SystemError(), long(ENOSPC));
            QCOMPARE(
                failure->Description(),
                QStringLiteral("Die Datei „Kalmo7.qmd.bak“ konnte nicht vollständig gespeichert werden, weil "
                               "auf dem Datenträger nicht genügend Speicherplatz frei ist."));
        }
        QCOMPARE(CauseOfFileError(*failure),
                 how == QLatin1String("database") ? FailureCause::Other : FailureCause::DiskFull);
        QCOMPARE(readAll(target), QByteArray("alt"));
        QCOMPARE(entries(folder), before);
    }

    // A new file that broke off for another cause than a full disk is not called one: a writer that
    // wrote nothing leaves the system no code to tell.
    void brokenFileIsNoFullDiskUnlessItIs()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Kalmo7.qmd"));
        const auto failure = FailureOf([&] { shell::ReplaceFile(target, [](const QString&) {}); });
        QVERIFY(failure);
        QVERIFY(failure->Number() != KalmoError::DiskFull);
        QCOMPARE(CauseOfFileError(*failure), FailureCause::Other);
        QCOMPARE(failure->Description(),
                 QStringLiteral("Die Datei „Kalmo7.qmd“ konnte nicht vollständig gespeichert werden."));
    }

    // A file that nobody may write is not replaced, whoever runs the program (the administrator
    // who runs the tests too): the failure says it is write-protected.
    void writeProtectedFileStays_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("PDF") << "data";
        QTest::newRow("export") << "copy";
        QTest::newRow("backup") << "database";
    }
    void writeProtectedFileStays()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ziel")));
        const QString target = dir.filePath(QStringLiteral("ziel/Zeugnis.pdf"));
        write(target, "alt");
        QCOMPARE(shell::WriteProtectedNotice(target), QString());
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther));
        // Callers say it before they ask whether to replace the file.
        const QString notice =
            QStringLiteral("Die Datei „Zeugnis.pdf“ ist schreibgeschützt und wird nicht ersetzt.");
        QCOMPARE(shell::WriteProtectedNotice(target), notice);
        const auto failure = FailureOf([&] { replace(how, target, "neu"); });
        QVERIFY(failure);
        QCOMPARE(failure->Number(), long(KalmoError::WriteProtected));
        QCOMPARE(failure->Description(), notice);
        QCOMPARE(CauseOfFileError(*failure), FailureCause::WriteProtected);
        QCOMPARE(readAll(target), QByteArray("alt"));
        QCOMPARE(entries(dir.filePath(QStringLiteral("ziel"))), QStringList{QStringLiteral("Zeugnis.pdf")});
    }

    // In a folder its group may write, a new file takes the folder's group and the group's write
    // whatever the umask; a replaced one keeps its mode (with the group's write, without any right
    // of others) and its group, one of the account's. The database engine's copy has its final
    // mode while it is written.
    void sharedFolderKeepsFilesTheGroups_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("data") << "data";
        QTest::newRow("copy") << "copy";
        QTest::newRow("database") << "database";
    }
    void sharedFolderKeepsFilesTheGroups()
    {
        QFETCH(QString, how);
        if (::geteuid() != 0 || !JoinGroup(Kollegium) || !JoinGroup(Kollegium + 1))
            QSKIP("Not the administrator: no folder could be given a group of its own, so how new and "
                  "replaced files take the folder's group and write was not tried.");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Daten"));
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), uid_t(-1), Kollegium), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0770), 0);
        const mode_t oldMask = ::umask(077);
        const QString made = folder + QStringLiteral("/neu.qmd");
        replace(how, made, "neu");
        const QString kept = folder + QStringLiteral("/alt.qmd");
        write(kept, "alt");
        QCOMPARE(::chown(QFile::encodeName(kept).constData(), uid_t(-1), Kollegium + 1), 0);
        QCOMPARE(::chmod(QFile::encodeName(kept).constData(), 0604), 0);
        int modeWhileWritten = -1;
        if (how == QLatin1String("database"))
            shell::ReplaceFile(kept, [&](const QString& tmp) {
                modeWhileWritten = int(statOf(tmp).st_mode & 07777);
                write(tmp, "neu");
            });
        else
            replace(how, kept, "neu");
        ::umask(oldMask);
        QCOMPARE(int(statOf(made).st_mode & 07777), 0660);
        QCOMPARE(statOf(made).st_gid, Kollegium);
        QCOMPARE(readAll(kept), QByteArray("neu"));
        QCOMPARE(int(statOf(kept).st_mode & 07777), 0660);
        QCOMPARE(statOf(kept).st_gid, Kollegium + 1);
        if (how == QLatin1String("database"))
            QCOMPARE(modeWhileWritten, 0660);
    }

    void copyNeedsSourceAndFolder()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("quelle.qmd"));
        write(source, "Daten");
        const QString target = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
        const auto copy = [](const QString& from, const QString& to) {
            shell::ReplaceFileByCopy(shell::OpenCopySource(from, EntryWay::Rule::OwnWay), to);
        };
        copy(source, target);
        QCOMPARE(readAll(target), QByteArray("Daten"));
        QVERIFY_THROWS_EXCEPTION(KalmoError, copy(dir.filePath(QStringLiteral("fehlt.qmd")), target));
        QVERIFY_THROWS_EXCEPTION(KalmoError,
                                 copy(source, dir.filePath(QStringLiteral("fehlt/Kalmo7.qmd.bak"))));
        QCOMPARE(readAll(target), QByteArray("Daten"));
    }

    // The source of a copy in a folder others write (the data folder, an exchange folder) is opened
    // once without following a link and judged on its descriptor; the copy reads that descriptor. A
    // link (hers too), a FIFO (never waited on) or another account's file not shared with her is
    // refused in one sentence naming it and its owner, and nothing is copied; a name swapped for a
    // link after the opening is not read through.
    void copySourceIsJudgedOnItsDescriptor_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("sentence"); // %1 the owner's account; empty: copied
        QTest::newRow("her own link")
            << "own link"
            << "Unter dem Namen „quelle.qmd“ liegt eine Verknüpfung, die dem Benutzerkonto „%1“ gehört; ihr "
               "wird nicht gefolgt, und nichts wird kopiert.";
        QTest::newRow("another account's link")
            << "link"
            << "Unter dem Namen „quelle.qmd“ liegt eine Verknüpfung, die dem Benutzerkonto „%1“ gehört; ihr "
               "wird nicht gefolgt, und nichts wird kopiert.";
        QTest::newRow("another account's FIFO")
            << "fifo"
            << "Unter dem Namen „quelle.qmd“ liegt keine Datei, sondern eine Pipe (FIFO), die dem "
               "Benutzerkonto „%1“ gehört; nichts wird kopiert.";
        QTest::newRow("another account's file for him alone")
            << "private"
            << "Die Datei „quelle.qmd“ gehört dem Benutzerkonto „%1“ und ist nicht für Sie "
               "freigegeben; sie wird nicht kopiert.";
        QTest::newRow("another account's file shared with all") << "shared"
                                                                << "";
        QTest::newRow("her file, swapped for a link after the opening") << "swapped"
                                                                        << "";
    }
    void copySourceIsJudgedOnItsDescriptor()
    {
        QFETCH(QString, plant);
        QFETCH(QString, sentence);
        const bool colleagues = plant != QLatin1String("own link") && plant != QLatin1String("swapped");
        if (colleagues && ::geteuid() != 0)
            QSKIP("Only the administrator can make an entry of another account.");
        QTemporaryDir dir;
        const PlantedEntries::Outside home;
        QVERIFY(home.WriteLetter("Brief"));
        const PlantedEntries::OutsideSnapshot outside(home.Path());
        const QString source = dir.filePath(QStringLiteral("quelle.qmd"));
        const QByteArray native = QFile::encodeName(source);
        if (plant.endsWith(QLatin1String("link")))
            QVERIFY(QFile::link(home.Letter(), source));
        else if (plant == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(native.constData(), 0666), 0);
        else
            write(source, "Daten");
        const uid_t owner = colleagues ? PlantedEntries::OtherAccount : ::geteuid();
        QCOMPARE(::lchown(native.constData(), owner, owner), 0);
        if (plant == QLatin1String("private") || plant == QLatin1String("shared"))
            QCOMPARE(::chmod(native.constData(), plant == QLatin1String("private") ? 0600 : 0644), 0);
        const QString target = dir.filePath(QStringLiteral("Kopie.qmd"));
        const auto failure = FailureOf([&] {
            const FolderEntries::Entry opened = shell::OpenCopySource(source, EntryWay::Rule::Shared);
            if (plant == QLatin1String("swapped")) {
                QVERIFY(QFile::remove(source));
                QVERIFY(QFile::link(home.Letter(), source));
            }
            shell::ReplaceFileByCopy(opened, target);
        });
        if (sentence.isEmpty()) {
            QVERIFY2(!failure, qPrintable(failure ? failure->Description() : QString()));
            QCOMPARE(readAll(target), QByteArray("Daten"));
        } else {
            QVERIFY(failure);
            QCOMPARE(failure->Description(), sentence.arg(Accounts::NameOf(owner)));
            QVERIFY(!QFileInfo::exists(target));
        }
        QCOMPARE(outside.Changes(), QStringList());
    }

    // Only the hidden temporaries named after the target (ReplaceFile's 8-digit ids, the database
    // library's 32-digit ones) and their journals are leftovers.
    void leftoversAreOnlyTheTargetsTemporaries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("removed");
        QTest::newRow("backup") << ".Kalmo7.qmd.bak.1a2b3c4d.tmp"
                                << "Kalmo7.qmd.bak" << true;
        QTest::newRow("its journal") << ".Kalmo7.qmd.bak.1a2b3c4d.tmp-journal"
                                     << "Kalmo7.qmd.bak" << true;
        QTest::newRow("automatic backup") << ".Kalmo7_2020-01-01_08-00-00.qmd.bak.0f0f0f0f.tmp"
                                          << "Kalmo7_*.qmd.bak" << true;
        QTest::newRow("library's id") << ".Kalmo7.tmp.0123456789abcdef0123456789abcdef.tmp"
                                      << "*" << true;
        QTest::newRow("another target") << ".Kalmo7.qmd.bak.1a2b3c4d.tmp"
                                        << "Kalmora-Klassendaten.qmd" << false;
        QTest::newRow("the target itself") << "Kalmo7.qmd.bak"
                                           << "Kalmo7.qmd.bak" << false;
        QTest::newRow("not hidden") << "Kalmo7.qmd.bak.1a2b3c4d.tmp"
                                    << "*" << false;
        QTest::newRow("no id") << ".Kalmo7.qmd.bak.tmp"
                               << "*" << false;
        QTest::newRow("other ending") << ".notizen.1a2b3c4d.txt"
                                      << "*" << false;
    }
    void leftoversAreOnlyTheTargetsTemporaries()
    {
        QFETCH(QString, file);
        QFETCH(QString, target);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        write(dir.filePath(file), "Rest");
        shell::RemoveLeftoverTemps(dir.path(), target, shell::LeftoverScope::LockedFolder);
        QCOMPARE(QFile::exists(dir.filePath(file)), !removed);
    }

    // Another account may put a link, a FIFO or a folder under a leftover's name: it is no
    // leftover of a write, and neither it nor what a link leads to is removed.
    void plantedEntriesAreNoLeftovers_data()
    {
        QTest::addColumn<int>("kind");
        for (const Kind kind : PlantedEntries::AllKinds())
            if (kind != Kind::OtherAccountFile)
                QTest::newRow(qPrintable(PlantedEntries::NameOf(kind))) << int(kind);
    }
    void plantedEntriesAreNoLeftovers()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const PlantedEntries::Outside elsewhere;
        const PlantedEntries::OutsideSnapshot before(elsewhere.Path());
        const QString name = QStringLiteral(".Kalmo7.qmd.bak.1a2b3c4d.tmp");
        const QString why = PlantedEntries::Plant(Kind(kind), dir.path(), name, elsewhere);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        shell::RemoveLeftoverTemps(dir.path(), QStringLiteral("Kalmo7.qmd.bak"),
                                   shell::LeftoverScope::LockedFolder);
        QVERIFY(PlantedEntries::Stays(Kind(kind), dir.filePath(name)));
        QCOMPARE(before.Changes(), QStringList());
    }

    // A link that another account put in the place of a file (to have the program write over a file
    // of the teacher's) is not followed: nothing is replaced, and the file it leads to stays.
    void linkOfAnotherAccountIsNotFollowed()
    {
        if (::geteuid() != 0)
            QSKIP("Not the administrator: no link of another account was planted, so replacing a file "
                  "through one was not tried.");
        QTemporaryDir dir;
        const PlantedEntries::Outside home;
        const PlantedEntries::OutsideSnapshot before(home.Path());
        const QString target = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
        const QString why =
            PlantedEntries::Plant(Kind::LinkToOutsideFile, dir.path(), QFileInfo(target).fileName(), home);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(::lchown(QFile::encodeName(target).constData(), PlantedEntries::OtherAccount,
                          PlantedEntries::OtherAccount),
                 0);
        // Callers say it before they ask whether the old file may go.
        QCOMPARE(shell::RefusalNotice(target),
                 QStringLiteral("Die Datei „Kalmo7.qmd.bak“ ist eine Verknüpfung, die dem Benutzerkonto „%1“ "
                                "gehört, und wird nicht ersetzt.")
                     .arg(Accounts::NameOf(PlantedEntries::OtherAccount)));
        for (const QString& how :
             {QStringLiteral("data"), QStringLiteral("copy"), QStringLiteral("database")}) {
            QVERIFY_THROWS_EXCEPTION(KalmoError, replace(how, target, "neu"));
            QCOMPARE(before.Changes(), QStringList());
            QVERIFY(PlantedEntries::Stays(Kind::LinkToOutsideFile, target));
        }
    }

    // Outside the data folder that this run holds locked, a temporary whose write holds its lock is a
    // write running now (another program of hers, on another data folder), and stays with its journal in
    // any folder; one whose lock is free is a write killed, and goes. Where the lock tells nothing (a
    // folder served over the network, the library's temporaries, which hold none) one in a folder that
    // other accounts may write goes only once a day old; in her own folder, which no other account may
    // write, it goes at once. Another account's temporary is never removed.
    void leftoversGoOnceNoWriteHoldsThem_data()
    {
        QTest::addColumn<QString>("temp");
        QTest::addColumn<int>("ageHours");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QByteArray>("fileSystem");
        QTest::addColumn<bool>("removed");
        const QString own = QStringLiteral(".Kalmo7_x.qmd.bak.0123abcd.tmp");
        const QString library = QStringLiteral(".Kalmo7_x.qmd.bak.0123456789abcdef0123456789abcdef.tmp");
        QTest::newRow("killed just now") << own << 0 << true << QString() << QByteArray("ext4") << true;
        QTest::newRow("running") << own << 0 << true << QStringLiteral("write") << QByteArray("ext4")
                                 << false;
        QTest::newRow("running two days")
            << own << 48 << true << QStringLiteral("write") << QByteArray("ext4") << false;
        QTest::newRow("network, written just now")
            << own << 0 << true << QString() << QByteArray("nfs4") << false;
        QTest::newRow("network, 23 hours old")
            << own << 23 << true << QString() << QByteArray("cifs") << false;
        QTest::newRow("network, two days old")
            << own << 48 << true << QString() << QByteArray("nfs4") << true;
        QTest::newRow("library's, written just now")
            << library << 0 << true << QString() << QByteArray("ext4") << false;
        QTest::newRow("library's, two days old")
            << library << 48 << true << QString() << QByteArray("ext4") << true;
        QTest::newRow("own folder, written just now")
            << own << 0 << false << QString() << QByteArray("ext4") << true;
        QTest::newRow("own folder, running")
            << own << 0 << false << QStringLiteral("write") << QByteArray("nfs4") << false;
        QTest::newRow("another account's, killed two days ago")
            << own << 48 << true << QStringLiteral("account") << QByteArray("ext4") << false;
    }
    void leftoversGoOnceNoWriteHoldsThem()
    {
        QFETCH(QString, temp);
        QFETCH(int, ageHours);
        QFETCH(bool, shared);
        QFETCH(QString, holder);
        QFETCH(QByteArray, fileSystem);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        // The temporary folder is the account's own; the group writes in a shared one.
        QFileDevice::Permissions mode =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        if (shared)
            mode |= QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup;
        QVERIFY(QFile::setPermissions(dir.path(), mode));
        const QString path = dir.filePath(temp);
        const QDateTime written = QDateTime::currentDateTime().addSecs(-3600 * ageHours);
        for (const QString& f : QStringList{path, path + QStringLiteral("-journal")}) {
            write(f, "Rest");
            QFile file(f);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        // A running write holds the lock of its temporary through a descriptor of its own.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const auto close = qScopeGuard([fd] { ::close(fd); });
        if (holder == QLatin1String("write"))
            QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        if (holder == QLatin1String("account")) {
            if (::geteuid() != 0)
                QSKIP("Not the administrator: no temporary of another account was made, so it was not "
                      "tried whether it stays.");
            for (const QString& f : QStringList{path, path + QStringLiteral("-journal")})
                QCOMPARE(::chown(QFile::encodeName(f).constData(), PlantedEntries::OtherAccount,
                                 PlantedEntries::OtherAccount),
                         0);
        }
        shell::RemoveLeftoverTemps(dir.path(), QStringList{QStringLiteral("Kalmo7_*.qmd.bak")},
                                   shell::LeftoverScope::SharedFolder,
                                   [&](const QString&) { return fileSystem; });
        QCOMPARE(QFile::exists(path), !removed);
        QCOMPARE(QFile::exists(path + QStringLiteral("-journal")), !removed);
    }

    // A backup written in a child process holds its temporary while it runs: a start meanwhile leaves it
    // alone, in a folder the group shares too. Killed, it leaves the temporary, which the next start
    // removes; the backup there before stays as it was.
    void killedWriteLeavesWhatTheNextStartRemoves()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                      QFileDevice::WriteGroup | QFileDevice::ExeGroup));
        const QString target = dir.filePath(QStringLiteral("Kalmo7.qmd.bak"));
        write(target, "alte Sicherung");
        int pipeFds[2];
        QCOMPARE(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            try {
                // As the database engine writes a backup: through the temporary's name, its journal beside.
                shell::ReplaceFile(target, [&](const QString& tmp) {
                    write(tmp, "halbe Sicherung");
                    write(tmp + QStringLiteral("-journal"), "Journal");
                    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], "1", 1);
                    for (;;)
                        ::pause();
                });
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(pipeFds[1]);
        char said = 0;
        QCOMPARE(::read(pipeFds[0], &said, 1), ssize_t(1));
        ::close(pipeFds[0]);
        const QStringList writing = entries(dir.path());
        QCOMPARE(writing.size(), 3);
        const auto removeLeftovers = [&] {
            shell::RemoveLeftoverTemps(dir.path(), QStringList{QStringLiteral("Kalmo7.qmd.bak")},
                                       shell::LeftoverScope::SharedFolder,
                                       [](const QString&) { return QByteArrayLiteral("ext4"); });
        };
        removeLeftovers();
        QCOMPARE(entries(dir.path()), writing);
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QCOMPARE(entries(dir.path()), writing);
        removeLeftovers();
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("Kalmo7.qmd.bak")});
        QCOMPARE(readAll(target), QByteArray("alte Sicherung"));
    }

    // A journal never outlives its file: it would be applied to the next file of that name.
    void fileGoesWithItsJournal()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kalmo7.tmp"));
        write(file + QStringLiteral("-journal"), "Journal");
        QVERIFY(shell::RemoveWithJournal(file));
        QCOMPARE(entries(dir.path()), QStringList());
        write(file, "Datei");
        write(file + QStringLiteral("-journal"), "Journal");
        QVERIFY(shell::RemoveWithJournal(file));
        QCOMPARE(entries(dir.path()), QStringList());
    }
};

KALMORA_TEST_MAIN(TestFileReplace)
#include "tst_FileReplace.moc"
