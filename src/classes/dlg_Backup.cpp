#include "classes/dlg_Backup.h"

#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "classes/dlg_Path.h"
#include "core/CritErrorHandler.h"
#include "core/clsSettings.h"
#include "platform/ado/Connection.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/FolderShare.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "platform/shell/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>

namespace {
const QString Form = QStringLiteral("dlg_Backup");
const QString BackupName = QStringLiteral("Kalmo7.qmd.bak");
const QChar LF = QLatin1Char('\n');

// Whether the backup may go into folder, a folder that is there: what lies in its place, a listing
// refused, a backup nobody may write or that the copy would never replace is said, and she is asked
// before a backup there is replaced.
bool FolderTakesBackup(const QString& folder, const QString& title)
{
    // What lies in the folder's place is said as it is; her own link to a folder that is not
    // there (a network folder not connected) as a folder out of reach.
    const int noFolder = NoFolderError(folder);
    const FailureCause folderCause = CauseOfNoFolder(noFolder);
    if (noFolder == ENOTDIR ||
        (QFileInfo(QDir::cleanPath(folder)).isSymLink() && CritErrorHandler::IsRemediable(folderCause))) {
        const CauseWording wording = WordingOf(folderCause, folder);
        forms::MsgBox(QStringLiteral("Der Sicherungsvorgang wurde abgebrochen, ") +
                          (noFolder == ENOTDIR ? NoFolderBecause(folder) : wording.because) +
                          QLatin1Char('.') + LF + LF + QStringLiteral("» ") +
                          (noFolder == ENOTDIR ? QStringLiteral("Wählen Sie ein anderes Verzeichnis.")
                                               : wording.action),
                      forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        return false;
    }
    if (!ExchangeFolders::CanList(folder)) {
        forms::MsgBox(ExchangeFolders::NoAccessMessage(folder), forms::Buttons::OKOnly,
                      forms::Icon::Exclamation, title);
        return false;
    }

    // A backup that nobody may write is kept: nothing to ask about.
    if (const QString protectedFile = ExchangeFolders::WriteProtectedMessage(folder + BackupName);
        !protectedFile.isEmpty()) {
        forms::MsgBox(protectedFile, forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        return false;
    }
    // Nor is one that the copy would never replace (another account's link, a folder or FIFO
    // under its name): said as it is, before asking whether it may be deleted.
    if (const QString refused = shell::RefusalNotice(folder + BackupName); !refused.isEmpty()) {
        forms::MsgBox(refused + LF + LF + QStringLiteral("» Wählen Sie ein anderes Verzeichnis."),
                      forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        return false;
    }

    // "Ja" deletes nothing: the new copy takes the old one's place only when it is complete.
    if (QFileInfo::exists(folder + BackupName)) {
        const forms::Answer answer =
            forms::MsgBox(QStringLiteral("Im Verzeichnis  '") + folder +
                              QStringLiteral("'  befindet sich bereits eine Sicherungskopie.") + LF +
                              QStringLiteral("Können diese Daten gelöscht werden ?") + LF + LF +
                              QStringLiteral("» Wählen Sie 'Ja' ,um die vorhandenen Daten zu löschen") +
                              QStringLiteral(" und den Sicherungsvorgang fortzusetzen."),
                          forms::Buttons::YesNo, forms::Icon::Question, title, 1, forms::Answer::No);
        if (answer != forms::Answer::Yes) {
            forms::MsgBox(QStringLiteral("Der Sicherungsvorgang wurde abgebrochen  !!"),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
            return false;
        }
    }
    return true;
}
} // namespace

dlg_Backup::dlg_Backup(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Datenbank-Backup erstellen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("Datensicherung erstellen in Ordner:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ExchangeFolders::MakeBlue(Label1);
    txtDestPath = ExchangeFolders::FolderField(this, QStringLiteral("txtDestPath"), 3);
    bu_Path = ExchangeFolders::PathButton(this, QStringLiteral("bu_Path"), QStringLiteral("Ändern..."));
    const forms::DialogButtons buttons = forms::DialogButtons::MakeOkCancel(
        this, QStringLiteral("Ok"), QStringLiteral("bu_Ok"), QStringLiteral("bu_Cancel"));
    bu_Ok = buttons.Ok;
    bu_Cancel = buttons.Cancel;

    auto* folder = new QHBoxLayout;
    folder->addWidget(txtDestPath, 1);
    folder->addWidget(bu_Path, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(folder);
    layout->addSpacing(8);
    layout->addLayout(buttons.Row);
    resize(460, sizeHint().height());
    setTabOrder(bu_Path, bu_Ok);
    setTabOrder(bu_Ok, bu_Cancel);

    connect(bu_Path, &QPushButton::clicked, this, &dlg_Backup::bu_Path_Click);
    connect(bu_Ok, &QPushButton::clicked, this, &dlg_Backup::bu_Ok_Click);
    connect(bu_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtDestPath, &QPlainTextEdit::textChanged, this, &dlg_Backup::updateOk);
    Form_Load();
    updateOk();
}

dlg_Backup::~dlg_Backup()
{
    forms::DisconnectChildren(this);
}

void dlg_Backup::Form_Load()
{
    clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
    clsSettingsOpt* opt = settings ? settings->Optionen() : nullptr;
    if (opt)
        txtDestPath->setPlainText(ExchangeFolders::WithSlash(opt->FolderBackup()));
}

void dlg_Backup::updateOk()
{
    // Without a folder there is nothing to back up into.
    bu_Ok->setEnabled(!txtDestPath->toPlainText().trimmed().isEmpty());
}

void dlg_Backup::bu_Path_Click()
{
    try {
        const QString chosen = dlg_Path::Choose(this, txtDestPath->toPlainText());
        if (!chosen.isEmpty())
            txtDestPath->setPlainText(chosen);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("bu_Path_Click"));
    }
}

void dlg_Backup::bu_Ok_Click()
{
    try {
        bool done = false;
        {
            forms::WaitCursor wait;
            done = BackupBakDB(txtDestPath->toPlainText());
        }
        if (done)
            accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("bu_Ok_Click"));
    }
}

bool dlg_Backup::BackupBakDB(const QString& vFolder)
{
    try {
        const QString title = windowTitle();
        const QString folder = ExchangeFolders::WithSlash(vFolder.trimmed());

        // The copy reads the database in the data folder: while the stick holding it is out, no other
        // folder helps, and the data folder is named as the save names it.
        const QString data = mod_Main::gobjApp->DataPath();
        if (CauseInFolder(FailureCause::Other, data) == FailureCause::NotReachable) {
            // A look at it that the medium failed is said as that medium answered it.
            const int failedLook = FailedLookAt(data);
            const CauseWording away = failedLook != 0 ? FailedLookWording(failedLook, data)
                                                      : WordingOf(FailureCause::NotReachable, data);
            forms::MsgBox(QStringLiteral("Der Sicherungsvorgang wurde abgebrochen, ") + away.because +
                              QLatin1Char('.') + LF + LF + QStringLiteral("» ") + away.action,
                          forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
            return false;
        }
        // Her database is judged first: a file in its place that is not hers gets no backup, and
        // nothing is asked about an old backup that would not be replaced anyway.
        if (const QString refused = mod_Main::gobjApp->BackupRefusal(); !refused.isEmpty()) {
            forms::MsgBox(QStringLiteral("Der Sicherungsvorgang wurde abgebrochen.") + LF + refused,
                          forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
            return false;
        }
        // The options' own backup folder is made the first time, by the backup once her database was
        // judged; nothing lies in it to look at. Any other folder must be there.
        if (!mod_Main::gobjApp->IsOwnBackupFolderToMake(folder) && !FolderTakesBackup(folder, title))
            return false;
        FailureCause cause = FailureCause::Other;
        QString said;
        bool atDatabase = false;
        bool leftInPlace = false;
        const bool done = mod_Main::gobjApp->BackupDB(folder, &cause, &said, &atDatabase, &leftInPlace);
        // A backup that the medium did not make lasting is not said done: its sentence names the file
        // already there and the medium's write error.
        if (leftInPlace) {
            forms::MsgBox(said, forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
            return false;
        }
        if (done) {
            forms::MsgBox(QStringLiteral("Die Sicherungsdaten wurden erfolgreich nach") +
                              QStringLiteral("  '") + folder + QStringLiteral("Kalmo7") +
                              QStringLiteral(".qmd.bak") + QStringLiteral("'  kopiert."),
                          forms::Buttons::OKOnly, forms::Icon::None);
            return true;
        }
        // A full disk, a database another program holds, a write-protected medium or a folder out of
        // reach is named as the error dialog names it; for anything else the folder's right to write is the
        // likely cause. The engine, refused a new file on a medium that takes no writes, answers that the
        // file is missing: the folder tells.
        if (cause != FailureCause::Other)
            cause = CauseInFolder(cause, folder);
        // A folder not there that a medium taking no writes kept from being made: that medium.
        else if (!QFileInfo(folder).isDir() &&
                 CauseOfNoFolder(NoFolderError(folder)) == FailureCause::ReadOnlyMedium)
            cause = FailureCause::ReadOnlyMedium;
        // A file system that refuses to put the new copy in the old one's place is said in its one
        // sentence, as the compaction and the settings say it: no step of hers is missing, and the
        // backup there stays as it was.
        if (cause == FailureCause::ReplaceRefused) {
            forms::MsgBox(QStringLiteral("Der Sicherungsvorgang wurde abgebrochen, ") +
                              WordingOf(cause).because + QLatin1Char('.'),
                          forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
            return false;
        }
        const CauseWording wording = WordingOf(cause);
        const bool named = CritErrorHandler::IsRemediable(cause);
        // What another account put on the way since the look (a link swapped in for the folder) is
        // said as the copy's failure says it: no right of hers is missing. What lies beside the
        // database keeps it closed whatever the folder: its sentence says what she can do.
        if (!named && !said.isEmpty()) {
            atDatabase = atDatabase || said == ado::Connection::Refusal(data + clsApp::ZgnDBFileName());
            forms::MsgBox(
                QStringLiteral("Der Sicherungsvorgang wurde abgebrochen.") + LF + said +
                    (atDatabase ? QString()
                                : QString(LF + LF + QStringLiteral("» Wählen Sie ein anderes Verzeichnis."))),
                forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
            return false;
        }
        const QString hint =
            named ? QString(wording.text + LF + QStringLiteral("» ") + wording.action)
                  : QString(QStringLiteral("» Prüfen Sie die Schreibberechtigung für das Verzeichnis  '") +
                            folder + QStringLiteral("'."));
        forms::MsgBox(QStringLiteral("Der Sicherungsvorgang wurde abgebrochen.") + LF +
                          QStringLiteral("Beim Speichern der Sicherungsdaten im Verzeichnis  '") + folder +
                          QStringLiteral("'  ist ein Fehler aufgetreten.") + LF + LF + hint,
                      forms::Buttons::OKOnly, forms::Icon::Exclamation, title);
        return false;
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("BackupBakDB"));
        return false;
    }
}
