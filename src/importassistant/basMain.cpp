/*
 * Rewrites failures on their way out of the assistant and deletes its file copies. The rewriting
 * functions build a new KalmoError and carry over the number, system error and detail.
 */
#include "importassistant/basMain.h"

#include "importassistant/ImpFileCheck.h"
#include "platform/ado/SqliteError.h"

#include <QFile>
#include <QFileInfo>

namespace basMain {

KalmoError CtrlError(const QString& module, const QString& operation)
{
    const KalmoError e = KalmoError::FromCurrentException();
    QString source =
        QLatin1String(ComponentName) + QStringLiteral(".ocx::") + module + QStringLiteral("::") + operation;
    // Nested calls put the outermost place first, for example
    // "OVXKalmoImpKlasAss72.ocx::clsZgnDB::ConnectDB:" and then the earlier source.
    if (!e.Source().isEmpty())
        source += QLatin1Char(':') + e.Source();
    return KalmoError(e.Number(), e.Description(), source, e.SystemError(), e.Detail());
}

void ReRaiseCtrlError(const QString& module, const QString& operation)
{
    throw CtrlError(module, operation);
}

KalmoError ForTeacher(const KalmoError& e, const QStringList& copies)
{
    QString description = e.Description();
    // Both names pass through ShownFileName, so a copy is looked for in its shown form. With no
    // copies the description stays as it is.
    for (const QString& copy : copies)
        description.replace(ado::ShownFileName(copy), ado::ShownFileName(ImpFileCheck::FileName));
    return KalmoError(e.Number(), description, e.Source(), e.SystemError(), e.Detail());
}

void RemoveFile(const QString& path)
{
    // The journal beside it goes too: left alone, it would be applied to the next copy of that name.
    for (const QString& file : QStringList{path, path + QStringLiteral("-journal")}) {
        const QFileInfo info(file);
        // QFileInfo::exists is false for a link whose target is gone; the second test makes sure
        // such a link is removed too.
        if (!info.exists() && !info.isSymLink())
            continue;
        if (!QFile::remove(file))
            throw KalmoError(KalmoError::PermissionDenied,
                             QStringLiteral("Eine Kopie der Importdatei %1 im Arbeitsordner des Programms "
                                            "kann nicht gelöscht werden.")
                                 .arg(ado::ShownFileName(ImpFileCheck::FileName)));
    }
}

} // namespace basMain
