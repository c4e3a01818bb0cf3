#pragma once

#include "support/DamagedFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

// Another program on the same files: the database engine over the system's own file layer, which the
// program's gate does not stand in. It opens any log beside a file, and writes one where it is told to.
class AnotherProgram {
public:
    explicit AnotherProgram(const QString& file, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, flags, "unix") != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~AnotherProgram() { sqlite3_close(m_db); }
    AnotherProgram(const AnotherProgram&) = delete;
    AnotherProgram& operator=(const AnotherProgram&) = delete;

    explicit operator bool() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }

    // Runs the statements; false (said as a warning) at the first that fails.
    bool Run(const QStringList& statements)
    {
        if (!m_db)
            return false;
        for (const QString& sql : statements) {
            char* error = nullptr;
            const bool ok =
                sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK;
            if (!ok)
                qWarning("%s: %s", qPrintable(sql), error ? error : sqlite3_errmsg(m_db));
            sqlite3_free(error);
            if (!ok)
                return false;
        }
        return true;
    }
    // The first column of the first row; null where there is none or the statement fails (said as a warning).
    QVariant Scalar(const QString& sql)
    {
        sqlite3_stmt* st = nullptr;
        QVariant value;
        const bool prepared =
            m_db && sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK;
        const int stepped = prepared ? sqlite3_step(st) : SQLITE_ERROR;
        if (stepped == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else if (stepped != SQLITE_DONE)
            qWarning("%s: %s", qPrintable(sql), m_db ? sqlite3_errmsg(m_db) : "keine Datenbank");
        sqlite3_finalize(st);
        return value;
    }

    // The program's German collation ("DE"), which another program knows not, as a comparison of bytes: for
    // statements on the program's tables, whose texts it compares and orders so.
    void CompareGermanAsBytes()
    {
        sqlite3_create_collation(m_db, "DE", SQLITE_UTF8, nullptr,
                                 [](void*, int n1, const void* s1, int n2, const void* s2) {
                                     const int c = std::memcmp(s1, s2, std::size_t(std::min(n1, n2)));
                                     return c != 0 ? c : n1 - n2;
                                 });
    }

    // The write-ahead log and its index of another database, made at file (a new database of a table
    // "tbAndere"), as this program leaves them beside its file while it works: its commits in the log, none
    // written into the file yet; read while it still holds them.
    struct Log {
        QByteArray wal;
        QByteArray shm;
    };
    static Log LeftBesideItsFile(const QString& file)
    {
        AnotherProgram other(file);
        other.Run({QStringLiteral("PRAGMA journal_mode = WAL"),
                   QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                   QStringLiteral("CREATE TABLE tbAndere (Inhalt TEXT)"),
                   QStringLiteral("INSERT INTO tbAndere VALUES ('fremd')")});
        return {DamagedFile::Read(file + QStringLiteral("-wal")),
                DamagedFile::Read(file + QStringLiteral("-shm"))};
    }
    // Puts the log and its index beside the database at file, as that program left them.
    static bool PutBeside(const QString& file, const Log& log)
    {
        return DamagedFile::Write(file + QStringLiteral("-wal"), log.wal) &&
               DamagedFile::Write(file + QStringLiteral("-shm"), log.shm);
    }
    // Whether the log and its index beside the database at file are byte for byte as put.
    static bool LiesBeside(const QString& file, const Log& log)
    {
        return DamagedFile::Read(file + QStringLiteral("-wal")) == log.wal &&
               DamagedFile::Read(file + QStringLiteral("-shm")) == log.shm;
    }

    // What this program reads in the file at path alone, whatever lies beside it: a copy of the file by
    // itself in a folder of its own. The answer of the first column of the first row of sql there
    // ("PRAGMA integrity_check", a count); null where the file is no database.
    static QVariant ScalarOfFileAlone(const QString& path, const QString& sql, const QString& folder)
    {
        const QString copy = QDir(folder).filePath(QStringLiteral("allein.db"));
        QFile::remove(copy);
        if (!QFile::copy(path, copy))
            return {};
        AnotherProgram alone(copy, SQLITE_OPEN_READWRITE);
        alone.CompareGermanAsBytes();
        return alone.Scalar(sql);
    }

    // Each group of statements run on file in a connection of its own (so that a changed schema is read
    // anew).
    static bool RunOn(const QString& file, const QStringList& statements)
    {
        AnotherProgram other(file, SQLITE_OPEN_READWRITE);
        return other.Run(statements);
    }

private:
    sqlite3* m_db = nullptr;
};
