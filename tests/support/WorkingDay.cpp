#include "support/WorkingDay.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/dlg_Backup.h"
#include "classes/dlg_BackupRebuild.h"
#include "classes/frmKlaExp.h"
#include "classes/frmKlaImp.h"
#include "classes/frmKlasSend.h"
#include "core/AppFolders.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "importassistant/OVXKalmoImpKlasAss72.h"
#include "mainwindow/frm_Main.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "model/clsKla.h"
#include "model/clsKlas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "model/clsTextKrits.h"
#include "model/clsZgn12Texte.h"
#include "platform/ado/Connection.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrinterList.h"
#include "platform/registry/RegistryKey.h"
#include "platform/spell/SpellChecker.h"
#include "platform/spell/SpellSettingsDialog.h"
#include "platform/spell/SpellSettingsFile.h"
#include "program/StartUp.h"
#include "support/ErrorCatcher.h"
#include "support/FixedDrives.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"
#include "textbank/frmTexteImp.h"
#include "textbank/frmTexteMan.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

namespace WorkingDay {

namespace {

void selectAll(QDialog& d)
{
    if (auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwKlas")))
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(true);
}

void click(QWidget& w, const char* name)
{
    if (auto* b = w.findChild<QPushButton*>(QLatin1String(name)); b && b->isEnabled())
        b->click();
}

// Lets the event loop run until done says so, at most a minute.
template <class Done> void waitFor(Done done)
{
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

void Drive(QDialog& d, const QString& exchange)
{
    if (qobject_cast<dlg_Backup*>(&d)) {
        click(d, "bu_Ok");
    } else if (auto* send = qobject_cast<frmKlasSend*>(&d)) {
        selectAll(d);
        click(d, "cmdOk");
        waitFor([send] { return !send->IsRunning(); });
    } else if (qobject_cast<frmKlaExp*>(&d)) {
        selectAll(d);
        if (auto* folder = d.findChild<QRadioButton*>(QStringLiteral("optDestination_2")))
            folder->setChecked(true);
        if (auto* dest = d.findChild<QLineEdit*>(QStringLiteral("txtDestPath")))
            dest->setText(exchange);
        click(d, "cmdOk");
    } else if (qobject_cast<frmKlaImp*>(&d)) {
        // The assistant: from the introduction to the medium, the exchange folder chosen, on to the
        // classes, every class marked, started.
        click(d, "cmdNext");
        if (auto* folder = d.findChild<QRadioButton*>(QStringLiteral("optSource_2")))
            folder->setChecked(true);
        if (auto* path = d.findChild<QLineEdit*>(QStringLiteral("txtSourcePath")))
            path->setText(exchange);
        click(d, "cmdNext");
        selectAll(d);
        click(d, "cmdStart");
        if (d.isVisible())
            d.reject();
    } else if (qobject_cast<dlg_BackupRebuild*>(&d)) {
        if (auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvwBackups"));
            list && list->topLevelItemCount())
            list->setCurrentItem(list->topLevelItem(0));
        click(d, "cmdOk");
        if (d.isVisible())
            d.reject();
    } else if (qobject_cast<SpellSettingsDialog*>(&d)) {
        click(d, "cmd_OK");
    } else {
        d.reject();
    }
}

namespace {

using Step = std::function<bool(bool done, const char* name)>;

// Starts the program on the data folder as a teacher of the group and runs day on it; each message
// box, system-error report and step not done goes to the error output, the outcome to the output.
int runDay(int argc, char** argv, const QString& dataFolder, const QString& exchangeFolder,
           const std::function<void(ProgramRun& run, const Step& step)>& day)
{
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    OVXKalmoImpKlasAss72::SetAssistantFactory();
    QStringList undone;
    QStringList reports;
    {
        ErrorCatcher errors(
            [](const forms::MsgBoxRequest& r) {
                std::fprintf(stderr, "Meldung: %s\n",
                             qPrintable(QString(r.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
                if (r.buttons == forms::Buttons::OKOnly)
                    return forms::Answer::OK;
                // No mail program took the send: the file is not saved elsewhere.
                if (r.text.contains(QStringLiteral("E-Mail-Programm")))
                    return forms::Answer::No;
                return r.buttons == forms::Buttons::YesNo || r.buttons == forms::Buttons::YesNoCancel
                           ? forms::Answer::Yes
                           : forms::Answer::Cancel;
            },
            [&exchangeFolder](QDialog& d) { Drive(d, exchangeFolder); });
        ProgramRun run;
        // The account's own folder where the parent put it (on a full disk, say).
        if (const QByteArray cache = qgetenv("KALMORA_TEST_CACHE"); !cache.isEmpty())
            qputenv("XDG_CACHE_HOME", cache);
        RegistryFiles::StartOnWithChecks(dataFolder);
        const Step step = [&undone](bool done, const char* name) {
            if (!done)
                undone << QString::fromLatin1(name);
            return done;
        };
        if (step(run.Start(), "Start")) {
            day(run, step);
            run.Close();
        }
        for (int i = 0; i < errors.Count(); ++i)
            reports << errors.Places().at(i) + QStringLiteral(" | ") + errors.Descriptions().value(i);
    }
    for (const QString& place : reports)
        std::fprintf(stderr, "Systemfehler: %s\n", qPrintable(place));
    for (const QString& s : undone)
        std::fprintf(stderr, "nicht erledigt: %s\n", qPrintable(s));
    std::puts(!reports.isEmpty() ? "fehler" : undone.isEmpty() ? "fertig" : "abgelehnt");
    std::fflush(stdout);
    return reports.isEmpty() ? 0 : 1;
}

} // namespace

int Child(int argc, char** argv, const QString& dataFolder, const QString& exchangeFolder)
{
    return runDay(argc, argv, dataFolder, exchangeFolder, [&](ProgramRun& run, const Step& step) {
        clsApp* program = mod_Main::gobjApp;
        frm_Main* frm = run.Window();

        // A class with a pupil, and her report text typed and saved.
        const qint32 kla =
            run.AddKla(1, 1, QStringLiteral("1a"), {{QStringLiteral("O'Brien"), QStringLiteral("Seán")}});
        if (step(kla > 0, "Klasse")) {
            const auto schues = program->ZgnData()->KlasOpen()->Item(kla)->Schues();
            const auto schue = schues->Item(1);
            schue->Zgn12Texte()->setBeurtVerhalten(QStringLiteral("Seán hilft gern."));
            step(schue->SyncWithZgn(), "Beurteilung speichern");
        }

        // The spelling settings, confirmed as they are.
        if (SpellChecker* spell = frm ? frm->azs_Spell() : nullptr)
            spell->RunCommand(15);

        dlg_Backup backup;
        step(forms::Exec(backup) == QDialog::Accepted, "Datensicherung");

        clsDBTextData* texts = program->TxtData();
        const std::shared_ptr<clsTextKrits> krits = texts ? texts->GetTextKrits(1, 1) : nullptr;
        step(krits && krits->AddNew(QStringLiteral("Kriterium")), "Textkriterium");

        {
            frmKlaExp exp;
            exp.Init(program->ZgnData());
            step(forms::Exec(exp) == QDialog::Accepted, "Export");
        }
        {
            // No mail program on the way: the send asks to save the file elsewhere.
            const QByteArray path = qgetenv("PATH");
            QTemporaryDir empty;
            qputenv("PATH", QFile::encodeName(empty.path()));
            frmKlasSend send;
            send.Init(program->ZgnData());
            forms::Exec(send);
            qputenv("PATH", path);
        }
        {
            frmKlaImp imp;
            imp.Init(program->ZgnData());
            step(forms::Exec(imp) == QDialog::Accepted, "Klassenimport");
        }
        if (texts) {
            // The bank in use, as a colleague's file.
            const QString bank =
                AppFolders::WithTrailingSeparator(program->Settings()->Optionen()->FolderTextDB()) +
                program->Settings()->TextDB() + QStringLiteral(".qmt");
            const QString copy = exchangeFolder + QStringLiteral("Kollegin.qmt");
            QFile::remove(copy);
            if (step(QFile::copy(bank, copy), "Textdatei")) {
                frmTexteImp dlg;
                dlg.show();
                dlg.findChild<QLineEdit*>(QStringLiteral("txtFolder"))->setText(exchangeFolder);
                dlg.findChild<QLineEdit*>(QStringLiteral("txtFileName"))
                    ->setText(QStringLiteral("Kollegin.qmt"));
                click(dlg, "cmdOk");
            }
        }
        step(program->CompactZgnDB(), "Komprimieren");
        // The text bank is compacted as the menu does it: where there is one.
        if (program->TxtData() && program->TxtData()->IsDBOpen())
            step(program->CompactTxtDB(program->Settings()->TextDB() + QStringLiteral(".qmt")),
                 "Textdatenbank komprimieren");
        {
            dlg_BackupRebuild restore;
            step(forms::Exec(restore) == QDialog::Accepted, "Wiederherstellen");
        }
    });
}

int StepChild(int argc, char** argv, const QString& dataFolder, const QString& exchangeFolder,
              const QString& name)
{
    return runDay(argc, argv, dataFolder, exchangeFolder, [&](ProgramRun& run, const Step& step) {
        clsApp* program = mod_Main::gobjApp;
        frm_Main* frm = run.Window();
        // A class of the day for the exchange to list, held with its pupil for a store.
        const qint32 kla =
            run.AddKla(1, 1, QStringLiteral("1b"), {{QStringLiteral("Kim"), QStringLiteral("Ada")}});
        step(kla > 0, "Klasse");
        // Her report text typed before the medium fails: the store alone meets the failure.
        const std::shared_ptr<clsSchue> schue =
            kla > 0 && name == QLatin1String("Speichern")
                ? program->ZgnData()->KlasOpen()->Item(kla)->Schues()->Item(1)
                : nullptr;
        if (schue)
            schue->Zgn12Texte()->setBeurtVerhalten(QStringLiteral("Ada hilft gern."));
        const std::shared_ptr<clsTextKrits> krits =
            name == QLatin1String("Textkriterium") && program->TxtData()
                ? program->TxtData()->GetTextKrits(1, 1)
                : nullptr;
        if (name == QLatin1String("Textimport")) {
            const QString bank =
                AppFolders::WithTrailingSeparator(program->Settings()->Optionen()->FolderTextDB()) +
                program->Settings()->TextDB() + QStringLiteral(".qmt");
            QFile::remove(exchangeFolder + QStringLiteral("Kollegin.qmt"));
            step(QFile::copy(bank, exchangeFolder + QStringLiteral("Kollegin.qmt")), "Textdatei");
        }
        // The medium fails from here on.
        for (const QString& fault :
             qEnvironmentVariable("KALMORA_LATER").split(QLatin1Char(';'), Qt::SkipEmptyParts))
            qputenv(fault.section(QLatin1Char('='), 0, 0).toLocal8Bit(),
                    fault.section(QLatin1Char('='), 1).toLocal8Bit());
        if (name == QLatin1String("Speichern")) {
            if (step(schue != nullptr, "Schüler"))
                step(schue->SyncWithZgn(), "Beurteilung speichern");
        } else if (name == QLatin1String("Textkriterium")) {
            step(krits && krits->AddNew(QStringLiteral("Kriterium")), "Textkriterium");
        } else if (name == QLatin1String("Textdatenbank komprimieren")) {
            step(program->CompactTxtDB(program->Settings()->TextDB() + QStringLiteral(".qmt")),
                 "Textdatenbank komprimieren");
        } else if (name == QLatin1String("Komprimieren")) {
            // As the menu does it: the report-card database, then the bank.
            if (step(frm != nullptr, "Hauptfenster"))
                frm->Item(QStringLiteral("mnu_Tools_Datenbank_Repair"))->trigger();
        } else if (name == QLatin1String("Einstellungsdatei offen")) {
            // Her settings file open to other accounts, as an earlier version left it, when she saves.
            QFile::setPermissions(RegistryKey::HiveFile(RegistryRoot::CurrentUser),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                      QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                      QFileDevice::WriteOther);
            program->Settings()->setHideInfoKla12Margin(!program->Settings()->HideInfoKla12Margin());
        } else if (name == QLatin1String("Einstellungen")) {
            program->Settings()->setHideInfoKla12Margin(!program->Settings()->HideInfoKla12Margin());
        } else if (name == QLatin1String("Rechtschreibung")) {
            if (SpellChecker* spell = frm ? frm->azs_Spell() : nullptr)
                spell->RunCommand(15);
        } else if (name == QLatin1String("Wiederherstellen")) {
            // The list is filled as the dialog opens.
            const dlg_BackupRebuild restore;
        } else if (name == QLatin1String("Sicherung einspielen")) {
            dlg_BackupRebuild restore;
            step(forms::Exec(restore) == QDialog::Accepted, "Sicherung einspielen");
        } else if (name == QLatin1String("Textverwaltung aus dem Hauptfenster")) {
            // Run from the menu; the dialog driver closes it.
            if (step(frm != nullptr, "Hauptfenster"))
                frm->Item(QStringLiteral("mnu_Texte_bearbeiten"))->trigger();
        } else if (name == QLatin1String("Textverwaltung")) {
            // Opened as the menu opens it, and closed; still open once the events of its opening ran,
            // it is said as shown.
            frmTexteMan man;
            man.Init(false);
            man.show();
            QCoreApplication::processEvents();
            if (man.isVisible())
                std::fprintf(stderr, "gezeigt: Textverwaltung\n");
        } else if (name == QLatin1String("Datensicherung")) {
            dlg_Backup backup;
            step(forms::Exec(backup) == QDialog::Accepted, "Datensicherung");
        } else if (name == QLatin1String("Export")) {
            frmKlaExp exp;
            exp.Init(program->ZgnData());
            step(forms::Exec(exp) == QDialog::Accepted, "Export");
        } else if (name == QLatin1String("Klassenimport")) {
            frmKlaImp imp;
            imp.Init(program->ZgnData());
            step(forms::Exec(imp) == QDialog::Accepted, "Klassenimport");
        } else if (name == QLatin1String("Textimport")) {
            frmTexteImp dlg;
            dlg.show();
            dlg.findChild<QLineEdit*>(QStringLiteral("txtFolder"))->setText(exchangeFolder);
            dlg.findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QStringLiteral("Kollegin.qmt"));
            click(dlg, "cmdOk");
        }
    });
}

int BusyChild(int argc, char** argv, const QString& dataFolder, const QString& exchangeFolder, int seconds)
{
    return runDay(argc, argv, dataFolder, exchangeFolder, [&](ProgramRun& run, const Step& step) {
        clsApp* program = mod_Main::gobjApp;
        // Whoever waits for the program to run may begin now.
        std::puts("gestartet");
        std::fflush(stdout);
        const qint32 kla =
            run.AddKla(1, 1, QStringLiteral("1a"), {{QStringLiteral("Kim"), QStringLiteral("Ada")}});
        step(kla > 0, "Klasse");
        // The pupil's report text, as the report form stores it; the class opened anew after the
        // connection was made anew.
        const auto storeText = [&](const QString& text) {
            clsDBZgnData* zgn = program->ZgnData();
            if (kla <= 0 || !zgn)
                return false;
            const auto klas = zgn->KlasOpen();
            if (!klas->IsHeld(kla))
                klas->AddNewFromDB(kla);
            const auto held = klas->IsHeld(kla) ? klas->Item(kla) : nullptr;
            const auto schue = held ? held->Schues()->Item(1) : nullptr;
            if (!schue)
                return false;
            schue->Zgn12Texte()->setBeurtVerhalten(text);
            return schue->SyncWithZgn();
        };
        const QString spelling = dataFolder + QStringLiteral("Azspell.ini");
        const SpellSettingsFile::Values values = SpellSettingsFile::Read(spelling);
        const QDeadlineTimer until(qint64(seconds) * 1000);
        int rounds = 0;
        while (!until.hasExpired()) {
            // The spelling settings as their dialog stores them, many times: a swap under their name
            // has many chances to fall between a look and a write.
            for (int i = 0; i < 50; ++i)
                if (const QString refused = SpellSettingsFile::Write(spelling, values); !refused.isEmpty())
                    std::fprintf(stderr, "Meldung: %s\n", qPrintable(refused));
            dlg_Backup backup;
            forms::Exec(backup);
            frmKlaExp exp;
            exp.Init(program->ZgnData());
            forms::Exec(exp);
            // The report-card database is no entry that is swapped: what is stored in it stays,
            // whatever falls beside it. Each report text stored is said on the error output.
            const QString text = QStringLiteral("Runde %1").arg(rounds);
            if (step(storeText(text), "Beurteilung speichern"))
                std::fprintf(stderr, "gespeichert: %s\n", qPrintable(text));
            // Compacted as the menu does it: without the connection, which is made anew after.
            program->DisconnectZgnDB();
            program->CompactZgnDB();
            program->ConnectZgnDB();
            // The bank written (its journal made and removed) and compacted; a criterion that the
            // program took is said on the error output.
            if (program->TxtData() && program->TxtData()->IsDBOpen()) {
                if (const auto krits = program->TxtData()->GetTextKrits(1, 1)) {
                    const QString krit = QStringLiteral("Kriterium %1").arg(rounds);
                    if (krits->AddNew(krit))
                        std::fprintf(stderr, "gespeichert: %s\n", qPrintable(krit));
                }
                program->CompactTxtDB(program->Settings()->TextDB() + QStringLiteral(".qmt"));
            }
            ++rounds;
        }
        step(rounds > 0, "Runden");
    });
}

namespace {

// What is wrong with the database file as a connection of its own reads it: not whole, without the
// row that count finds (sql with the values), or grown past maxSize; empty where nothing is.
QString lookInto(const QString& file, const QString& sql, const QVariantList& values, qint64 maxSize)
{
    try {
        ado::Connection conn;
        conn.Open(file, ado::Connection::OpenMode::ReadOnly);
        if (const QString check = conn.ExecuteScalar(QStringLiteral("PRAGMA quick_check")).toString();
            check != QLatin1String("ok"))
            return QFileInfo(file).fileName() + QStringLiteral(" nicht ganz: ") + check;
        if (conn.ExecuteScalar(sql, values).toInt() != 1)
            return QFileInfo(file).fileName() + QStringLiteral(" ohne ") + values.last().toString();
    } catch (const KalmoError& e) {
        return QFileInfo(file).fileName() + QStringLiteral(": ") + e.Description();
    }
    if (const qint64 size = QFileInfo(file).size(); size > maxSize)
        return QFileInfo(file).fileName() + QStringLiteral(" auf %1 Bytes gewachsen").arg(size);
    return {};
}

} // namespace

int RoundsChild(int argc, char** argv, const QString& dataFolder, const QString& exchangeFolder, int rounds)
{
    return runDay(argc, argv, dataFolder, exchangeFolder, [&](ProgramRun& run, const Step& step) {
        clsApp* program = mod_Main::gobjApp;
        const qint32 kla =
            run.AddKla(1, 1, QStringLiteral("1a"), {{QStringLiteral("Kim"), QStringLiteral("Ada")}});
        if (!step(kla > 0, "Klasse"))
            return;
        const QString db = dataFolder + QStringLiteral("Kalmo7.qmd");
        const QString bank =
            AppFolders::WithTrailingSeparator(program->Settings()->Optionen()->FolderTextDB()) +
            program->Settings()->TextDB() + QStringLiteral(".qmt");
        const QString backupFolder = dataFolder + QStringLiteral("Backup/");
        QDir().mkpath(backupFolder);
        const qint64 dbSize = 2 * QFileInfo(db).size();
        const qint64 bankSize = 2 * QFileInfo(bank).size();
        // The report text the database holds, and the one in the backup.
        // What is stored names the run, so that a folder of an earlier run holds none of it.
        const qint64 thisRun = QCoreApplication::applicationPid();
        QString text;
        QString inBackup;
        QString krit;
        const auto say = [](const QString& what) {
            std::fprintf(stderr, "%s\n", qPrintable(what));
            std::fflush(stderr);
        };
        const auto stepAndLook = [&](const QString& name, const std::function<bool()>& what) {
            say(QStringLiteral("Schritt: ") + name);
            step(what(), qPrintable(name));
            for (const QString& wrong :
                 {text.isEmpty() ? QString()
                                 : lookInto(db,
                                            QStringLiteral("SELECT count(*) FROM tbZgn12Texte "
                                                           "WHERE instr(BeurtVerhalten, ?) > 0"),
                                            {text}, dbSize),
                  krit.isEmpty()
                      ? QString()
                      : lookInto(bank, QStringLiteral("SELECT count(*) FROM tbKrits1 WHERE Krit = ?"), {krit},
                                 bankSize)})
                if (!wrong.isEmpty())
                    say(QStringLiteral("Blick: ") + name + QStringLiteral(": ") + wrong);
        };
        for (int round = 1; round <= rounds; ++round) {
            stepAndLook(QStringLiteral("speichern %1").arg(round), [&] {
                clsDBZgnData* zgn = program->ZgnData();
                const auto klas = zgn ? zgn->KlasOpen() : nullptr;
                if (!klas)
                    return false;
                if (!klas->IsHeld(kla))
                    klas->AddNewFromDB(kla);
                const auto held = klas->IsHeld(kla) ? klas->Item(kla) : nullptr;
                const auto schue = held ? held->Schues()->Item(1) : nullptr;
                const QString now = QStringLiteral("Stand %1 gespeichert von %2").arg(round).arg(thisRun);
                if (!schue)
                    return false;
                schue->Zgn12Texte()->setBeurtVerhalten(now);
                if (!schue->SyncWithZgn())
                    return false;
                text = now;
                const auto krits = program->TxtData() ? program->TxtData()->GetTextKrits(1, 1) : nullptr;
                if (!krits || !krits->AddNew(QStringLiteral("Kriterium %1 von %2").arg(round).arg(thisRun)))
                    return false;
                krit = QStringLiteral("Kriterium %1 von %2").arg(round).arg(thisRun);
                return true;
            });
            // The spelling settings as their dialog stores them: in place of the file there after the
            // first round.
            stepAndLook(QStringLiteral("Rechtschreibeinstellungen %1").arg(round), [&] {
                const QString spelling = dataFolder + QStringLiteral("Azspell.ini");
                return SpellSettingsFile::Write(spelling, SpellSettingsFile::Read(spelling)).isEmpty();
            });
            stepAndLook(QStringLiteral("Datensicherung %1").arg(round), [&] {
                if (!program->BackupDB(backupFolder))
                    return false;
                inBackup = text;
                return true;
            });
            stepAndLook(QStringLiteral("komprimieren %1").arg(round), [&] {
                if (!program->CompactZgnDB())
                    return false;
                program->ConnectZgnDB();
                return !program->IsFailed();
            });
            stepAndLook(QStringLiteral("Textdatenbank komprimieren %1").arg(round), [&] {
                return program->CompactTxtDB(program->Settings()->TextDB() + QStringLiteral(".qmt"));
            });
            if (round % 2 == 0)
                stepAndLook(QStringLiteral("wiederherstellen %1").arg(round), [&] {
                    if (!program->RebuildZgnDB(backupFolder + QStringLiteral("Kalmo7.qmd.bak")))
                        return false;
                    text = inBackup;
                    return true;
                });
        }
    });
}

} // namespace WorkingDay
