#pragma once

#include "platform/ado/Connection.h"

#include <QByteArray>
#include <QString>

// Pages a database holds no more, for a compaction to give back, and how many pages it holds:
//   QVERIFY(FreePages::Add(db)); const qint64 before = FreePages::PagesOf(db); … compacted …
//   QVERIFY(FreePages::PagesOf(db) < before - 400);
namespace FreePages {

// Some five hundred pages freed in the database at db (a year's classes deleted), written in place.
inline bool Add(const QString& db)
{
    ado::Connection conn;
    conn.Open(db);
    conn.Execute(QStringLiteral("CREATE TABLE tbWeg (Inhalt BLOB)"));
    for (int i = 0; i < 500; ++i)
        conn.Execute(QStringLiteral("INSERT INTO tbWeg (Inhalt) VALUES (?)"), {QByteArray(4000, 'x')});
    conn.Execute(QStringLiteral("DROP TABLE tbWeg"));
    return conn.ExecuteScalar(QStringLiteral("PRAGMA freelist_count")).toLongLong() > 400;
}

// The pages of the database at db, looked at without writing anything into it.
inline qint64 PagesOf(const QString& db)
{
    ado::Connection look = ado::Connection::OpenToLook(db);
    return look.ExecuteScalar(QStringLiteral("PRAGMA page_count")).toLongLong();
}

} // namespace FreePages
