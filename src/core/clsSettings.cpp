#include "core/clsSettings.h"

#include "core/AppFolders.h"
#include "core/CritErrorHandler.h"
#include "core/DeliveredTextDb.h"
#include "core/SettingsNotTaken.h"
#include "platform/base/DataFolder.h"
#include "platform/base/FailureCause.h"
#include "platform/registry/RegistryKey.h"
#include "platform/shell/DocumentsFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Module = QStringLiteral("cSettings");
const QString TextDbSuffix = QStringLiteral(".qmt");

bool textDbExists(const QString& folder, const QString& name)
{
    return QFileInfo(QDir(folder).filePath(name + TextDbSuffix)).isFile();
}

} // namespace

clsRegistry clsSettings::ProgramRegistry(RegistryRoot root)
{
    clsRegistry reg;
    reg.Init(root, QStringLiteral("SOFTWARE"), QStringLiteral("Orvandis"), QStringLiteral("Kalmora72"));
    return reg;
}

clsSettings::clsSettings()
{
    try {
        m_machineReg = ProgramRegistry(RegistryRoot::LocalMachine);
        m_userReg = ProgramRegistry(RegistryRoot::CurrentUser);
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Class_Initialize"));
    }
}

// The print settings and the recent classes write themselves back as they go.
clsSettings::~clsSettings() = default;

void clsSettings::Init()
{
    QString bankMissing;
    try {
        const QString stored =
            m_machineReg.ReadPathEntry(QString(), QStringLiteral("AppDataPath"), QString());
        m_AppDataPath = AppFolders::DataFolderFromStored(stored);
        // The start read the data folder and holds it: a read of the settings that the medium failed
        // since names none, and the standard folder is not hers then.
        if (stored.trimmed().isEmpty() && RegistryKey::FailedLook(RegistryRoot::LocalMachine) != 0 &&
            !DataFolder::Current().Path().isEmpty())
            m_AppDataPath = AppFolders::WithTrailingSeparator(DataFolder::Current().Path());
        m_TextDB = m_userReg.ReadStrEntry(QString(), QStringLiteral("TextDB"), QString());
        // A data folder the teacher chose that holds no report-card database yet is asked about
        // first: nothing of the program goes there before. So is any folder without one while a
        // settings file that was not taken may have said where her data lie.
        if (AppFolders::IsChosenWithoutDatabase(m_AppDataPath))
            return;
        const bool databaseFound = !NothingAt(m_AppDataPath + AppFolders::ZgnDBFileName());
        if (!databaseFound && SettingsNotTaken::Exist())
            return;
        // Her database without a bank where she had one: hers lies elsewhere (the data folder moved
        // without its "Texte"). The start begins with the delivered bank, which InitTextDB puts there,
        // and says so once instead of leaving her to find her proposals gone. Something else in the
        // database's place is the start's to refuse, with no word on the bank before.
        const QFileInfo database(m_AppDataPath + AppFolders::ZgnDBFileName());
        if (clsSettingsOpt* opt =
                database.isFile() && !database.isSymLink() && !m_TextDB.isEmpty() ? Optionen() : nullptr;
            opt && DeliveredTextDb::TextDbFiles(opt->FolderTextDB()).isEmpty())
            bankMissing = opt->FolderTextDB();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Init"));
        return;
    }
    InitTextDB();
    if (!bankMissing.isEmpty() && !DeliveredTextDb::TextDbFiles(bankMissing).isEmpty())
        DeliveredTextDb::TellBegun(bankMissing);
}

void clsSettings::InitTextDB()
{
    try {
        clsSettingsOpt* opt = Optionen();
        if (!opt)
            return;
        const QString folder = opt->FolderTextDB();
        // A first start (or a text folder chosen anew) gets the delivered bank, which the next
        // steps then pick.
        DeliveredTextDb::CopyIfNone(folder, m_AppDataPath);
        if (!m_TextDB.isEmpty() && textDbExists(folder, m_TextDB))
            return;
        if (textDbExists(folder, DeliveredTextDb::Name())) {
            setTextDB(DeliveredTextDb::Name());
            return;
        }
        const QStringList found = DeliveredTextDb::TextDbFiles(folder);
        if (!found.isEmpty())
            setTextDB(found.first().chopped(TextDbSuffix.size()));
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("InitTextDB"));
    }
}

void clsSettings::setTextDB(const QString& v)
{
    m_TextDB = v;
    m_userReg.WriteStrEntry(QString(), QStringLiteral("TextDB"), v);
}

bool clsSettings::HideInfoKla12Margin() const
{
    return m_userReg.ReadStrEntry(QString(), QStringLiteral("HideInfoKla12Margin"), QStringLiteral("0")) ==
           QLatin1String("1");
}

void clsSettings::setHideInfoKla12Margin(bool v)
{
    m_userReg.WriteStrEntry(QString(), QStringLiteral("HideInfoKla12Margin"),
                            v ? QStringLiteral("1") : QStringLiteral("0"));
}

clsSettingsDruStnd* clsSettings::druStnd(std::unique_ptr<clsSettingsDruStnd>& slot, const QString& section,
                                         const QString& proc)
{
    try {
        if (!slot) {
            auto made = std::make_unique<clsSettingsDruStnd>();
            made->Init(m_userReg, section);
            slot = std::move(made);
        }
        return slot.get();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, proc);
        return nullptr;
    }
}

clsSettingsDruStnd* clsSettings::DruNos()
{
    return druStnd(m_DruNos, QStringLiteral("DruckenNoten"), QStringLiteral("DruNos"));
}

clsSettingsDruStnd* clsSettings::DruSchues()
{
    return druStnd(m_DruSchues, QStringLiteral("DruckenSchues"), QStringLiteral("DruSchues"));
}

clsSettingsDruStnd* clsSettings::DruBeurtVerb()
{
    return druStnd(m_DruBeurtVerb, QStringLiteral("DruckenBeurtVerb"), QStringLiteral("DruBeurtVerb"));
}

clsSettingsDruStnd* clsSettings::DruckTexte()
{
    return druStnd(m_DruckTexte, QStringLiteral("DruckenTexte"), QStringLiteral("DruckTexte"));
}

clsSettingsOpt* clsSettings::Optionen()
{
    try {
        if (!m_Optionen) {
            auto made = std::make_unique<clsSettingsOpt>();
            made->Init(m_userReg, QStringLiteral("Optionen"), m_AppDataPath);
            m_Optionen = std::move(made);
        }
        return m_Optionen.get();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Optionen"));
        return nullptr;
    }
}

clsRecObjects* clsSettings::RecentObjects()
{
    try {
        if (!m_RecentObjects) {
            auto made = std::make_unique<clsRecObjects>();
            made->Init(m_userReg, clsRecObjects::SectionFor(m_AppDataPath));
            m_RecentObjects = std::move(made);
        }
        return m_RecentObjects.get();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("RecentObjects"));
        return nullptr;
    }
}

clsSettingsAns* clsSettings::Ansicht()
{
    try {
        if (!m_Ansicht) {
            auto made = std::make_unique<clsSettingsAns>();
            made->Init(m_userReg, QStringLiteral("Ansicht"));
            m_Ansicht = std::move(made);
        }
        return m_Ansicht.get();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Ansicht"));
        return nullptr;
    }
}

QString clsSettings::StndFolderZgnDB() const
{
    // Where no installer set it, the way back from any folder (a class folder among them) leads to the
    // program's own data folder in her home, never to the folder she is in.
    return m_machineReg.ReadPathEntry(QString(), QStringLiteral("StndFolderZgnDB"),
                                      AppFolders::DefaultDataFolder());
}

QString clsSettings::StndFolderTextDB() const
{
    return m_machineReg.ReadPathEntry(QString(), QStringLiteral("StndFolderTextDB"),
                                      m_AppDataPath + QStringLiteral("Texte"));
}

QString clsSettings::StndFolderBackup() const
{
    return m_machineReg.ReadPathEntry(QString(), QStringLiteral("StndFolderBackup"),
                                      m_AppDataPath + QStringLiteral("Backup"));
}

QString clsSettings::StndFolderAutoBackup() const
{
    return m_machineReg.ReadPathEntry(QString(), QStringLiteral("StndFolderAutoBackup"),
                                      m_AppDataPath + QStringLiteral("AutoBackup"));
}

QString clsSettings::StndFolderDataExch()
{
    if (clsSettingsOpt* opt = Optionen(); opt && !opt->FolderDataExch().isEmpty())
        return opt->FolderDataExch();
    clsRegistry shellFolders;
    shellFolders.Init(RegistryRoot::CurrentUser, QStringLiteral("Software"), QStringLiteral("Microsoft"),
                      QStringLiteral("Windows\\CurrentVersion\\Explorer"));
    const QString personal = ExpandEnvPath(shellFolders.ReadStrEntry(QStringLiteral("User Shell Folders"),
                                                                     QStringLiteral("Personal"), QString()));
    if (!personal.isEmpty())
        return personal;
    // Without that registry value (as on Linux) the documents folder of the desktop is the place, her
    // home where the desktop names none.
    return QDir::toNativeSeparators(shell::DocumentsFolder());
}

QString clsSettings::ExpandEnvPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QStringList pieces = path.split(QLatin1Char('%'));
    if (pieces.size() != 3)
        return path;
    // Text before the variable is kept, so the result is still the whole folder.
    return pieces[0] + qEnvironmentVariable(pieces[1].toLocal8Bit().constData()) + pieces[2];
}

QString clsSettings::GetNewAppDataPath() const
{
    return AppFolders::DataFolderFromStored(
        m_machineReg.ReadPathEntry(QString(), QStringLiteral("AppDataPath"), QString()));
}

void clsSettings::SetNewAppDataPath(const QString& sNewPath)
{
    m_machineReg.WriteStrEntry(QString(), QStringLiteral("AppDataPath"), sNewPath);
}
