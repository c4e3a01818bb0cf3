#include "importassistant/OVXKalmoImpKlas.h"

#include "classes/ExchangeFolders.h"
#include "classes/dlg_Path.h"
#include "core/CritErrorHandler.h"
#include "core/KlaAuswahl.h"
#include "core/mod_Sys.h"
#include "dblib/DBFileCheck.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBZgnData.h"
#include "importassistant/ImpDBUpdate.h"
#include "importassistant/ImpFileCheck.h"
#include "importassistant/basMain.h"
#include "platform/ado/SqliteError.h"
#include "platform/base/FailureCause.h"
#include "platform/base/KalmoError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Ui.h"
#include "platform/shell/DatabaseCopy.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <cstdio>

namespace {

const QString Module = QStringLiteral("cZgnImpKlas");
const QString Title = QStringLiteral("Zeugnis-Import-Assistent");
const QChar LF = QLatin1Char('\n');
const QString SysDBName = QStringLiteral("Kalmo7.qsy");
// SQLite files have no accounts or passwords: the library keeps the parameters, they protect nothing.
const QString User = QStringLiteral("vdyin");
const QString NoPwd;

enum Source { Diskette = 0, Removable = 1, Folder = 2 };

} // namespace

OVXKalmoImpKlas::OVXKalmoImpKlas(const shell::Drives& drives, QWidget* parent)
    : ImpKlasAssistant(parent), m_drives(drives)
{
    setObjectName(QStringLiteral("OVXKalmoImpKlas"));
    buildPages();
    for (int n = 1; n <= mintStepCount; ++n) {
        picStep(n)->hide();
        picStep(n)->setEnabled(false);
        setTag(n, QStringLiteral("0"));
    }

    // Only the user's own clicks run the handlers; a choice made in code opens no folder picker.
    for (QRadioButton* opt : optSource)
        connect(opt, &QRadioButton::clicked, this, &OVXKalmoImpKlas::optSource_Click);
    connect(cboRemDrives, &QComboBox::activated, this, &OVXKalmoImpKlas::cboRemDrives_Click);
    connect(cmdPath, &QPushButton::clicked, this, &OVXKalmoImpKlas::cmdPath_Click);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillStart, this, &OVXKalmoImpKlas::ctrlKlaAusw_KlaListFillStart,
            Qt::DirectConnection);
    connect(ctrlKlaAusw, &KlaAuswahl::KlaListFillEnd, this, &OVXKalmoImpKlas::ctrlKlaAusw_KlaListFillEnd,
            Qt::DirectConnection);
}

OVXKalmoImpKlas::~OVXKalmoImpKlas() = default;

QWidget* OVXKalmoImpKlas::picStep(int n) const
{
    return m_pages[n - 1];
}

QString OVXKalmoImpKlas::Tag(int n) const
{
    return picStep(n)->property("Tag").toString();
}

void OVXKalmoImpKlas::setTag(int n, const QString& tag)
{
    picStep(n)->setProperty("Tag", tag);
}

// --- Interface -----------------------------------------------------------------------------------

void OVXKalmoImpKlas::Init(const QString& sAppPath, const QString& sAppDataPath,
                           const QString& sFolderDataExch, const QString& sImpDBTemp)
{
    mstrAppPath = ExchangeFolders::WithSlash(sAppPath);
    mstrAppDataPath = ExchangeFolders::WithSlash(sAppDataPath);
    mstrFolderDataExch = sFolderDataExch;
    mstrImpDBTemp = sImpDBTemp;
    mobjDBZgnData = std::make_unique<OVXKalmoDBDll72::clsDBZgnData>();
    mobjDBZgnData->Init(mstrAppDataPath + SysDBName, User, NoPwd);
    ShowStep(1);
}

void OVXKalmoImpKlas::ShowNextStep()
{
    // The host's buttons never lead past the last page; a stale click does nothing.
    if (mintActStep >= 1 && mintActStep < mintStepCount)
        ShowStep(qint16(mintActStep + 1));
}

void OVXKalmoImpKlas::ShowPrevStep()
{
    if (mintActStep > 1)
        ShowStep(qint16(mintActStep - 1));
}

std::optional<Collection<qint32>> OVXKalmoImpKlas::ImpKlasIDs() const
{
    return ctrlKlaAusw->SelKlaIDs();
}

QString OVXKalmoImpKlas::ChosenFolder() const
{
    return optSource[Folder]->isChecked() ? txtSourcePath->text() : QString();
}

// --- Steps ---------------------------------------------------------------------------------------

void OVXKalmoImpKlas::ShowStep(qint16 n)
{
    try {
        if (mintActStep > 0) {
            picStep(mintActStep)->hide();
            picStep(mintActStep)->setEnabled(false);
        }
        mintActStep = n;
        Q_EMIT TitleChanged(GetStepTitle(n));
        picStep(n)->show();
        picStep(n)->setEnabled(true);
        repaint();
        // The classes page reads the file each time it shows: the folder may hold another one since
        // the page was left.
        if (Tag(n) == QLatin1String("0") || n == mintStepCount)
            InitStep(n);
        SetStepButtons();
    } catch (...) {
        // The page stays as an incomplete one, and the host's buttons follow it before the failure
        // reaches the host: no button leads from a page that failed.
        try {
            if (n == 3) {
                showCheckPanel(false);
                ctrlKlaAusw->setEnabled(false);
                ctrlKlaAusw->ClearList();
                setTag(3, QStringLiteral("1"));
            }
            SetStepButtons();
        } catch (...) {
        }
        basMain::ReRaiseCtrlError(Module, QStringLiteral("ShowStep"));
    }
}

void OVXKalmoImpKlas::SetStepButtons()
{
    try {
        const bool complete = Tag(mintActStep) == QLatin1String("2");
        Q_EMIT StepChanged(mintActStep != 1, mintActStep != mintStepCount && complete,
                           mintActStep == mintStepCount && complete);
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, QStringLiteral("SetStepButtons"));
    }
}

QString OVXKalmoImpKlas::GetStepTitle(qint16 n)
{
    switch (n) {
    case 1:
        return QStringLiteral("Einführung");
    case 2:
        return QStringLiteral("Schritt  ") + QStringLiteral("1 von 2   -   Datenträger auswählen");
    case 3:
        return QStringLiteral("Schritt  ") + QStringLiteral("2 von 2   -   Klassen auswählen");
    default:
        return QStringLiteral("Schritt  ");
    }
}

void OVXKalmoImpKlas::InitStep(qint16 n)
{
    setTag(n, QStringLiteral("1"));
    switch (n) {
    case 1:
        setTag(n, QStringLiteral("2"));
        break;
    case 2:
        InitStepSource();
        break;
    case 3:
        InitStepKlas();
        break;
    default:
        break;
    }
}

void OVXKalmoImpKlas::ResetSteps(qint16 n)
{
    try {
        for (int i = n; i <= mintStepCount; ++i)
            setTag(i, QStringLiteral("0"));
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, QStringLiteral("ResetSteps"));
    }
}

// --- Page 2: the medium --------------------------------------------------------------------------

void OVXKalmoImpKlas::InitStepSource()
{
    // The drive list is filled once: a stick plugged in later is offered by the next import window.
    cboRemDrives->clear();
    for (const QString& drive : mod_Sys::GetRemovableDrives(m_drives))
        cboRemDrives->addItem(drive, drive);
    const bool drives = cboRemDrives->count() > 0;
    optSource[Removable]->setEnabled(drives);
    if (drives)
        cboRemDrives->setCurrentIndex(0);
    optSource[drives ? Removable : Folder]->setChecked(true);
    showSourceChoice();
    setTag(2, QStringLiteral("2"));
}

void OVXKalmoImpKlas::showSourceChoice()
{
    const bool folder = optSource[Folder]->isChecked();
    cboRemDrives->setEnabled(optSource[Removable]->isChecked());
    if (!folder) {
        txtSourcePath->clear();
        txtSourcePath->setToolTip(QString());
    } else if (txtSourcePath->text().isEmpty()) {
        // The field shows the folder the import reads from, before any choice in the picker.
        const QString offered = ExchangeFolders::WithSlash(mstrFolderDataExch);
        txtSourcePath->setText(offered);
        txtSourcePath->setCursorPosition(int(offered.size()));
        txtSourcePath->setToolTip(offered);
    }
    txtSourcePath->setEnabled(folder);
    cmdPath->setEnabled(folder);
}

QString OVXKalmoImpKlas::SourceFolder() const
{
    if (optSource[Removable]->isChecked())
        return ExchangeFolders::WithSlash(cboRemDrives->currentData().toString());
    if (optSource[Folder]->isChecked())
        return txtSourcePath->text();
    return QString();
}

void OVXKalmoImpKlas::optSource_Click()
{
    try {
        showSourceChoice();
        if (optSource[Folder]->isChecked())
            cmdPath_Click();
        ResetSteps(3);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("optSource_Click"));
    }
}

void OVXKalmoImpKlas::cboRemDrives_Click()
{
    try {
        ResetSteps(3);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cboRemDrives_Click"));
    }
}

void OVXKalmoImpKlas::cmdPath_Click()
{
    try {
        forms::WaitCursor wait;
        dlg_Path picker(window());
        picker.setSelPath(txtSourcePath->text().isEmpty() ? mstrFolderDataExch : txtSourcePath->text());
        forms::Exec(picker);
        const QString chosen = picker.SelPath();
        if (!chosen.isEmpty()) {
            txtSourcePath->setText(chosen);
            txtSourcePath->setCursorPosition(int(chosen.size()));
            txtSourcePath->setToolTip(chosen);
        }
        // Also after a cancelled picker: the user touched the choice, so the file is checked again.
        ResetSteps(3);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("cmdPath_Click"));
    }
}

// --- Page 3: the file and its classes ------------------------------------------------------------

void OVXKalmoImpKlas::showCheckPanel(bool checking)
{
    // The busy bar moves while the file is checked and stands still otherwise.
    aniCheckData->setRange(0, checking ? 0 : 1);
    aniCheckData->setValue(0);
    picCheckData->setVisible(checking);
    picKlasSel->setVisible(!checking);
    if (checking) {
        ctrlKlaAusw->setEnabled(false);
        ctrlKlaAusw->ClearList();
    }
}

void OVXKalmoImpKlas::warn(const QString& text) const
{
    forms::MsgBox(text, forms::Buttons::OKOnly, forms::Icon::Exclamation, Title);
}

void OVXKalmoImpKlas::InitStepKlas()
{
    const QString target = mstrImpDBTemp;
    const QString copy = copyFile();
    try {
        showCheckPanel(true);
        repaint();
        // A target of an earlier check goes first, so no failed check leaves one behind.
        basMain::RemoveFile(target);
        bool ok = CopyImpDbToWorkFolder(SourceFolder(), copy);
        QString refusal;
        if (ok)
            refusal = TakeImpDB(copy, target);
        // The copy has served once the target is made or the file refused: the colleague's pupils
        // stay in the data folder no longer than the import needs them.
        basMain::RemoveFile(copy);
        if (!refusal.isEmpty()) {
            ok = false;
            // Nothing of a refused file is offered for import.
            basMain::RemoveFile(target);
            warn(refusal);
        }
        showCheckPanel(false);
        if (ok) {
            ctrlKlaAusw->setEnabled(true);
            m_fillError.reset();
            ctrlKlaAusw->FillKlaList();
            if (m_fillError) {
                const KalmoError e = *m_fillError;
                m_fillError.reset();
                throw e;
            }
            // Complete also without classes: the host answers an empty choice itself.
            setTag(3, QStringLiteral("2"));
        } else {
            setTag(3, QStringLiteral("1"));
        }
    } catch (...) {
        const KalmoError e = basMain::CtrlError(Module, QStringLiteral("InitStepKlas"));
        // The database library and the toolkit say no more than that a file in the work folder was
        // not made or renamed: where the medium fails the look there, that is the failure.
        const int failed = ado::CauseOf(e) == FailureCause::Other && ado::PlantedSentence(e).isEmpty()
                               ? FailedLookOnWay(target)
                               : 0;
        m_fillWait.reset();
        mobjDBZgnData->CloseDB();
        // Nothing of a failed check is offered for import, and nothing of it stays.
        for (const QString& file : {copy, target}) {
            try {
                basMain::RemoveFile(file);
            } catch (...) {
            }
        }
        if (failed != 0)
            RaiseFailedLook(failed, QFileInfo(target).absolutePath(), e.Source());
        throw basMain::ForTeacher(e, {ImpDBCopyName(), QFileInfo(mstrImpDBTemp).fileName()});
    }
}

QString OVXKalmoImpKlas::TakeImpDB(const QString& vCopy, const QString& vTarget)
{
    try {
        if (ImpFileCheck::IsJetFile(vCopy))
            return QStringLiteral("Die Zeugnisdaten können nicht importiert werden, da die Datei  '") +
                   ImpFileCheck::FileName +
                   QStringLiteral("'  im Jet-Format einer früheren Programmversion gespeichert ist.") + LF +
                   LF + QStringLiteral("» Dateien im Jet-Format kann dieses Programm nicht lesen.");
        mobjDBZgnData->ConnectDB(vCopy, NoPwd);
        const std::optional<QDomDocument> ver = mobjDBZgnData->GetVerFromDB(vCopy, NoPwd);
        mobjDBZgnData->CloseDB();
        const std::optional<ImpFileCheck::ImpDBType> type =
            ver ? ImpFileCheck::ImpDBTypeOf(*ver) : std::nullopt;
        // A damaged file is refused before a row of it is read.
        if (!type || !ImpFileCheck::IsIntact(vCopy))
            return ImpFileCheck::Unrecognised();
        mlngImpDBType = *type;
        QString refusal;
        if (!MakeImpDB(vCopy, vTarget, refusal))
            return refusal;
        // Every value by its column's line, then what the import follows from row to row: a class
        // whose subject the file lacks would arrive without it, a doubled pupil would stop the import.
        return ImpFileCheck::RefusedReferences(vTarget);
    } catch (...) {
        const KalmoError e = KalmoError::FromCurrentException();
        mobjDBZgnData->CloseDB();
        // A file whose pages the engine cannot read is no exchange file this program knows.
        if (DBFileCheck::IsUnreadable(e))
            return ImpFileCheck::Unrecognised();
        throw;
    }
}

bool OVXKalmoImpKlas::MakeImpDB(const QString& vCopy, const QString& vTarget, QString& rRefusal)
{
    const QString sysDB = mstrAppDataPath + SysDBName;
    switch (mlngImpDBType) {
    case ImpFileCheck::Type7071:
        basDBSchema::CreateKlaTemplate(vTarget);
        return ImpDBUpdate::UpdateImpDB7071To72(vCopy, vTarget, sysDB, rRefusal);
    case ImpFileCheck::Type5060:
        basDBSchema::CreateKlaTemplate(vTarget);
        return ImpDBUpdate::UpdateImpDB5060To72(vCopy, vTarget, sysDB, rRefusal);
    default:
        // Today's file is taken as it is once it fits: the copy becomes the target. The target is
        // today's layout meanwhile, for the check to compare the copy with.
        basDBSchema::CreateKlaTemplate(vTarget);
        if (!ImpDBUpdate::CheckImpDB72(vCopy, vTarget, sysDB, rRefusal))
            return false;
        basMain::RemoveFile(vTarget);
        // Renamed by the system's own call, which says why it failed: the work folder is the account's
        // alone, so no other account put anything under either name.
        if (::rename(QFile::encodeName(vCopy).constData(), QFile::encodeName(vTarget).constData()) != 0) {
            const int error = errno;
            if (IsFailedLook(error))
                RaiseFailedLook(error, QFileInfo(vTarget).absolutePath(), Module);
            throw KalmoError(
                KalmoError::PermissionDenied,
                QStringLiteral("Die Kopie der Austauschdatei kann im Arbeitsordner des Programms nicht "
                               "umbenannt werden."),
                Module, error);
        }
        return true;
    }
}

QString OVXKalmoImpKlas::copyFile() const
{
    return QFileInfo(mstrImpDBTemp).absoluteDir().filePath(ImpDBCopyName());
}

bool OVXKalmoImpKlas::CopyImpDbToWorkFolder(const QString& vSourcePath, const QString& vCopy)
{
    try {
        if (!vSourcePath.isEmpty() && !ImpFileCheck::CanReadFolder(vSourcePath)) {
            warn(ExchangeFolders::NoAccessMessage(vSourcePath));
            return false;
        }
        basMain::RemoveFile(vCopy);
        // An empty folder field looks nowhere, never in the program's working folder.
        if (vSourcePath.isEmpty()) {
            warn(QStringLiteral("Wählen Sie bitte den Ordner aus, in dem die Datei  '") +
                 ImpFileCheck::FileName + QStringLiteral("'  liegt."));
            return false;
        }
        // The way to the folder as it was when it was looked at: a link on it that is not followed,
        // or a folder on it changed meanwhile, is said as that, not as a file that is missing.
        QString wayRefused;
        const QString found = ImpFileCheck::FindExchangeFile(vSourcePath, &wayRefused);
        if (!wayRefused.isEmpty()) {
            warn(wayRefused);
            return false;
        }
        // What stands under the name but cannot be read (a link, a FIFO, a colleague's file for her
        // alone) is said as it is, not as a file that is missing or a failure of the program.
        QString refused = ExchangeFolders::RefusedEntryMessage(
            found.isEmpty() ? QDir(vSourcePath).filePath(ImpFileCheck::FileName) : found,
            ExchangeFolders::Use::Reading, ExchangeFolders::Holds::ReportData);
        if (!refused.isEmpty()) {
            warn(refused);
            return false;
        }
        if (found.isEmpty()) {
            warn(QStringLiteral("Beim Versuch die Importdatei  '") + ImpFileCheck::FileName +
                 QStringLiteral("'  zu lesen ist ein Fehler aufgetreten.") + LF + LF +
                 QStringLiteral("» Prüfen Sie, ob diese Datei im Ordner  '") + vSourcePath +
                 QStringLiteral("'  existiert."));
            return false;
        }
        // Opened without following a link, judged again on the descriptor and copied from it: what
        // another account put under the name since the look above is not read.
        shell::DatabaseSource source;
        try {
            source = shell::OpenDatabaseSource(found, EntryWay::Rule::Shared);
        } catch (const KalmoError& e) {
            // Its one sentence names what lay there when the file was opened (a link on the way, a
            // folder changed meanwhile); nothing was read.
            warn(e.Description());
            return false;
        }
        shell::CopyDatabase(source, vCopy);
        return true;
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, QStringLiteral("CopyImpDbToWorkFolder"));
    }
}

void OVXKalmoImpKlas::ctrlKlaAusw_KlaListFillStart(const QString& vSQL, const QVariantList& vParams,
                                                   ado::Recordset* rRS)
{
    try {
        m_fillWait = std::make_unique<forms::WaitCursor>();
        mobjDBZgnData->ConnectDB(mstrImpDBTemp, NoPwd);
        *rRS = mobjDBZgnData->GetRSetReadForwardOnly(vSQL, vParams);
    } catch (...) {
        // No failure crosses the picker's signal: it lists nothing, and the check raises the failure.
        *rRS = ado::Recordset();
        m_fillError = basMain::CtrlError(Module, QStringLiteral("ctrlKlaAusw_KlaListFillStart"));
    }
}

void OVXKalmoImpKlas::ctrlKlaAusw_KlaListFillEnd(qint32* rCount)
{
    mobjDBZgnData->CloseDB();
    m_fillWait.reset();
    setTag(3, *rCount != 0 ? QStringLiteral("2") : QStringLiteral("1"));
}
