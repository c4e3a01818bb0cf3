/*
 * Runs the pages of the import in two settings: a control under an AssistantDesk, which records
 * step titles and button states, and the import window opened by RunImportWindow. A typical case
 * writes an exchange file, lets the assistant look at its folder, and then compares the last
 * button triple, the tag of page 3, the class list and the files left on disk. ErrorCatcher
 * collects message boxes and reported errors separately, because a refusal has to be a message and
 * not an error report. The cases at the end place entries of another account in the way and are
 * skipped unless they run with effective user 0.
 */
#include "classes/ExchangeRows.h"
#include "classes/dlg_Path.h"
#include "classes/frmKlaExp.h"
#include "core/mod_Main.h"
#include "importassistant/AssistantDesk.h"
#include "support/AnotherProgram.h"
#include "support/DamagedFile.h"
#include "support/ExchangeOnOpen.h"
#include "support/Failure.h"
#include "support/PlantedEntries.h"
#include "support/Screenshot.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// The class import assistant: its pages and the host's buttons, the medium, and the check of the
// exchange file found there, under a recording host and in the import window.
class tst_OVXKalmoImpKlas : public QObject {
    Q_OBJECT

    using Buttons = QList<bool>;

    // Expected where the folder itself cannot be accessed, as with a path that runs through a
    // plain file. The doubled blanks around the quoted name belong to the text, since the boxes
    // are compared whole.
    static QString m2(const QString& folder)
    {
        return QStringLiteral("Beim Versuch auf das Verzeichnis  '") + folder +
               QStringLiteral("'  zuzugreifen ist ein Fehler aufgetreten.\n\n» Prüfen Sie, ob das angegebene "
                              "Verzeichnis existiert.");
    }
    // Covers both a folder that does not exist and one that exists without the file. The caller
    // passes the folder exactly as the assistant got it, with its trailing slash.
    static QString m3(const QString& folder)
    {
        return QStringLiteral(
                   "Beim Versuch die Importdatei  'Kalmora-Klassendaten.qmd'  zu lesen ist ein Fehler "
                   "aufgetreten.\n\n» Prüfen Sie, ob diese Datei im Ordner  '") +
               folder + QStringLiteral("'  existiert.");
    }
    // One sentence stands for two causes: a version that is not accepted, and content that cannot
    // be read as a database at all.
    static QString m4()
    {
        return QStringLiteral(
            "Die Zeugnisdaten können nicht importiert werden, da das Datenformat der Datei  "
            "'Kalmora-Klassendaten.qmd'  nicht erkannt wurde.\n\n» Prüfen Sie die Version des Programms, "
            "mit dem die Daten erstellt wurden.");
    }
    // Kept apart from m4 because the file is recognised here, though as one of another database
    // engine.
    static QString m5()
    {
        return QStringLiteral(
            "Die Zeugnisdaten können nicht importiert werden, da die Datei  "
            "'Kalmora-Klassendaten.qmd'  im Jet-Format einer früheren Programmversion "
            "gespeichert ist.\n\n» Dateien im Jet-Format kann dieses Programm nicht lesen.");
    }

    // The file object goes out of scope on return, so callers can copy, damage or check the file
    // by its path alone. Without a second argument it is written as version 7.2, which the
    // assistant accepts.
    static void writeClasses(const QString& file, const QString& version = QStringLiteral("7.2"))
    {
        OldExchangeFile f(file, version);
        OldClasses::Add(f);
    }

    // A file that cannot be opened gives the same empty array as an empty one.
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Truncating matters where a shorter content replaces a longer one, as with the damaged files
    // cut to 60 bytes. A failed QVERIFY leaves just this helper: the test is marked as failed, but
    // the caller runs on.
    static void writeBytes(const QString& file, const QByteArray& data)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }

    // The page and panel state that every refused file leaves.
    static void refused(AssistantDesk& desk)
    {
        // The triple stands for back, next and start, in this order. A refusal leaves just the way
        // back open, so that another medium can be chosen.
        QCOMPARE(desk.steps.last(), (Buttons{true, false, false}));
        // Page 3 carries "1" while it has no classes to offer and "2" once a file was accepted.
        QCOMPARE(desk.Tag(3), QStringLiteral("1"));
        // isHidden() asks for the widget's own state. isVisible() would also be false when a
        // parent is not shown, and so could not tell the two panels apart on a control that is not
        // on screen.
        QVERIFY(!desk.Find<QWidget>(QStringLiteral("picKlasSel"))->isHidden());
        QVERIFY(desk.Find<QWidget>(QStringLiteral("picCheckData"))->isHidden());
        QVERIFY(!desk.Find<QWidget>(QStringLiteral("ctrlKlaAusw"))->isEnabled());
        // Matters after an earlier success: classes listed from the previous file must not stay
        // beside the message about the present one.
        QCOMPARE(desk.List()->topLevelItemCount(), 0);
        // The accepted file of an earlier check has to go too, or a later import could still work
        // on it.
        QVERIFY(!QFileInfo::exists(desk.Target()));
        // Nor does the copy of the colleague's file stay.
        QVERIFY(!QFileInfo::exists(desk.Copy()));
    }

    // The classes the list shows, by designation in alphabetical order.
    static QStringList listed(AssistantDesk& desk)
    {
        QStringList names;
        for (int i = 0; i < desk.List()->topLevelItemCount(); ++i)
            names << desk.List()->topLevelItem(i)->text(0);
        // Sorting makes the comparison independent of the order in which the list shows its rows.
        names.sort();
        return names;
    }

private Q_SLOTS:
    // Walks from page 1 to page 3 and back, then forward again with the file removed. The recorded
    // titles and button triples show what the host is told at each turn.
    void stepsTitlesAndButtons()
    {
        AssistantDesk desk;
        writeClasses(desk.ExchangeFile());
        // Taken before any step, as the measure for the attempt to resize at the end.
        const QSize size = desk.ctrl.size();
        QVERIFY(size.width() >= 433 && size.height() >= 201);
        // The first function answers message boxes, the second cancels the folder picker that a
        // click on the folder option opens further down. Both have to be in place before that
        // click, since nobody else closes the picker.
        ErrorCatcher errors(
            [](const forms::MsgBoxRequest&) { return forms::Answer::OK; },
            [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });

        desk.Start();
        QCOMPARE(desk.titles, QStringList{QStringLiteral("Einführung")});
        // Comparing the whole list, not just its last entry, shows that the start reports exactly
        // one button state.
        QCOMPARE(desk.steps, QList<Buttons>{(Buttons{false, true, false})});
        QCOMPARE(desk.Tag(1), QStringLiteral("2"));
        desk.ctrl.ShowPrevStep(); // a stale "<  Zurück" on page 1 does nothing
        // The number of recorded states is the proof: a stale call must not even repeat the
        // present state to the host.
        QCOMPARE(desk.steps.size(), 1);

        desk.ctrl.ShowNextStep();
        QCOMPARE(desk.titles.last(), QStringLiteral("Schritt  1 von 2   -   Datenträger auswählen"));
        QCOMPARE(desk.steps.last(), (Buttons{true, true, false}));

        // Here the call starts from page 2; other tests make it straight after Start(). Either way
        // it ends on page 3 with the folder checked.
        desk.CheckFolder(desk.Stick());
        QCOMPARE(desk.titles.last(), QStringLiteral("Schritt  2 von 2   -   Klassen auswählen"));
        QCOMPARE(desk.steps.last(), (Buttons{true, false, true}));
        QCOMPARE(desk.List()->topLevelItemCount(), 3);
        // Noted before the stale call, so that any further report to the host would show as a
        // higher count.
        const int events = int(desk.steps.size());
        desk.ctrl.ShowNextStep(); // a stale "Weiter  >" on page 3 does nothing
        QCOMPARE(desk.steps.size(), events);

        desk.ctrl.ShowPrevStep();
        QCOMPARE(desk.steps.last(), (Buttons{true, true, false}));
        desk.ctrl.ShowPrevStep();
        QCOMPARE(desk.titles.last(), QStringLiteral("Einführung"));
        QCOMPARE(desk.steps.last(), (Buttons{false, true, false}));

        // Touching the folder option (its picker cancelled) checks again.
        QVERIFY(QFile::remove(desk.ExchangeFile()));
        desk.ctrl.ShowNextStep();
        desk.Find<QRadioButton>(QStringLiteral("optSource_2"))->click();
        desk.ctrl.ShowNextStep();
        // Exactly one box: the first check found the file and said nothing, the second one misses
        // it.
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, m3(desk.Stick()));
        refused(desk);

        // The host cannot make it larger or smaller.
        desk.ctrl.resize(200, 600);
        QCOMPARE(desk.ctrl.size(), size);
    }

    // A stick that is plugged in is offered first, and the file is read from its top folder.
    void stickIsOfferedFirst()
    {
        AssistantDesk desk;
        writeClasses(desk.ExchangeFile());
        // Stick() ends in a slash, as the file names built from it show. cleanPath() drops it,
        // which is the form the drive list is expected to hold.
        const QString stick = QDir::cleanPath(desk.Stick());
        // The drives have to be set before Start(), and the object lives to the end of the test so
        // that the later steps still see the same drive.
        const ScopedDrives drives({stick});
        ErrorCatcher errors;
        desk.Start();
        desk.ctrl.ShowNextStep();
        QVERIFY(desk.Find<QRadioButton>(QStringLiteral("optSource_1"))->isChecked());
        auto* list = desk.Find<QComboBox>(QStringLiteral("cboRemDrives"));
        QVERIFY(list->isEnabled());
        QCOMPARE(list->count(), 1);
        // The entry's data, not its visible text, carries the path of the drive.
        QCOMPARE(list->currentData().toString(), stick);
        QVERIFY(!desk.Find<QLineEdit>(QStringLiteral("txtSourcePath"))->isEnabled());
        // No folder is handed over here, so the three classes that follow can come just from the
        // drive that was selected beforehand.
        desk.ctrl.ShowNextStep();
        QCOMPARE(desk.Tag(3), QStringLiteral("2"));
        QCOMPARE(desk.List()->topLevelItemCount(), 3);
        QCOMPARE(errors.Count(), 0);
    }

    // With no drive offered, the folder option is the one choice left. Three visits to the picker
    // follow, cancelled, confirmed and cancelled again, and the field has to keep the same folder
    // throughout.
    void mediumWithoutRemovableDrives()
    {
        AssistantDesk desk;
        QStringList opened;
        // Captured by reference, so changing it between two clicks decides how the next picker is
        // closed.
        bool cancel = true;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            // Read before the dialog is closed, so it tells which folder the picker opens with.
            // The cast holds because the folder picker is the one dialog this test brings up.
            opened << static_cast<dlg_Path&>(d).SelPath();
            SaveScreenshot(&d, QStringLiteral("ImpKlas_dlg_Path"));
            d.findChild<QPushButton*>(cancel ? QStringLiteral("cmdCancel") : QStringLiteral("cmdOk"))
                ->click();
        });
        desk.Start();
        desk.ctrl.ShowNextStep();
        QVERIFY(!desk.Find<QRadioButton>(QStringLiteral("optSource_0"))->isEnabled());
        QVERIFY(!desk.Find<QRadioButton>(QStringLiteral("optSource_1"))->isEnabled());
        QVERIFY(!desk.Find<QComboBox>(QStringLiteral("cboRemDrives"))->isEnabled());
        QVERIFY(desk.Find<QRadioButton>(QStringLiteral("optSource_2"))->isChecked());
        auto* field = desk.Find<QLineEdit>(QStringLiteral("txtSourcePath"));
        // The field shows the folder the import reads from: the one offered.
        QVERIFY(field->isEnabled());
        QCOMPARE(field->text(), desk.Stick());
        QVERIFY(opened.isEmpty()); // no picker at set-up

        auto* change = desk.Find<QPushButton>(QStringLiteral("cmdPath"));
        QCOMPARE(change->text(), QStringLiteral("Ändern..."));
        change->click();
        // The list can be checked right after click(), because the picker is opened, answered and
        // closed within that call.
        QCOMPARE(opened, QStringList{desk.Stick()});
        QCOMPARE(field->text(), desk.Stick());
        // Confirming without choosing anything else takes the folder the picker opened with, so
        // text and tooltip both stay at the stick's folder.
        cancel = false;
        change->click();
        QCOMPARE(field->text(), desk.Stick());
        QCOMPARE(field->toolTip(), desk.Stick());
        cancel = true;
        change->click();
        QCOMPARE(opened.last(), desk.Stick());
        QCOMPARE(field->text(), desk.Stick());
        QCOMPARE(errors.Count(), 0);
    }

    // A file of the accepted version is taken over byte for byte, not converted. The colleague's
    // own file stays as it was, and the intermediate copy is gone once the target stands.
    void ourFileBecomesTheTargetUnchanged()
    {
        AssistantDesk desk;
        writeClasses(desk.ExchangeFile());
        // Read before the assistant starts, since it serves as the measure for both the target and
        // the source afterwards.
        const QByteArray before = bytes(desk.ExchangeFile());
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(desk.Stick());
        QCOMPARE(desk.steps.last(), (Buttons{true, false, true}));
        QCOMPARE(desk.Tag(3), QStringLiteral("2"));
        QCOMPARE(bytes(desk.Target()), before);
        QVERIFY(!QFileInfo::exists(desk.Copy()));
        QCOMPARE(bytes(desk.ExchangeFile()), before);
        QVERIFY(errors.Boxes().isEmpty());
        // With no class marked the result is null and not an empty collection, so callers have to
        // test it before they ask for Count().
        QVERIFY(!desk.ctrl.ImpKlasIDs()); // nothing marked yet
        // Rows 0 and 2 of the three are marked, leaving a gap, and the result must hold exactly
        // these two.
        desk.List()->topLevelItem(0)->setSelected(true);
        desk.List()->topLevelItem(2)->setSelected(true);
        QCOMPARE(desk.ctrl.ImpKlasIDs()->Count(), 2);
    }

    // Back to the medium and on to the classes, the medium untouched: page 3 shows the file that the
    // folder holds now, not the one read before.
    void backAndForwardReadsTheFileThatIsThere_data()
    {
        QTest::addColumn<QString>("now");
        QTest::newRow("the same file") << "same";
        QTest::newRow("another colleague's file") << "other";
        QTest::newRow("the file gone") << "gone";
    }

    // Goes back one page, changes what lies in the folder, and goes forward again without touching
    // the medium's options. A result remembered from the first check would show up as the old list
    // or as a missing message.
    void backAndForwardReadsTheFileThatIsThere()
    {
        QFETCH(QString, now);
        AssistantDesk desk;
        writeClasses(desk.ExchangeFile());
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(desk.Stick());
        QCOMPARE(listed(desk), (QStringList{"2a", "3b", "4c"}));
        desk.ctrl.ShowPrevStep();
        if (now == QLatin1String("other")) {
            // The first file is removed so that the second one is written afresh rather than into
            // the existing database.
            QVERIFY(QFile::remove(desk.ExchangeFile()));
            // Version 7.1 is accepted as well as 7.2. The object ends with this branch, before the
            // assistant looks at the folder again.
            OldExchangeFile f(desk.ExchangeFile(), QStringLiteral("7.1"));
            OldClasses::Add(f);
            // Both files are filled with the same classes, so one of them is renamed: class 9
            // turns from 3b into 3f, and the expected list from 2a, 3b, 4c into 2a, 3f, 4c.
            f.Conn().Execute(
                QStringLiteral("UPDATE tbKlas SET Klassenbezeichnung = '3f' WHERE Klassen_ID = 9"));
        } else if (now == QLatin1String("gone")) {
            QVERIFY(QFile::remove(desk.ExchangeFile()));
        }
        desk.ctrl.ShowNextStep();
        // This row ends in a refusal, so it returns before the checks that hold for an accepted
        // file.
        if (now == QLatin1String("gone")) {
            QCOMPARE(errors.Boxes().size(), 1);
            QCOMPARE(errors.Boxes().at(0).text, m3(desk.Stick()));
            refused(desk);
            return;
        }
        QVERIFY(errors.Boxes().isEmpty());
        QCOMPARE(desk.steps.last(), (Buttons{true, false, true}));
        const QStringList expected =
            now == QLatin1String("other") ? QStringList{"2a", "3f", "4c"} : QStringList{"2a", "3b", "4c"};
        QCOMPARE(listed(desk), expected);
        QVERIFY(!QFileInfo::exists(desk.Copy()));
        QCOMPARE(errors.Count(), 0);
    }

    // A log beside the file ("-wal") is none of the program's, and may be any database's: the file is read as
    // it lies, with its last state written into it; the log is never read, and none is left beside the copy.
    void aLogBesideTheFileIsNeverRead()
    {
        AssistantDesk desk;
        {
            // The inner block ends this connection before the other program opens the same file
            // and changes its journal mode.
            OldExchangeFile f(desk.ExchangeFile(), QStringLiteral("7.2"));
            OldClasses::Add(f);
        }
        // Lives to the end of the test. SQLite writes a log back into the database and deletes it
        // when the last connection closes, and then there would be no log beside the file to
        // ignore.
        AnotherProgram colleague(desk.ExchangeFile());
        // With automatic checkpoints off, the new name stays in the log and the database file
        // keeps the old one. Whether the log was read can therefore be told from the class list
        // alone.
        QVERIFY(colleague.Run(
            {QStringLiteral("PRAGMA journal_mode = WAL"), QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
             QStringLiteral("UPDATE tbKlas SET Klassenbezeichnung = 'NurImWal' WHERE Klassen_ID = 9")}));
        const QByteArray log = DamagedFile::Read(desk.ExchangeFile() + QStringLiteral("-wal"));
        // Without this check the test could pass with no log there at all.
        QVERIFY(!log.isEmpty());
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(desk.Stick());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(desk.steps.last(), (Buttons{true, false, true}));
        // The name written to the log is the telltale: its absence shows that the list came from
        // the database file itself.
        QVERIFY(!listed(desk).contains(QStringLiteral("NurImWal")));
        QVERIFY(!QFileInfo::exists(desk.Copy()));
        // SQLite keeps a shared-memory file next to the log, so both endings are looked for,
        // beside the copy and beside the target.
        for (const QString& beside : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            QVERIFY(!QFileInfo::exists(desk.Copy() + beside));
            QVERIFY(!QFileInfo::exists(desk.Target() + beside));
        }
        // The colleague's log has to be the same byte for byte, so it was neither written back nor
        // shortened.
        QCOMPARE(DamagedFile::Read(desk.ExchangeFile() + QStringLiteral("-wal")), log);
    }

    void unknownVersionsAreRefused_data()
    {
        QTest::addColumn<QString>("version");
        // As a number 7.20 would equal the accepted 7.2. That it is refused shows that the version
        // is compared as text.
        QTest::newRow("7.20") << "7.20";
        QTest::newRow("7.3") << "7.3";
        QTest::newRow("4.0") << "4.0";
        QTest::newRow("no version row") << "";
    }

    void unknownVersionsAreRefused()
    {
        QFETCH(QString, version);
        AssistantDesk desk;
        {
            // The row without a version starts as a proper 7.2 file and then loses its entry in
            // tbDBVer, so the missing entry is the one thing that sets it apart from an accepted
            // file.
            OldExchangeFile f(desk.ExchangeFile(), version.isEmpty() ? QStringLiteral("7.2") : version);
            OldClasses::Add(f);
            if (version.isEmpty())
                f.Conn().Execute(QStringLiteral("DELETE FROM tbDBVer"));
        }
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(desk.Stick());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, m4());
        QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Zeugnis-Import-Assistent"));
        QCOMPARE(errors.Boxes().at(0).icon, forms::Icon::Exclamation);
        QCOMPARE(errors.Boxes().at(0).buttons, forms::Buttons::OKOnly);
        refused(desk);
    }

    void refusedFolders_data()
    {
        QTest::addColumn<QString>("folder"); // below the desk's stick; "-" for the empty field
        QTest::addColumn<bool>("unreadable");
        // The path goes through Notiz.txt, which is a plain file, so the system cannot even look
        // into it. That is an access error with the text of m2, while the paths below merely lead
        // to nothing and give m3.
        QTest::newRow("a folder below a file") << "Notiz.txt/Klassen/" << true;
        QTest::newRow("a folder that is not there") << "fehlt/" << false;
        QTest::newRow("a folder without the file") << "leer/" << false;
        QTest::newRow("an empty folder field") << "-" << false;
    }

    // Sets up a stick with a plain file, an empty folder and a good exchange file, then points the
    // assistant at a place where the file is not. The good file is there to be missed: a check
    // that strays to another folder would succeed and show no message.
    void refusedFolders()
    {
        QFETCH(QString, folder);
        QFETCH(bool, unreadable);
        AssistantDesk desk;
        writeBytes(desk.Stick() + QStringLiteral("Notiz.txt"), "Klassen");
        QDir().mkpath(desk.Stick() + QStringLiteral("leer"));
        // The exchange file in the working folder is never taken for an empty field.
        QDir::setCurrent(desk.Stick());
        writeClasses(desk.ExchangeFile());
        // Stands for what an earlier run left behind. It lies there before the check, so that
        // refused() can show that a refusal clears it too.
        writeBytes(desk.Copy(), "eine alte Kopie");
        // The rows are given relative to the stick: "leer/" becomes the stick's folder followed by
        // "leer/", while "-" becomes an empty path.
        const QString source = folder == QLatin1String("-") ? QString() : desk.Stick() + folder;
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(source);
        QCOMPARE(errors.Boxes().size(), 1);
        // An empty field asks for a folder in one sentence rather than naming the folder ''.
        const QString askForFolder = QStringLiteral(
            "Wählen Sie bitte den Ordner aus, in dem die Datei  'Kalmora-Klassendaten.qmd'  liegt.");
        // An empty path is asked for first, because it would otherwise fall to m3 and name a
        // folder ''. Then the unreadable row takes m2 and the rest m3.
        QCOMPARE(errors.Boxes().at(0).text, source.isEmpty() ? askForFolder
                                            : unreadable     ? m2(source)
                                                             : m3(source));
        refused(desk); // an older copy goes as well
        // The working folder belongs to the whole process, so it is moved off this test's stick
        // before the next test runs.
        QDir::setCurrent(QDir::tempPath());
    }

    void otherNamesOfTheFile_data()
    {
        QTest::addColumn<QString>("name");
        // Short names in the 8.3 form, as media written under DOS or Windows can carry them.
        QTest::newRow("short name") << "KALMOR~1.QMD";
        QTest::newRow("short name, lower case") << "kalmor~1.qmd";
        QTest::newRow("long name, other case") << "KALMORA-KLASSENDATEN.QMD";
    }

    void otherNamesOfTheFile()
    {
        QFETCH(QString, name);
        AssistantDesk desk;
        // The file lies there just under the row's name, while the assistant is given the folder
        // alone and has to find the file in it by itself.
        writeClasses(desk.Stick() + name);
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(desk.Stick());
        QVERIFY(errors.Boxes().isEmpty());
        QCOMPARE(desk.steps.last(), (Buttons{true, false, true}));
        QCOMPARE(desk.List()->topLevelItemCount(), 3);
    }

    void jetFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("engine");
        QTest::newRow("Jet") << QByteArray("Standard Jet DB");
        QTest::newRow("ACE") << QByteArray("Standard ACE DB");
    }

    // Refused with the sentence of its own, m5, and not with the general m4. The file holds no
    // tables, so the head alone has to be enough to tell the engine.
    void jetFilesAreRefused()
    {
        QFETCH(QByteArray, engine);
        AssistantDesk desk;
        // The hex digits make four bytes, so the engine's name starts at offset 4. With 15
        // characters of name and 4096 zero bytes the file is 4115 bytes long. They are joined as
        // QByteArray because a plain C string would end at the first zero byte.
        QByteArray jet = QByteArray::fromHex("00010000") + engine + QByteArray(4096, '\0');
        writeBytes(desk.ExchangeFile(), jet);
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(desk.Stick());
        // Count() covers reported errors and Boxes() the messages. A refusal has to appear in the
        // second and leave the first at zero.
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, m5());
        QCOMPARE(errors.Boxes().at(0).title, QStringLiteral("Zeugnis-Import-Assistent"));
        QCOMPARE(errors.Boxes().at(0).icon, forms::Icon::Exclamation);
        refused(desk);
    }

    void damagedFilesAreNotRecognised_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("a text file") << "text";
        QTest::newRow("our file cut after its first page") << "cut";
        QTest::newRow("our file cut in its first page") << "cut in the header";
        QTest::newRow("our file's header overwritten") << "header";
        QTest::newRow("our file's second page overwritten") << "page";
    }

    // Whatever the damage, the one sentence names the file that was not recognised.
    void damagedFilesAreNotRecognised()
    {
        QFETCH(QString, damage);
        AssistantDesk desk;
        if (damage == QLatin1String("text")) {
            writeBytes(desk.ExchangeFile(), "Liebe Kollegin, anbei die Klassen der 3b.\n");
        } else {
            // A good file is written first and damaged in memory afterwards, so the damage is the
            // one difference from a file that would be accepted.
            writeClasses(desk.ExchangeFile());
            QByteArray file = bytes(desk.ExchangeFile());
            // left(4096) keeps the first page whole and drops the rest, while left(60) ends inside
            // SQLite's header of 100 bytes. The other two keep the length: one overwrites bytes 0
            // to 99, the last one bytes 4096 to 8191, which leaves the header readable and breaks
            // what comes after it.
            if (damage == QLatin1String("cut"))
                file = file.left(4096);
            else if (damage == QLatin1String("cut in the header"))
                file = file.left(60);
            else if (damage == QLatin1String("header"))
                file.replace(0, 100, QByteArray(100, '\xA5'));
            else
                file.replace(4096, 4096, QByteArray(4096, '\xA5'));
            writeBytes(desk.ExchangeFile(), file);
        }
        ErrorCatcher errors;
        desk.Start();
        desk.CheckFolder(desk.Stick());
        QCOMPARE(errors.Count(), 0);
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, m4());
        refused(desk);
    }

    // A class table whose sort order is no known one: the check, which sorts nothing, passes it, and
    // the class list fails.
    static void writeForeignOrder(const QString& file)
    {
        // No classes are added. SQLite looks up a sort order when it prepares the sorting
        // statement, so an empty table fails just as a full one does. Although it stands among the
        // slots, Qt Test does not run this function as a test, because it takes a parameter.
        OldExchangeFile f(file, QStringLiteral("7.2"));
        // SQLite refuses to update sqlite_schema unless this is switched on for the connection.
        f.Conn().Execute(QStringLiteral("PRAGMA writable_schema = ON"));
        // replace() changes nothing unless the column's wording matches to the letter. If the
        // table's definition is reworded, this text has to follow, or the file stays sortable and
        // the tests that rely on it see no failure.
        f.Conn().Execute(
            QStringLiteral("UPDATE sqlite_schema SET sql = replace(sql, 'Klassenbezeichnung TEXT "
                           "COLLATE DE', 'Klassenbezeichnung TEXT COLLATE Fremd') WHERE name = "
                           "'tbKlas'"));
    }

    // A failure in filling the list is passed on to the host and not shown by the control, yet the
    // page has to end up in the same state as after a refusal.
    void failingClassListReachesTheHost()
    {
        AssistantDesk desk;
        writeForeignOrder(desk.ExchangeFile());
        ErrorCatcher errors;
        desk.Start();
        desk.ctrl.ShowNextStep();
        // Page 2 is reached beforehand, so what is caught here comes from checking the folder and
        // filling the list, not from the steps before.
        const auto failure = FailureOf([&] { desk.CheckFolder(desk.Stick()); });
        QVERIFY(failure);
        // The source names the procedures the failure passed through, from the outer InitStepKlas
        // to the inner ctrlKlaAusw_KlaListFillStart. contains() leaves open what stands before and
        // after them.
        QVERIFY2(failure->Source().contains(
                     QStringLiteral("::cZgnImpKlas::InitStepKlas:OVXKalmoImpKlasAss72.ocx::cZgnImpKlas::"
                                    "ctrlKlaAusw_KlaListFillStart:OVXKalmoDB72.Dll::")),
                 qPrintable(failure->Source()));
        // The engine's own words go along for the service report.
        QVERIFY2(failure->Detail().contains(QStringLiteral("Fremd")), qPrintable(failure->Detail()));
        refused(desk);
        // overrideCursor() is null just when every cursor set was also taken back, so a wait
        // cursor left over by the failing path would show here.
        QVERIFY(!QApplication::overrideCursor());
    }

    // Walks through the real window from page 3 back to page 1, then forward again over a file of
    // version 7.3. The same buttons are checked as under the desk, this time as the window's own
    // widgets.
    void pagesInTheImportWindow()
    {
        AppFixture school;
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        writeClasses(folder + QStringLiteral("Kalmora-Klassendaten.qmd"));
        // Filled while the window is open and compared after it has closed. A QVERIFY that fails
        // inside the function leaves just that function, not the test.
        QStringList shown;
        int listed = -1;
        // The function takes over with page 3 already on show, which is why the first title noted
        // is the one of step 2 of 2.
        const WindowRun run = RunImportWindow(school, folder, [&](QDialog& d) {
            auto* next = d.findChild<QPushButton*>(QStringLiteral("cmdNext"));
            auto* prev = d.findChild<QPushButton*>(QStringLiteral("cmdPrev"));
            auto* start = d.findChild<QPushButton*>(QStringLiteral("cmdStart"));
            auto* title = d.findChild<QLabel*>(QStringLiteral("lblStepTitle"));
            shown << title->text();
            // Read before the second file is written, so it counts the classes of the first one.
            listed = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))->topLevelItemCount();
            QVERIFY(start->isEnabled() && !next->isEnabled() && prev->isEnabled());
            SaveScreenshot(&d, QStringLiteral("ImpKlas_3_Klassen"));
            prev->click();
            shown << title->text();
            SaveScreenshot(&d, QStringLiteral("ImpKlas_2_Datentraeger"));
            prev->click();
            shown << title->text();
            SaveScreenshot(&d, QStringLiteral("ImpKlas_1_Einfuehrung"));
            // A file of a version the program does not know.
            {
                OldExchangeFile f(folder + QStringLiteral("Kalmora-Klassendaten.qmd"), QStringLiteral("7.3"));
            }
            // Leads from page 1 to page 2; the second click on this button then checks the folder
            // anew and meets version 7.3.
            next->click();
            d.findChild<QRadioButton*>(QStringLiteral("optSource_2"))->click();
            next->click();
            QVERIFY(!start->isEnabled() && !next->isEnabled() && prev->isEnabled());
            SaveScreenshot(&d, QStringLiteral("ImpKlas_3_nach_M4"));
        });
        QCOMPARE(shown, (QStringList{QStringLiteral("Schritt  2 von 2   -   Klassen auswählen"),
                                     QStringLiteral("Schritt  1 von 2   -   Datenträger auswählen"),
                                     QStringLiteral("Einführung")}));
        QCOMPARE(listed, 3);
        QCOMPARE(run.errors, QStringList());
        // One box in the whole run: the first file passed silently, the second brought the
        // sentence for an unknown format.
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.at(0).text, m4());
    }

    // The counterpart to the failure under the desk: here the window is the host, and it has to
    // report what the control passes on.
    void failureInTheImportWindow()
    {
        AppFixture school;
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        writeForeignOrder(folder + QStringLiteral("Kalmora-Klassendaten.qmd"));
        bool buttons = false;
        const WindowRun run = RunImportWindow(school, folder, [&](QDialog& d) {
            buttons = d.findChild<QPushButton*>(QStringLiteral("cmdPrev"))->isEnabled() &&
                      !d.findChild<QPushButton*>(QStringLiteral("cmdNext"))->isEnabled() &&
                      !d.findChild<QPushButton*>(QStringLiteral("cmdStart"))->isEnabled();
        });
        // The report names the window's own click procedure, where the failure arrives, and no
        // message box accompanies it. That separates a failure from a refused file, where it is
        // the other way round.
        QCOMPARE(run.errors, QStringList{QStringLiteral("frmKlaImp :: cmdNext_Click")});
        QVERIFY(buttons);
        QVERIFY(run.boxes.isEmpty());
    }

    // Today's file without the half-year data of its pupils, or with a class without designation: the
    // check's message, no report, not one of its classes imported, and nothing of the file left in the
    // data folder.
    void refusedFileInTheImportWindow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        // The reason is the second half of a sentence that the test completes with a fixed
        // beginning and end, hence the small first letter.
        QTest::newRow("without a table") << "DROP TABLE tbZgnHjData"
                                         << "die Tabelle  'tbZgnHjData'  fehlt.";
        // Class 9 alone loses its designation, so the message has to speak of one row, in the
        // singular.
        QTest::newRow("a class without designation")
            << "UPDATE tbKlas SET Klassenbezeichnung = NULL WHERE Klassen_ID = 9"
            << "die Spalte  'Klassenbezeichnung'  der Tabelle  'tbKlas'  in 1 Zeile leer ist.";
    }

    void refusedFileInTheImportWindow()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        AppFixture school;
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        {
            OldExchangeFile f(folder + QStringLiteral("Kalmora-Klassendaten.qmd"), QStringLiteral("7.2"));
            OldClasses::Add(f);
            // The change is made while the file is still open for writing, after the classes were
            // added, and so is complete before the window looks at it.
            f.Conn().Execute(change);
        }
        // Starts as true, so that the test also fails if the window never came up and the function
        // did not run.
        bool start = true;
        const WindowRun run = RunImportWindow(school, folder, [&](QDialog& d) {
            auto* button = d.findChild<QPushButton*>(QStringLiteral("cmdStart"));
            start = button->isEnabled();
            // Qt ignores click() on a disabled button. Pressing it anyway shows that no import can
            // be started from a refused file.
            button->click();
        });
        QCOMPARE(run.errors, QStringList());
        QVERIFY(!start);
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(
            run.boxes.at(0).text,
            QStringLiteral("Die Zeugnisdaten können nicht importiert werden, da in der Datei  "
                           "'Kalmora-Klassendaten.qmd'  ") +
                reason +
                QStringLiteral("\n\n» Lassen Sie die Zeugnisdaten mit dem Programm, mit dem sie erstellt "
                               "wurden, erneut exportieren."));
        QCOMPARE(school.Db().Count(QStringLiteral("tbKlas")), 0);
        // The pattern ends in a star and hidden entries and folders are included, so that a
        // journal or a half-written copy under this name would be found as well.
        QCOMPARE(QDir(school.DataDir())
                     .entryList({QStringLiteral("Kalmo_Imp_Klas_DB*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
        QCOMPARE(ImportWorkFolder(), QString());
    }

    // Any bytes under the exchange file's name, chosen in the import window: the check's message,
    // not the central error dialog.
    void textFileInTheImportWindow()
    {
        // Plain text instead of a database. Compared with the file of the foreign sort order the
        // buttons end up the same, but here a message is expected and no reported error.
        AppFixture school;
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        writeBytes(folder + QStringLiteral("Kalmora-Klassendaten.qmd"), "kein Datenbankinhalt");
        bool buttons = false;
        const WindowRun run = RunImportWindow(school, folder, [&](QDialog& d) {
            buttons = d.findChild<QPushButton*>(QStringLiteral("cmdPrev"))->isEnabled() &&
                      !d.findChild<QPushButton*>(QStringLiteral("cmdNext"))->isEnabled() &&
                      !d.findChild<QPushButton*>(QStringLiteral("cmdStart"))->isEnabled();
        });
        QCOMPARE(run.errors, QStringList());
        QVERIFY(buttons);
        QCOMPARE(run.boxes.size(), 1);
        QCOMPARE(run.boxes.at(0).text, m4());
        QCOMPARE(ImportWorkFolder(), QString());
    }

    // A colleague's link, FIFO or file for her alone under the exchange file's name in the exchange
    // folder: the class export and the class import each say at once, in one message naming the entry
    // and the colleague's account, that it is not used; no question comes first, no error report,
    // and nothing in the exchange folder or in the teacher's folder changes.
    void plantedExchangeEntryIsToldAtOnce_data()
    {
        using PlantedEntries::Kind;
        // The kind travels as an int, which Qt Test can store without registering the enumeration
        // as a type of its own; the test casts it back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("exporting");
        QTest::addColumn<QString>("told"); // %1 the folder, %2 the colleague's account
        // Link, FIFO and file each have a beginning that stops before the last verb. The export
        // rows append "ersetzt.", the import rows "gelesen.", each with its advice, so that one
        // beginning serves both directions.
        const QString link = QStringLiteral(
            "Unter dem Namen „Kalmora-Klassendaten.qmd“ im Ordner  '%1'  liegt eine Verknüpfung, die dem "
            "Benutzerkonto „%2“ gehört; ihr wird nicht gefolgt, und nichts wird ");
        const QString fifo = QStringLiteral("Der Eintrag „Kalmora-Klassendaten.qmd“ im Ordner  '%1'  ist "
                                            "keine Datei, sondern eine Pipe (FIFO), die dem "
                                            "Benutzerkonto „%2“ gehört, und wird nicht ");
        const QString removeIt = QStringLiteral(
            "ersetzt.\n\n» Bitten Sie das Benutzerkonto „%2“, den Eintrag zu entfernen, oder wählen Sie ein "
            "anderes Verzeichnis.");
        const QString exportAgain = QStringLiteral(
            "gelesen.\n\n» Lassen Sie die Zeugnisdaten als Datei in diesen Ordner exportieren.");
        const QString file =
            QStringLiteral("Die Datei „Kalmora-Klassendaten.qmd“ im Ordner  '%1'  gehört dem "
                           "Benutzerkonto „%2“ und ist nicht für Sie freigegeben; sie wird nicht ");
        QTest::newRow("export onto a link") << int(Kind::LinkToOutsideFile) << true << link + removeIt;
        QTest::newRow("export onto a FIFO") << int(Kind::Fifo) << true << fifo + removeIt;
        QTest::newRow("export onto a file")
            << int(Kind::OtherAccountFile) << true
            << file + QStringLiteral("ersetzt.\n\n» Bitten Sie das Benutzerkonto „%2“, die "
                                     "Datei zu entfernen, oder wählen Sie ein anderes Verzeichnis.");
        QTest::newRow("import from a link") << int(Kind::LinkToOutsideFile) << false << link + exportAgain;
        QTest::newRow("import from a FIFO") << int(Kind::Fifo) << false << fifo + exportAgain;
        QTest::newRow("import from a file")
            << int(Kind::OtherAccountFile) << false
            << file + QStringLiteral("gelesen.\n\n» Bitten Sie das Benutzerkonto „%2“, Ihnen die Datei zum "
                                     "Lesen freizugeben.");
        // A colleague's link "klasse3a" in the group's exchange folder that leads to her private
        // folder, where an exchange file of hers lies.
        QTest::newRow("import through a link on the way")
            << int(Kind::LinkToOutsideFolder) << false
            << QStringLiteral(
                   "Auf dem Weg zur Datei „Kalmora-Klassendaten.qmd“ im Ordner  '%1klasse3a/'  "
                   "liegt unter dem Namen „klasse3a“ eine Verknüpfung, die dem Benutzerkonto „%2“ "
                   "gehört, in einem Ordner, in den auch andere schreiben dürfen; ihr wird nicht "
                   "gefolgt, und die Datei wird nicht gelesen.\n\n» Bitten Sie das Benutzerkonto "
                   "„%2“, die Verknüpfung „%1klasse3a“ zu entfernen, oder wählen Sie den Ordner, in "
                   "dem die Datei wirklich liegt.");
    }
    // Plants one entry of another account, then either exports onto it or imports from it. Both
    // branches fill the same result, and the checks after them hold for the two alike: one
    // message, no question, no report, nothing changed.
    void plantedExchangeEntryIsToldAtOnce()
    {
        QFETCH(int, kind);
        QFETCH(bool, exporting);
        QFETCH(QString, told);
        // Giving a file to another account takes the rights of user 0, so for anybody else the
        // test is skipped and does not fail.
        if (::geteuid() != 0)
            QSKIP("Not the administrator: nothing of another account was planted in the exchange folder.");
        AppFixture school;
        // The export needs a class to select. The same class is why the count at the end has to be
        // 1 and not 0.
        ExchangeRows::AddClass(school.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        QTemporaryDir exchange;
        // Open to owner and group, closed to others, with the group handed on to new entries: a
        // folder in which colleagues can write beside each other.
        QCOMPARE(::chmod(QFile::encodeName(exchange.path()).constData(), 02770), 0);
        const QString folder = exchange.path() + QStringLiteral("/");
        const PlantedEntries::Outside teacher;
        // A link on the way leads to her folder, which holds her own exchange file.
        const bool way = PlantedEntries::Kind(kind) == PlantedEntries::Kind::LinkToOutsideFolder;
        if (way)
            writeClasses(teacher.Path() + QStringLiteral("/Kalmora-Klassendaten.qmd"));
        // The link on the way takes the place of a folder, so it bears a folder's name; the other
        // kinds stand under the name of the exchange file itself.
        const QString name = way ? QStringLiteral("klasse3a") : QStringLiteral("Kalmora-Klassendaten.qmd");
        const QString entry = folder + name;
        // Plant() gives back the reason if it could not make the entry, and an empty text on
        // success.
        const QString why = PlantedEntries::Plant(PlantedEntries::Kind(kind), folder, name, teacher);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // The colleague planted it.
        QCOMPARE(::lchown(QFile::encodeName(entry).constData(), PlantedEntries::OtherAccount,
                          PlantedEntries::OtherAccount),
                 0);
        // Both snapshots come after the planting and the change of owner, so what they report
        // later can stem just from the export or import under test.
        const PlantedEntries::OutsideSnapshot teachers(teacher.Path());
        const PlantedEntries::OutsideSnapshot exchanged(exchange.path());
        int asked = 0;
        // Counts the yes/no questions and says Yes to them, so a program that asks before
        // replacing would be allowed to go on. The count of zero later shows that the refusal came
        // before any question.
        const forms::MsgBoxAnswerer answer = [&](const forms::MsgBoxRequest& q) {
            if (q.buttons != forms::Buttons::YesNo)
                return forms::Answer::OK;
            ++asked;
            return forms::Answer::Yes;
        };
        WindowRun run;
        if (exporting) {
            ErrorCatcher errors(answer, [&](QDialog& d) {
                d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))->topLevelItem(0)->setSelected(true);
                // The path goes straight into the field, past the folder picker, so the planted
                // entry is first met when OK is pressed.
                d.findChild<QLineEdit*>(QStringLiteral("txtDestPath"))->setText(folder);
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            frmKlaExp dlg;
            dlg.Init(school.ZgnData());
            // The export must not end as if it had succeeded. The results are copied out right
            // after, because the catcher ends with this block.
            QCOMPARE(forms::Exec(dlg), int(QDialog::Rejected));
            run.boxes = errors.Boxes();
            run.errors = errors.Places();
        } else {
            bool start = true;
            run = RunImportWindow(
                school, way ? entry + QStringLiteral("/") : folder,
                [&](QDialog& d) {
                    start = d.findChild<QPushButton*>(QStringLiteral("cmdStart"))->isEnabled();
                },
                answer);
            QVERIFY(!start);
            QCOMPARE(ImportWorkFolder(), QString());
        }
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(asked, 0);
        // The folder picker, opened behind the link, takes no folder there and says so first.
        const int picked = !exporting && way ? 1 : 0;
        // The link on the way gives two boxes on import, the picker's and the import's; the other
        // rows give one. The value also serves as the index of the import's or export's own
        // message: 1 behind the picker's box, otherwise 0.
        QCOMPARE(run.boxes.size(), 1 + picked);
        if (picked)
            QCOMPARE(
                run.boxes.at(0).text,
                QStringLiteral("Auf dem Weg zum Ordner  '%1klasse3a/'  liegt unter dem Namen „klasse3a“ eine "
                               "Verknüpfung, die dem Benutzerkonto „%2“ gehört, in einem Ordner, in den auch "
                               "andere schreiben dürfen; ihr wird nicht gefolgt, und der Ordner wird nicht "
                               "gewählt.\n\n» Wählen Sie einen anderen Ordner.")
                    .arg(folder, mod_Main::AccountName(PlantedEntries::OtherAccount)));
        // The form of arg() with two texts fills both places in one pass, so a percent sign in the
        // folder's name is not taken for a place, and %2 is filled wherever it occurs.
        QCOMPARE(run.boxes.at(picked).text,
                 told.arg(folder, mod_Main::AccountName(PlantedEntries::OtherAccount)));
        QCOMPARE(run.boxes.at(picked).icon, forms::Icon::Exclamation);
        // The entry itself must still be there in its kind, neither replaced by the export nor
        // removed by the import.
        QVERIFY(PlantedEntries::Stays(PlantedEntries::Kind(kind), entry));
        QCOMPARE(exchanged.Changes(), QStringList());
        QCOMPARE(teachers.Changes(), QStringList());
        QCOMPARE(school.Db().Count(QStringLiteral("tbKlas")), 1);
    }

    // On the way to the exchange file, a colleague's link to the teacher's private folder (holding
    // an exchange file of hers) in a folder of his own (0755), and a folder of the way that he
    // exchanges for such a link while she opens it (at the first look for the file, or when it is
    // opened to be copied): each is said in the import window as the one sentence of what lay there,
    // naming the place; no report, nothing read, no class taken.
    void colleaguesWayIsSaidAsItIs_data()
    {
        QTest::addColumn<QString>("way"); // below the exchange folder, to the file's folder
        // Octal, and cast to mode_t when it is set.
        QTest::addColumn<int>("mode");    // of the exchange folder
        // The open of "klasse3a" it is exchanged at, 0: not. The folder picker opens it three times
        // before the import looks: as it starts there, as it lists it, and as it takes it.
        QTest::addColumn<int>("exchangedAt");
        QTest::addColumn<QString>("told");     // %1 the exchange folder, %2 the colleague's account
        QTest::addColumn<bool>("pickerFirst"); // the folder picker met the link first
        const QString his = QStringLiteral(
            "Auf dem Weg zur Datei „Kalmora-Klassendaten.qmd“ im Ordner  '%1seins/klasse3a/'  liegt unter "
            "dem Namen „klasse3a“ eine Verknüpfung, die dem Benutzerkonto „%2“ gehört, doch zu einer "
            "Austauschdatei führen nur Ihre eigenen Verknüpfungen und die des Administrators; ihr wird "
            "nicht gefolgt, und die Datei wird nicht gelesen.\n\n» Bitten Sie das Benutzerkonto „%2“, die "
            "Verknüpfung „%1seins/klasse3a“ zu entfernen, oder wählen Sie den Ordner, in dem die Datei "
            "wirklich liegt.");
        // The two rows differ just in the exchange folder's mode, 02770 or 01777. The message is
        // the same, because the link stands in his own folder further down.
        QTest::newRow("his link in his folder in the group's folder")
            << "seins/klasse3a" << 02770 << 0 << his << true;
        QTest::newRow("his link in his folder in a sticky folder")
            << "seins/klasse3a" << 01777 << 0 << his << true;
        // The picker's three opens come first, so the fourth is the import's own first look. The
        // picker has already accepted the real folder by then and says nothing.
        QTest::newRow("a folder exchanged as the file is looked for")
            << "klasse3a" << 02770 << 4
            << "Auf dem Weg zur Datei „Kalmora-Klassendaten.qmd“ im Ordner  '%1klasse3a/'  wurde der Ordner "
               "„klasse3a“ in  '%1'  verändert, während er geöffnet wurde, und die Datei wird nicht gelesen."
            << false;
        // The sixth open comes after the look for the file, when it is to be copied. These figures
        // count actual opens: whoever adds or drops one in the picker or the import has to move
        // them along.
        QTest::newRow("a folder exchanged as the file is opened to be copied")
            << "klasse3a" << 02770 << 6
            << "Auf dem Weg zur Datei „Kalmora-Klassendaten.qmd“ wurde der Ordner „klasse3a“ in  '%1'  "
               "verändert, während er geöffnet wurde, und nichts wird kopiert."
            << false;
    }
    // Rows with exchangedAt 0 have the link in place from the start. The others begin with a real
    // folder of the colleague's, which is swapped for the link at the given open. In both cases
    // the link leads to the teacher's folder.
    void colleaguesWayIsSaidAsItIs()
    {
        QFETCH(QString, way);
        QFETCH(int, mode);
        QFETCH(int, exchangedAt);
        QFETCH(QString, told);
        QFETCH(bool, pickerFirst);
        if (::geteuid() != 0)
            QSKIP("Not the administrator: no entry of another account can be made.");
        AppFixture school;
        QTemporaryDir exchange;
        QCOMPARE(::chmod(QFile::encodeName(exchange.path()).constData(), mode_t(mode)), 0);
        const QString folder = exchange.path() + QStringLiteral("/");
        const PlantedEntries::Outside teacher;
        writeClasses(teacher.Path() + QStringLiteral("/Kalmora-Klassendaten.qmd"));
        // lchown() changes the owner of a link itself; chown() would follow it and give away the
        // teacher's folder.
        const auto his = [](const QString& path) {
            return ::lchown(QFile::encodeName(path).constData(), PlantedEntries::OtherAccount,
                            PlantedEntries::OtherAccount) == 0;
        };
        // Without an exchange the link stands at the place itself, as at "seins/klasse3a". With
        // one it waits under "tausch" beside the real "klasse3a" until the two are exchanged.
        const QString link = folder + (exchangedAt != 0 ? QStringLiteral("tausch") : way);
        // For "seins/klasse3a" this creates "seins". For "klasse3a" the parent is the exchange
        // folder, which exists already, and mkpath() still reports success.
        QVERIFY(QDir().mkpath(QFileInfo(folder + way).path()));
        if (exchangedAt != 0) {
            // His real folder, with a file of his, exchanged for his link as she opens it.
            QVERIFY(QDir().mkdir(folder + way));
            // A file that would be accepted, so that an import which overlooked the exchange would
            // have something to read, and the test would notice.
            writeClasses(folder + way + QStringLiteral("/Kalmora-Klassendaten.qmd"));
            QVERIFY(his(folder + way));
            ExchangeOnOpen::Arm("klasse3a", QFile::encodeName(folder + way), QFile::encodeName(link),
                                exchangedAt);
        } else {
            // His folder holds the link, so it has to belong to him too: the message turns on a
            // link in a place that is his.
            QVERIFY(his(QFileInfo(folder + way).path()));
        }
        // Made after the exchange is armed but before the window opens, so both names exist when
        // the folder is first opened.
        QVERIFY(QFile::link(teacher.Path(), link));
        QVERIFY(his(link));
        const PlantedEntries::OutsideSnapshot teachers(teacher.Path());
        bool start = true;
        const WindowRun run = RunImportWindow(school, folder + way + QStringLiteral("/"), [&](QDialog& d) {
            start = d.findChild<QPushButton*>(QStringLiteral("cmdStart"))->isEnabled();
        });
        // Ended before the checks, so that a failing one cannot leave the exchange armed for later
        // tests.
        ExchangeOnOpen::Disarm();
        // Shows that the swap took place in just the rows that ask for it. If the folder were
        // opened fewer times than expected, this would fail instead of the row passing without its
        // event.
        QCOMPARE(ExchangeOnOpen::Done(), exchangedAt != 0);
        QCOMPARE(run.errors, QStringList());
        QVERIFY(!start);
        // Where the link stands at the folder chosen, the picker has refused it first, in its sentence.
        QCOMPARE(run.boxes.size(), pickerFirst ? 2 : 1);
        // The picker's sentence is compared by its end alone; the import's own message, the last
        // box, is compared whole.
        if (pickerFirst)
            QVERIFY(run.boxes.first().text.endsWith(
                QStringLiteral("ihr wird nicht gefolgt, und der Ordner wird nicht gewählt.\n\n» Wählen Sie "
                               "einen anderen Ordner.")));
        QCOMPARE(run.boxes.last().text,
                 told.arg(folder, mod_Main::AccountName(PlantedEntries::OtherAccount)));
        QCOMPARE(run.boxes.last().icon, forms::Icon::Exclamation);
        QCOMPARE(teachers.Changes(), QStringList());
        QCOMPARE(ImportWorkFolder(), QString());
        // The school starts without classes here, so zero means that neither his file nor the
        // teacher's was taken.
        QCOMPARE(school.Db().Count(QStringLiteral("tbKlas")), 0);
    }
};

// A class with Q_OBJECT in a .cpp file needs its generated .moc included here, after the class is
// complete.
KALMORA_TEST_MAIN(tst_OVXKalmoImpKlas)
#include "tst_OVXKalmoImpKlas.moc"
