// Every way the program writes, tried on a data folder (and the export, backup and PDF folders in
// it) on a full disk and on a write-protected medium: the teacher is told once, in one sentence that
// names the cause, never with the service report; and nothing on the disk changes, so nothing that
// was said to be stored is lost and no file that was there is spoilt.

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/frmKlaExp.h"
#include "classes/frmKlaImp.h"
#include "importassistant/OVXKalmoImpKlasAss72.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsTextKrit.h"
#include "model/clsTextKrits.h"
#include "model/clsZgn12Texte.h"
#include "platform/spell/SpellChecker.h"
#include "support/ErrorCatcher.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "support/SmallDisk.h"
#include "support/TestMain.h"
#include "support/TextBankFixture.h"
#include "support/WorkingDay.h"
#include "textbank/frmTexteImp.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

namespace {

// Every file below folder but the one that fills the disk, with its bytes.
std::map<QString, QByteArray> filesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName() == QLatin1String("voll.bin"))
            continue;
        QFile f(path);
        files[path.mid(folder.size())] =
            f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

QStringList changedFiles(const std::map<QString, QByteArray>& before,
                         const std::map<QString, QByteArray>& after)
{
    QStringList changed;
    for (const auto& [name, bytes] : before)
        if (!after.count(name) || after.at(name) != bytes)
            changed << name;
    for (const auto& [name, bytes] : after)
        if (!before.count(name))
            changed << name + QStringLiteral(" (neu)");
    return changed;
}

} // namespace

class tst_WritingOnAFullDisk : public QObject {
    Q_OBJECT

    // One day on the stick: the program started on it, a class with a pupil and her report text
    // stored; then each way of writing, tried once the disk is full or write-protected.
    struct Day {
        ProgramRun run;
        QString data;     // the data folder on the stick
        QString exchange; // a folder beside the stick, for what is imported
        QString exportFolder;
        qint32 kla = 0;
        clsApp* App() const { return mod_Main::gobjApp; }
        frm_Main* Frm() const { return run.Window(); }
        std::shared_ptr<clsSchue> Pupil() const
        {
            return App()->ZgnData()->KlasOpen()->Item(kla)->Schues()->Item(1);
        }
        std::shared_ptr<clsTextKrits> Krits() const { return App()->TxtData()->GetTextKrits(1, 1); }
        QString Pdf() const { return data + QStringLiteral("Zeugnisse 1a.pdf"); }

        // Chooses a menu item as the teacher does: its menu opened first, so its state is computed.
        void Choose(const QString& menu, const QString& item) const
        {
            Q_EMIT Frm()->Menu(menu)->aboutToShow();
            Frm()->Item(item)->trigger();
        }
        // Every class exported into folder.
        void Export(const QString& folder)
        {
            exportFolder = folder;
            QDir().mkpath(folder);
            frmKlaExp exp;
            exp.Init(App()->ZgnData());
            forms::Exec(exp);
        }
    };

    // A way of writing: what it needs on the stick beforehand, the step itself, and the file in the
    // data folder that the preparation wrote and the step would replace.
    struct Path {
        std::function<void(Day&)> prepare;
        std::function<void(Day&)> step;
        QString target;
    };

    static const std::map<QString, Path>& paths()
    {
        const auto menu = [](const char* menu, const char* item) {
            return [=](Day& d) { d.Choose(QLatin1String(menu), QLatin1String(item)); };
        };
        const auto spelling = [](Day& d) { d.Frm()->azs_Spell()->RunCommand(15); };
        const auto exportToStick = [](Day& d) { d.Export(d.data + QStringLiteral("Austausch/")); };
        static const std::map<QString, Path> all = {
            {QStringLiteral("report text"),
             {nullptr,
              [](Day& d) {
                  d.Pupil()->Zgn12Texte()->setBeurtVerhalten(QStringLiteral("Er übt fleißig."));
                  d.Pupil()->SyncWithZgn();
              }}},
            {QStringLiteral("text criterion"),
             {nullptr, [](Day& d) { d.Krits()->AddNew(QStringLiteral("Ausdauer")); }}},
            {QStringLiteral("text proposal"),
             {nullptr,
              [](Day& d) {
                  d.App()->TxtData()->AddBeurtText(1, d.Krits()->Item(1)->KritID(), 1,
                                                   QStringLiteral("Er liest gern."),
                                                   QStringLiteral("Sie liest gern."));
              }}},
            {QStringLiteral("spelling settings"), {spelling, spelling, QStringLiteral("Azspell.ini")}},
            {QStringLiteral("school settings"), {nullptr, menu("mnuExtras", "mnu_Einstellungen_Schule")}},
            {QStringLiteral("class standards"),
             {nullptr, menu("mnuExtras", "mnu_Einstellungen_KlaStandard")}},
            // Set once on the sound disk: what the open class had to store first is stored then.
            {QStringLiteral("class settings"),
             {[](Day& d) {
                  d.Frm()->OpenKla(d.kla);
                  d.Choose(QStringLiteral("mnu_Klasse"), QStringLiteral("mnu_Einstellungen_Klasse"));
              },
              menu("mnu_Klasse", "mnu_Einstellungen_Klasse")}},
            {QStringLiteral("class export"),
             {exportToStick, exportToStick, QStringLiteral("Austausch/Kalmora-Klassendaten.qmd")}},
            {QStringLiteral("backup"),
             {menu("mnuExtras", "mnu_Tools_Daten_Backup"), menu("mnuExtras", "mnu_Tools_Daten_Backup"),
              QStringLiteral("Backup/Kalmo7.qmd.bak")}},
            // The backup at the start: the program closed on a sound disk, started on the failing one.
            {QStringLiteral("automatic backup"),
             {[](Day& d) { d.run.Close(); }, [](Day& d) { d.run.Start(); }}},
            {QStringLiteral("report cards to PDF"),
             {[](Day& d) {
                  d.Frm()->OpenKla(d.kla);
                  d.Choose(QStringLiteral("mnu_Ausgabe"), QStringLiteral("mnu_Ausgabe_Zgn"));
              },
              menu("mnu_Ausgabe", "mnu_Ausgabe_Zgn"), QStringLiteral("Zeugnisse 1a.pdf")}},
            {QStringLiteral("class import"),
             {[](Day& d) { d.Export(d.exchange); },
              [](Day& d) {
                  frmKlaImp imp;
                  imp.Init(d.App()->ZgnData());
                  forms::Exec(imp);
              }}},
            {QStringLiteral("text-bank import"),
             {[](Day& d) {
                  // A colleague's bank with a proposal hers lacks: an import that adds nothing writes
                  // nothing.
                  TextBankFixture colleague(d.exchange, QStringLiteral("Kollegin.qmt"));
                  const int k = colleague.AddKrit(1, 1, QStringLiteral("Fleiß"));
                  colleague.AddText(1, k, 2, QStringLiteral("£ hilft beim Aufräumen."),
                                    QStringLiteral("£ hilft beim Aufräumen."));
              },
              [](Day& d) {
                  frmTexteImp dlg;
                  dlg.show();
                  dlg.findChild<QLineEdit*>(QStringLiteral("txtFolder"))->setText(d.exchange);
                  dlg.findChild<QLineEdit*>(QStringLiteral("txtFileName"))
                      ->setText(QStringLiteral("Kollegin.qmt"));
                  dlg.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
              }}},
            {QStringLiteral("compaction"), {nullptr, menu("mnuExtras", "mnu_Tools_Datenbank_Repair")}},
        };
        return all;
    }

private Q_SLOTS:
    void initTestCase() { OVXKalmoImpKlasAss72::SetAssistantFactory(); }

    void everyWriteIsToldInOneSentenceAndLosesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("readOnly");
        for (const auto& [name, path] : paths()) {
            QTest::newRow(qPrintable(name + QStringLiteral(", full disk"))) << name << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", write-protected"))) << name << true;
        }
    }
    void everyWriteIsToldInOneSentenceAndLosesNothing()
    {
        QFETCH(QString, path);
        QFETCH(bool, readOnly);
        // The catcher outlives the program, which may still ask something while it closes; so does the
        // stick, which the program lets go first.
        Day* current = nullptr;
        ErrorCatcher errors(
            [](const forms::MsgBoxRequest& r) {
                // Yes to every question: to make the database, to replace a file, to go on; but a
                // dialog closed after its store failed is let go without trying again.
                if (r.buttons == forms::Buttons::OKOnly)
                    return forms::Answer::OK;
                return r.text.startsWith(QStringLiteral("Wollen Sie die aktuelle Einstellung speichern"))
                           ? forms::Answer::No
                           : forms::Answer::Yes;
            },
            [&current](QDialog& d) {
                Day& day = *current;
                if (d.objectName() == QLatin1String("frmEinstSData")) {
                    d.findChild<QLineEdit*>(QStringLiteral("txtSName_1"))
                        ->setText(QStringLiteral("Grundschule Am Bach"));
                    d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                } else if (d.objectName() == QLatin1String("frmKlaEinst")) {
                    auto* teacher = d.findChild<QLineEdit*>(QStringLiteral("txtKlaLehrer"));
                    teacher->setText(teacher->text() == QLatin1String("Frau Adler")
                                         ? QStringLiteral("Herr Berg")
                                         : QStringLiteral("Frau Adler"));
                    d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                    if (d.isVisible())
                        d.reject();
                } else if (d.objectName() == QLatin1String("dlg_EKlaStnd")) {
                    // It loads the standards as it shows.
                    d.show();
                    QCoreApplication::processEvents();
                    d.findChild<QLineEdit*>(QStringLiteral("txtUeberschrift_1"))
                        ->setText(QStringLiteral("Zeugnis der Grundschule"));
                    d.findChild<QPushButton*>(QStringLiteral("cmdUebern"))->click();
                    d.reject();
                } else if (d.objectName() == QLatin1String("dlg_PrZgn")) {
                    d.findChild<QRadioButton*>(QStringLiteral("optSchues_2"))->click();
                    d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
                } else if (auto* file = qobject_cast<QFileDialog*>(&d)) {
                    file->selectFile(day.Pdf());
                    d.accept();
                } else {
                    WorkingDay::Drive(d, qobject_cast<frmKlaExp*>(&d) ? day.exportFolder : day.exchange);
                }
            });
        QTemporaryDir home;
        const QString stick = home.filePath(QStringLiteral("Stick"));
        const SmallDisk disk(stick, QStringLiteral("24m"));
        if (!disk.Mounted())
            QSKIP("No right to mount a small file system: no way of writing was tried on a full or "
                  "write-protected disk.");
        Day day;
        current = &day;
        day.data = stick + QLatin1Char('/');
        day.exchange = day.run.Home() + QStringLiteral("/Austausch/");
        QVERIFY(QDir().mkpath(day.exchange));
        RegistryFiles::Store(RegistryRoot::LocalMachine, QString(), QStringLiteral("AppDataPath"), day.data);
        RegistryFiles::Store(RegistryRoot::CurrentUser, QStringLiteral("Optionen"),
                             QStringLiteral("IsAutoBackupDbOn"), QStringLiteral("1"));
        QVERIFY(day.run.Start());
        day.kla =
            day.run.AddKla(1, 1, QStringLiteral("1a"), {{QStringLiteral("O'Brien"), QStringLiteral("Seán")}});
        QVERIFY(day.kla > 0);
        day.Pupil()->Zgn12Texte()->setBeurtVerhalten(QStringLiteral("Er hilft gern."));
        QVERIFY(day.Pupil()->SyncWithZgn());
        const Path& way = paths().at(path);
        if (way.prepare)
            way.prepare(day);
        QVERIFY(way.target.isEmpty() || QFile::exists(day.data + way.target));
        QCOMPARE(errors.Places(), QStringList());
        const auto before = filesBelow(day.data);

        if (readOnly)
            QVERIFY(disk.MakeReadOnly());
        else
            disk.Fill();
        errors.Clear();
        way.step(day);

        QVERIFY2(errors.Count() == 0,
                 qPrintable(errors.Places().join(QLatin1Char(',')) + QStringLiteral(": ") +
                            errors.Descriptions().join(QLatin1Char(','))));
        QStringList told;
        for (const forms::MsgBoxRequest& r : errors.Boxes())
            if (r.buttons == forms::Buttons::OKOnly)
                told << r.text;
        QVERIFY2(told.size() == 1, qPrintable(told.join(QStringLiteral(" | "))));
        const QRegularExpression cause(readOnly ? QStringLiteral("schreibgeschützt")
                                                : QStringLiteral("nicht genügend (freier )?Speicherplatz"));
        QVERIFY2(told.first().contains(cause) && !told.first().contains(QStringLiteral("SQLite")),
                 qPrintable(told.first()));
        // A later save is promised only where the program keeps what she typed: a dialog that gives its
        // values back, or lets them go with Abbrechen, does not.
        QVERIFY2(path == QLatin1String("report text") ||
                     !told.first().contains(QStringLiteral("mit dem nächsten Speichern")),
                 qPrintable(told.first()));

        if (readOnly)
            QVERIFY(disk.MakeWritable());
        else
            disk.Free();
        QCOMPARE(changedFiles(before, filesBelow(day.data)), QStringList());
    }
};

KALMORA_TEST_MAIN(tst_WritingOnAFullDisk)
#include "tst_WritingOnAFullDisk.moc"
