#include "platform/registry/IniValues.h"

#include "platform/base/WorkCopyFolder.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

namespace IniValues {

QString Text(const QVariant& value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                    : value.toString();
}

Read Of(const QByteArray& text)
{
    Read read;
    if (text.isEmpty())
        return read;
#ifdef Q_OS_UNIX
    // The store reads an INI text only from a file of its own name: a copy, in a folder of this
    // account's alone, made for this read and gone with it.
    const WorkCopyFolder copyDir;
    QFile copy(copyDir.IsValid() ? copyDir.FilePath(QStringLiteral("kept.ini")) : QString());
    if (!copyDir.IsValid() || !copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size()) {
        read.whole = false;
        return read;
    }
    copy.close();
    const QSettings store(copy.fileName(), QSettings::IniFormat);
    // The store reads the file at the first look, and only then knows whether it could.
    const QStringList keys = store.allKeys();
    read.whole = store.status() == QSettings::NoError;
    for (const QString& key : keys)
        read.values.insert(key, Text(store.value(key)));
#else
    read.whole = false;
#endif
    return read;
}

} // namespace IniValues
