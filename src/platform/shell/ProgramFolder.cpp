/*
 * Derives the delivered files' paths from the program file's folder, or from a folder set for a
 * scope.
 */
#include "platform/shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace shell {

namespace {

// Set by a test; otherwise the folder follows the program file.
QString overridden;
bool isOverridden = false;

} // namespace

QString ProgramFolder()
{
    if (isOverridden)
        return overridden;
    // From /usr/bin this gives /usr/share/kalmora72; cleanPath resolves the ".." in the text
    // alone.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kalmora72"));
}

QString CopyrightFile()
{
    return QDir::cleanPath(ProgramFolder() + QStringLiteral("/../doc/kalmora72/copyright"));
}

ScopedProgramFolder::ScopedProgramFolder(const QString& folder)
    : m_previous(overridden), m_hadPrevious(isOverridden)
{
    overridden = QDir::cleanPath(folder);
    isOverridden = true;
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    // Puts back what the constructor found, so nested scopes must end in reverse order.
    overridden = m_previous;
    isOverridden = m_hadPrevious;
}

} // namespace shell
