#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes an executable shell script: a stand-in for a system program (the mail helper) that a test
// puts first on PATH. False when it could not be written.
inline bool WriteScript(const QString& path, const QByteArray& content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return false;
    f.close();
    return f.setPermissions(f.permissions() | QFile::ExeOwner);
}
