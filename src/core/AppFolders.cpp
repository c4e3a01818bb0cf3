/*
 * Works out the program and data folders and compares folder paths. Folder results carry a final
 * separator, so that a file name can be appended directly.
 */
#include "core/AppFolders.h"

#include "platform/base/FailureCause.h"
#include "platform/shell/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppFolders {

QString WithTrailingSeparator(const QString& folder)
{
    // An empty path stays empty; with a separator added it would name the root folder.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QDir::separator();
}

QString ProgramFolder()
{
    return WithTrailingSeparator(QDir::toNativeSeparators(shell::ProgramFolder()));
}

QString DefaultDataFolder()
{
    return WithTrailingSeparator(
        QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

QString DataFolderFromStored(const QString& stored)
{
    // A stored value of blanks alone counts as not set.
    if (stored.trimmed().isEmpty())
        return DefaultDataFolder();
    return WithTrailingSeparator(stored);
}

QString ZgnDBFileName()
{
    return QStringLiteral("Kalmo7.qmd");
}

bool IsStandardDataFolder(const QString& folder)
{
    const QString standard = DefaultDataFolder();
    // Two folders that each lie inside the other are the same one, whatever their separators or
    // ".." parts.
    return IsInside(folder, standard) && IsInside(standard, folder);
}

bool IsChosenWithoutDatabase(const QString& dataFolder)
{
    // Known to be missing by the program's own look: one that the medium failed is no folder without
    // its database.
    return !IsStandardDataFolder(dataFolder) &&
           NothingAt(WithTrailingSeparator(dataFolder) + ZgnDBFileName());
}

bool IsInside(const QString& folder, const QString& outer)
{
    const QString inner = QDir::cleanPath(QDir(folder).absolutePath());
    const QString base = QDir::cleanPath(QDir(outer).absolutePath());
    // The added slash keeps "/a/bc" from counting as inside "/a/b".
    return inner == base || inner.startsWith(base + QLatin1Char('/'));
}

} // namespace AppFolders
