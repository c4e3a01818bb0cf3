#include "app/clsApp.h"

#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/GlobalTexts.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/mod_Main.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBTxtData.h"
#include "dblib/clsDBZgnData.h"
#include "dblib/clsZeugnisDBs.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "platform/base/KalmoError.h"
#include "platform/controls/ProgramInfo.h"
#include "platform/forms/MsgBox.h"
#include "platform/print/PrintEngine.h"
#include "platform/print/PrintPreview.h"
#include "platform/shell/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString Module = QStringLiteral("cAPP");
const QString SysDBName = QStringLiteral("Kalmo7.qsy");
const QString TmpName = QStringLiteral("Kalmo7.tmp");
const QString BackupName = QStringLiteral("Kalmo7.qmd.bak");
const QString PrinterIni = QStringLiteral("printer.ini");
const QString TextDbSuffix = QStringLiteral(".qmt");

// SQLite files carry no password and no accounts: the interfaces keep these parameters for their
// callers, and they protect nothing, so none is built in.
const QString WorkgroupUser;
const QString WorkgroupPwd;
const QString DbPwd;

[[noreturn]] void fail(long number, const QString& description)
{
    throw KalmoError(number, description, Module);
}

void removeIfThere(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    if (!QFile::remove(path))
        fail(KalmoError::PermissionDenied,
             QStringLiteral("Die Datei „%1“ konnte nicht gelöscht werden.").arg(info.fileName()));
}

// Matches the automatic backups' names, "Kalmo7_" + "yyyy-mm-dd_hh-nn-ss" + ".qmd.bak", where each
// character of the stamp other than the separators may be any one character.
bool isAutoBackupName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^Kalmo7_.{4}-.{2}-.{2}_.{2}-.{2}-.{2}\\.qmd\\.bak$"));
    return pattern.match(name).hasMatch();
}

// Whether the file is a report-card database of this program: it opens as one and holds a
// version row of our major version. Looked at through a connection of its own, so the current
// database stays as it is.
bool isZgnDBFile(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return false;
    try {
        OVXKalmoDBDll72::clsDBZgnData probe;
        probe.Init(QString(), WorkgroupUser, WorkgroupPwd);
        probe.ConnectDB(file, DbPwd);
        ado::Recordset rs = probe.GetRSetReadForwardOnly(QStringLiteral("SELECT MajorVer FROM tbDBVer"));
        const bool ok = !rs.Eof() && rs.Value(QStringLiteral("MajorVer")).toInt() == basDBSchema::MajorVer;
        probe.CloseDB();
        return ok;
    } catch (...) {
        return false;
    }
}

} // namespace

clsApp::clsApp() : m_appPath(AppFolders::ProgramFolder()) {}

clsApp::~clsApp()
{
    m_txtData.reset();
    m_zgnData.reset();
    m_dbs.reset();
}

void clsApp::Init(const QString& vAppName, qint32 vAppCode, const QString& vLogoFileName, qint32 vSplashTime)
{
    try {
        m_settings = std::make_unique<clsSettings>();
        m_settings->Init();
        m_dataPath = m_settings->AppDataPath();

        m_progInfos = std::make_unique<ProgramInfo>();
        m_progInfos->Init(vAppName, vAppCode, Version::Major, Version::Minor, Version::Revision,
                          m_appPath + vLogoFileName, vSplashTime);

        removeIfThere(m_dataPath + PrinterIni);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Init"));
    }
}

void clsApp::InitData()
{
    try {
        m_isFailed = false;
        mod_Main::InitGlobalTexts();

        m_dbs = std::make_unique<clsZeugnisDBs>();
        m_dbs->Init(m_dataPath + SysDBName, WorkgroupUser, WorkgroupPwd);

        // A first start (or a data folder chosen anew) gets an empty database of its own.
        const QString db = m_dataPath + ZgnDBFileName();
        if (!QFileInfo::exists(db))
            basDBSchema::CreateZgnDB(db);

        clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
        if (opt && opt->IsAutoCheckDbOn())
            m_isFailed = !CompactZgnDB();
        if (opt && opt->IsAutoBackupDbOn())
            AutoBackupZgnDB();
        if (m_isFailed)
            return;

        ConnectZgnDB();
        if (m_isFailed)
            return;

        initTextData();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("InitData"));
        m_isFailed = true;
    }
}

void clsApp::initTextData()
{
    m_txtData = std::make_unique<clsDBTextData>();
    m_txtData->Init(m_dbs->TxtData(), DbPwd, textFolder());
}

QString clsApp::textFolder() const
{
    clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
    return opt ? opt->FolderTextDB() : QString();
}

QString clsApp::autoBackupFolder(bool make) const
{
    clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
    if (!opt)
        fail(KalmoError::ObjectNotSet, QStringLiteral("Die Programmoptionen konnten nicht gelesen werden."));
    const QString folder = opt->FolderAutoBackup();
    if (folder.trimmed().isEmpty())
        fail(KalmoError::PathNotFound,
             QStringLiteral("Es ist kein Ordner für Sicherungskopien eingestellt."));
    if (make && !QDir().mkpath(folder))
        fail(
            KalmoError::PathNotFound,
            QStringLiteral("Der Ordner '%1' für Sicherungskopien konnte nicht angelegt werden.").arg(folder));
    return AppFolders::WithTrailingSeparator(folder);
}

void clsApp::ConnectZgnDB()
{
    try {
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
        m_zgnData = std::make_unique<clsDBZgnData>();
        m_zgnData->Init(m_dbs->ZgnData(), opt ? opt->SchuelerSortType() : 1);
        // New classes of levels 3 and 4 follow the school's subject-combination flags as read last.
        m_zgnData->SetFaCombFlagSource([](qint32 klaSt) {
            return klaSt == 3 ? mod_Main::gIsFaCombExistInKlaSt3
                              : klaSt == 4 && mod_Main::gIsFaCombExistInKlaSt4;
        });
        // New classes take the class teacher's title that the school data name as the default.
        m_zgnData->SetKlaLehrerGeschlSource([] { return qint32(mod_Main::gKlassenlehrerGeschlecht); });
        m_isFailed = !m_zgnData->OpenDB(m_dataPath + ZgnDBFileName(), DbPwd);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("ConnectZgnDB"));
        m_isFailed = true;
    }
}

void clsApp::DisconnectZgnDB()
{
    try {
        if (m_zgnData)
            m_zgnData->CloseDB();
    } catch (...) {
    }
    m_zgnData.reset();
}

bool clsApp::CompactZgnDB()
{
    try {
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        const QString db = m_dataPath + ZgnDBFileName();
        const QString tmp = m_dataPath + TmpName;
        removeIfThere(tmp);
        shell::ReplaceFile(
            db, [&](const QString& target) { m_dbs->CompactDB(db, DbPwd, target); }, tmp);
        return true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("CompactZgnDB"));
        return false;
    }
}

bool clsApp::CompactTxtDB(const QString& vTextDBFile)
{
    bool ok = false;
    try {
        m_txtData.reset();
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        const QString folder = AppFolders::WithTrailingSeparator(textFolder());
        const QString db = folder + vTextDBFile;
        const QString tmp = folder + TmpName;
        removeIfThere(tmp);
        shell::ReplaceFile(
            db, [&](const QString& target) { m_dbs->CompactDB(db, DbPwd, target); }, tmp);
        ok = true;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("CompactTxtDB"));
    }
    try {
        if (m_dbs)
            initTextData();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("CompactTxtDB"));
    }
    return ok;
}

bool clsApp::BackupDB(const QString& vPath)
{
    DisconnectZgnDB();
    bool ok = false;
    try {
        shell::ReplaceFileByCopy(m_dataPath + ZgnDBFileName(),
                                 AppFolders::WithTrailingSeparator(vPath) + BackupName);
        ok = true;
    } catch (...) {
        // Not reported here: the backup dialog tells the teacher in its own message, the one
        // message of this failure. The database is reconnected either way.
    }
    ConnectZgnDB();
    return ok;
}

QString clsApp::AutoBackupFileName(const QDateTime& at)
{
    return QStringLiteral("Kalmo7_") + at.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           QStringLiteral(".qmd.bak");
}

void clsApp::AutoBackupZgnDB()
{
    try {
        clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
        const qint32 keep = opt ? std::max<qint32>(1, opt->CountAutoBackups()) : 5;
        const QString folder = autoBackupFolder(true);

        // The new copy comes first: a failing copy must not cost an old backup.
        const QString name = AutoBackupFileName(QDateTime::currentDateTime());
        shell::ReplaceFileByCopy(m_dataPath + ZgnDBFileName(), folder + name);

        // The fixed-width time stamp makes the order of names the order of age, oldest first.
        QStringList names;
        for (const QString& f : QDir(folder).entryList(QDir::Files, QDir::Name))
            if (isAutoBackupName(f))
                names.append(f);
        std::sort(names.begin(), names.end());
        while (names.size() > keep) {
            const QString oldest = names.takeFirst();
            if (oldest == name)
                continue;
            removeIfThere(folder + oldest);
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("AutoBackupZgnDB"));
    }
}

bool clsApp::RebuildZgnDB(const QString& sDBFile)
{
    try {
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        // Refused before anything is touched: a restore must never put a foreign file in place.
        if (!isZgnDBFile(sDBFile))
            fail(KalmoError::NotADatabase,
                 QStringLiteral("Die Datei „%1“ ist keine Sicherungskopie einer Kalmora-Datenbank.")
                     .arg(QFileInfo(sDBFile).fileName()));
        DisconnectZgnDB();
        const QString db = m_dataPath + ZgnDBFileName();
        shell::ReplaceFileByCopy(db,
                                 autoBackupFolder(true) + AutoBackupFileName(QDateTime::currentDateTime()));
        shell::ReplaceFileByCopy(sDBFile, db);
        ConnectZgnDB();
        return !m_isFailed;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("RebuildZgnDB"));
        // The old database is untouched by a failed step: the program goes on working with it.
        if (!m_zgnData)
            ConnectZgnDB();
        return false;
    }
}

bool clsApp::IsPrinterOk(PrintEngine& robjVPE)
{
    try {
        const QString ini = m_dataPath + PrinterIni;
        if (QFileInfo::exists(ini)) {
            if (robjVPE.PrinterSetup(ini, 0) == 0)
                return true;
            return robjVPE.PrinterSetup(ini, 2) == 0;
        }
        const int result = robjVPE.PrinterSetup(QString(), 0);
        if (result == 0 || result == 2)
            return true;
        forms::MsgBox(QStringLiteral("Beim Initialisieren des Druckers ist ein Fehler aufgetreten."),
                      forms::Buttons::OKOnly, forms::Icon::Exclamation, QStringLiteral("Druckerproblem..."));
        return false;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("IsPrinterOk"));
        return false;
    }
}

clsDBTextData* clsApp::TxtData()
{
    try {
        if (!m_txtData)
            return nullptr;
        if (!m_txtData->IsDBOpen() && m_settings && !m_settings->TextDB().isEmpty())
            m_txtData->OpenDB(m_settings->TextDB() + TextDbSuffix);
        return m_txtData.get();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("TxtData"));
        return nullptr;
    }
}

void clsApp::SetNewTextDB(const QString& vstrTextDBName)
{
    try {
        if (m_txtData && m_txtData->IsDBOpen())
            m_txtData->CloseDB();
        if (m_settings)
            m_settings->setTextDB(vstrTextDBName);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("SetNewTextDB"));
    }
}

QString clsApp::GetTextBerBez(qint32 vudtTextBer) const
{
    return vudtTextBer >= 1 && vudtTextBer <= 6 ? mod_Main::gTextBerBez(vudtTextBer) : QString();
}

QString clsApp::GetTextArtBez(qint32 vudtTextArt) const
{
    return vudtTextArt >= 1 && vudtTextArt <= 4 ? mod_Main::gTextArtBez(vudtTextArt) : QString();
}
