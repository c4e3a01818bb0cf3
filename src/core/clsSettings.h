#pragma once

#include "core/clsRecObjects.h"
#include "core/clsRegistry.h"
#include "core/clsSettingsAns.h"
#include "core/clsSettingsDruStnd.h"
#include "core/clsSettingsOpt.h"

#include <QString>
#include <memory>

// The settings root, one per run (owned by the application object). It holds a registry object on
// the program's key for each hive, the data folder and the current text-proposal database, answers
// the standard folders, and creates its sub-settings on first use. The print settings and the
// recent classes write themselves back when the settings root is released.
class clsSettings {
public:
    // Makes the two registry objects; reads nothing yet.
    clsSettings();
    ~clsSettings();
    clsSettings(const clsSettings&) = delete;
    clsSettings& operator=(const clsSettings&) = delete;

    // A registry object on the program's key ("SOFTWARE\Orvandis\Kalmora72") of the given hive, for
    // those who read or write program values before or beside the settings root (start-up, window
    // placement).
    static clsRegistry ProgramRegistry(RegistryRoot root);

    // Reads the data folder and picks the current text-proposal database (see InitTextDB). Call
    // once, before the sub-settings are used.
    void Init();
    // Puts the delivered text bank into an empty text folder and picks the current text-proposal
    // database. Init does so, but not for a data folder the teacher chose that holds no report-card
    // database: that one may be the mount point of a stick that is not plugged in, and the start
    // asks before it puts anything there, then calls this once the database is there.
    void InitTextDB();

    // The data folder of this run, ending in a separator.
    QString AppDataPath() const { return m_AppDataPath; }

    // The current text-proposal database: file name without folder and without ".qmt". Setting it
    // writes it at once.
    QString TextDB() const { return m_TextDB; }
    void setTextDB(const QString& v);

    // Whether the hint on the margins of class-level 1-2 report cards is no longer shown. Read anew
    // on every call; true only for a stored "1".
    bool HideInfoKla12Margin() const;
    void setHideInfoKla12Margin(bool v);

    // The print settings of the four list kinds, the options, the recent classes and the view
    // settings, each made on first use and kept for the run; none when making it failed.
    clsSettingsDruStnd* DruNos();
    clsSettingsDruStnd* DruSchues();
    clsSettingsDruStnd* DruBeurtVerb();
    clsSettingsDruStnd* DruckTexte();
    clsSettingsOpt* Optionen();
    clsRecObjects* RecentObjects();
    clsSettingsAns* Ansicht();

    // The standard folders, as set at installation (machine values), read on every call; where no
    // installer set them, the program's own data folder in her home (AppFolders::DefaultDataFolder) and,
    // for the others, the folders of that name in the data folder of this run. A value beginning with
    // „~/“ or „$HOME/“ lies in her home (clsRegistry::ReadPathEntry).
    QString StndFolderZgnDB() const;
    QString StndFolderTextDB() const;
    QString StndFolderBackup() const;
    QString StndFolderAutoBackup() const;
    // The data-exchange folder: the option when set, else the desktop's documents folder
    // (shell::DocumentsFolder: „xdg-user-dir DOCUMENTS“, her home where none is named).
    QString StndFolderDataExch();

    // The data folder as stored now, for the next start, ending in a separator.
    QString GetNewAppDataPath() const;
    // Stores the data folder for the next start; this run keeps its own.
    void SetNewAppDataPath(const QString& sNewPath);

private:
    static QString ExpandEnvPath(const QString& path);
    clsSettingsDruStnd* druStnd(std::unique_ptr<clsSettingsDruStnd>& slot, const QString& section,
                                const QString& proc);

    clsRegistry m_machineReg;
    clsRegistry m_userReg;
    QString m_AppDataPath;
    QString m_TextDB;

    std::unique_ptr<clsSettingsOpt> m_Optionen;
    std::unique_ptr<clsSettingsAns> m_Ansicht;
    std::unique_ptr<clsRecObjects> m_RecentObjects;
    std::unique_ptr<clsSettingsDruStnd> m_DruNos;
    std::unique_ptr<clsSettingsDruStnd> m_DruSchues;
    std::unique_ptr<clsSettingsDruStnd> m_DruBeurtVerb;
    std::unique_ptr<clsSettingsDruStnd> m_DruckTexte;
};
