#include "classes/dlg_BackupRebuild.h"

#include "app/AutoBackupKinds.h"
#include "app/ZgnReconnect.h"
#include "app/clsApp.h"
#include "app/mod_Main.h"
#include "classes/ExchangeFolders.h"
#include "classes/dlg_Path.h"
#include "core/CritErrorHandler.h"
#include "core/HomeKeepFolder.h"
#include "core/clsSettings.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/EntryWay.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/ChildSignals.h"
#include "platform/forms/DialogButtons.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {
const QString Form = QStringLiteral("dlg_BackupRebuild");
const QString NoneRow = QStringLiteral("( Keine vorhanden )");
const QChar CR = QLatin1Char('\r');

clsSettingsOpt* options()
{
    clsSettings* settings = mod_Main::gobjApp ? mod_Main::gobjApp->Settings() : nullptr;
    return settings ? settings->Optionen() : nullptr;
}

// The files of a folder whose names match; hidden files (a broken copy's temporary) never count.
// A folder that is not there holds none; one that cannot be listed is a failure, and one whose look
// the medium failed is the medium's (the toolkit's look says no more than that it saw nothing).
QFileInfoList backupFiles(const QString& folder, const std::function<bool(const QString&)>& listed)
{
    QFileInfoList result;
    const bool there = QFileInfo::exists(folder);
    const bool canList = there && ExchangeFolders::CanList(folder);
    if (!canList)
        if (const int failed = FailedLookOnWay(folder))
            RaiseFailedLook(failed, QDir::cleanPath(folder), Form);
    if (!there)
        return result;
    if (!canList)
        throw KalmoError(KalmoError::PermissionDenied,
                         QStringLiteral("Der Ordner '%1' kann nicht gelesen werden.").arg(folder), Form);
    // Inside the data folder listed from its descriptor: a link in the place of its backup folder
    // lists nothing.
    int failed = 0;
    const QStringList names = EntryWay::FilesIn(folder, EntryWay::Rule::OwnWay, &failed);
    // A listing whose looks the medium failed would show too few backups, or none.
    if (failed != 0)
        RaiseFailedLook(failed, QDir::cleanPath(folder), Form);
    // Inside a data folder where another copy lies in her database's place (an older copy of her
    // stick, another teacher's), the backups are that copy's: none of them is listed, and she is told
    // why. Her own database damaged (her very file cut or broken where it lies), or the stick out, the
    // folder is listed as it is. The folder's own look comes first, so that a medium failing under it
    // is said naming that folder.
    if (clsApp* app = mod_Main::gobjApp) {
        std::optional<ZgnReconnect::Outcome> found;
        try {
            found = app->NotHersAt(folder);
        } catch (const KalmoError& e) {
            // Her very file, its header overwritten where it lies: the engine finds no database in it,
            // and the restore is there to mend it.
            if (!ado::IsDamage(e) || !app->HersInPlace())
                throw;
        }
        if (found == ZgnReconnect::Outcome::NotLastSaved && !app->HersInPlace())
            throw KalmoError(KalmoError::OtherCopy,
                             ZgnReconnect::BackupsNotListedText(*found, app->DataPath(), folder), Form);
    }
    for (const QString& name : names)
        if (listed(name))
            result.append(QFileInfo(QDir(folder).filePath(name)));
    return result;
}
} // namespace

dlg_BackupRebuild::dlg_BackupRebuild(QWidget* parent) : QDialog(parent)
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Zeugnisdaten wiederherstellen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label6 = new QLabel(QStringLiteral("Art der Datensicherung"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    ExchangeFolders::MakeBlue(Label6);
    optAutoBackups = new QRadioButton(QStringLiteral("Automatische Datensicherungen anzeigen"), this);
    optAutoBackups->setObjectName(QStringLiteral("optAutoBackups"));
    optUserBackups =
        new QRadioButton(QStringLiteral("Manuelle Datensicherungen (*.qmd.bak) anzeigen aus Ordner:"), this);
    optUserBackups->setObjectName(QStringLiteral("optUserBackups"));
    txtPath = ExchangeFolders::FolderField(this, QStringLiteral("txtPath"), 2);
    cmdPath = ExchangeFolders::PathButton(this, QStringLiteral("cmdPath"), QStringLiteral("Ändern..."));
    Label1 = new QLabel(QStringLiteral("Datensicherung auswählen:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ExchangeFolders::MakeBlue(Label1);
    lvwBackups = new QTreeWidget(this);
    lvwBackups->setObjectName(QStringLiteral("lvwBackups"));
    lvwBackups->setColumnCount(2);
    lvwBackups->setHeaderLabels({QStringLiteral("Datei"), QStringLiteral("Erstellt am")});
    lvwBackups->setRootIsDecorated(false);
    lvwBackups->setUniformRowHeights(true);
    lvwBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwBackups->header()->setStretchLastSection(false);
    lvwBackups->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvwBackups->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    const forms::DialogButtons buttons = forms::DialogButtons::MakeOkCancel(this, QStringLiteral("Ok"));
    cmdOk = buttons.Ok;
    cmdCancel = buttons.Cancel;

    auto* folder = new QHBoxLayout;
    folder->setContentsMargins(20, 0, 0, 0);
    folder->addWidget(txtPath, 1);
    folder->addWidget(cmdPath, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label6);
    layout->addWidget(optAutoBackups);
    layout->addWidget(optUserBackups);
    layout->addLayout(folder);
    layout->addSpacing(6);
    layout->addWidget(Label1);
    layout->addWidget(lvwBackups, 1);
    layout->addLayout(buttons.Row);
    resize(520, 440);
    setTabOrder(optAutoBackups, optUserBackups);
    setTabOrder(optUserBackups, cmdPath);
    setTabOrder(cmdPath, lvwBackups);
    setTabOrder(lvwBackups, cmdOk);
    setTabOrder(cmdOk, cmdCancel);

    connect(optAutoBackups, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAutoBackups_Click();
    });
    connect(optUserBackups, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optUserBackups_Click();
    });
    connect(cmdPath, &QPushButton::clicked, this, &dlg_BackupRebuild::cmdPath_Click);
    connect(cmdOk, &QPushButton::clicked, this, &dlg_BackupRebuild::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    optAutoBackups->setChecked(true);
}

dlg_BackupRebuild::~dlg_BackupRebuild()
{
    forms::DisconnectChildren(this);
}

QString dlg_BackupRebuild::AutoBackupTimeText(const QString& fileName)
{
    // "Kalmo7_yyyy-mm-dd_hh-nn-ss.qmd.bak": the year starts at the 8th character.
    const int p = 7;
    auto part = [&](int from, int n) { return fileName.mid(p + from, n); };
    return part(8, 2) + QLatin1Char('.') + part(5, 2) + QLatin1Char('.') + part(0, 4) + QStringLiteral("  ") +
           part(11, 2) + QLatin1Char(':') + part(14, 2) + QLatin1Char(':') + part(17, 2);
}

QString dlg_BackupRebuild::autoFolder() const
{
    clsSettingsOpt* opt = options();
    return opt ? ExchangeFolders::WithSlash(opt->FolderAutoBackup()) : QString();
}

void dlg_BackupRebuild::fillRows(const QList<QPair<QString, QString>>& rows, const QStringList& paths)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(lvwBackups, {rows.at(i).first, rows.at(i).second});
        item->setData(0, Qt::UserRole, true);
        if (i < paths.size())
            item->setData(0, PathRole, paths.at(i));
    }
    if (lvwBackups->topLevelItemCount() > 0) {
        lvwBackups->setCurrentItem(lvwBackups->topLevelItem(0));
        cmdOk->setEnabled(true);
    } else {
        new QTreeWidgetItem(lvwBackups, {NoneRow});
    }
}

void dlg_BackupRebuild::optAutoBackups_Click()
{
    try {
        if (!optAutoBackups->isChecked())
            return;
        txtPath->clear();
        txtPath->setBackgroundRole(QPalette::Button);
        txtPath->viewport()->setBackgroundRole(QPalette::Button);
        cmdPath->setEnabled(false);
        lvwBackups->clear();
        lvwBackups->headerItem()->setText(1, QStringLiteral("Erstellt am"));
        cmdOk->setEnabled(false);

        // Beside the automatic backups, what else the program keeps there that the restore puts back whole
        // (her data kept aside, what lay at her database's name before a restore, her file and journal as
        // they lay at a start, rolled back on the restore's copy): AutoBackupKinds.
        QFileInfoList files = backupFiles(autoFolder(), AutoBackupKinds::IsListedForRestore);
        // And what the program kept in the folder of her home where the automatic-backup folder took
        // nothing (her data at the end, her file and journal at a start). That folder is an addition: one
        // that cannot be listed leaves the automatic backups listed.
        const QString home = HomeKeepFolder::Path();
        if (QDir::cleanPath(home) != QDir::cleanPath(autoFolder())) {
            try {
                files += backupFiles(home, AutoBackupKinds::IsListedForRestore);
            } catch (...) {
            }
        }
        // The names' time stamps have one width, so their order is the order of age.
        std::sort(files.begin(), files.end(),
                  [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() > b.fileName(); });
        QList<QPair<QString, QString>> rows;
        QStringList paths;
        for (const QFileInfo& f : files) {
            rows.append({f.fileName(), AutoBackupTimeText(f.fileName())});
            paths << f.absoluteFilePath();
        }
        fillRows(rows, paths);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("optAutoBackups_Click"));
    }
}

void dlg_BackupRebuild::optUserBackups_Click()
{
    try {
        if (!optUserBackups->isChecked())
            return;
        txtPath->setBackgroundRole(QPalette::Base);
        txtPath->viewport()->setBackgroundRole(QPalette::Base);
        cmdPath->setEnabled(true);
        clsSettingsOpt* opt = options();
        txtPath->setPlainText(opt ? ExchangeFolders::WithSlash(opt->FolderBackup()) : QString());
        FillUserBackupList();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("optUserBackups_Click"));
    }
}

void dlg_BackupRebuild::FillUserBackupList()
{
    try {
        lvwBackups->clear();
        lvwBackups->headerItem()->setText(1, QStringLiteral("Geändert am"));
        cmdOk->setEnabled(false);

        static const QRegularExpression pattern(QStringLiteral("^.*\\.qmd\\.bak$"));
        QFileInfoList files = backupFiles(ExchangeFolders::WithSlash(txtPath->toPlainText()),
                                          [](const QString& name) { return pattern.match(name).hasMatch(); });
        std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return a.lastModified() > b.lastModified();
        });
        QList<QPair<QString, QString>> rows;
        for (const QFileInfo& f : files)
            rows.append({f.fileName(), f.lastModified().toString(QStringLiteral("dd.MM.yyyy  HH:mm:ss"))});
        fillRows(rows);
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("optUserBackups_Click"));
    }
}

void dlg_BackupRebuild::cmdPath_Click()
{
    try {
        const QString chosen = dlg_Path::Choose(this, txtPath->toPlainText());
        if (chosen.isEmpty())
            return;
        txtPath->setPlainText(chosen);
        FillUserBackupList();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdPath_Click"));
    }
}

void dlg_BackupRebuild::cmdOk_Click()
{
    try {
        QTreeWidgetItem* row = lvwBackups->currentItem();
        if (!row || !row->data(0, Qt::UserRole).toBool())
            return;
        const forms::Answer answer = forms::MsgBox(
            QStringLiteral("Durch das Wiederherstellen einer Sicherungskopie werden die aktuellen Daten "
                           "überschrieben.") +
                CR + CR +
                QStringLiteral(
                    "Wollen Sie wirklich die aktuellen Zeugnisdaten durch die ausgewählte Sicherungskopie "
                    "ersetzen ?"),
            forms::Buttons::YesNo, forms::Icon::Exclamation, windowTitle(), 2, forms::Answer::No);
        if (answer != forms::Answer::Yes)
            return;
        const QString folder =
            optAutoBackups->isChecked() ? autoFolder() : ExchangeFolders::WithSlash(txtPath->toPlainText());
        const QString listedAt = row->data(0, PathRole).toString();
        bool restored = false;
        // Where her data of before went, wherever they were kept.
        QString kept;
        {
            forms::WaitCursor wait;
            restored =
                mod_Main::gobjApp->RebuildZgnDB(listedAt.isEmpty() ? folder + row->text(0) : listedAt, &kept);
        }
        // A restore that failed or was refused has said why and what she has now (the current data
        // still in place, or the backup in place and where the data before it are kept); the dialog
        // stays open for another choice.
        if (!restored)
            return;
        forms::MsgBox(QStringLiteral("Die ausgewählte Sicherungskopie wurde erfolgreich wiederhergestellt.") +
                          (kept.isEmpty() ? QString() : QLatin1Char(' ') + kept),
                      forms::Buttons::OKOnly, forms::Icon::Information, windowTitle());
        accept();
    } catch (...) {
        CritErrorHandler::ShowCritError(Form, QStringLiteral("cmdOk_Click"));
    }
}
