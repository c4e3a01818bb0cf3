/*
 * Sets up the homes, environment and shared data folder for running the program under another
 * account, and holds the work that such a child process does. The folder helpers report failure by
 * an empty string, so a caller can check them before starting the child. The child collects its
 * failed steps in one list and goes on after a failure where it can. From that list come the lines
 * on its error output, the closing word on its standard output and its exit code.
 */
#include "support/AccountStart.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/dlg_Backup.h"
#include "core/clsSettings.h"
#include "model/clsDBTextData.h"
#include "model/clsTextKrits.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrinterList.h"
#include "program/StartUp.h"
#include "support/ErrorCatcher.h"
#include "support/FixedDrives.h"
#include "support/ProgramRun.h"
#include "support/RegistryFiles.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace AccountStart {

QProcessEnvironment HomeEnvironment(const QString& home)
{
    // Everything else, such as PATH, is inherited. The folders named below are not created here;
    // MakeHome makes only the home itself.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    return env;
}

QString MakeHome(const QString& parent, uid_t uid)
{
    // Uid 4242 gives "home4242". The uid also serves as the group id, and giving a folder to
    // another account needs administrator rights.
    const QString home = parent + QStringLiteral("/home%1").arg(uid);
    if (!QDir().mkpath(home) || ::chown(QFile::encodeName(home).constData(), uid, uid) != 0)
        return {};
    return home;
}

QString MakeGroupFolder(const QString& parent, gid_t group)
{
    const QString data = parent + QStringLiteral("/Daten/");
    // The chain stops at the first step that fails. The parent ends as 0711, so other accounts can
    // pass through to "Daten" but neither list the parent nor create entries in it. The explicit
    // chmod makes the mode independent of the umask, and its setgid bit gives new entries the
    // folder's group.
    const bool made = QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                        QFileDevice::ExeOther) &&
                      QDir().mkpath(data) && ::chown(QFile::encodeName(data).constData(), 0, group) == 0 &&
                      ::chmod(QFile::encodeName(data).constData(), 02775) == 0;
    return made ? data : QString();
}

int SharedFolderChild(int argc, char** argv, const QString& dataFolder)
{
    QApplication app(argc, argv);
    PrinterList::Fix({}, PrinterList::PdfPrinterName());
    mod_Main::PrepareApplication();
    QStringList failed;
    {
        // Declared before the run, so it outlives the program and still holds the reports made
        // while closing.
        ErrorCatcher errors(
            [](const forms::MsgBoxRequest& r) {
                std::fprintf(stderr, "%s\n", qPrintable(r.text));
                // "Ja" makes the database in the empty folder and replaces the backup.
                return r.buttons == forms::Buttons::OKOnly  ? forms::Answer::OK
                       : r.buttons == forms::Buttons::YesNo ? forms::Answer::Yes
                                                            : forms::Answer::Cancel;
            },
            [](QDialog& d) {
                // The backup dialog goes to the options' backup folder; every other one is closed.
                if (auto* ok = d.findChild<QPushButton*>(QStringLiteral("bu_Ok")))
                    ok->click();
                else
                    d.reject();
            });
        ProgramRun run;
        RegistryFiles::StartOnWithChecks(dataFolder);
        if (run.Start()) {
            clsApp* program = mod_Main::gobjApp;
            dlg_Backup backup;
            if (forms::Exec(backup) != QDialog::Accepted)
                failed << QStringLiteral("Datensicherung");
            clsDBTextData* texts = program->TxtData();
            // A missing text database or criterion gives null, which counts as a failed step
            // instead of ending the child.
            const std::shared_ptr<clsTextKrits> krits = texts ? texts->GetTextKrits(1, 1) : nullptr;
            // The uid in the text keeps the entries of different accounts apart, as in "Kriterium
            // 4242".
            if (!krits || !krits->AddNew(QStringLiteral("Kriterium %1").arg(::getuid())))
                failed << QStringLiteral("Textkriterium");
            if (!program->CompactZgnDB())
                failed << QStringLiteral("Komprimieren");
            if (!program->CompactTxtDB(program->Settings()->TextDB() + QStringLiteral(".qmt")))
                failed << QStringLiteral("Textdatenbank komprimieren");
            run.Close();
        } else {
            failed << QStringLiteral("Start");
        }
        // Read after Close, so a system error reported during any step or the closing fails the
        // run even where the steps themselves succeeded.
        for (const QString& place : errors.Places())
            failed << QStringLiteral("Systemfehler in ") + place;
    }
    for (const QString& f : failed)
        std::fprintf(stderr, "fehlgeschlagen: %s\n", qPrintable(f));
    std::puts(failed.isEmpty() ? "fertig" : "fehler");
    std::fflush(stdout);
    return failed.isEmpty() ? 0 : 1;
}

} // namespace AccountStart
