#include "importassistant/basMain.h"

#include <QFile>
#include <QFileInfo>

namespace basMain {

KalmoError CtrlError(const QString& module, const QString& operation)
{
    const KalmoError e = KalmoError::FromCurrentException();
    QString source =
        QLatin1String(ComponentName) + QStringLiteral(".ocx::") + module + QStringLiteral("::") + operation;
    if (!e.Source().isEmpty())
        source += QLatin1Char(':') + e.Source();
    return KalmoError(e.Number(), e.Description(), source, e.SystemError());
}

void ReRaiseCtrlError(const QString& module, const QString& operation)
{
    throw CtrlError(module, operation);
}

void RemoveFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    if (!QFile::remove(path))
        throw KalmoError(
            KalmoError::PermissionDenied,
            QStringLiteral("Die Datei „%1“ im Datenordner kann nicht gelöscht werden.").arg(info.fileName()));
}

} // namespace basMain
