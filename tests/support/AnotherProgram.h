#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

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
    // The first column of the first row; null where there is none or the statement fails.
    QVariant Scalar(const QString& sql)
    {
        sqlite3_stmt* st = nullptr;
        QVariant value;
        if (m_db && sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return value;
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
