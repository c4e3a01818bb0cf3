#pragma once

#include "platform/ado/Connection.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The files a program killed inside a transaction leaves, without killing one: a copy of the
// database taken while the transaction runs holds part of the change, and the copy of SQLite's
// journal beside it is hot (the pages as they were). The database itself is rolled back afterwards.
//   QVERIFY(KilledWrite::CopyMidTransaction(bank, dir.filePath("Eigene.qmt")));
namespace KilledWrite {

inline bool CopyMidTransaction(const QString& db, const QString& copy)
{
    ado::Connection conn;
    conn.Open(db);
    // A small cache makes SQLite write changed pages into the file before the commit, after it has
    // flushed the journal with its header.
    conn.Execute(QStringLiteral("PRAGMA cache_size = 10"));
    conn.BeginTrans();
    conn.Execute(QStringLiteral("CREATE TABLE tbRest (Inhalt BLOB)"));
    const QByteArray block(4000, 'x');
    for (int i = 0; i < 500; ++i)
        conn.Execute(QStringLiteral("INSERT INTO tbRest (Inhalt) VALUES (?)"), {block});
    const QString journal = db + QStringLiteral("-journal");
    const bool copied = QFileInfo(journal).size() > 0 && QFile::copy(db, copy) &&
                        QFile::copy(journal, copy + QStringLiteral("-journal"));
    conn.RollbackTrans();
    conn.Close();
    return copied;
}

} // namespace KilledWrite
