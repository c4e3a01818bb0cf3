#include "core/clsRegistry.h"
#include "core/clsSettingsDruStnd.h"
#include "support/ErrorCatcher.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using RegistryFiles::DiskValue;
using RegistryFiles::Store;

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

    // A value that cannot be written (here a folder stands in the file's place) is told and answered
    // false, every time; an action that writes in several places tells once, when it ends, and a
    // writer of many values stops at the first.
    void unwrittenValueIsToldOncePerAction()
    {
        const QString hive = RegistryKey::HiveFile(RegistryRoot::CurrentUser);
        QFile::remove(hive);
        QVERIFY(QDir().mkpath(hive));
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
        QVERIFY(QDir(hive).removeRecursively());
        QVERIFY(user.WriteStrEntry(QString(), QStringLiteral("A"), QStringLiteral("1")));
        QCOMPARE(errors.Boxes().size(), 4);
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
