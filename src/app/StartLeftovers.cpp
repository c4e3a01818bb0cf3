#include "app/StartLeftovers.h"

#include "app/AutoBackupKinds.h"
#include "app/DataFolderNames.h"
#include "app/clsApp.h"
#include "core/AppFolders.h"
#include "core/DispatchFolders.h"
#include "core/OwnFolder.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"
#include "dblib/clsZeugnisDBs.h"
#include "platform/base/DataFolder.h"
#include "platform/base/FolderEntries.h"
#include "platform/base/WorkCopyFolder.h"
#include "platform/shell/FileReplace.h"
#include "platform/shell/JournalLeftovers.h"

#include <QDateTime>
#include <QDir>

#include <optional>

namespace {

const QString SysDBName = QStringLiteral("Kalmo7.qsy");
const QString BackupName = QStringLiteral("Kalmo7.qmd.bak");
const QString TextDbSuffix = QStringLiteral(".qmt");
const QString TextDbTargets = QStringLiteral("*.qmt");

} // namespace

StartLeftovers::StartLeftovers(const clsApp& app) : m_app(app) {}

void StartLeftovers::Remove() const
{
    // Only this run works on the data folder (the single-instance lock lies there), so whatever a
    // write broken off part-way left there under the program's own names is nobody's. The other
    // folders of the options may be shared with other accounts: there only the program's own
    // leftovers go that are too old to be a write still running. What a run makes for itself (the
    // export template, the import copies, the sends) lies in the account's own folder, not here: no
    // name in the data folder is removed for being such a file.
    // The names come from the one table of the data folder's names and from the table of what the
    // program keeps in an automatic-backup folder (earlier versions wrote their backups here); the
    // others are those under which earlier versions wrote there.
    shell::RemoveLeftoverTemps(m_app.m_dataPath,
                               DataFolderNames::TempTargetsIn(QString()) + AutoBackupKinds::Names() +
                                   QStringList{SysDBName, BackupName, TextDbTargets,
                                               QStringLiteral("Kalmora-Klassendaten.qmd"),
                                               QStringLiteral("Kalmora-Standards.qmd")},
                               shell::LeftoverScope::LockedFolder);
    // The probe of earlier versions had one name for every account.
    DataFolder::Current().RemoveOwn(QStringLiteral(".schreibprobe.tmp"));
    // Class data sent by e-mail stays for the mail program a week, also when no send follows; the
    // work folders of single steps go once a killed run cannot be writing them any more.
    DispatchFolders::RemoveOld(DispatchFolders::Root(), QDateTime::currentDateTime());
    OwnFolder::RemoveLeftovers(QDateTime::currentDateTime());
    // The copies of the spelling settings and of a kept settings file lie in the temporary folder,
    // where another program of hers (on another data folder) may be writing one right now: only
    // those no program holds go.
    WorkCopyFolder::RemoveLeftovers();

    const QString text = m_app.textFolder();
    if (!text.trimmed().isEmpty())
        m_app.removeLeftoversOf(text, {TextDbTargets});
    if (clsSettingsOpt* opt = m_app.m_settings ? m_app.m_settings->Optionen() : nullptr) {
        m_app.removeLeftoversOf(opt->FolderAutoBackup(),
                                DataFolderNames::TempTargetsIn(QStringLiteral("AutoBackup")));
        m_app.removeLeftoversOf(opt->FolderBackup(),
                                DataFolderNames::TempTargetsIn(QStringLiteral("Backup")));
    }
}

void StartLeftovers::RemoveSettledJournals() const
{
    // The text banks inside the data folder are opened once for writing, so that SQLite applies a
    // journal a killed text import left hot; a journal without its bank would be applied to the next
    // bank of that name. Banks outside it may be another program's to write right now. The folder is
    // listed, and its entries judged and removed, from the data folder's descriptor: where another
    // account put a link in its place, nothing is listed, least of all her files where it leads.
    const DataFolder& data = DataFolder::Current();
    const QString text = m_app.textFolder();
    const std::optional<QString> folder = text.trimmed().isEmpty() ? std::nullopt : data.RelativeOf(text);
    if (folder) {
        const auto at = [&](const QString& name) {
            return folder->isEmpty() ? name : *folder + QLatin1Char('/') + name;
        };
        const QString suffix = TextDbSuffix + QStringLiteral("-journal");
        for (const QString& journal : data.Names(*folder)) {
            // Only a regular file is a journal; a link or FIFO of that name is neither read nor removed.
            if (!journal.endsWith(suffix) || !data.Open(at(journal), FolderEntries::Kind::File))
                continue;
            const QString bankName = journal.chopped(int(QStringLiteral("-journal").size()));
            const FolderEntries::Entry bank = data.Open(at(bankName), FolderEntries::Kind::File);
            if (!bank) {
                if (bank.What() == FolderEntries::Found::Nothing)
                    data.RemoveOwn(at(journal));
                continue;
            }
            const QString bankPath = QDir(text).filePath(bankName);
            try {
                m_app.m_dbs->RollBackUnfinished(bankPath);
            } catch (...) {
                // A bank SQLite cannot open keeps its journal; opening it later names the fault.
                continue;
            }
            shell::RemoveSettledJournals(bankPath);
        }
    }
    // The report-card database has been opened by now; its super-journals go last, when the
    // journals of the other files they name are gone too.
    shell::RemoveSettledJournals(m_app.m_dataPath + AppFolders::ZgnDBFileName());
}
