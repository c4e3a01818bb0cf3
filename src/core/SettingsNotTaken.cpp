#include "core/SettingsNotTaken.h"

#include "platform/registry/KeptHive.h"

namespace SettingsNotTaken {

namespace {

// The program's key, as clsSettings::ProgramRegistry reaches it, and its value for the data folder.
const QString ProgramKey = QStringLiteral("SOFTWARE\\Orvandis\\Kalmora72");
const QString DataFolderValue = QStringLiteral("AppDataPath");

} // namespace

QString NamedDataFolder(const QString& path)
{
    const QString named = KeptHive::ValueIn(path, ProgramKey, DataFolderValue);
    return named.trimmed().isEmpty() ? QString() : named;
}

bool Exist(QString* dataFolder)
{
    if (dataFolder)
        dataFolder->clear();
    bool found = false;
    // The machine hive holds the data folder; the user's is read on too, as a user object falls
    // back on the machine's.
    for (const RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        for (const QString& file : KeptHive::NotTakenFiles(root)) {
            found = true;
            if (dataFolder && dataFolder->isEmpty())
                *dataFolder = NamedDataFolder(file);
        }
    }
    return found;
}

} // namespace SettingsNotTaken
