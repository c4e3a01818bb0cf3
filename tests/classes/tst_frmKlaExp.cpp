#include "app/clsApp.h"
#include "classes/ExchangeRows.h"
#include "classes/dlg_Path.h"
#include "classes/frmEinstExp.h"
#include "classes/frmEinstImp.h"
#include "classes/frmKlaExp.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "core/mod_Main.h"
#include "model/clsDBZgnData.h"
#include "model/clsKlas.h"
#include "platform/base/FailureCause.h"
#include "platform/forms/ListRows.h"
#include "support/AppFixture.h"
#include "support/ErrorCatcher.h"
#include "support/FuseStick.h"
#include "support/PickFolder.h"
#include "support/PlantedEntries.h"
#include "support/RegistryFiles.h"
#include "support/Screenshot.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <optional>
#include <unistd.h>

// The class export dialog: what it writes, what it asks, and what stays when a run does not succeed.
class tst_frmKlaExp : public QObject {
    Q_OBJECT

    struct Run {
        int result = -1;
        QList<forms::MsgBoxRequest> boxes;
        QStringList errors;
        QList<int> barAtExported;
        int barMax = -1;
        int barAtLastBox = -1;
        int pickerRuns = 0;
        bool closedWhileRunning = false;
        bool okAfterRun = false;
    };

    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Chooses the classes by designation, puts the folder in the field and presses OK.

    static Run exportTo(AppFixture& app, const QStringList& classes, const QString& folder,
                        forms::Answer answer = forms::Answer::Yes)
    {
        Run r;
        frmKlaExp dlg;
        dlg.Init(app.ZgnData());
        QObject::connect(app.ZgnData(), &clsDBZgnData::KlasseExported, &dlg, [&] {
            r.barAtExported << dlg.findChild<QProgressBar*>(QStringLiteral("prgExp"))->value();
        });
        ErrorCatcher errors(
            [&](const forms::MsgBoxRequest& q) {
                r.barAtLastBox = dlg.findChild<QProgressBar*>(QStringLiteral("prgExp"))->value();
                // While the run goes on, "Abbrechen", Escape and the close box do nothing.
                if (dlg.isVisible() && dlg.IsRunning()) {
                    dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
                    QTest::keyClick(&dlg, Qt::Key_Escape);
                    dlg.close();
                    r.closedWhileRunning = r.closedWhileRunning || !dlg.isVisible();
                }
                return q.buttons == forms::Buttons::YesNo ? answer : forms::Answer::OK;
            },
            [&](QDialog& d) {
                if (d.objectName() == QLatin1String("dlg_Path")) {
                    ++r.pickerRuns;
                    return;
                }
                auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
                for (const QString& bez : classes)
                    for (QTreeWidgetItem* row : list->findItems(bez, Qt::MatchExactly, 0))
                        row->setSelected(true);
                d.findChild<QLineEdit*>(QStringLiteral("txtDestPath"))->setText(folder);
                SaveScreenshot(&d, QStringLiteral("frmKlaExp"));
                r.barMax = -1;
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                r.barMax = d.findChild<QProgressBar*>(QStringLiteral("prgExp"))->maximum();
                r.okAfterRun = d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled();
            });
        r.result = forms::Exec(dlg);
        r.boxes = errors.Boxes();
        r.errors = errors.Places();
        return r;
    }

private Q_SLOTS:
    void threeClassesFillTheBarInTwoHalves()
    {
        AppFixture app;
        for (const QString& bez : {QStringLiteral("3a"), QStringLiteral("3b"), QStringLiteral("4a")})
            ExchangeRows::AddClass(app.Db(), bez, bez.startsWith(QLatin1Char('3')) ? 3 : 4, 20132014, 1);
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        const Run r =
            exportTo(app, {QStringLiteral("3a"), QStringLiteral("3b"), QStringLiteral("4a")}, folder);
        QCOMPARE(r.errors, QStringList());
        QCOMPARE(r.result, int(QDialog::Accepted));
        QCOMPARE(r.pickerRuns, 0); // the folder option chosen at the start opens no picker
        QVERIFY(!r.closedWhileRunning);
        QCOMPARE(r.barMax, 6);
        QCOMPARE(r.barAtExported, (QList<int>{1, 2, 3}));
        QCOMPARE(r.barAtLastBox, 6);
        QCOMPARE(r.boxes.size(), 1);
        QCOMPARE(r.boxes.at(0).text, QStringLiteral("Die Zeugnisdaten wurden erfolgreich nach  '") + folder +
                                         QStringLiteral("Kalmora-Klassendaten.qmd'  exportiert."));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Kalmora-Klassendaten.qmd")});
        QCOMPARE(QDir(OwnFolder::Path()).entryList({OwnFolder::WorkPrefix() + QLatin1Char('*')}, QDir::Dirs),
                 QStringList());
        QCOMPARE(app.ZgnData()->KlasOpen()->Count(), 0);
    }

    // The template is made in the account's own folder. A link to the teacher's file or a FIFO that
    // another account put in the data folder under the name of earlier versions' template
    // ("Kalmo7.tmp", and its journal) stays as it is, and her file is not changed.
    void plantedTemplateNamesChangeNothing_data()
    {
        using PlantedEntries::Kind;
        QTest::addColumn<int>("kind");
        for (const Kind kind : {Kind::LinkToOutsideFile, Kind::Fifo})
            QTest::newRow(qPrintable(PlantedEntries::NameOf(kind))) << int(kind);
    }
    void plantedTemplateNamesChangeNothing()
    {
        QFETCH(int, kind);
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        const PlantedEntries::Outside teacher;
        const PlantedEntries::OutsideSnapshot before(teacher.Path());
        const QStringList planted = {QStringLiteral("Kalmo7.tmp"), QStringLiteral("Kalmo7.tmp-journal")};
        for (const QString& name : planted) {
            const QString why =
                PlantedEntries::Plant(PlantedEntries::Kind(kind), app.DataDir(), name, teacher);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        const Run r = exportTo(app, {QStringLiteral("3a")}, folder);
        QCOMPARE(r.errors, QStringList());
        QCOMPARE(r.result, int(QDialog::Accepted));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("Kalmora-Klassendaten.qmd")));
        for (const QString& name : planted)
            QVERIFY2(PlantedEntries::Stays(PlantedEntries::Kind(kind), app.DataDir() + name),
                     qPrintable(name));
        QCOMPARE(before.Changes(), QStringList());
    }

    void oldFileStaysUnlessANewOneIsComplete_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Nein") << false;
        QTest::newRow("Ja, a class cannot be read") << true;
    }

    void oldFileStaysUnlessANewOneIsComplete()
    {
        QFETCH(bool, yes);
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        // A row the class model refuses to read: a font size that is no number.
        const int broken = app.Db().AddKla(QStringLiteral("kaputt"), 3);
        app.Db().Conn().Execute(
            QStringLiteral("UPDATE tbKlas SET \"Namen_Schriftgröße\" = 'groß' WHERE Klassen_ID = ?"),
            {broken});
        QTemporaryDir stick;
        const QString folder = stick.path() + QStringLiteral("/");
        const QByteArray old("alte Klassendaten");
        {
            QFile f(folder + QStringLiteral("Kalmora-Klassendaten.qmd"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        const Run r = exportTo(app, {QStringLiteral("3a"), QStringLiteral("kaputt")}, folder,
                               yes ? forms::Answer::Yes : forms::Answer::No);
        QCOMPARE(r.result, int(QDialog::Rejected));
        QCOMPARE(r.boxes.first().text,
                 QStringLiteral("Im Verzeichnis  '") + folder +
                     QStringLiteral(
                         "'  befinden sich bereits exportierte Zeugnisdaten.\n\nKönnen diese Daten gelöscht "
                         "werden ?\n\n» Wählen Sie 'Ja', um die vorhandenen Daten zu löschen und den "
                         "Exportvorgang fortzusetzen."));
        // "Nein" is told that the export stopped; a class that cannot be read is told by the error
        // report alone.
        QCOMPARE(r.boxes.size(), yes ? 1 : 2);
        if (!yes)
            QCOMPARE(r.boxes.last().text, QStringLiteral("Der Exportvorgang wurde abgebrochen !"));
        QVERIFY(r.okAfterRun); // the dialog stays open for another try
        QCOMPARE(r.errors.size(), yes ? 1 : 0);
        QCOMPARE(read(folder + QStringLiteral("Kalmora-Klassendaten.qmd")), old);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Kalmora-Klassendaten.qmd")});
        QCOMPARE(app.ZgnData()->KlasOpen()->Count(), 0);
    }

    // An export that stops on a failure says so in one message, with its cause: never a second one
    // that the export was broken off.
    void failureIsToldOnce_data()
    {
        QTest::addColumn<bool>("standards");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("told");
        const QString noAccess =
            QStringLiteral("Beim Versuch auf das Verzeichnis  '%1'  zuzugreifen ist ein Fehler "
                           "aufgetreten.\n\n» Prüfen Sie, ob das angegebene Verzeichnis "
                           "existiert.");
        // A folder that is not there is said to be missing, not a right to write it. A file there that
        // nobody may write is said at once, without asking whether to replace it.
        const QString writeProtected =
            QStringLiteral("Die Datei „%1“ ist schreibgeschützt und wird nicht ersetzt.\n\n» Heben Sie den "
                           "Schreibschutz der Datei auf oder wählen Sie ein anderes Verzeichnis.");
        const QString readOnlyMedium =
            QStringLiteral("Beim Speichern der Exportdaten im Verzeichnis  '%1'  ist ein Fehler "
                           "aufgetreten.\n\nDer Datenträger ist schreibgeschützt.\n» Schalten Sie den "
                           "Schreibschutz ab (etwa den Schalter am USB-Stick) oder wählen Sie einen anderen "
                           "Datenträger. Lässt er sich nicht abschalten, ist der Datenträger womöglich "
                           "beschädigt.");
        QTest::newRow("classes, a file as folder") << false << "datei" << noAccess;
        QTest::newRow("classes, a folder that is not there") << false << "fehlt" << noAccess;
        QTest::newRow("classes, a write-protected file") << false << "geschuetzt" << writeProtected;
        QTest::newRow("classes, a write-protected medium") << false << "Stick" << readOnlyMedium;
        QTest::newRow("standards, a file as folder") << true << "datei" << noAccess;
        QTest::newRow("standards, a folder that is not there") << true << "fehlt" << noAccess;
        QTest::newRow("standards, a write-protected file") << true << "geschuetzt" << writeProtected;
    }

    void failureIsToldOnce()
    {
        QFETCH(bool, standards);
        QFETCH(QString, destination);
        QFETCH(QString, told);
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        QTemporaryDir stick;
        QFile file(stick.filePath(QStringLiteral("datei")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString dest = stick.filePath(destination) + QStringLiteral("/");
        const QString name =
            standards ? QStringLiteral("Kalmora-Standards.qmd") : QStringLiteral("Kalmora-Klassendaten.qmd");
        if (destination == QLatin1String("geschuetzt")) {
            QVERIFY(QDir().mkpath(dest));
            QFile old(dest + name);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alte Exportdaten");
            old.close();
            QVERIFY(
                old.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            told = told.arg(name);
        } else {
            told = told.arg(dest);
        }
        std::optional<SmallDisk> medium;
        if (destination == QLatin1String("Stick")) {
            medium.emplace(dest, QStringLiteral("4m"));
            if (!medium->Mounted())
                QSKIP("No right to mount a small file system: an export onto a write-protected stick was not "
                      "tried.");
            QVERIFY(medium->MakeReadOnly());
        }
        Run r;
        if (standards) {
            ErrorCatcher errors(nullptr, [&](QDialog& d) {
                d.findChild<QLineEdit*>(QStringLiteral("txtDestPath"))->setText(dest);
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            frmEinstExp dlg;
            r.result = forms::Exec(dlg);
            r.boxes = errors.Boxes();
            r.errors = errors.Places();
        } else {
            r = exportTo(app, {QStringLiteral("3a")}, dest);
        }
        QCOMPARE(r.result, int(QDialog::Rejected));
        QCOMPARE(r.errors, QStringList());
        QCOMPARE(r.boxes.size(), 1);
        QCOMPARE(r.boxes.at(0).text, told);
        QCOMPARE(r.boxes.at(0).icon, forms::Icon::Exclamation);
        if (destination == QLatin1String("geschuetzt"))
            QCOMPARE(read(dest + name), QByteArray("alte Exportdaten"));
    }

    // On a fresh account the desktop's documents folder, which the export proposes by itself, is not there
    // yet: the export makes it, as the backup makes its folder. It is the one the desktop names in her
    // language, never one made up in English.
    void proposedFolderIsMadeOnAFreshAccount()
    {
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        {
            QFile dirs(app.ConfigDir() + QStringLiteral("/user-dirs.dirs"));
            QVERIFY(dirs.open(QIODevice::WriteOnly));
            QVERIFY(dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n") > 0);
        }
        const QString documents = QDir::homePath() + QStringLiteral("/Dokumente");
        QDir(documents).removeRecursively();
        const auto removed = qScopeGuard([&] { QDir(documents).removeRecursively(); });
        const QString folder = documents + QStringLiteral("/");
        QString offered;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))->topLevelItem(0)->setSelected(true);
            offered = d.findChild<QLineEdit*>(QStringLiteral("txtDestPath"))->text();
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        frmKlaExp dlg;
        dlg.Init(app.ZgnData());
        QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
        QCOMPARE(offered, folder);
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text, QStringLiteral("Die Zeugnisdaten wurden erfolgreich nach  '") +
                                                folder +
                                                QStringLiteral("Kalmora-Klassendaten.qmd'  exportiert."));
        QVERIFY(QFileInfo(folder + QStringLiteral("Kalmora-Klassendaten.qmd")).isFile());
    }

    // While the stick with the data folder is out, the export stops with one sentence that names the
    // data folder as out of reach, as the save does, not the account's own folder it works in; no
    // file is written.
    void exportWhileTheStickIsOut()
    {
        QTemporaryDir home;
        FuseStick stick(FuseStick::Kind::Fat, home.filePath(QStringLiteral("stick.img")),
                        home.filePath(QStringLiteral("Stick")));
        if (!stick.Missing().isEmpty())
            QSKIP(qPrintable(stick.Missing()));
        AppFixture app(false);
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        const QString data = home.filePath(QStringLiteral("Stick/Kalmora/"));
        QVERIFY(app.StartOnCopyIn(data));
        QTemporaryDir target;
        frmKlaExp dlg;
        dlg.Init(app.ZgnData());
        QVERIFY(stick.Pull());
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            for (QTreeWidgetItem* row : d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))
                                            ->findItems(QStringLiteral("3a"), Qt::MatchExactly, 0))
                row->setSelected(true);
            d.findChild<QLineEdit*>(QStringLiteral("txtDestPath"))
                ->setText(target.path() + QStringLiteral("/"));
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        QCOMPARE(forms::Exec(dlg), int(QDialog::Rejected));
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(
            errors.Boxes().at(0).text,
            QStringLiteral("Der Exportvorgang wurde abgebrochen, weil der Ordner '%1' nicht erreichbar ist "
                           "(USB-Stick eingesteckt?). Ist der USB-Stick eingesteckt oder das Netzlaufwerk "
                           "verbunden? Versuchen Sie es dann noch einmal.")
                .arg(data));
        QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void exportOntoAFat32Stick_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("empty stick") << false;
        QTest::newRow("full stick") << true;
    }

    // fusefat reports no blocks at all for a FAT32 stick, which tells nothing of its room then: the
    // export writes onto it. A stick that is full says so when the file does not fit, in the sentence of
    // a full disk, and nothing of the export stays on it.
    void exportOntoAFat32Stick()
    {
        QFETCH(bool, full);
        if (::geteuid() != 0)
            QSKIP("Not tried: mounting a FAT32 stick through fusefat needs the administrator.");
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Stick"));
        FuseStick stick(FuseStick::Kind::Fat32, home.filePath(QStringLiteral("stick.img")), folder);
        if (!stick.Missing().isEmpty())
            QSKIP(qPrintable(stick.Missing()));
        QCOMPARE(QStorageInfo(folder).bytesTotal(), 0);
        if (full) {
            QFile fill(folder + QStringLiteral("/voll.bin"));
            QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(256 * 1024, 'x');
            while (fill.write(block) == block.size()) {
            }
        }
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        const QString dest = folder + QStringLiteral("/");
        const Run r = exportTo(app, {QStringLiteral("3a")}, dest);
        QCOMPARE(r.errors, QStringList());
        QCOMPARE(r.boxes.size(), 1);
        const QString file = dest + QStringLiteral("Kalmora-Klassendaten.qmd");
        if (!full) {
            QCOMPARE(r.result, int(QDialog::Accepted));
            QCOMPARE(r.boxes.at(0).text,
                     QStringLiteral("Die Zeugnisdaten wurden erfolgreich nach  '%1'  exportiert.").arg(file));
            QVERIFY(QFileInfo(file).size() > 0);
            return;
        }
        QCOMPARE(r.result, int(QDialog::Rejected));
        QCOMPARE(
            r.boxes.at(0).text,
            QStringLiteral("Beim Speichern der Exportdaten im Verzeichnis  '%1'  ist ein Fehler "
                           "aufgetreten.\n\n%2\n» %3")
                .arg(dest, WordingOf(FailureCause::DiskFull).text, WordingOf(FailureCause::DiskFull).action));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("voll.bin")});
    }

    // A stick that is plugged in is offered before the folder: the export goes to its top folder.
    void stickIsOfferedFirst()
    {
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        QTemporaryDir stick;
        const ScopedDrives drives({stick.path()});
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("optDestination_1"))->isChecked());
            auto* list = d.findChild<QComboBox*>(QStringLiteral("cboRemDrives"));
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->currentData().toString(), stick.path());
            QVERIFY(!d.findChild<QLineEdit*>(QStringLiteral("txtDestPath"))->isEnabled());
            d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"))->topLevelItem(0)->setSelected(true);
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        frmKlaExp dlg;
        dlg.Init(app.ZgnData());
        QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
        QCOMPARE(errors.Places(), QStringList());
        const QString file = stick.path() + QStringLiteral("/Kalmora-Klassendaten.qmd");
        QCOMPARE(errors.Boxes().size(), 1);
        QCOMPARE(errors.Boxes().at(0).text,
                 QStringLiteral("Die Zeugnisdaten wurden erfolgreich nach  '%1'  exportiert.").arg(file));
        QVERIFY(QFileInfo(file).isFile());
    }

    void noClassesNoOk()
    {
        AppFixture app;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
            QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("optDestination_2"))->isChecked());
            QVERIFY(!d.findChild<QRadioButton*>(QStringLiteral("optDestination_0"))->isEnabled());
        });
        frmKlaExp dlg;
        dlg.Init(app.ZgnData());
        forms::Exec(dlg);
        QCOMPARE(errors.Count(), 0);
    }

    // The folder the last export or import went through is offered by the next one, class and
    // standards alike; the first picker starts in the exchange folder of the options.
    void folderOfTheLastRunIsOffered()
    {
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        QTemporaryDir exchange, chosen;
        app.App()->Settings()->Optionen()->setFolderDataExch(exchange.path());
        const QString folder = chosen.path() + QStringLiteral("/");

        // Runs the dialog: notes the folder offered, lets the picker choose `pick` when given, presses OK.
        QStringList pickerStarts;
        const auto run = [&](ExchangeDialog& dlg, const QString& pick, QString* offered) {
            ErrorCatcher errors(nullptr, [&](QDialog& d) {
                if (d.objectName() == QLatin1String("dlg_Path")) {
                    pickerStarts << static_cast<dlg_Path&>(d).SelPath();
                    SaveScreenshot(&d, QStringLiteral("dlg_Path_exchange_%1").arg(pickerStarts.size()));
                    PickFolder(d, pick);
                    return;
                }
                if (auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas")))
                    list->topLevelItem(0)->setSelected(true);
                auto* field = d.findChild<QLineEdit*>(d.objectName() == QLatin1String("frmEinstImp")
                                                          ? QStringLiteral("txtPath")
                                                          : QStringLiteral("txtDestPath"));
                *offered = field->text();
                SaveScreenshot(&d, d.objectName() + QStringLiteral("_offered"));
                if (!pick.isEmpty())
                    d.findChild<QPushButton*>(QStringLiteral("cmdPath"))->click();
                d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            return forms::Exec(dlg) == QDialog::Accepted && errors.Count() == 0;
        };

        QString offered;
        {
            frmKlaExp dlg;
            dlg.Init(app.ZgnData());
            QVERIFY(run(dlg, folder, &offered));
        }
        // Nothing used yet: the field shows the exchange folder of the options, where the run goes
        // unless another is chosen.
        QCOMPARE(offered, exchange.path() + QStringLiteral("/"));
        QCOMPARE(pickerStarts, QStringList{exchange.path() + QStringLiteral("/")});
        {
            frmEinstExp dlg;
            QVERIFY(run(dlg, QString(), &offered));
        }
        QCOMPARE(offered, folder);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("Kalmora-Standards.qmd")));
        {
            frmEinstImp dlg;
            dlg.Init(app.ZgnData());
            QVERIFY(run(dlg, QString(), &offered));
        }
        QCOMPARE(offered, folder);
        {
            frmKlaExp dlg;
            dlg.Init(app.ZgnData());
            QVERIFY(run(dlg, QString(), &offered));
        }
        QCOMPARE(offered, folder);

        // A folder that is gone is offered no more; the picker starts in the exchange folder again.
        QVERIFY(chosen.remove());
        pickerStarts.clear();
        {
            frmEinstExp dlg;
            run(dlg, exchange.path() + QStringLiteral("/"), &offered);
        }
        QCOMPARE(offered, exchange.path() + QStringLiteral("/"));
        QCOMPARE(pickerStarts, QStringList{exchange.path() + QStringLiteral("/")});
    }

    // The one class of the list, not chosen, does not look chosen while the list has the keyboard (its
    // current row, where the keyboard is, shows a thin outline only); chosen, it looks so, and OK
    // exports it.
    void rowLooksChosenOnlyWhenChosen()
    {
        // As in the program, which puts the rule onto its application.
        forms::InstallListRows();
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        QTemporaryDir stick;
        ErrorCatcher errors(nullptr, [&](QDialog& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas"));
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            list->setFocus(Qt::TabFocusReason);
            QVERIFY(list->hasFocus());
            QVERIFY(!list->selectionModel()->hasSelection());
            // Behind the row's end, where no text is, the list's own colour, not a chosen row's tint.
            const QRect row = list->visualItemRect(list->topLevelItem(0));
            const QPoint behind(list->viewport()->width() - 6, row.center().y());
            const QImage notChosen = list->viewport()->grab().toImage();
            SaveScreenshot(&d, QStringLiteral("frmKlaExp_one_class_not_chosen"));
            QCOMPARE(notChosen.pixelColor(behind).rgb(), list->palette().color(QPalette::Base).rgb());
            // Chosen, the row has the colour of a chosen row (under the tint of the keyboard's place).
            list->topLevelItem(0)->setSelected(true);
            const QColor chosen = list->viewport()->grab().toImage().pixelColor(behind);
            const QColor highlight = list->palette().color(QPalette::Highlight);
            QVERIFY2(qAbs(chosen.red() - highlight.red()) + qAbs(chosen.green() - highlight.green()) +
                             qAbs(chosen.blue() - highlight.blue()) <
                         24,
                     qPrintable(chosen.name()));
            SaveScreenshot(&d, QStringLiteral("frmKlaExp_one_class_chosen"));
            d.findChild<QLineEdit*>(QStringLiteral("txtDestPath"))->setText(stick.path());
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        frmKlaExp dlg;
        dlg.Init(app.ZgnData());
        QCOMPARE(forms::Exec(dlg), int(QDialog::Accepted));
        QCOMPARE(errors.Places(), QStringList());
        QCOMPARE(errors.Boxes().size(), 1);
        QVERIFY2(errors.Boxes().at(0).text.contains(QStringLiteral("erfolgreich")),
                 qPrintable(errors.Boxes().at(0).text));
    }

    void okWithoutAChoiceExportsNothing()
    {
        AppFixture app;
        ExchangeRows::AddClass(app.Db(), QStringLiteral("3a"), 3, 20132014, 1);
        QTemporaryDir stick;
        const Run r = exportTo(app, {}, stick.path());
        QCOMPARE(r.result, int(QDialog::Rejected));
        QCOMPARE(r.boxes.size(), 1);
        QCOMPARE(r.boxes.at(0).text, QStringLiteral("Sie haben keine Klasse ausgewählt."));
        QCOMPARE(QDir(stick.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

KALMORA_TEST_MAIN(tst_frmKlaExp)
#include "tst_frmKlaExp.moc"
