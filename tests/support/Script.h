#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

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

// The arguments a stand-in script logged, each ended by a NUL (printf '%s\0' "$@"); empty when the
// script never ran.
inline QStringList ReadArgsLog(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList result = QString::fromUtf8(f.readAll()).split(QLatin1Char('\0'));
    result.removeLast();
    return result;
}
