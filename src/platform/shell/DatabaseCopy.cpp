#include "platform/shell/DatabaseCopy.h"

#include "platform/ado/RegularFileVfs.h"
#include "platform/base/KalmoError.h"
#include "platform/shell/FileReplace.h"

#include <QFile>

namespace shell {

namespace {

// Writes the rollback journal's mark over the log's in the header of the copy at target, which is this
// run's own file: the engine then never looks for a log beside it.
void withoutLogMark(const QString& target)
{
    QFile f(target);
    if (!f.open(QIODevice::ReadWrite))
        return;
    QByteArray header = f.read(20);
    if (!ado::RegularFileVfs::CarriesLogMark(header.constData(), std::size_t(header.size())))
        return;
    if (!f.seek(18) || f.write("\x01\x01", 2) != 2 || !f.flush())
        throw KalmoError(KalmoError::DeviceIO,
                         QStringLiteral("Die Kopie der Datenbankdatei konnte nicht vervollständigt werden."),
                         QStringLiteral("DatabaseCopy"));
}

} // namespace

DatabaseSource OpenDatabaseSource(const QString& file, EntryWay::Rule rule, bool missingAllowed)
{
    DatabaseSource source;
    source.file = OpenCopySource(file, rule, missingAllowed);
    return source;
}

void CopyDatabase(const DatabaseSource& source, const QString& target)
{
    ReplaceFileByCopy(source.file, target);
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    withoutLogMark(target);
}

} // namespace shell
