#include "app/clsApp.h"

#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/GlobalTexts.h"
#include "core/Version.h"
#include "core/clsSettings.h"
#include "core/mod_Main.h"
#include "dblib/ZgnDBCheck.h"
#include "dblib/basDBSchema.h"
#include "dblib/clsDBTxtData.h"
#include "dblib/clsDBZgnData.h"
#include "dblib/clsZeugnisDBs.h"
#include "model/clsDBTextData.h"
#include "model/clsDBZgnData.h"
#include "platform/ado/SqliteError.h"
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
#include <optional>

namespace {

const QString Module = QStringLiteral("cAPP");
const QString SysDBName = QStringLiteral("Kalmo7.qsy");
const QString TmpName = QStringLiteral("Kalmo7.tmp");
const QString BackupName = QStringLiteral("Kalmo7.qmd.bak");
const QString PrinterIni = QStringLiteral("printer.ini");
const QString TextDbSuffix = QStringLiteral(".qmt");
const QString AutoBackupTargets = QStringLiteral("Kalmo7_*.qmd.bak");
const QString RestoreTitle = QStringLiteral("Zeugnisdaten wiederherstellen");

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

// The time an automatic backup was made, as its name holds it; the file's time when the name holds
// none that can be read.
QDateTime autoBackupTime(const QFileInfo& file)
{
    const QDateTime named =
        QDateTime::fromString(file.fileName().mid(7, 19), QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return named.isValid() ? named : file.lastModified();
}

// A backup that may take the report-card database's place: its file and the time it was made.
struct BackupFile {
    QString path;
    QDateTime made;
    bool automatic = false;
};

// The backup as a question names it: "die automatische Datensicherung vom 05.03.2014 um 07:45 Uhr".
QString backupText(const BackupFile& b)
{
    const QString when =
        QStringLiteral("vom %1 um %2 Uhr")
            .arg(b.made.toString(QStringLiteral("dd.MM.yyyy")), b.made.toString(QStringLiteral("HH:mm")));
    return b.automatic
               ? QStringLiteral("die automatische Datensicherung ") + when
               : QStringLiteral("die Sicherungskopie „%1“ %2").arg(QFileInfo(b.path).fileName(), when);
}

bool isInside(const QString& folder, const QString& outer)
{
    const QString inner = QDir::cleanPath(QDir(folder).absolutePath());
    const QString base = QDir::cleanPath(QDir(outer).absolutePath());
    return inner == base || inner.startsWith(base + QLatin1Char('/'));
}

// The newest backup in the two backup folders that passes the restore check: the automatic backups
// by the time in their names, the manual ones by the time of their files. One that cannot be read
// is passed over.
std::optional<BackupFile> newestSoundBackup(const QString& autoFolder, const QString& manualFolder)
{
    QList<BackupFile> found;
    if (!autoFolder.trimmed().isEmpty())
        for (const QFileInfo& f : QDir(autoFolder).entryInfoList(QDir::Files))
            if (isAutoBackupName(f.fileName()))
                found.append({f.absoluteFilePath(), autoBackupTime(f), true});
    if (!manualFolder.trimmed().isEmpty())
        for (const QFileInfo& f :
             QDir(manualFolder).entryInfoList({QStringLiteral("*.qmd.bak")}, QDir::Files))
            found.append({f.absoluteFilePath(), f.lastModified(), false});
    std::stable_sort(found.begin(), found.end(),
                     [](const BackupFile& a, const BackupFile& b) { return a.made > b.made; });
    for (const BackupFile& b : found) {
        try {
            if (ZgnDBCheck::Check(b.path) == ZgnDBHealth::Sound)
                return b;
        } catch (const KalmoError&) {
        }
    }
    return std::nullopt;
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

        removeLeftovers();
        // Looked at, and opened for writing, before compaction and backup read it: SQLite then rolls
        // back what a killed program left unfinished, and a damaged file is caught here.
        if (!prepareZgnDB()) {
            m_isFailed = true;
            return;
        }

        clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
        if (opt && opt->IsAutoCheckDbOn())
            m_isFailed = !CompactZgnDB();
        // A backup of a database that failed its check would push a good one out of the rotation.
        if (!m_isFailed && opt && opt->IsAutoBackupDbOn())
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

void clsApp::removeLeftovers() const
{
    // Only this run works on the data folder (the single-instance lock lies there), so whatever a
    // write broken off part-way left in the program's folders is nobody's.
    shell::RemoveWithJournal(m_dataPath + TmpName);
    shell::RemoveLeftoverTemps(m_dataPath, QStringLiteral("*"));
    const QString text = textFolder();
    if (!text.trimmed().isEmpty()) {
        shell::RemoveWithJournal(AppFolders::WithTrailingSeparator(text) + TmpName);
        shell::RemoveLeftoverTemps(text, QStringLiteral("*"));
    }
    if (clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr) {
        shell::RemoveLeftoverTemps(opt->FolderAutoBackup(), AutoBackupTargets);
        shell::RemoveLeftoverTemps(opt->FolderBackup(), BackupName);
    }
}

bool clsApp::prepareZgnDB()
{
    const QString db = m_dataPath + ZgnDBFileName();
    const ZgnDBHealth health = ZgnDBCheck::Check(db);
    if (health == ZgnDBHealth::Sound)
        return true;
    clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
    const QString autoFolder = opt ? opt->FolderAutoBackup() : QString();
    const QString manualFolder = opt ? opt->FolderBackup() : QString();
    const QString title = Version::ProductName();

    if (health == ZgnDBHealth::Missing) {
        // A journal without its database would be applied to the new one.
        if (!shell::RemoveWithJournal(db))
            fail(KalmoError::PermissionDenied,
                 QStringLiteral("Die Datei „%1-journal“ konnte nicht gelöscht werden.").arg(ZgnDBFileName()));
        // A first start, or a data folder chosen anew, gets an empty database of its own; but
        // where backups lie in the data folder, the database has gone missing: ask first.
        const std::optional<BackupFile> backup =
            newestSoundBackup(isInside(autoFolder, m_dataPath) ? autoFolder : QString(),
                              isInside(manualFolder, m_dataPath) ? manualFolder : QString());
        if (!backup) {
            basDBSchema::CreateZgnDB(db);
            return true;
        }
        const forms::Answer answer =
            forms::MsgBox(QStringLiteral("Im Datenordner '%1' fehlt die Zeugnisdatenbank „%2“.\n\nSoll %3 "
                                         "wiederhergestellt werden? Mit „Nein“ beginnen Sie mit einer leeren "
                                         "Zeugnisdatenbank, mit „Abbrechen“ wird das Programm beendet.")
                              .arg(m_dataPath, ZgnDBFileName(), backupText(*backup)),
                          forms::Buttons::YesNoCancel, forms::Icon::Question, title);
        if (answer == forms::Answer::Yes)
            putBackupInPlace(backup->path);
        else if (answer == forms::Answer::No)
            basDBSchema::CreateZgnDB(db);
        return answer == forms::Answer::Yes || answer == forms::Answer::No;
    }

    const QString what =
        health == ZgnDBHealth::Damaged
            ? QStringLiteral("Die Zeugnisdatenbank „%1“ im Ordner '%2' ist beschädigt und kann nicht "
                             "geöffnet werden.")
                  .arg(ZgnDBFileName(), m_dataPath)
            : QStringLiteral("Die Datei „%1“ im Ordner '%2' ist keine Zeugnisdatenbank von %3 und kann "
                             "nicht geöffnet werden.")
                  .arg(ZgnDBFileName(), m_dataPath, title);
    const std::optional<BackupFile> backup = newestSoundBackup(autoFolder, manualFolder);
    if (backup &&
        forms::MsgBox(what + QStringLiteral("\n\nSoll %1 wiederhergestellt werden?").arg(backupText(*backup)),
                      forms::Buttons::YesNo, forms::Icon::Question, title) == forms::Answer::Yes) {
        putBackupInPlace(backup->path);
        return true;
    }
    forms::MsgBox(what, forms::Buttons::OKOnly, forms::Icon::Critical, title);
    return false;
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

void clsApp::removeTmp(const QString& tmp)
{
    if (!shell::RemoveWithJournal(tmp))
        fail(KalmoError::PermissionDenied,
             QStringLiteral("Die Datei „%1“ konnte nicht gelöscht werden.").arg(QFileInfo(tmp).fileName()));
}

bool clsApp::CompactZgnDB()
{
    try {
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        const QString db = m_dataPath + ZgnDBFileName();
        const QString tmp = m_dataPath + TmpName;
        removeTmp(tmp);
        shell::ReplaceFile(
            db, [&](const QString& target) { m_dbs->CompactDB(db, DbPwd, target); }, tmp, *m_fileWriter);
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
        removeTmp(tmp);
        shell::ReplaceFile(
            db, [&](const QString& target) { m_dbs->CompactDB(db, DbPwd, target); }, tmp, *m_fileWriter);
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

void clsApp::writeZgnCopy(const QString& source, const QString& target)
{
    // Through SQLite, never as a copy of the file: what a file copy takes of a database whose last
    // write was broken off is half of it, without the journal that would have undone the rest.
    shell::ReplaceFile(
        target, [&](const QString& temp) { m_dbs->CompactDB(source, DbPwd, temp); }, QString(),
        *m_fileWriter);
}

bool clsApp::BackupDB(const QString& vPath, ado::FailureCause* cause)
{
    DisconnectZgnDB();
    bool ok = false;
    try {
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        const QString folder = AppFolders::WithTrailingSeparator(vPath);
        shell::RemoveLeftoverTemps(folder, BackupName);
        writeZgnCopy(m_dataPath + ZgnDBFileName(), folder + BackupName);
        ok = true;
    } catch (...) {
        // Not reported here: the backup dialog tells the teacher in its own message, the one
        // message of this failure. The database is reconnected either way.
        if (cause)
            *cause = ado::CauseOf(KalmoError::FromCurrentException());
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
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        clsSettingsOpt* opt = m_settings ? m_settings->Optionen() : nullptr;
        const qint32 keep = opt ? std::max<qint32>(1, opt->CountAutoBackups()) : 5;
        const QString folder = autoBackupFolder(true);
        shell::RemoveLeftoverTemps(folder, AutoBackupTargets);

        // The new copy comes first: a failing copy must not cost an old backup.
        const QString name = AutoBackupFileName(QDateTime::currentDateTime());
        writeZgnCopy(m_dataPath + ZgnDBFileName(), folder + name);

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

QString clsApp::backupRefusal(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    switch (ZgnDBCheck::Check(file)) {
    case ZgnDBHealth::Sound:
        return {};
    case ZgnDBHealth::Missing:
        return QStringLiteral("Die Sicherungskopie „%1“ wurde nicht gefunden.").arg(name);
    case ZgnDBHealth::Damaged:
        return QStringLiteral("Die Datei „%1“ ist beschädigt oder keine Sicherungskopie einer "
                              "Kalmora-Datenbank und wird nicht wiederhergestellt.")
            .arg(name);
    case ZgnDBHealth::Foreign:
        break;
    }
    return QStringLiteral("Die Datei „%1“ ist keine Sicherungskopie einer Kalmora-Datenbank und wird nicht "
                          "wiederhergestellt.")
        .arg(name);
}

void clsApp::putBackupInPlace(const QString& sDBFile)
{
    const QString db = m_dataPath + ZgnDBFileName();
    const QString journal = db + QStringLiteral("-journal");
    const QString safety = autoBackupFolder(true) + AutoBackupFileName(QDateTime::currentDateTime());
    switch (ZgnDBCheck::Check(db)) {
    case ZgnDBHealth::Missing:
        break;
    case ZgnDBHealth::Sound:
        writeZgnCopy(db, safety);
        break;
    case ZgnDBHealth::Damaged:
    case ZgnDBHealth::Foreign: {
        // Kept as it is for the service, under a name that no rotation deletes and no restore offers.
        const QString aside = safety.chopped(int(QStringLiteral(".bak").size())) + QStringLiteral(".defekt");
        shell::ReplaceFileByCopy(db, aside);
        if (QFileInfo::exists(journal))
            shell::ReplaceFileByCopy(journal, aside + QStringLiteral("-journal"));
        break;
    }
    }
    // A journal left beside the old file would be applied to the restored one.
    if (QFileInfo::exists(journal) && !QFile::remove(journal))
        fail(KalmoError::PermissionDenied, QStringLiteral("Die Datei „%1“ konnte nicht gelöscht werden.")
                                               .arg(QFileInfo(journal).fileName()));
    shell::RemoveLeftoverTemps(m_dataPath, ZgnDBFileName());
    writeZgnCopy(sDBFile, db);
}

bool clsApp::RebuildZgnDB(const QString& sDBFile)
{
    try {
        if (!m_dbs)
            fail(KalmoError::ObjectNotSet, QStringLiteral("Die Datenbanken sind nicht eingerichtet."));
        // Refused before anything is touched: a restore must never put a damaged or foreign file
        // in place.
        const QString refusal = backupRefusal(sDBFile);
        if (!refusal.isEmpty()) {
            forms::MsgBox(refusal, forms::Buttons::OKOnly, forms::Icon::Exclamation, RestoreTitle);
            return false;
        }
        DisconnectZgnDB();
        putBackupInPlace(sDBFile);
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
