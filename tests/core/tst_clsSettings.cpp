/*
 * Checks how the settings object finds its folders, text database and print settings from stored
 * values at a start, and what it writes back and when. A test first puts values and files in
 * place, then builds a settings object, which reads them in Init, and compares its getters with
 * the values left on disk. Because much is decided at the start and some is written only on
 * destruction, many tests build a second object to see what the next start makes of it. The stored
 * values are shared by the whole run, so they are cleared before every test and data row.
 */
#include "core/AppFolders.h"
#include "core/DeliveredTextDb.h"
#include "core/clsSettings.h"
#include "platform/shell/ProgramFolder.h"
#include "support/ErrorCatcher.h"
#include "support/RegistryFiles.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

using RegistryFiles::DiskValue;
using RegistryFiles::OnDisk;
using RegistryFiles::Store;

namespace {

const RegistryRoot User = RegistryRoot::CurrentUser;
// Machine values and the administrator's presets are two places: what StoreSystem writes is not
// seen by OnDisk(Machine, ...), as the test of the administrator's folder shows.
const RegistryRoot Machine = RegistryRoot::LocalMachine;

// Stands for one program start, and destroying the result stands for its end, when recent classes
// and used print settings are written. A temporary such as started()->TextDB() inside QCOMPARE
// ends with that statement, so the next call reads what the previous one left.
std::unique_ptr<clsSettings> started()
{
    auto s = std::make_unique<clsSettings>();
    s->Init();
    return s;
}

// Creates an empty file, enough where only the name counts. An existing file is emptied, and the
// parent folder must exist. QVERIFY leaves only this helper on failure; the calling test is marked
// failed but runs on.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

// Qt Test runs each private slot as a test, except init and the slots ending in _data, which
// supply the rows for the test of the same name. One object serves the whole run, so m_data keeps
// its last folder until useDataFolder is called again or the object goes.
class TestClsSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;

    // A data folder of its own in use (its report-card database there), stored as the machine
    // value; returns it with its final "/".
    QString useDataFolder(bool withDatabase = true)
    {
        // The new folder is made before the old one is released and deleted, so the two paths
        // differ. Paths taken from an earlier call are gone from disk after this.
        m_data = std::make_unique<QTemporaryDir>();
        // Stored without a final "/", while the returned path has one, so callers comparing
        // against AppDataPath() also check that the separator is added.
        Store(Machine, QString(), QStringLiteral("AppDataPath"), m_data->path());
        if (withDatabase)
            touch(m_data->filePath(QStringLiteral("Kalmo7.qmd")));
        return m_data->path() + QLatin1Char('/');
    }

private Q_SLOTS:
    // Qt Test calls this before every test and again before every data row, so one row's stored
    // values cannot decide the next one's result.
    void init() { RegistryFiles::Clear(); }

    void dataFolderEndsInASeparatorAndIsNeverTheRoot_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": no value
        QTest::addColumn<QString>("expected");
        // Worked out through QStandardPaths as the run sees it, since the folder depends on the
        // environment and the application name.
        const QString standard = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/";
        QTest::newRow("without separator") << "/srv/kalmora"
                                           << "/srv/kalmora/";
        QTest::newRow("with separator") << "/srv/kalmora/"
                                        << "/srv/kalmora/";
        QTest::newRow("missing") << "<none>" << standard;
        // Differs from the row before it: here a value exists but is empty. Both must lead to the
        // standard folder.
        QTest::newRow("empty") << "" << standard;
        QTest::newRow("blanks") << "   " << standard;
    }
    void dataFolderEndsInASeparatorAndIsNeverTheRoot()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The marker keeps "no value" apart from an empty one, which is stored like other text.
        if (stored != QLatin1String("<none>"))
            Store(Machine, QString(), QStringLiteral("AppDataPath"), stored);
        const auto s = started();
        QCOMPARE(s->AppDataPath(), expected);
        // Simply adding a separator to an empty value would give "/", the root of the disk. The
        // next check catches the blanks kept in front, "   /", which is not an absolute path.
        QVERIFY(s->AppDataPath() != QLatin1String("/"));
        QVERIFY(s->AppDataPath().startsWith(QLatin1Char('/')));
        // Nothing has been chosen since the start, so the folder for the next start equals the one
        // in use.
        QCOMPARE(s->GetNewAppDataPath(), expected);
        QCOMPARE(s->Optionen()->FolderTextDB(), expected + "Texte");
        QCOMPARE(s->Optionen()->FolderBackup(), expected + "Backup");
    }

    void defaultDataFolderLiesInTheUsersDataFolder()
    {
        // On Linux QStandardPaths takes the user's data folder from XDG_DATA_HOME, so the check
        // follows wherever the run points that variable.
        QVERIFY(started()->AppDataPath().startsWith(qEnvironmentVariable("XDG_DATA_HOME") + "/"));
    }

    // The data folder an administrator presets for every account is the one the settings give an
    // account that chose none; one she chose stands over it.
    void administratorsDataFolderIsTheDataFolder()
    {
        QTemporaryDir school;
        touch(school.filePath(QStringLiteral("Kalmo7.qmd")));
        RegistryFiles::StoreSystem(QString(), QStringLiteral("AppDataPath"), school.path());
        const QString preset = school.path() + QLatin1Char('/');
        // The start begins with the delivered proposals where a folder lacks its bank, and says so.
        ErrorCatcher errors;
        QCOMPARE(started()->AppDataPath(), preset);
        QCOMPARE(started()->GetNewAppDataPath(), preset);
        QCOMPARE(started()->Optionen()->FolderTextDB(), preset + "Texte");
        // Reading the preset must not copy it to the machine value. A copy would count as her own
        // choice and stand over the preset even after the administrator changed it.
        QVERIFY(!OnDisk(Machine, QString(), QStringLiteral("AppDataPath")));
        // The preset is still stored at this point, so the next comparison shows which of the two
        // wins.
        const QString own = useDataFolder();
        QCOMPARE(started()->AppDataPath(), own);
    }

    void newDataFolderActsAtTheNextStart()
    {
        const QString folder = useDataFolder();
        const auto s = started();
        // The value is stored as given, "/srv/neu"; the separator is added on reading. The running
        // object keeps its old folder, so paths already derived from it stay valid until the
        // program ends.
        s->SetNewAppDataPath(QStringLiteral("/srv/neu"));
        QCOMPARE(DiskValue(Machine, QString(), QStringLiteral("AppDataPath")), QStringLiteral("/srv/neu"));
        QCOMPARE(s->GetNewAppDataPath(), QStringLiteral("/srv/neu/"));
        QCOMPARE(s->AppDataPath(), folder);
        QCOMPARE(started()->AppDataPath(), QStringLiteral("/srv/neu/"));
    }

    void textDatabaseIsPicked_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("written");
        const QString delivered = QStringLiteral("Kalmora-Text-DB-7");
        QTest::newRow("stored one exists")
            << "Eigene" << QStringList{"Eigene.qmt", delivered + ".qmt"} << "Eigene" << false;
        // "Aaa" sorts before the delivered name but is not taken: the delivered bank comes ahead
        // of the first by name when the stored one is gone.
        QTest::newRow("stored one gone, delivered there")
            << "Alt" << QStringList{"Aaa.qmt", delivered + ".qmt"} << delivered << true;
        // Of the five files only "Zeta.qmt" and "Beta.qmt" count, and "Beta" comes first.
        // ".Alpha.qmt" is hidden, "Aaa.QMT" has its suffix in capitals and "notiz.txt" is no
        // database.
        QTest::newRow("none stored, first by name")
            << "" << QStringList{"Zeta.qmt", "Beta.qmt", ".Alpha.qmt", "Aaa.QMT", "notiz.txt"} << "Beta"
            << true;
        QTest::newRow("no database at all") << "" << QStringList{"notiz.txt"} << "" << false;
        // With nothing to pick, the stored name stays as it is, both in the object and on disk.
        QTest::newRow("stored one gone, no database") << "Alt" << QStringList{} << "Alt" << false;
    }
    void textDatabaseIsPicked()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QFETCH(bool, written);
        // Which database is picked when the program was delivered without a bank.
        const QTemporaryDir nothingDelivered;
        // Must stand before the start. With the delivered bank in reach, a start that finds no
        // database would copy it in, and the last two rows would yield its name instead.
        const shell::ScopedProgramFolder program(nothingDelivered.path());
        const QString folder = useDataFolder() + "Texte";
        QVERIFY(QDir().mkpath(folder));
        // A folder with the suffix of a database is there in every row. If folders counted, the
        // rows without a database would pick "Ordner".
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Ordner.qmt")));
        for (const QString& f : files)
            touch(folder + "/" + f);
        if (!stored.isEmpty())
            Store(User, QString(), QStringLiteral("TextDB"), stored);
        const auto s = started();
        QCOMPARE(s->TextDB(), expected);
        // Where no write is expected, the value must exist exactly if the row stored one: present
        // for "Eigene" and "Alt", absent where nothing was stored.
        if (written)
            QCOMPARE(DiskValue(User, QString(), QStringLiteral("TextDB")), expected);
        else
            QCOMPARE(OnDisk(User, QString(), QStringLiteral("TextDB")), !stored.isEmpty());
    }

    // The build puts the delivered bank into its program folder, as an installation does.
    void deliveredBankComesOnFirstStart_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("makeFolder");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("copied");
        const QString delivered = QStringLiteral("Kalmora-Text-DB-7");
        QTest::newRow("no text folder yet") << QStringList{} << false << delivered << true;
        QTest::newRow("empty text folder") << QStringList{} << true << delivered << true;
        // None of these counts as a database: wrong suffix, suffix in capitals, hidden file. The
        // folder is treated like an empty one and gets the delivered bank.
        QTest::newRow("no database among the files")
            << QStringList{"notiz.txt", "Alt.QMT", ".Versteckt.qmt"} << true << delivered << true;
        // One database of her own is enough to keep the delivered bank out, but its name is still
        // stored as the choice.
        QTest::newRow("a database of the teacher's own")
            << QStringList{"Eigene.qmt"} << true << "Eigene" << false;
    }
    void deliveredBankComesOnFirstStart()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, makeFolder);
        QFETCH(QString, expected);
        QFETCH(bool, copied);
        ErrorCatcher errors;
        const QString folder = useDataFolder() + "Texte";
        if (makeFolder)
            QVERIFY(QDir().mkpath(folder));
        for (const QString& f : files)
            touch(folder + "/" + f);
        // Without the bank in the program folder there would be nothing to copy, and the later
        // checks would fail for a reason that has nothing to do with the settings.
        QVERIFY(QFileInfo(DeliveredTextDb::SourceFile()).isFile());
        const auto s = started();
        QCOMPARE(s->TextDB(), expected);
        QCOMPARE(DiskValue(User, QString(), QStringLiteral("TextDB")), expected);
        const QString copy = folder + "/Kalmora-Text-DB-7.qmt";
        QCOMPARE(QFileInfo(copy).isFile(), copied);
        if (copied) {
            QFile a(copy), b(DeliveredTextDb::SourceFile());
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QVERIFY(a.readAll() == b.readAll());
            // Copying a file can carry over its permissions, and an installed bank may be
            // read-only. The copy has to be writable by its owner whatever the source allows.
            QVERIFY(a.permissions() & QFileDevice::WriteOwner);
        }
        // Neither count can be negative, so a sum of 0 means no error and no message box. The
        // first start is silent because no database name was stored before it.
        QCOMPARE(errors.Count() + errors.Boxes().size(), 0);
    }

    // A start that finds her database but no bank where she had one (the data folder moved without
    // its "Texte") begins with the delivered proposals and says so once, naming where hers may lie.
    void bankGoneWhereSheHadOneIsSaidOnce()
    {
        const QString folder = useDataFolder() + "Texte";
        // This stored name is what sets the case apart from a first start: it shows that a bank
        // was in use before, so the copy is announced.
        Store(User, QString(), QStringLiteral("TextDB"), QStringLiteral("Eigene"));
        {
            ErrorCatcher errors;
            QCOMPARE(started()->TextDB(), QStringLiteral("Kalmora-Text-DB-7"));
            QCOMPARE(errors.Count(), 0);
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().first().icon, forms::Icon::Information);
            // arg() replaces every "%1" at once, so the folder appears both in the first sentence
            // and as the place to copy the files to.
            QCOMPARE(
                errors.Boxes().first().text,
                QStringLiteral("Im Ordner „%1“ lagen keine Textvorschläge. Das Programm beginnt dort mit "
                               "den mitgelieferten Textvorschlägen „Kalmora-Text-DB-7“.\n\nHaben Sie den "
                               "Datenordner gewechselt, liegen Ihre eigenen Textvorschläge noch im Ordner "
                               "„Texte“ des bisherigen Datenordners: Um mit ihnen weiterzuarbeiten, kopieren "
                               "Sie nach dem Beenden des Programms die Dateien „*.qmt“ von dort in den "
                               "Ordner „%1“.")
                    .arg(folder));
        }
        QVERIFY(QFileInfo(folder + "/Kalmora-Text-DB-7.qmt").isFile());
        // The first catcher has gone with its block, so this one sees only the second start. That
        // start finds the copied bank in the folder and has nothing to announce.
        ErrorCatcher again;
        QCOMPARE(started()->TextDB(), QStringLiteral("Kalmora-Text-DB-7"));
        QCOMPARE(again.Count() + again.Boxes().size(), 0);
    }

    void textFolderOnAMissingStickGetsNothing()
    {
        ErrorCatcher errors;
        // The data folder has its database, so the missing text folder is the only thing that can
        // hold the bank back.
        useDataFolder();
        const QTemporaryDir media;
        const QString folder = media.filePath(QStringLiteral("STICK/Texte"));
        Store(User, QStringLiteral("Optionen"), QStringLiteral("FolderTextDB"), folder);
        QCOMPARE(started()->TextDB(), QString());
        // Looks at the parent, not just "Texte": creating the whole path would leave a "STICK"
        // folder where the medium belongs.
        QVERIFY(!QFileInfo::exists(media.filePath(QStringLiteral("STICK"))));
        QCOMPARE(errors.Count() + errors.Boxes().size(), 0);
    }

    // A chosen data folder without its database may be the mount point of a stick that is not
    // plugged in: nothing goes there before the start has asked, and the bank comes once it has.
    void chosenFolderWithoutDatabaseGetsTheBankOnlyWhenAsked()
    {
        ErrorCatcher errors;
        const QString folder = useDataFolder(false) + "Texte";
        const auto s = started();
        QCOMPARE(s->TextDB(), QString());
        // Hidden entries are listed too, so a dot file left by the start would also fail the test.
        // The text folder itself must not have been made either.
        QCOMPARE(QDir(m_data->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        // Makes up for what Init held back: it creates the text folder, copies the bank and picks
        // it, without a message.
        s->InitTextDB();
        QCOMPARE(s->TextDB(), QStringLiteral("Kalmora-Text-DB-7"));
        QVERIFY(QFileInfo(folder + "/Kalmora-Text-DB-7.qmt").isFile());
        QCOMPARE(errors.Count() + errors.Boxes().size(), 0);
    }

    void bankOfTheTeacherIsNeverOverwritten()
    {
        const QString folder = useDataFolder() + "Texte";
        QVERIFY(QDir().mkpath(folder));
        // Her file bears the very name of the delivered bank, so a copy would land on it. The
        // file's presence under that name is enough for it to be picked, whatever it contains.
        const QString bank = folder + "/Kalmora-Text-DB-7.qmt";
        {
            // The inner block closes the file before the start, so the text is on disk when the
            // folder is searched.
            QFile f(bank);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("der eigene Stand");
        }
        QCOMPARE(started()->TextDB(), QStringLiteral("Kalmora-Text-DB-7"));
        QFile f(bank);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("der eigene Stand"));
    }

    void failedCopyIsToldAndLeavesNoHalfBank()
    {
        ErrorCatcher errors;
        const QString folder = useDataFolder() + "Texte";
        // The text folder on a disk with room for half the bank.
        const SmallDisk disk(folder, QStringLiteral("4m"));
        // Mounting needs rights that not every run has, so the test is reported as skipped then,
        // not as passed.
        if (!disk.Mounted())
            QSKIP("No right to mount a small file system: copying the bank onto a disk with room for half of "
                  "it was not tried.");
        disk.Fill(QFileInfo(DeliveredTextDb::SourceFile()).size() / 2);
        const auto s = std::make_unique<clsSettings>();
        s->Init();
        QCOMPARE(s->TextDB(), QString());
        // A stored name would make the next start believe that a bank had been there and announce
        // its loss.
        QVERIFY(!OnDisk(User, QString(), QStringLiteral("TextDB")));
        // "voll.bin" alone may remain. A cut-off "Kalmora-Text-DB-7.qmt" would be picked as a
        // database by the next start.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"voll.bin"});
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        const QString text = errors.Boxes().first().text;
        // The whole wording is printed on failure, since only two parts of it are checked.
        QVERIFY2(text.contains(QStringLiteral("„Kalmora-Text-DB-7“")) &&
                     text.contains(QStringLiteral("ohne Textvorschläge weiter")),
                 qPrintable(text));
    }

    void textDatabaseOfTheMachineServesAsDefault()
    {
        const QString folder = useDataFolder() + "Texte";
        QVERIFY(QDir().mkpath(folder));
        touch(folder + "/Schule.qmt");
        // Without the machine value this bank would be picked before "Schule", so the result can
        // only come from that value.
        touch(folder + "/Kalmora-Text-DB-7.qmt");
        Store(Machine, QString(), QStringLiteral("TextDB"), QStringLiteral("Schule"));
        // An empty user value counts as none and must not hide the machine's.
        Store(User, QString(), QStringLiteral("TextDB"), QString());
        QCOMPARE(started()->TextDB(), QStringLiteral("Schule"));
    }

    void textDatabaseChoiceIsWrittenAtOnce()
    {
        useDataFolder();
        const auto s = started();
        s->setTextDB(QStringLiteral("Grundschule Süd"));
        // Checked while the object still lives: the choice does not wait for the end of the run.
        // No file of that name is needed for it to be stored.
        QCOMPARE(DiskValue(User, QString(), QStringLiteral("TextDB")), QStringLiteral("Grundschule Süd"));
    }

    void marginHintIsTrueOnlyForExactlyOne_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("2") << "2" << false;
        // The text is compared exactly. A conversion to a number would skip the blank and take "
        // 1" for 1, just as a test for "not zero" would accept "2".
        QTest::newRow("blank 1") << " 1" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("missing") << "" << false;
    }
    void marginHintIsTrueOnlyForExactlyOne()
    {
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        if (!stored.isEmpty())
            Store(User, QString(), QStringLiteral("HideInfoKla12Margin"), stored);
        QCOMPARE(started()->HideInfoKla12Margin(), expected);
    }

    void marginHintIsReadAndWrittenEachTime()
    {
        const auto s = started();
        s->setHideInfoKla12Margin(true);
        QCOMPARE(DiskValue(User, QString(), QStringLiteral("HideInfoKla12Margin")), QStringLiteral("1"));
        QVERIFY(s->HideInfoKla12Margin());
        // Changes the value behind the object's back. The getter must return false next, which a
        // value cached by the setter would not.
        Store(User, QString(), QStringLiteral("HideInfoKla12Margin"), QStringLiteral("0"));
        QVERIFY(!s->HideInfoKla12Margin());
        s->setHideInfoKla12Margin(false);
        QCOMPARE(DiskValue(User, QString(), QStringLiteral("HideInfoKla12Margin")), QStringLiteral("0"));
    }

    void standardFoldersComeFromTheMachine()
    {
        const QString data = useDataFolder();
        const auto s = started();
        // The way back from any data folder leads to her own in her home, where no installer set another.
        QCOMPARE(s->StndFolderZgnDB(), AppFolders::DefaultDataFolder());
        // These three follow the data folder in use, unlike the folder checked before them.
        QCOMPARE(s->StndFolderTextDB(), data + "Texte");
        QCOMPARE(s->StndFolderBackup(), data + "Backup");
        QCOMPARE(s->StndFolderAutoBackup(), data + "AutoBackup");
        // Stored while the object is alive and seen by the next call, so these folders are looked
        // up at each request.
        Store(Machine, QString(), QStringLiteral("StndFolderBackup"), QStringLiteral("/srv/sicherung"));
        // A user value has no say here: the result stays the one derived from the data folder,
        // while the machine's value for the backup folder is taken.
        Store(User, QString(), QStringLiteral("StndFolderTextDB"), QStringLiteral("/home/ich/texte"));
        QCOMPARE(s->StndFolderBackup(), QStringLiteral("/srv/sicherung"));
        QCOMPARE(s->StndFolderTextDB(), data + "Texte");
        // An administrator's preset replaces the default in her home, and its "~/" is expanded to
        // the home folder.
        RegistryFiles::StoreSystem(QString(), QStringLiteral("StndFolderZgnDB"),
                                   QStringLiteral("~/Schule/Daten"));
        QCOMPARE(s->StndFolderZgnDB(), QDir::homePath() + QStringLiteral("/Schule/Daten"));
    }

    // The data folder given in her home („~/“, „$HOME/“), by the administrator for every account or in
    // her own settings, is that folder of her home.
    void dataFolderInHerHome_data()
    {
        QTest::addColumn<bool>("preset");
        QTest::addColumn<QString>("stored");
        QTest::newRow("preset, ~/") << true << "~/Zeugnisse";
        QTest::newRow("preset, $HOME/") << true << "$HOME/Zeugnisse";
        QTest::newRow("her own, ~/") << false << "~/Zeugnisse";
        // The value already ends in "/", and the result must still have exactly one.
        QTest::newRow("her own, $HOME/") << false << "$HOME/Zeugnisse/";
    }
    void dataFolderInHerHome()
    {
        QFETCH(bool, preset);
        QFETCH(QString, stored);
        const QString folder = QDir::homePath() + QStringLiteral("/Zeugnisse");
        QVERIFY(QDir().mkpath(folder));
        // The folder lies in the home folder and not in a QTemporaryDir, so it has to be removed
        // by hand. The guard does so even when a check leaves the test early.
        const auto remove = qScopeGuard([&] { QDir(folder).removeRecursively(); });
        touch(folder + QStringLiteral("/Kalmo7.qmd"));
        if (preset)
            RegistryFiles::StoreSystem(QString(), QStringLiteral("AppDataPath"), stored);
        else
            Store(Machine, QString(), QStringLiteral("AppDataPath"), stored);
        ErrorCatcher errors;
        const auto s = started();
        QCOMPARE(s->AppDataPath(), folder + QLatin1Char('/'));
        QCOMPARE(s->GetNewAppDataPath(), folder + QLatin1Char('/'));
        QCOMPARE(s->Optionen()->FolderBackup(), folder + QStringLiteral("/Backup"));
        QCOMPARE(errors.Count(), 0);
    }

    void dataExchangeFolder_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("personal");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QByteArray>("userDirs"); // the desktop's „user-dirs.dirs“; none where empty
        // The percent rows refer to this variable. It is set while the rows are built, which Qt
        // Test does before running the first of them.
        qputenv("KALMORA_TEST_PROFILE", "/home/lehrerin");
        const QString home = QDir::homePath();
        // Both are given here, and the option wins over the stored personal folder.
        QTest::newRow("option") << "/srv/austausch"
                                << "%KALMORA_TEST_PROFILE%/Dokumente"
                                << "/srv/austausch" << QByteArray();
        QTest::newRow("variable and subfolder") << ""
                                                << "%KALMORA_TEST_PROFILE%/Dokumente"
                                                << "/home/lehrerin/Dokumente" << QByteArray();
        // Only the part between the percent signs is replaced: "/mnt" + "/home/lehrerin" +
        // "/Dokumente".
        QTest::newRow("text before the variable") << ""
                                                  << "/mnt%KALMORA_TEST_PROFILE%/Dokumente"
                                                  << "/mnt/home/lehrerin/Dokumente" << QByteArray();
        QTest::newRow("no variable") << ""
                                     << "/home/lehrerin/Eigene Dateien"
                                     << "/home/lehrerin/Eigene Dateien" << QByteArray();
        // A single percent sign encloses no name, so the text stays as it is.
        QTest::newRow("one percent sign") << ""
                                          << "/home/100%"
                                          << "/home/100%" << QByteArray();
        QTest::newRow("nothing stored, no desktop folders") << ""
                                                            << "" << home << QByteArray();
        // "$HOME" in the value becomes the home folder, and the line for the desktop before it
        // must not be taken by mistake.
        QTest::newRow("the desktop's documents folder")
            << ""
            << "" << QString(home + "/Dokumente")
            << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                          "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
        QTest::newRow("a whole path")
            << ""
            << ""
            << "/srv/lehrer/anna" << QByteArray("# xdg-user-dirs\nXDG_DOCUMENTS_DIR=\"/srv/lehrer/anna\"\n");
        // "$HOME/" comes out as the home folder without its final separator.
        QTest::newRow("her home itself") << ""
                                         << "" << home << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
        QTest::newRow("documents not named") << ""
                                             << "" << home << QByteArray("XDG_MUSIC_DIR=\"$HOME/Musik\"\n");
        QTest::newRow("option over the desktop's")
            << "/srv/austausch"
            << ""
            << "/srv/austausch" << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    }
    void dataExchangeFolder()
    {
        QFETCH(QString, option);
        QFETCH(QString, personal);
        QFETCH(QString, expected);
        QFETCH(QByteArray, userDirs);
        const QString dirs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/user-dirs.dirs");
        // Set up before the file is written, so it is removed however the row ends. Left behind,
        // it would change the rows that expect no desktop folders.
        const auto removeDirs = qScopeGuard([&] { QFile::remove(dirs); });
        if (!userDirs.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(dirs).absolutePath()));
            QFile f(dirs);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(userDirs), userDirs.size());
        }
        if (!personal.isEmpty()) {
            // Windows keeps the documents folder as "Personal" under "User Shell Folders", often
            // with a %variable% in it. The key lies outside the program's own settings, so it is
            // written through a registry object opened on that path.
            clsRegistry shell;
            shell.Init(User, QStringLiteral("Software"), QStringLiteral("Microsoft"),
                       QStringLiteral("Windows\\CurrentVersion\\Explorer"));
            shell.WriteStrEntry(QStringLiteral("User Shell Folders"), QStringLiteral("Personal"), personal);
        }
        const auto s = started();
        // Set after the start, so the option must be asked for when the folder is requested.
        if (!option.isEmpty())
            s->Optionen()->setFolderDataExch(option);
        QCOMPARE(s->StndFolderDataExch(), expected);
    }

    void subSettingsAreMadeOnce()
    {
        const auto s = started();
        QVERIFY(s->Optionen());
        // Comparing the pointers shows that the same object comes back. A fresh one per call would
        // lose changes that are held in memory until the end.
        QCOMPARE(s->Optionen(), s->Optionen());
        QCOMPARE(s->Ansicht(), s->Ansicht());
        QCOMPARE(s->RecentObjects(), s->RecentObjects());
        QCOMPARE(s->DruNos(), s->DruNos());
        // Each kind of list has its own object, so a margin set for one does not alter another.
        QVERIFY(s->DruNos() != s->DruSchues());
        QVERIFY(s->DruBeurtVerb() != s->DruckTexte());
    }

    // The class menu offers the recent classes of the data folder in use only: a class of the stick's
    // folder is not offered while the program works in the school's, and the other way round; each
    // folder's list is still there when the program works in it again.
    void recentClassesBelongToTheirDataFolder()
    {
        const auto recent = [](const std::unique_ptr<clsSettings>& s) {
            QStringList out;
            // The list counts from 1, so the last valid index is Count() itself.
            for (int i = 1; i <= s->RecentObjects()->Count(); ++i)
                out << s->RecentObjects()->GetRecentKla(i)->KlBez();
            return out;
        };
        // No data folder is stored yet, so this class belongs to the standard one. The temporary
        // ends with the statement, and that writes the list.
        started()->RecentObjects()->Add(20132014, 2, 3, QStringLiteral("3a Schule"));
        useDataFolder();
        {
            // The block ends this run before the next start; until then the added class exists
            // only in memory.
            const auto stick = started();
            QCOMPARE(recent(stick), QStringList());
            stick->RecentObjects()->Add(20132014, 1, 4, QStringLiteral("4b Stick"));
        }
        QCOMPARE(recent(started()), QStringList{QStringLiteral("4b Stick")});
        // The same folder spelt otherwise is the same folder.
        Store(Machine, QString(), QStringLiteral("AppDataPath"), m_data->path() + QStringLiteral("/./"));
        QCOMPARE(recent(started()), QStringList{QStringLiteral("4b Stick")});
        // An empty value leads back to the standard folder, where the class added at the beginning
        // must still be listed.
        Store(Machine, QString(), QStringLiteral("AppDataPath"), QString());
        QCOMPARE(recent(started()), QStringList{QStringLiteral("3a Schule")});
    }

    // Only the list kinds used in a run reach the registry, and only at its end.
    void printSettingsOfUsedKindsAreWrittenAtTheEnd()
    {
        auto s = started();
        // Reading alone makes this kind a used one, so its defaults are written at the end
        // although nothing was changed.
        QCOMPARE(s->DruSchues()->MarginT(), 20);
        s->DruNos()->setMarginL(25);
        s->RecentObjects()->Add(20102011, 2, 3, QStringLiteral("3a"));
        // View settings are the exception to the waiting: the value is on disk right after the
        // call, while the margins and the class list are not.
        s->Ansicht()->setIsStatusBarOn(false);
        QCOMPARE(DiskValue(User, QStringLiteral("Ansicht"), QStringLiteral("IsStatusBarOn")),
                 QStringLiteral("0"));
        QVERIFY(!OnDisk(User, QStringLiteral("DruckenSchues"), QStringLiteral("MarginT")));
        QVERIFY(!OnDisk(User, QStringLiteral("DruckenNoten"), QStringLiteral("MarginL")));
        QVERIFY(!OnDisk(User, QStringLiteral("KlaList"), QStringLiteral("1")));
        // Ends the run; the destructor writes what was held back. The object must be gone before
        // the disk is looked at again.
        s.reset();
        // Positive numbers are stored with a leading blank, 20 as " 20". The last check of this
        // test shows that such a value is read back as a number.
        QCOMPARE(DiskValue(User, QStringLiteral("DruckenSchues"), QStringLiteral("MarginT")),
                 QStringLiteral(" 20"));
        // The test did not touch this header, so its default shows that a used kind is written in
        // full and not just where it changed.
        QCOMPARE(DiskValue(User, QStringLiteral("DruckenSchues"), QStringLiteral("HeaderR")),
                 QStringLiteral("%datum%"));
        QCOMPARE(DiskValue(User, QStringLiteral("DruckenNoten"), QStringLiteral("MarginL")),
                 QStringLiteral(" 25"));
        for (const char* unused : {"DruckenBeurtVerb", "DruckenTexte"})
            QVERIFY(!OnDisk(User, QString::fromLatin1(unused), QStringLiteral("IsHochF")));
        // One entry holds the four arguments of Add in their order, joined by "Þ": 20102011, 2, 3
        // and "3a".
        QCOMPARE(DiskValue(User, QStringLiteral("KlaList"), QStringLiteral("1")),
                 QStringLiteral("20102011Þ2Þ3Þ3a"));
        QCOMPARE(started()->DruNos()->MarginL(), 25);
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it; without that the test class does not link.
KALMORA_TEST_MAIN(TestClsSettings)
#include "tst_clsSettings.moc"
