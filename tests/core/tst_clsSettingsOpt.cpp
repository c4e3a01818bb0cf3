/*
 * Checks clsSettingsOpt, the program options kept in the registry. Reading goes from the user's
 * value to the machine's value to a built-in default, and a number that is damaged or out of range
 * is replaced by the default of that option alone. Each setter writes its value immediately, so
 * the tests compare the disk right after a call and then read again with a new object from
 * readOptions(). Two defaults depend on more than a constant: the folders are built from the data
 * folder passed to Init(), and the choice of state arms depends on a picture in the program
 * folder.
 */
#include "core/AppFolders.h"
#include "core/clsSettingsOpt.h"
#include "platform/shell/ProgramFolder.h"
#include "support/RegistryFiles.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using RegistryFiles::DiskValue;
using RegistryFiles::Store;

namespace {

const QString Section = QStringLiteral("Optionen");
// The closing slash belongs to the value, because the default folders are formed by appending a
// name directly: "/daten/kalmora/" and "Backup" give "/daten/kalmora/Backup".
const QString DataFolder = QStringLiteral("/daten/kalmora/");

// Every call reads the registry anew, so a test must plant its values with Store() before calling
// it. Returning by value is enough here, since reading leaves the registry untouched and the
// setters do not wait for the object's end.
clsSettingsOpt readOptions()
{
    clsSettingsOpt opt;
    opt.Init(RegistryFiles::ProgramKey(RegistryRoot::CurrentUser), Section, DataFolder);
    return opt;
}

} // namespace

class TestClsSettingsOpt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row. Without it, a value set in one row would
    // replace the default that the next row expects.
    void init() { RegistryFiles::Clear(); }

    // Covers 28 of the 29 options. HeaderWappenOption is left out because its default depends on
    // the files in the program folder; wappenDefaultFollowsTheDeliveredPicture() controls that
    // folder and checks it.
    void emptyRegistryGivesTheDefaults()
    {
        const clsSettingsOpt o = readOptions();
        QCOMPARE(o.SchuelerSortType(), 1);
        QCOMPARE(o.ModeEntw(), false);
        QCOMPARE(o.PrnModeKopie(), 1);
        QCOMPARE(o.IsTextSortAsc(), true);
        QCOMPARE(o.NavTextNoteSaved(), false);
        QCOMPARE(o.NavToField(), false);
        QCOMPARE(o.NavTextWndsOn(), false);
        QCOMPARE(o.HeaderCountryUserText(), QString());
        QCOMPARE(o.HeaderWappenUserFile(), QString());
        QCOMPARE(o.HeaderCountryOption(), 1);
        QCOMPARE(o.FolderAutoBackup(), DataFolder + "AutoBackup");
        QCOMPARE(o.FolderBackup(), DataFolder + "Backup");
        // Unlike the other three folders, this one has no default under the data folder and stays
        // empty until it is set.
        QCOMPARE(o.FolderDataExch(), QString());
        QCOMPARE(o.FolderTextDB(), DataFolder + "Texte");
        QCOMPARE(o.CountAutoBackups(), 5);
        QCOMPARE(o.IsAutoCheckDbOn(), false);
        QCOMPARE(o.IsAutoBackupDbOn(), false);
        QCOMPARE(o.NosListFontSize(), 8);
        QCOMPARE(o.NosListFasColWidth(), 100);
        QCOMPARE(o.NosListBackColorActCell(), 8454143);
        QCOMPARE(o.NosListNosFormat(), 4);
        QCOMPARE(o.IsNosListMoveActCellOn(), true);
        QCOMPARE(o.NosListMoveDirActCell(), 0);
        QCOMPARE(o.IsNosListCritNosMarked(), true);
        QCOMPARE(o.NosListCritNo(), 500);
        QCOMPARE(o.NosEingFontSize(), 10);
        QCOMPARE(o.NosEingBackColorActCell(), 8454143);
        QCOMPARE(o.ZgnTexteFontSize(), 11);
        // Reading writes nothing.
        QVERIFY(
            !RegistryFiles::OnDisk(RegistryRoot::CurrentUser, Section, QStringLiteral("SchuelerSortType")));
    }

    // The state arms are the default choice only where the program folder holds their picture; a
    // stored choice holds either way.
    void wappenDefaultFollowsTheDeliveredPicture_data()
    {
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("option");
        // A null QString stands for "no value stored", which is different from storing an empty
        // text.
        QTest::newRow("nothing delivered") << false << QString() << 0;
        QTest::newRow("black picture delivered") << true << QString() << 1;
        // The stored 2 is kept although the folder holds no picture: the file check decides only
        // the default, not whether a stored choice is valid.
        QTest::newRow("nothing delivered, colour stored") << false << QStringLiteral("2") << 2;
        // Here the default would be 1, so a result of 0 can only come from the stored value.
        QTest::newRow("delivered, none stored") << true << QStringLiteral("0") << 0;
    }
    void wappenDefaultFollowsTheDeliveredPicture()
    {
        QFETCH(bool, delivered);
        QFETCH(QString, stored);
        QFETCH(int, option);
        // The directory is declared before the override of the program folder. Locals are
        // destroyed in reverse order, so the override ends before the directory is deleted.
        QTemporaryDir program;
        const shell::ScopedProgramFolder folder(program.path());
        if (delivered) {
            // Opening for writing creates an empty file, and that is enough: the default follows
            // from the existence of the picture, not from its content. The file is closed at the
            // end of the block, before the options are read.
            QFile picture(program.filePath(QStringLiteral("Wappen_BaWue_Black.bmp")));
            QVERIFY(picture.open(QIODevice::WriteOnly));
        }
        // Without this check, the rows that test the default would store an empty value instead of
        // leaving the name absent.
        if (!stored.isNull())
            Store(RegistryRoot::CurrentUser, Section, QStringLiteral("HeaderWappenOption"), stored);
        QCOMPARE(readOptions().HeaderWappenOption(), option);
    }

    // Every option is on disk, in its stored form, as soon as it is set, and reads back.
    void eachOptionIsWrittenWhenSet()
    {
        // One row of the table: the registry name, a call that sets the option, the text expected
        // on disk, a call that reads the option, and the result expected from it. QVariant lets
        // options of type int, bool and QString share one table.
        struct Case {
            const char* name;
            std::function<void(clsSettingsOpt&)> set;
            const char* stored;
            std::function<QVariant(const clsSettingsOpt&)> get;
            QVariant expected;
        };
        // The lambdas take auto&, so the setters receive a changeable object and the getters a
        // const one. Text given as a literal becomes a QString inside the QVariant and so matches
        // what the folder and header getters return.
        const QList<Case> cases = {
            {"ZgnTexteFontSize", [](auto& o) { o.setZgnTexteFontSize(12); }, "12",
             [](auto& o) { return o.ZgnTexteFontSize(); }, 12},
            {"NosListCritNo", [](auto& o) { o.setNosListCritNo(425); }, "425",
             [](auto& o) { return o.NosListCritNo(); }, 425},
            {"IsNosListCritNosMarked", [](auto& o) { o.setIsNosListCritNosMarked(false); }, "0",
             [](auto& o) { return o.IsNosListCritNosMarked(); }, false},
            {"NosListNosFormat", [](auto& o) { o.setNosListNosFormat(7); }, "7",
             [](auto& o) { return o.NosListNosFormat(); }, 7},
            {"NosListFontSize", [](auto& o) { o.setNosListFontSize(9); }, "9",
             [](auto& o) { return o.NosListFontSize(); }, 9},
            {"NosListFasColWidth", [](auto& o) { o.setNosListFasColWidth(120); }, "120",
             [](auto& o) { return o.NosListFasColWidth(); }, 120},
            {"NosListBackColorActCell", [](auto& o) { o.setNosListBackColorActCell(8454143); }, "8454143",
             [](auto& o) { return o.NosListBackColorActCell(); }, 8454143},
            {"NosListMoveDirActCell", [](auto& o) { o.setNosListMoveDirActCell(1); }, "1",
             [](auto& o) { return o.NosListMoveDirActCell(); }, 1},
            {"NosEingFontSize", [](auto& o) { o.setNosEingFontSize(14); }, "14",
             [](auto& o) { return o.NosEingFontSize(); }, 14},
            {"NosEingBackColorActCell", [](auto& o) { o.setNosEingBackColorActCell(255); }, "255",
             [](auto& o) { return o.NosEingBackColorActCell(); }, 255},
            {"IsNosListMoveActCellOn", [](auto& o) { o.setIsNosListMoveActCellOn(false); }, "0",
             [](auto& o) { return o.IsNosListMoveActCellOn(); }, false},
            {"IsAutoCheckDbOn", [](auto& o) { o.setIsAutoCheckDbOn(true); }, "1",
             [](auto& o) { return o.IsAutoCheckDbOn(); }, true},
            {"IsAutoBackupDbOn", [](auto& o) { o.setIsAutoBackupDbOn(true); }, "1",
             [](auto& o) { return o.IsAutoBackupDbOn(); }, true},
            {"CountAutoBackups", [](auto& o) { o.setCountAutoBackups(9); }, "9",
             [](auto& o) { return o.CountAutoBackups(); }, 9},
            {"FolderTextDB", [](auto& o) { o.setFolderTextDB("/t/Texte"); }, "/t/Texte",
             [](auto& o) { return o.FolderTextDB(); }, "/t/Texte"},
            {"FolderDataExch", [](auto& o) { o.setFolderDataExch("/t/Austausch"); }, "/t/Austausch",
             [](auto& o) { return o.FolderDataExch(); }, "/t/Austausch"},
            {"FolderBackup", [](auto& o) { o.setFolderBackup("/t/Sicherung"); }, "/t/Sicherung",
             [](auto& o) { return o.FolderBackup(); }, "/t/Sicherung"},
            {"FolderAutoBackup", [](auto& o) { o.setFolderAutoBackup("/t/Auto"); }, "/t/Auto",
             [](auto& o) { return o.FolderAutoBackup(); }, "/t/Auto"},
            {"HeaderWappenOption", [](auto& o) { o.setHeaderWappenOption(3); }, "3",
             [](auto& o) { return o.HeaderWappenOption(); }, 3},
            {"HeaderCountryOption", [](auto& o) { o.setHeaderCountryOption(2); }, "2",
             [](auto& o) { return o.HeaderCountryOption(); }, 2},
            {"HeaderCountryUserText", [](auto& o) { o.setHeaderCountryUserText("Freistaat Sachsen"); },
             "Freistaat Sachsen", [](auto& o) { return o.HeaderCountryUserText(); }, "Freistaat Sachsen"},
            {"HeaderWappenUserFile", [](auto& o) { o.setHeaderWappenUserFile("/t/wappen.bmp"); },
             "/t/wappen.bmp", [](auto& o) { return o.HeaderWappenUserFile(); }, "/t/wappen.bmp"},
            {"NavTextWndsOn", [](auto& o) { o.setNavTextWndsOn(true); }, "1",
             [](auto& o) { return o.NavTextWndsOn(); }, true},
            {"NavToField", [](auto& o) { o.setNavToField(true); }, "1",
             [](auto& o) { return o.NavToField(); }, true},
            {"NavTextNoteSaved", [](auto& o) { o.setNavTextNoteSaved(true); }, "1",
             [](auto& o) { return o.NavTextNoteSaved(); }, true},
            {"ModeEntw", [](auto& o) { o.setModeEntw(true); }, "1", [](auto& o) { return o.ModeEntw(); },
             true},
            {"PrnModeKopie", [](auto& o) { o.setPrnModeKopie(4); }, "4",
             [](auto& o) { return o.PrnModeKopie(); }, 4},
            {"IsTextSortAsc", [](auto& o) { o.setIsTextSortAsc(false); }, "0",
             [](auto& o) { return o.IsTextSortAsc(); }, false},
            {"SchuelerSortType", [](auto& o) { o.setSchuelerSortType(3); }, "3",
             [](auto& o) { return o.SchuelerSortType(); }, 3},
        };
        // A guard for the table: whoever adds or removes an option row has to change this number
        // too, so a row cannot drop out unnoticed.
        QCOMPARE(cases.size(), 29);
        // All cases work on this one object, and the options set earlier stay set. A setter that
        // disturbed its own value on disk or in memory would show up in the checks of its case.
        clsSettingsOpt o = readOptions();
        for (const Case& c : cases) {
            const QString name = QString::fromLatin1(c.name);
            c.set(o);
            // The disk is compared while o is still alive, which proves that the setter itself
            // wrote. For NosListBackColorActCell this is the decisive check: the value set equals
            // the default 8454143, so the getters would return it even if nothing had been stored.
            QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, name), QString::fromUtf8(c.stored));
            QCOMPARE(c.get(o), c.expected);
            // A new object knows only the registry, so this also shows that the stored text is
            // accepted on reading, for instance 4 for PrnModeKopie and 3 for SchuelerSortType.
            QCOMPARE(c.get(readOptions()), c.expected);
        }
    }

    void truthValueIsAnyNumberButZero_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("2") << "2" << true;
        // A negative number counts as true as well; only zero means false.
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("0") << "0" << false;
        // Spaces around the number are ignored when it is read.
        QTest::newRow("padded") << " 1 " << true;
    }
    void truthValueIsAnyNumberButZero()
    {
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("IsAutoCheckDbOn"), stored);
        clsSettingsOpt o = readOptions();
        QCOMPARE(o.IsAutoCheckDbOn(), expected);
        // Setting the value just read still writes it, and in the uniform form: a stored "2", "-1"
        // or " 1 " becomes "1". The original number is not kept.
        o.setIsAutoCheckDbOn(o.IsAutoCheckDbOn());
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("IsAutoCheckDbOn")),
                 expected ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void machineValueServesWhenTheUserHasNone()
    {
        // Only the machine has this value, and 10 differs from the built-in 5, so the result shows
        // that the machine's value comes before the default.
        Store(RegistryRoot::LocalMachine, Section, QStringLiteral("CountAutoBackups"), QStringLiteral("10"));
        Store(RegistryRoot::LocalMachine, Section, QStringLiteral("ModeEntw"), QStringLiteral("1"));
        // Both places hold ModeEntw. The machine's 1 would give true, so false proves that the
        // user's value wins even when it is zero.
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("ModeEntw"), QStringLiteral("0"));
        const clsSettingsOpt o = readOptions();
        QCOMPARE(o.CountAutoBackups(), 10);
        QCOMPARE(o.ModeEntw(), false);
    }

    // A damaged or impossible stored number costs only its own value.
    void damagedNumberFallsBackToItsOwnDefault_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("sort type not a number") << "SchuelerSortType"
                                                << "abc" << 1;
        // The number itself is readable, but 7 is not an accepted sort type, so the default 1 is
        // used. The value is not cut down to the nearest allowed one.
        QTest::newRow("sort type out of range") << "SchuelerSortType"
                                                << "7" << 1;
        // A stored 0 gives the default 5, whereas setCountAutoBackups(0) gives 1; reading and
        // setting treat the same number differently.
        QTest::newRow("backups zero") << "CountAutoBackups"
                                      << "0" << 5;
        QTest::newRow("backups negative") << "CountAutoBackups"
                                          << "-3" << 5;
        // 99999999999 is larger than 4294967295, the highest 32-bit value. It has to be refused,
        // not shortened to its lower bits, which would give some other colour.
        QTest::newRow("colour beyond 32 bits") << "NosListBackColorActCell"
                                               << "99999999999" << 8454143;
        QTest::newRow("font size zero") << "ZgnTexteFontSize"
                                        << "0" << 11;
        // The first number above the accepted ones: 4 is still read back in
        // eachOptionIsWrittenWhenSet().
        QTest::newRow("copy mode out of range") << "PrnModeKopie"
                                                << "5" << 1;
    }
    void damagedNumberFallsBackToItsOwnDefault()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(int, expected);
        // Values before and after the damaged one in the reading order keep what is stored.
        Store(RegistryRoot::CurrentUser, Section, name, stored);
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("ModeEntw"), QStringLiteral("1"));
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("NosListCritNo"), QStringLiteral("425"));
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("FolderTextDB"), QStringLiteral("/t/Texte"));
        // In the row that damages ZgnTexteFontSize, storing 13 here would overwrite the damaged
        // value planted above, so that row stores its own text again.
        Store(RegistryRoot::CurrentUser, Section, QStringLiteral("ZgnTexteFontSize"),
              name == QLatin1String("ZgnTexteFontSize") ? stored : QStringLiteral("13"));
        const clsSettingsOpt o = readOptions();
        // Finds the getter that belongs to the name in the data row. A new row for another option
        // needs an entry here: value() returns 0 for an unknown name, which none of the present
        // rows expects.
        const QHash<QString, int> numbers = {
            {QStringLiteral("SchuelerSortType"), o.SchuelerSortType()},
            {QStringLiteral("CountAutoBackups"), o.CountAutoBackups()},
            {QStringLiteral("NosListBackColorActCell"), o.NosListBackColorActCell()},
            {QStringLiteral("ZgnTexteFontSize"), o.ZgnTexteFontSize()},
            {QStringLiteral("PrnModeKopie"), o.PrnModeKopie()},
        };
        QCOMPARE(numbers.value(name), expected);
        QCOMPARE(o.ModeEntw(), true);
        QCOMPARE(o.NosListCritNo(), 425);
        QCOMPARE(o.FolderTextDB(), QStringLiteral("/t/Texte"));
        if (name != QLatin1String("ZgnTexteFontSize"))
            QCOMPARE(o.ZgnTexteFontSize(), 13);
    }

    // The setter raises 0 to 1 and stores the corrected number, so object and disk agree and the
    // next reading does not fall back to 5.
    void countAutoBackupsIsAtLeastOne()
    {
        clsSettingsOpt o = readOptions();
        o.setCountAutoBackups(0);
        QCOMPARE(o.CountAutoBackups(), 1);
        QCOMPARE(DiskValue(RegistryRoot::CurrentUser, Section, QStringLiteral("CountAutoBackups")),
                 QStringLiteral("1"));
    }

    void headerTexts_data()
    {
        QTest::addColumn<int>("countryOption");
        QTest::addColumn<int>("wappenOption");
        QTest::addColumn<QString>("countryText");
        QTest::addColumn<QString>("wappenFile");
        // File names are appended to this folder without a separator in between, in the same way
        // as for the data folder.
        const QString program = AppFolders::ProgramFolder();
        QTest::newRow("fixed, black") << 1 << 1 << "Baden-Württemberg" << program + "Wappen_BaWue_Black.bmp";
        QTest::newRow("user, colour") << 2 << 2 << "Land Hessen" << program + "Wappen_BaWue_Color.bmp";
        // Country option 3 yields no text, while picture option 3 selects the user's file; the
        // same number means different things in the two options.
        QTest::newRow("none, user file") << 3 << 3 << ""
                                         << "/t/wappen.bmp";
        // The values 0 and 4 lie on either side of the options that select something, and both
        // lead to empty results.
        QTest::newRow("none, none 0") << 0 << 0 << ""
                                      << "";
        QTest::newRow("none, none 4") << 4 << 4 << ""
                                      << "";
    }
    void headerTexts()
    {
        QFETCH(int, countryOption);
        QFETCH(int, wappenOption);
        QFETCH(QString, countryText);
        QFETCH(QString, wappenFile);
        clsSettingsOpt o = readOptions();
        // The user's text and file are set for every row, so an empty result comes from the option
        // chosen and not from a missing text.
        o.setHeaderCountryUserText(QStringLiteral("Land Hessen"));
        o.setHeaderWappenUserFile(QStringLiteral("/t/wappen.bmp"));
        o.setHeaderCountryOption(countryOption);
        o.setHeaderWappenOption(wappenOption);
        QCOMPARE(o.GetHeaderCountryText(), countryText);
        // The test creates no file at /t/wappen.bmp; the getter is expected to return the path as
        // it was set.
        QCOMPARE(o.GetHeaderWappenFile(), wappenFile);
    }
};

KALMORA_TEST_MAIN(TestClsSettingsOpt)
#include "tst_clsSettingsOpt.moc"
