#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/Failure.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariantList>

// Sound database files damaged as old sticks and mails damage them, for tests that an import takes a
// file whole or refuses it:
//   QRandomGenerator rng(20132014);
//   const QByteArray bytes = DamagedFile::Of(sound, i % 4, rng, dir.filePath("x.qmd"));
namespace DamagedFile {

inline QByteArray Read(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool Write(const QString& file, const QByteArray& data)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

inline QStringList Column(ado::Connection& c, const QString& sql, const QVariantList& params = {})
{
    QStringList values;
    ado::Recordset rs = c.OpenRecordset(sql, params);
    for (; !rs.Eof(); rs.MoveNext())
        values << rs.Fields(0).Value().toString();
    return values;
}

// Damages the database file in its place, as a FAT driver damaged a growing database: its cluster
// chain ends short after the first page, so every later page reads as zeros. The file keeps its
// inode and size, and its change counter moves on, so that a connection open on it reads the pages
// anew.
inline bool CutChainShort(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray header = f.read(100);
    if (header.size() < 100)
        return false;
    int pageSize = (quint8(header.at(16)) << 8) | quint8(header.at(17));
    if (pageSize == 1)
        pageSize = 65536;
    QByteArray counter = header.mid(24, 4);
    const quint32 next = ((quint32(quint8(counter.at(0))) << 24) | (quint32(quint8(counter.at(1))) << 16) |
                          (quint32(quint8(counter.at(2))) << 8) | quint32(quint8(counter.at(3)))) +
                         1;
    for (int i = 0; i < 4; ++i)
        counter[i] = char((next >> (24 - 8 * i)) & 0xff);
    const qint64 size = f.size();
    return size > pageSize && f.seek(24) && f.write(counter) == 4 && f.seek(pageSize) &&
           f.write(QByteArray(size - pageSize, '\0')) == size - pageSize && f.flush();
}

// The sound file's bytes damaged by the generator's next numbers, of a kind: 0 cut short, 1 bytes
// turned over, 2 a table or a column gone (of the tables whose names begin with "tb"), 3 values of
// other kinds in a column (every row or one; a value the file's own rules refuse leaves it sound).
// The changes through SQL are made on the scratch file.
inline QByteArray Of(const QByteArray& sound, int kind, QRandomGenerator& rng, const QString& scratch)
{
    QByteArray bytes = sound;
    const auto below = [&](qsizetype n) { return qsizetype(rng.bounded(quint32(n))); };
    if (kind == 0)
        return bytes.left(below(bytes.size()));
    if (kind == 1) {
        for (qsizetype n = 1 + below(16); n > 0; --n) {
            const qsizetype at = below(bytes.size());
            bytes[at] = char(bytes.at(at) ^ char(1 + below(255)));
        }
        return bytes;
    }
    Write(scratch, sound);
    ado::Connection c;
    c.Open(scratch);
    c.Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    const QStringList tables = Column(
        c, QStringLiteral(
               "SELECT name FROM sqlite_schema WHERE type = 'table' AND name LIKE 'tb%' ORDER BY name"));
    const QString table = tables.at(below(tables.size()));
    const QStringList columns =
        Column(c, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    const QString col = columns.at(below(columns.size()));
    const QString t = QLatin1Char('"') + table + QLatin1Char('"');
    const QString k = QLatin1Char('"') + col + QLatin1Char('"');
    if (kind == 2) {
        // A column SQLite will not drop (a key) takes its table with it.
        const bool dropColumn = below(2) != 0 && columns.size() > 1;
        if (!dropColumn ||
            FailureOf([&] { c.Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, k)); }))
            c.Execute(QStringLiteral("DROP TABLE ") + t);
    } else {
        const QVariantList values{
            QStringLiteral("vier"),     1e308, QByteArray("\x00\xff\x10", 3), QVariant(), -7, 2147483648LL,
            QString(QLatin1String("")), 3.5};
        const QVariant value = values.at(below(values.size()));
        if (below(2) == 0)
            FailureOf([&] { c.Execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(t, k), {value}); });
        else
            FailureOf([&] {
                c.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT rowid FROM %1 ORDER BY "
                                         "rowid LIMIT 1 OFFSET ?)")
                              .arg(t, k),
                          {value, int(below(3))});
            });
    }
    c.Close();
    return Read(scratch);
}

} // namespace DamagedFile
