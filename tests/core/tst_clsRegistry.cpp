#include "core/PresetPassedOver.h"
#include "core/SettingsNotTaken.h"
#include "core/clsRegistry.h"
#include "core/clsSettingsDruStnd.h"
#include "core/mod_Main.h"
#include "platform/base/Accounts.h"
#include "platform/forms/Unattended.h"
#include "platform/registry/KeptHive.h"
#include "platform/registry/SystemHive.h"
#include "support/ErrorCatcher.h"
#include "support/LockFiles.h"
#include "support/RegistryFiles.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"
#include "support/WithoutOverridingRights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using RegistryFiles::DiskValue;
using RegistryFiles::Store;

namespace {

// The permission bits of the entry at path, read without following a link; -1 when it is not there.
int modeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestClsRegistry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { RegistryFiles::Clear(); }

    void hivesLieInTheConfigurationFolder()
    {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QVERIFY(config.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QCOMPARE(RegistryKey::HiveFile(RegistryRoot::CurrentUser),
                 config + QStringLiteral("/Orvandis/Kalmora72.ini"));
        QCOMPARE(RegistryKey::HiveFile(RegistryRoot::LocalMachine),
                 config + QStringLiteral("/Orvandis/Kalmora72-machine.ini"));
    }

    void userValueFallsBackToMachineOnlyWhenMissingOrEmpty_data()
    {
        QTest::addColumn<QString>("user"); // "<none>": no user value at all
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("expected");
        const QString none = QStringLiteral("<none>");
        QTest::newRow("user 0 beats machine 1") << "0"
                                                << "1"
                                                << "0";
        QTest::newRow("missing user value") << none << "1"
                                            << "1";
        QTest::newRow("empty user value") << ""
                                          << "Kalmora-Text-DB-7"
                                          << "Kalmora-Text-DB-7";
        QTest::newRow("blanks are a value") << "  "
                                            << "x"
                                            << "  ";
        QTest::newRow("neither gives the default") << none << none << "dflt";
        QTest::newRow("both empty give the default") << ""
                                                     << ""
                                                     << "dflt";
    }
    void userValueFallsBackToMachineOnlyWhenMissingOrEmpty()
    {
        QFETCH(QString, user);
        QFETCH(QString, machine);
        QFETCH(QString, expected);
        const QString section = QStringLiteral("Optionen");
        if (user != QLatin1String("<none>"))
            Store(RegistryRoot::CurrentUser, section, QStringLiteral("V"), user);
        if (machine != QLatin1String("<none>"))
            Store(RegistryRoot::LocalMachine, section, QStringLiteral("V"), machine);
        QCOMPARE(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser)
                     .ReadStrEntry(section, QStringLiteral("V"), QStringLiteral("dflt")),
                 expected);
    }

    void machineObjectNeverReadsTheUserHive()
    {
        Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("AppDataPath"),
              QStringLiteral("/user/place"));
        const clsRegistry machine = RegistryFiles::ProgramKey(RegistryRoot::LocalMachine);
        QCOMPARE(machine.ReadStrEntry(QString(), QStringLiteral("AppDataPath"), QStringLiteral("dflt")),
                 QStringLiteral("dflt"));
        machine.WriteStrEntry(QString(), QStringLiteral("AppDataPath"), QStringLiteral("/machine/place"));
        QCOMPARE(DiskValue(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath")),
                 QStringLiteral("/machine/place"));
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, QString(), QStringLiteral("AppDataPath")),
                 QStringLiteral("/user/place"));
    }

    // The administrator's machine file presets every account: a value the account's own machine hive
    // lacks (or reads as empty, or cannot be taken from a file others may write) is his, one it has is
    // hers; the user hive falls back on both. A write goes to her own file and never reaches his.
    void administratorsPresetLiesBeneathTheAccountsOwn_data()
    {
        QTest::addColumn<QString>(
            "own"); // "<none>": no value of her own; "<open>": her file others may write
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("expected");
        const QString none = QStringLiteral("<none>");
        QTest::newRow("preset taken without a value of her own") << none << "/srv/schule/Klasse3"
                                                                 << "/srv/schule/Klasse3";
        QTest::newRow("her own value over the preset") << "/home/anna/Zeugnisse"
                                                       << "/srv/schule/Klasse3"
                                                       << "/home/anna/Zeugnisse";
        QTest::newRow("her empty value gives the preset") << ""
                                                          << "/srv/schule/Klasse3"
                                                          << "/srv/schule/Klasse3";
        QTest::newRow("her file not taken gives the preset") << "<open>"
                                                             << "/srv/schule/Klasse3"
                                                             << "/srv/schule/Klasse3";
        QTest::newRow("neither gives the default") << none << none << "dflt";
    }
    void administratorsPresetLiesBeneathTheAccountsOwn()
    {
        QFETCH(QString, own);
        QFETCH(QString, preset);
        QFETCH(QString, expected);
        const QString name = QStringLiteral("AppDataPath");
        if (own == QLatin1String("<open>")) {
            Store(RegistryRoot::LocalMachine, QString(), name, QStringLiteral("/home/fremd/"));
            QCOMPARE(::chmod(QFile::encodeName(RegistryKey::HiveFile(RegistryRoot::LocalMachine)).constData(),
                             0666),
                     0);
        } else if (own != QLatin1String("<none>")) {
            Store(RegistryRoot::LocalMachine, QString(), name, own);
        }
        QString system;
        if (preset != QLatin1String("<none>"))
            system = RegistryFiles::StoreSystem(QString(), name, preset);
        const QByteArray systemBytes = readBytes(system);

        ErrorCatcher errors;
        const clsRegistry machine = RegistryFiles::ProgramKey(RegistryRoot::LocalMachine);
        QCOMPARE(machine.ReadStrEntry(QString(), name, QStringLiteral("dflt")), expected);
        QCOMPARE(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser)
                     .ReadStrEntry(QString(), name, QStringLiteral("dflt")),
                 expected);
        QCOMPARE(errors.Count(), 0);
        // Her own file not taken is told as ever, once.
        QCOMPARE(errors.Boxes().size(), own == QLatin1String("<open>") ? 1 : 0);

        QVERIFY(machine.WriteStrEntry(QString(), name, QStringLiteral("/home/anna/Neu")));
        QCOMPARE(DiskValue(RegistryRoot::LocalMachine, QString(), name), QStringLiteral("/home/anna/Neu"));
        QCOMPARE(machine.ReadStrEntry(QString(), name, QStringLiteral("dflt")),
                 QStringLiteral("/home/anna/Neu"));
        if (!system.isEmpty()) {
            QCOMPARE(readBytes(system), systemBytes);
            QCOMPARE(
                QFileInfo(system).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList{QFileInfo(system).fileName()});
        }
    }

    // The first system folder stands over the later ones; a file of the administrator's that is none
    // (anyone but the administrator may write it or its folder, no file, a link, not readable, damaged)
    // gives nothing, without waiting: the start says why it was passed over, naming the file.
    void administratorsFileThatIsNoneGivesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>(
            "why"); // why the first file is passed over; "%1" its folder, "%2" her group
        QTest::newRow("the first folder's value") << "first"
                                                  << "/srv/eins"
                                                  << "";
        QTest::newRow("the later folder's where the first has none") << "later"
                                                                     << "/srv/zwei"
                                                                     << "";
        QTest::newRow("others may write it") << "open"
                                             << "/srv/zwei"
                                             << "alle Benutzerkonten dürfen sie ändern";
        QTest::newRow("its group may write it") << "group"
                                                << "/srv/zwei"
                                                << "die Gruppe „%2“ darf sie ändern";
        QTest::newRow("others may write its folder")
            << "open folder"
            << "/srv/zwei"
            << "alle Benutzerkonten dürfen in ihrem Ordner '%1' Dateien anlegen und ersetzen";
        QTest::newRow("its group may write its folder")
            << "group folder"
            << "/srv/zwei"
            << "die Gruppe „%2“ darf in ihrem Ordner '%1' Dateien anlegen und ersetzen";
        QTest::newRow("another account's") << "colleague's"
                                           << "/srv/zwei"
                                           << "sie gehört dem Benutzerkonto „4242“, nicht dem Administrator";
        QTest::newRow("in another account's folder")
            << "colleague's folder"
            << "/srv/zwei"
            << "ihr Ordner '%1' gehört dem Benutzerkonto „4242“, nicht dem Administrator";
        QTest::newRow("a link to a good file")
            << "link"
            << "/srv/zwei"
            << "an ihrer Stelle liegt eine Verknüpfung, die dem Benutzerkonto „%3“ gehört, und einer "
               "Verknüpfung an dieser Stelle folgt das Programm nicht";
        QTest::newRow("not readable") << "unreadable"
                                      << "/srv/zwei"
                                      << "Ihr Benutzerkonto darf sie nicht lesen";
        QTest::newRow("its folder closed to her") << "closed folder"
                                                  << "/srv/zwei"
                                                  << "Ihr Benutzerkonto darf ihren Ordner '%1' nicht öffnen";
        QTest::newRow("a system folder above closed to her") << "closed system folder"
                                                             << "/srv/zwei"
                                                             << "";
        QTest::newRow("damaged") << "damaged"
                                 << "/srv/zwei"
                                 << "sie ist beschädigt oder keine Einstellungsdatei von Kalmora";
        QTest::newRow("a folder") << "folder"
                                  << "/srv/zwei"
                                  << "an ihrer Stelle liegt ein Ordner, der dem Benutzerkonto „%3“ gehört";
        QTest::newRow("a FIFO")
            << "fifo"
            << "/srv/zwei"
            << "an ihrer Stelle liegt eine Pipe (FIFO), die dem Benutzerkonto „%3“ gehört";
    }
    void administratorsFileThatIsNoneGivesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QFETCH(QString, why);
        const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
        const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_DIRS", before); });
        QTemporaryDir later;
        qputenv("XDG_CONFIG_DIRS", later.path().toLocal8Bit());
        RegistryFiles::StoreSystem(QString(), QStringLiteral("AppDataPath"), QStringLiteral("/srv/zwei"));
        qputenv("XDG_CONFIG_DIRS", before + ':' + later.path().toLocal8Bit());
        const QString first = SystemHive::Files().first();
        const QString folder = QFileInfo(first).absolutePath();
        const QString name = QStringLiteral("AppDataPath");
        const bool otherAccount = kind.startsWith(QLatin1String("colleague's"));
        if (otherAccount && ::geteuid() != 0)
            QSKIP("Only the administrator can give a file to another account.");
        if (kind == QLatin1String("later")) {
            RegistryFiles::StoreSystem(QStringLiteral("Optionen"), name, QStringLiteral("/srv/eins"));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(first));
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::mkfifo(QFile::encodeName(first).constData(), 0644), 0);
        } else if (kind == QLatin1String("link")) {
            // A good file of the administrator's beside it, reached through a link at the file's name.
            QVERIFY(QDir().mkpath(folder));
            const QString good = folder + QStringLiteral("/gut.ini");
            QVERIFY(
                QFile::copy(RegistryFiles::StoreSystem(QString(), name, QStringLiteral("/srv/eins")), good));
            QVERIFY(QFile::remove(first));
            QVERIFY(QFile::link(good, first));
        } else if (kind == QLatin1String("damaged") || kind == QLatin1String("unreadable")) {
            // Written as the administrator's editor writes it, not through this process's store, which
            // would answer from what it wrote itself.
            QVERIFY(QDir().mkpath(folder));
            QFile f(first);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Damaged: a value that would be taken, then a line cut short: nothing of the file is.
            static const char damaged[] =
                "[SOFTWARE]\nOrvandis\\Kalmora72\\AppDataPath=/srv/eins\n\xff\xfe kaputt\n";
            static const char whole[] =
                "; nur für root\n[SOFTWARE]\nOrvandis\\Kalmora72\\AppDataPath=/srv/eins\n";
            const QByteArray bytes = kind == QLatin1String("damaged")
                                         ? QByteArray(damaged, sizeof(damaged) - 1)
                                         : QByteArray(whole, sizeof(whole) - 1);
            QCOMPARE(f.write(bytes), bytes.size());
        } else {
            RegistryFiles::StoreSystem(QString(), name, QStringLiteral("/srv/eins"));
        }
        const QByteArray nativeFile = QFile::encodeName(first);
        const QByteArray nativeFolder = QFile::encodeName(folder);
        if (kind == QLatin1String("open"))
            QCOMPARE(::chmod(nativeFile.constData(), 0666), 0);
        if (kind == QLatin1String("group"))
            QCOMPARE(::chmod(nativeFile.constData(), 0664), 0);
        if (kind == QLatin1String("open folder"))
            QCOMPARE(::chmod(nativeFolder.constData(), 0777), 0);
        if (kind == QLatin1String("group folder"))
            QCOMPARE(::chmod(nativeFolder.constData(), 0775), 0);
        if (kind == QLatin1String("colleague's"))
            QCOMPARE(::chown(nativeFile.constData(), 4242, 4242), 0);
        if (kind == QLatin1String("colleague's folder"))
            QCOMPARE(::chown(nativeFolder.constData(), 4242, 4242), 0);
        const QByteArray nativeSystem = QFile::encodeName(QFileInfo(folder).absolutePath());
        const auto giveBack = qScopeGuard([&] {
            ::chown(nativeFolder.constData(), ::geteuid(), ::getegid());
            ::chmod(nativeFolder.constData(), 0755);
            ::chmod(nativeSystem.constData(), 0755);
        });
        // The administrator reads every file: as an ordinary account, while the look is made.
        std::optional<WithoutOverridingRights> plain;
        if (kind == QLatin1String("unreadable")) {
            QCOMPARE(::chmod(nativeFile.constData(), 0200), 0);
            plain.emplace();
            if (::faccessat(AT_FDCWD, nativeFile.constData(), R_OK, AT_EACCESS) == 0)
                QSKIP("The administrator's overriding rights could not be laid down.");
        }
        if (kind.startsWith(QLatin1String("closed"))) {
            const QByteArray closed = kind == QLatin1String("closed folder") ? nativeFolder : nativeSystem;
            QCOMPARE(::chmod(closed.constData(), 0), 0);
            plain.emplace();
            if (::faccessat(AT_FDCWD, closed.constData(), X_OK, AT_EACCESS) == 0)
                QSKIP("The administrator's overriding rights could not be laid down.");
        }
        ErrorCatcher errors;
        QCOMPARE(RegistryFiles::ProgramKey(RegistryRoot::LocalMachine)
                     .ReadStrEntry(QString(), name, QStringLiteral("dflt")),
                 expected);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
        // What the start says of it: the file, why, and whom to tell.
        const QString said = PresetPassedOver::Text(SystemHive::Looks());
        plain.reset();
        if (why.isEmpty()) {
            QCOMPARE(said, QString());
            return;
        }
        QCOMPARE(said,
                 QStringLiteral("Die Voreinstellungen für alle Benutzerkonten in der Datei '%1' werden nicht "
                                "übernommen, denn %2. Das Programm arbeitet mit Ihren eigenen Einstellungen."
                                "\n\n» Informieren Sie Ihren Administrator.")
                     .arg(first, QString(why)
                                     .replace(QStringLiteral("%1"), folder)
                                     .replace(QStringLiteral("%2"), Accounts::GroupNameOf(::getegid()))
                                     .replace(QStringLiteral("%3"), Accounts::NameOf(::geteuid()))));
    }

    // The start says a preset it passes over once for the file as it lies: not again at the next start,
    // again once the file changed or lies open for another reason, nothing once it is taken, and again at
    // the next start where the session's end answered the box unread.
    void presetPassedOverIsSaidOnceAsItLies()
    {
        const QString file = RegistryFiles::StoreSystem(QString(), QStringLiteral("AppDataPath"),
                                                        QStringLiteral("/srv/klasse3a"));
        const QByteArray native = QFile::encodeName(file);
        QCOMPARE(::chmod(native.constData(), 0666), 0);
        ErrorCatcher errors;
        const auto start = [&] {
            PresetPassedOver::SayAtStart();
            return errors.Boxes().size();
        };
        QCOMPARE(start(), 1);
        QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Einstellungen"));
        QCOMPARE(errors.Boxes().at(0).icon, forms::Icon::Exclamation);
        QVERIFY2(errors.Boxes().at(0).text.contains(file), qPrintable(errors.Boxes().at(0).text));
        QCOMPARE(start(), 1);
        // The administrator's editor writes it anew, still open to everyone.
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::Append));
            QVERIFY(f.write("; geändert\n") > 0);
        }
        QCOMPARE(start(), 2);
        QCOMPARE(start(), 2);
        // Now only the group may change it: another reason, said.
        QCOMPARE(::chmod(native.constData(), 0664), 0);
        QCOMPARE(start(), 3);
        QVERIFY(errors.Boxes().at(2).text.contains(QStringLiteral("die Gruppe")));
        // Taken: nothing to say, and nothing noted of it.
        QCOMPARE(::chmod(native.constData(), 0644), 0);
        QCOMPARE(start(), 3);
        QCOMPARE(RegistryFiles::DiskValue(RegistryRoot::CurrentUser, QString(),
                                          QStringLiteral("VoreinstellungNichtUebernommenGesagt")),
                 QString());
        // Open again, and the box answered by the session's end: said once more at the next start.
        QCOMPARE(::chmod(native.constData(), 0666), 0);
        {
            const forms::Unattended end;
            PresetPassedOver::SayAtStart();
            QVERIFY(forms::Unattended::Said().join(QString()).contains(file));
        }
        QCOMPARE(start(), 4);
        QCOMPARE(start(), 4);
        QCOMPARE(errors.Count(), 0);
    }

    // A value that names a folder: „~“ or „$HOME“ at its start, alone or before „/“, is her home, in the
    // account's own files and in the administrator's preset alike; anywhere else, or as the start of
    // another word, it is what it says.
    void pathValueMayStartInHerHome_data()
    {
        QTest::addColumn<int>("where"); // 0: her user file, 1: her machine file, 2: the administrator's
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("inHome"); // the path below her home; "<as is>": the value unchanged
        const QString asIs = QStringLiteral("<as is>");
        for (int where : {0, 1, 2}) {
            const QByteArray hive = where == 0 ? "user file" : where == 1 ? "machine file" : "preset";
            QTest::newRow(QByteArray(hive + ", ~/").constData())
                << where << "~/.local/share/Orvandis/Kalmora72"
                << "/.local/share/Orvandis/Kalmora72";
            QTest::newRow(QByteArray(hive + ", $HOME/").constData()) << where << "$HOME/Zeugnisse"
                                                                     << "/Zeugnisse";
        }
        QTest::newRow("~ alone") << 2 << "~"
                                 << "";
        QTest::newRow("$HOME alone") << 0 << "$HOME"
                                     << "";
        QTest::newRow("another account's home") << 2 << "~anna/Zeugnisse" << asIs;
        QTest::newRow("a longer name") << 1 << "$HOMEDIR/Zeugnisse" << asIs;
        QTest::newRow("not at the start") << 1 << "/srv/~/Zeugnisse" << asIs;
        QTest::newRow("a whole path") << 2 << "/srv/schule/3a" << asIs;
    }
    void pathValueMayStartInHerHome()
    {
        QFETCH(int, where);
        QFETCH(QString, stored);
        QFETCH(QString, inHome);
        const QString section = QStringLiteral("Optionen");
        const QString name = QStringLiteral("FolderBackup");
        if (where == 0)
            Store(RegistryRoot::CurrentUser, section, name, stored);
        else if (where == 1)
            Store(RegistryRoot::LocalMachine, section, name, stored);
        else
            RegistryFiles::StoreSystem(section, name, stored);
        const QString expected = inHome == QLatin1String("<as is>") ? stored : QDir::homePath() + inHome;
        ErrorCatcher errors;
        QCOMPARE(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser)
                     .ReadPathEntry(section, name, QStringLiteral("dflt")),
                 expected);
        // Read as text, it is the text stored.
        QCOMPARE(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser)
                     .ReadStrEntry(section, name, QStringLiteral("dflt")),
                 stored);
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 0);
    }

    // The system's configuration folders by the XDG rule: the default where the list is unset or empty.
    void systemFoldersFollowTheXdgRule_data()
    {
        QTest::addColumn<QByteArray>("dirs"); // "<unset>": no XDG_CONFIG_DIRS at all
        QTest::addColumn<QStringList>("files");
        const QString hive = QStringLiteral("/Orvandis/Kalmora72-machine.ini");
        QTest::newRow("unset") << QByteArray("<unset>") << QStringList{"/etc/xdg" + hive};
        QTest::newRow("empty") << QByteArray("") << QStringList{"/etc/xdg" + hive};
        QTest::newRow("two, first first") << QByteArray("/opt/schule/xdg:/etc/xdg/")
                                          << QStringList{"/opt/schule/xdg" + hive, "/etc/xdg" + hive};
        QTest::newRow("relative and empty parts left out")
            << QByteArray("xdg::/etc/kalmora") << QStringList{"/etc/kalmora" + hive};
    }
    void systemFoldersFollowTheXdgRule()
    {
        QFETCH(QByteArray, dirs);
        QFETCH(QStringList, files);
        const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
        const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_DIRS", before); });
        if (dirs == "<unset>")
            qunsetenv("XDG_CONFIG_DIRS");
        else
            qputenv("XDG_CONFIG_DIRS", dirs);
        QCOMPARE(SystemHive::Files(), files);
    }

    // Every write is on disk when it returns, and comes back exactly as written, whatever it holds.
    void writtenValueIsOnDiskAtOnce_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("value");
        QTest::newRow("key itself") << ""
                                    << "Kalmora-Text-DB-7";
        QTest::newRow("section") << "Optionen"
                                 << "5";
        QTest::newRow("leading blank") << "DruckenNoten"
                                       << " 20";
        QTest::newRow("placeholder") << "DruckenNoten"
                                     << "%datum%";
        QTest::newRow("separator and umlauts") << "KlaList" << QStringLiteral("20102011Þ2Þ3Þ3a Müller");
        QTest::newRow("comma") << "DruckenTexte"
                               << "Schule am See, Klasse 3";
        QTest::newRow("at sign and backslash") << "Optionen"
                                               << "@C:\\Daten\\";
        QTest::newRow("empty") << "DruckenNoten"
                               << "";
    }
    void writtenValueIsOnDiskAtOnce()
    {
        QFETCH(QString, section);
        QFETCH(QString, value);
        const clsRegistry user = RegistryFiles::ProgramKey(RegistryRoot::CurrentUser);
        user.WriteStrEntry(section, QStringLiteral("V"), value);
        QVERIFY(RegistryFiles::OnDisk(RegistryRoot::CurrentUser, section, QStringLiteral("V")));
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, section, QStringLiteral("V")), value);
        QCOMPARE(user.ReadStrEntry(section, QStringLiteral("V"), QString()), value);
        QVERIFY(!RegistryFiles::OnDisk(RegistryRoot::LocalMachine, section, QStringLiteral("V")));
    }

    // A value that cannot be written (here a file stands where the settings folder would be made) is
    // told and answered false, every time; an action that writes in several places tells once, when
    // it ends, and a writer of many values stops at the first.
    void unwrittenValueIsToldOncePerAction()
    {
        QTemporaryDir home;
        const QString blocked = home.filePath(QStringLiteral("config"));
        writeBytes(blocked, "keine Einstellungen");
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocked));
        const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", before); });
        const clsRegistry user = RegistryFiles::ProgramKey(RegistryRoot::CurrentUser);
        ErrorCatcher errors;
        QVERIFY(!user.WriteStrEntry(QString(), QStringLiteral("A"), QStringLiteral("1")));
        QVERIFY(!user.WriteStrEntry(QString(), QStringLiteral("B"), QStringLiteral("2")));
        QCOMPARE(errors.Boxes().size(), 2);
        {
            const clsRegistry::OneMessage action;
            {
                const clsRegistry::OneMessage inner;
                QVERIFY(!user.WriteStrEntry(QString(), QStringLiteral("A"), QStringLiteral("1")));
            }
            QVERIFY(!user.WriteStrEntry(QString(), QStringLiteral("B"), QStringLiteral("2")));
            QCOMPARE(errors.Boxes().size(), 2);
        }
        QCOMPARE(errors.Boxes().size(), 3);
        {
            clsSettingsDruStnd print;
            print.Init(user, QStringLiteral("DruckenNoten"));
        }
        QCOMPARE(errors.Boxes().size(), 4);
        for (const auto& box : errors.Boxes())
            QCOMPARE(box.text, QStringLiteral("Die Einstellungen konnten nicht gespeichert werden. Der "
                                              "Datenträger ist voll, oder Sie haben keine Schreibrechte für "
                                              "die Datei „Kalmora72.ini“."));
        QCOMPARE(errors.Count(), 0);
        QVERIFY(QFile::remove(blocked));
        QVERIFY(user.WriteStrEntry(QString(), QStringLiteral("A"), QStringLiteral("1")));
        QCOMPARE(errors.Boxes().size(), 4);
    }

    // A value that the disk keeps out is told with the cause the disk gives, here a full one: not
    // guessed between a full disk and a missing right.
    void unwrittenValueNamesTheDisksCause()
    {
        const QString folder = QFileInfo(RegistryKey::HiveFile(RegistryRoot::CurrentUser)).absolutePath();
        const clsRegistry user = RegistryFiles::ProgramKey(RegistryRoot::CurrentUser);
        QVERIFY(user.WriteStrEntry(QString(), QStringLiteral("A"), QStringLiteral("1")));
        const SmallDisk disk(folder, QStringLiteral("1m"));
        if (!disk.Mounted())
            QSKIP("No right to mount a small file system: a settings folder on a full disk was not tried.");
        disk.Fill();
        ErrorCatcher errors;
        QVERIFY(!user.WriteStrEntry(QString(), QStringLiteral("B"), QString(4000, QLatin1Char('x'))));
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().first().text,
            QStringLiteral("Die Einstellungen konnten nicht in der Datei „Kalmora72.ini“ gespeichert werden, "
                           "weil auf dem Datenträger nicht genügend Speicherplatz frei ist. Schaffen Sie "
                           "Platz auf dem Datenträger und versuchen Sie es noch einmal."));
        // The probe that found the cause left nothing behind.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*probe*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // Something that is no file under a hive's name (a folder, a FIFO, a link to one) holds no
    // settings, and no value can be written there: it is not taken. It is said once, naming what it
    // is and whose; it stays exactly as it is (a FIFO is never opened, so nothing waits on it); its
    // values read as the defaults; a value it keeps out is told naming it; and it counts as a
    // settings file that was not taken, so the start asks before it makes a database.
    void somethingElseUnderTheHiveNameIsToldOnceAndStays_data()
    {
        QTest::addColumn<int>("root");
        QTest::addColumn<QString>("kind"); // "folder", "fifo", or "link" to a folder elsewhere
        QTest::addColumn<int>("owner");    // -1: this account's
        QTest::addColumn<QString>("what"); // what lies there, and whose
        QTest::addColumn<QString>("it");   // the pronouns that refer to it, object and subject
        const int machine = int(RegistryRoot::LocalMachine);
        const int user = int(RegistryRoot::CurrentUser);
        const QString own = QStringLiteral("Ihrem Benutzerkonto");
        const QString other = QStringLiteral("dem Benutzerkonto „%1“").arg(mod_Main::AccountName(4242));
        const QString folder = QStringLiteral("ein Ordner, der %1 gehört");
        const QString fifo = QStringLiteral("eine Pipe (FIFO), die %1 gehört");
        const QString link = QStringLiteral("eine Verknüpfung zu einem Ordner, die %1 gehört");
        QTest::newRow("her folder, machine") << machine << "folder" << -1 << folder.arg(own) << "ihn er";
        QTest::newRow("her FIFO, machine") << machine << "fifo" << -1 << fifo.arg(own) << "sie sie";
        QTest::newRow("another's FIFO, machine") << machine << "fifo" << 4242 << fifo.arg(other) << "sie sie";
        QTest::newRow("her link to a folder, machine")
            << machine << "link" << -1 << link.arg(own) << "sie sie";
        QTest::newRow("her folder, user") << user << "folder" << -1 << folder.arg(own) << "ihn er";
        QTest::newRow("another's folder, user") << user << "folder" << 4242 << folder.arg(other) << "ihn er";
        QTest::newRow("her FIFO, user") << user << "fifo" << -1 << fifo.arg(own) << "sie sie";
    }
    void somethingElseUnderTheHiveNameIsToldOnceAndStays()
    {
        QFETCH(int, root);
        QFETCH(QString, kind);
        QFETCH(int, owner);
        QFETCH(QString, what);
        QFETCH(QString, it);
        const RegistryRoot hiveRoot = RegistryRoot(root);
        Store(hiveRoot, QStringLiteral("Optionen"), QStringLiteral("V"), QStringLiteral("gespeichert"));
        const QString hive = RegistryKey::HiveFile(hiveRoot);
        QVERIFY(QFile::remove(hive));
        QTemporaryDir elsewhere;
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(hive));
            writeBytes(hive + QStringLiteral("/darin.txt"), "Inhalt");
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(hive).constData(), 0600), 0);
        } else {
            QVERIFY(QFile::link(elsewhere.path(), hive));
        }
        const auto cleanUp = qScopeGuard([&] {
            if (!QFile::remove(hive))
                QDir(hive).removeRecursively();
        });
        if (owner >= 0 && ::lchown(QFile::encodeName(hive).constData(), uid_t(owner), gid_t(owner)) != 0)
            QSKIP("Only the administrator can give an entry to another account.");
        struct stat before {};
        QCOMPARE(::lstat(QFile::encodeName(hive).constData(), &before), 0);

        ErrorCatcher errors;
        const clsRegistry reg = RegistryFiles::ProgramKey(hiveRoot);
        const clsRegistry user = RegistryFiles::ProgramKey(RegistryRoot::CurrentUser);
        for (int read = 0; read < 3; ++read) {
            QCOMPARE(
                reg.ReadStrEntry(QStringLiteral("Optionen"), QStringLiteral("V"), QStringLiteral("dflt")),
                QStringLiteral("dflt"));
            QCOMPARE(
                user.ReadStrEntry(QStringLiteral("Optionen"), QStringLiteral("V"), QStringLiteral("dflt")),
                QStringLiteral("dflt"));
        }
        const QString hiveName = QFileInfo(hive).fileName();
        const QStringList pronouns = it.split(QLatin1Char(' '));
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().first().text,
            QStringLiteral("An der Stelle der Einstellungsdatei „%1“ liegt %2; das Programm lässt %3, wie "
                           "%4 ist, nimmt die Grundeinstellungen und kann dort nichts speichern, bis %4 "
                           "entfernt ist.")
                .arg(hiveName, what, pronouns.at(0), pronouns.at(1)));
        QVERIFY(SettingsNotTaken::Exist());
        QVERIFY(!reg.WriteStrEntry(QStringLiteral("Optionen"), QStringLiteral("V"), QStringLiteral("neu")));
        QCOMPARE(errors.Boxes().size(), 2);
        QCOMPARE(errors.Boxes().last().text,
                 QStringLiteral("Die Einstellungen konnten nicht gespeichert werden, denn an der Stelle der "
                                "Einstellungsdatei „%1“ liegt %2.")
                     .arg(hiveName, what));
        QCOMPARE(errors.Count(), 0);

        // Exactly as it was: the same entry, its kind, owner and mode, a folder with what it held.
        struct stat after {};
        QCOMPARE(::lstat(QFile::encodeName(hive).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        if (kind == QLatin1String("folder"))
            QCOMPARE(QDir(hive).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("darin.txt")});
        if (kind == QLatin1String("link"))
            QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
        QCOMPARE(QDir(QFileInfo(hive).absolutePath())
                     .entryList({QFileInfo(hive).fileName() + QLatin1Char('*')},
                                QDir::AllEntries | QDir::Hidden | QDir::System),
                 QStringList{QFileInfo(hive).fileName()});
    }

    // A settings file that is not taken and is put back with the same bytes before every start (by
    // a tool that restores the machine's settings, or a colleague's script) is kept aside once, not
    // once more at every start; what differs is kept beside it.
    void samePutBackIsKeptAsideOnce_data()
    {
        QTest::addColumn<QString>("kind"); // "file", or "link" to a file others may write
        QTest::addColumn<bool>("same");
        QTest::addColumn<int>("copies");
        QTest::newRow("same bytes") << "file" << true << 1;
        QTest::newRow("other bytes") << "file" << false << 4;
        QTest::newRow("same link") << "link" << true << 1;
    }
    void samePutBackIsKeptAsideOnce()
    {
        QFETCH(QString, kind);
        QFETCH(bool, same);
        QFETCH(int, copies);
        const QString hive = RegistryKey::HiveFile(RegistryRoot::LocalMachine);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("geteilt.ini"));
        ErrorCatcher errors;
        QByteArray bytes;
        for (int start = 1; start <= 4; ++start) {
            bytes = QByteArray("[SOFTWARE]\nOrvandis\\Kalmora72\\AppDataPath=/home/schueler/") +
                    (same ? QByteArray("Zeugnisse") : QByteArray::number(start)) + "/\n";
            const QString file = kind == QLatin1String("link") ? target : hive;
            writeBytes(file, bytes);
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0666), 0);
            if (kind == QLatin1String("link") && !QFileInfo(hive).isSymLink())
                QVERIFY(QFile::link(target, hive));
            QCOMPARE(RegistryFiles::ProgramKey(RegistryRoot::LocalMachine)
                         .ReadStrEntry(QString(), QStringLiteral("AppDataPath"), QStringLiteral("dflt")),
                     QStringLiteral("dflt"));
            QCOMPARE(errors.Boxes().size(), start);
            QVERIFY(!QFileInfo::exists(hive) && !QFileInfo(hive).isSymLink());
        }
        const QStringList kept = KeptHive::NotTakenFiles(RegistryRoot::LocalMachine);
        QCOMPARE(kept.size(), copies);
        // The newest first, with the bytes last put back (a link as the link to them).
        QCOMPARE(readBytes(kept.first()), bytes);
        QCOMPARE(QFileInfo(kept.first()).isSymLink(), kind == QLatin1String("link"));
        QCOMPARE(errors.Count(), 0);
    }

    // The settings are the account's own whatever its umask: the folders the program makes for them
    // are 0700 and the files 0600, also with umask 000.
    void settingsAreTheAccountsAloneWhateverTheUmask()
    {
        QTemporaryDir home;
        const QString config = home.filePath(QStringLiteral("neu/config"));
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        const mode_t umask = ::umask(0);
        ErrorCatcher errors;
        const bool user =
            RegistryFiles::ProgramKey(RegistryRoot::CurrentUser)
                .WriteStrEntry(QStringLiteral("KlaList"), QStringLiteral("1"), QStringLiteral("3a"));
        const bool machine = RegistryFiles::ProgramKey(RegistryRoot::LocalMachine)
                                 .WriteStrEntry(QString(), QStringLiteral("WndLeft"), QStringLiteral("500"));
        ::umask(umask);
        qputenv("XDG_CONFIG_HOME", before);
        QVERIFY(user && machine);
        QCOMPARE(errors.Boxes().size(), 0);
        // The home's own folder "neu" was made as the configuration folder's parent.
        for (const QString& folder :
             {QStringLiteral("neu"), QStringLiteral("neu/config"), QStringLiteral("neu/config/Orvandis")})
            QCOMPARE(modeOf(home.filePath(folder)), 0700);
        for (const QString& file : {QStringLiteral("Kalmora72.ini"), QStringLiteral("Kalmora72-machine.ini")})
            QCOMPARE(modeOf(config + QStringLiteral("/Orvandis/") + file), 0600);
    }

    // A hive file that another account owns or may write is not taken: whoever wrote it could lead
    // the teacher's pupils into a data folder of his. Its values read as empty, so the defaults
    // hold; the teacher is told once in one sentence that names the data folder it held; the file is
    // kept aside beside it, never deleted (closed to others when it is hers), and the next write puts
    // a file of her own in its place that keeps nothing of the old one. The program's own folder,
    // left open to others by an earlier version, is closed, and a file of hers in it that nobody
    // else may write is still taken.
    void hiveOthersMayWriteIsNotTaken_data()
    {
        QTest::addColumn<QString>("kind"); // "file", or "link" to a file of that mode elsewhere
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("fileOwner"); // -1: this account's
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("taken");
        QTest::newRow("group may write") << "file" << 0660 << -1 << 0700 << false;
        QTest::newRow("others may write") << "file" << 0666 << -1 << 0700 << false;
        QTest::newRow("another account's") << "file" << 0600 << 4242 << 0700 << false;
        QTest::newRow("link to a file others may write") << "link" << 0666 << -1 << 0700 << false;
        QTest::newRow("own file in a folder open to others") << "file" << 0600 << -1 << 0777 << true;
    }
    void hiveOthersMayWriteIsNotTaken()
    {
        QFETCH(QString, kind);
        QFETCH(int, fileMode);
        QFETCH(int, fileOwner);
        QFETCH(int, folderMode);
        QFETCH(bool, taken);
        const QString trap = QStringLiteral("/home/schueler/Zeugnisse/");
        Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), trap);
        const QString hive = RegistryKey::HiveFile(RegistryRoot::LocalMachine);
        const QString folder = QFileInfo(hive).absolutePath();
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("einstellungen.ini"));
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::rename(hive, target));
            QVERIFY(QFile::link(target, hive));
        }
        const QString file = kind == QLatin1String("link") ? target : hive;
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(fileMode)), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
        if (fileOwner >= 0 &&
            ::chown(QFile::encodeName(file).constData(), uid_t(fileOwner), gid_t(fileOwner)) != 0)
            QSKIP("Only the administrator can give a file to another account.");
        const QByteArray bytes = readBytes(file);
        QVERIFY(bytes.contains("Zeugnisse"));

        ErrorCatcher errors;
        const clsRegistry machine = RegistryFiles::ProgramKey(RegistryRoot::LocalMachine);
        const clsRegistry user = RegistryFiles::ProgramKey(RegistryRoot::CurrentUser);
        QCOMPARE(machine.ReadStrEntry(QString(), QStringLiteral("AppDataPath"), QStringLiteral("dflt")),
                 taken ? trap : QStringLiteral("dflt"));
        // The user hive falls back on the machine hive, which is not read either.
        QCOMPARE(user.ReadStrEntry(QString(), QStringLiteral("AppDataPath"), QStringLiteral("dflt")),
                 taken ? trap : QStringLiteral("dflt"));
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), taken ? 0 : 1);
        const QString kept = hive + QStringLiteral(".nicht-übernommen");
        QCOMPARE(SettingsNotTaken::Exist(), !taken);
        if (!taken) {
            const QString cause =
                fileOwner >= 0
                    ? QStringLiteral(
                          "Die Einstellungsdatei „Kalmora72-machine.ini“ gehört dem Benutzerkonto „%1“")
                          .arg(mod_Main::AccountName(uid_t(fileOwner)))
                    : QStringLiteral(
                          "Die Rechte Ihrer Einstellungsdatei „Kalmora72-machine.ini“ waren zu offen, "
                          "denn andere Benutzerkonten durften sie ändern");
            QCOMPARE(errors.Boxes().first().text,
                     cause + QStringLiteral("; das Programm liest sie daher nicht, hebt sie unter dem Namen "
                                            "„Kalmora72-machine.ini.nicht-übernommen“ auf und nimmt die "
                                            "Grundeinstellungen. Wählen Sie unter Extras → Optionen den "
                                            "Datenordner '/home/schueler/Zeugnisse/' wieder, wenn Ihre Daten "
                                            "dort liegen."));
            // Kept aside as it was: a link as the link, a file with its bytes, hers closed to others.
            QCOMPARE(modeOf(hive), -1);
            QCOMPARE(readBytes(kept), bytes);
            QCOMPARE(QFileInfo(kept).isSymLink(), kind == QLatin1String("link"));
            if (kind == QLatin1String("file"))
                QCOMPARE(modeOf(kept), fileOwner >= 0 ? fileMode : 0600);
            QString named;
            QVERIFY(SettingsNotTaken::Exist(&named));
            QCOMPARE(named, trap);
        }
        QCOMPARE(modeOf(folder), 0700);

        QVERIFY(machine.WriteStrEntry(QString(), QStringLiteral("WndLeft"), QStringLiteral("500")));
        QCOMPARE(errors.Boxes().size(), taken ? 0 : 1);
        QCOMPARE(modeOf(hive), 0600);
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(hive).constData(), &st), 0);
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(RegistryFiles::OnDisk(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath")),
                 taken);
        QCOMPARE(machine.ReadStrEntry(QString(), QStringLiteral("WndLeft"), QString()),
                 QStringLiteral("500"));
        if (taken)
            return;
        // The file a link led to is not touched.
        if (kind == QLatin1String("link"))
            QCOMPARE(readBytes(target), bytes);
        // Her new file opened to others again goes aside too, beside the first one, which stays.
        QCOMPARE(::chmod(QFile::encodeName(hive).constData(), 0666), 0);
        QCOMPARE(machine.ReadStrEntry(QString(), QStringLiteral("WndLeft"), QStringLiteral("dflt")),
                 QStringLiteral("dflt"));
        QCOMPARE(errors.Boxes().size(), 2);
        QVERIFY(errors.Boxes().last().text.contains(
            QStringLiteral("„Kalmora72-machine.ini.nicht-übernommen-2“")));
        QCOMPARE(readBytes(kept), bytes);
        QVERIFY(readBytes(kept + QStringLiteral("-2")).contains("WndLeft=500"));
    }

    // A write that meets a hive not taken before any read keeps it aside and tells it just the same:
    // nothing of it is lost by a program that writes first.
    void writeBeforeAnyReadKeepsTheHiveAside()
    {
        Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("TextDB"), QStringLiteral("Bank"));
        const QString hive = RegistryKey::HiveFile(RegistryRoot::CurrentUser);
        QCOMPARE(::chmod(QFile::encodeName(hive).constData(), 0666), 0);
        const QByteArray bytes = readBytes(hive);
        ErrorCatcher errors;
        QVERIFY(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser)
                    .WriteStrEntry(QString(), QStringLiteral("A"), QStringLiteral("1")));
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().first().text,
            QStringLiteral("Die Rechte Ihrer Einstellungsdatei „Kalmora72.ini“ waren zu offen, denn andere "
                           "Benutzerkonten durften sie ändern; das Programm liest sie daher nicht, hebt sie "
                           "unter dem Namen „Kalmora72.ini.nicht-übernommen“ auf und nimmt die "
                           "Grundeinstellungen. Stellen Sie unter Extras → Optionen wieder ein, was Sie dort "
                           "geändert hatten."));
        QCOMPARE(readBytes(hive + QStringLiteral(".nicht-übernommen")), bytes);
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, QString(), QStringLiteral("TextDB")), QString());
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, QString(), QStringLiteral("A")), QStringLiteral("1"));
    }

    void sectionsAreApart()
    {
        const clsRegistry user = RegistryFiles::ProgramKey(RegistryRoot::CurrentUser);
        user.WriteStrEntry(QStringLiteral("DruckenNoten"), QStringLiteral("MarginL"), QStringLiteral(" 25"));
        QCOMPARE(user.ReadStrEntry(QStringLiteral("DruckenSchues"), QStringLiteral("MarginL"),
                                   QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(user.ReadStrEntry(QString(), QStringLiteral("MarginL"), QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    void trailingZeroCharacterIsDropped()
    {
        Store(RegistryRoot::CurrentUser, QString(), QStringLiteral("TextDB"),
              QStringLiteral("Texte") + QChar(0));
        QCOMPARE(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser)
                     .ReadStrEntry(QString(), QStringLiteral("TextDB"), QString()),
                 QStringLiteral("Texte"));
    }

    void keyPartsMayHoldSeparatorsAndUnnamedValue()
    {
        clsRegistry reg;
        reg.Init(RegistryRoot::CurrentUser, QStringLiteral("SOFTWARE"), QStringLiteral("Orvandis"),
                 QStringLiteral("Kalmora72\\Sub"));
        reg.WriteStrEntry(QStringLiteral("a\\b"), QString(), QStringLiteral("unnamed"));
        reg.WriteStrEntry(QStringLiteral("a\\b"), QStringLiteral("Default2"), QStringLiteral("named"));
        QCOMPARE(reg.ReadStrEntry(QStringLiteral("a\\b"), QString(), QString()), QStringLiteral("unnamed"));
        QCOMPARE(reg.ReadStrEntry(QStringLiteral("a\\b"), QStringLiteral("Default2"), QString()),
                 QStringLiteral("named"));
        QCOMPARE(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser)
                     .ReadStrEntry(QStringLiteral("Sub\\a\\b"), QStringLiteral("Default2"), QString()),
                 QStringLiteral("named"));
    }
};

KALMORA_TEST_MAIN(TestClsRegistry)
#include "tst_clsRegistry.moc"
