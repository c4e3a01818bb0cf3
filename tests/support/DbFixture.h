#pragma once

#include "dblib/clsDBZgnData.h"
#include "platform/ado/Connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A fresh report-card database in a temporary folder (without the delivered subjects), with a few
// lines to fill it:
//   DbFixture f;
//   const int kla = f.AddKla("3a", 3, 20102011, 2);
//   const QString s = f.AddSchue(kla, "Ober", "Anna", false);
class DbFixture {
public:
    DbFixture();

    QString Dir() const { return m_dir.path(); }
    // The path of a file in the fixture's folder.
    QString Path(const QString& fileName) const { return m_dir.filePath(fileName); }
    QString DbFile() const { return m_dbFile; }

    // A connection of its own to the database, for arranging and checking rows.
    ado::Connection& Conn() { return m_conn; }
    // The library's report-card interface, connected to the database; the model keeps it shared.
    OVXKalmoDBDll72::clsDBZgnData& ZgnData() { return *ZgnDataPtr(); }
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> ZgnDataPtr();

    int AddKla(const QString& bez, int klaSt, int sjahr = 20102011, int hj = 2);
    QString AddSchue(int klaId, const QString& name, const QString& vorname, bool male = true,
                     const QString& konf = QString());
    int AddFa(int klaSt, const QString& bez, const QVariant& bez2 = QVariant(), bool isLong = false);
    void AddKlaFa(int klaId, int pos, int faId);
    QString AddKlaGesNo(int klaId, const QString& bez);
    // One row in the report data and report text tables of the report kind (1, 2 or 3).
    void AddZgn(const QString& schueId, int dataType, const QString& text = QStringLiteral("Text"));
    // Number of rows of a table, optionally restricted by a condition with bound values.
    int Count(const QString& table, const QString& where = QString(), const QVariantList& params = {});
    // Every row of every table of a database file, one text "table: value|value|..." each, sorted:
    // two files with equal content give equal lists, however SQLite laid out their pages. A journal beside
    // the file is rolled back on a copy first.
    static QStringList Content(const QString& dbFile);
    // Whether no hot journal lies beside the database file (none, an empty one, or one whose header the
    // engine zeroed): Content rolls one back on its copy, so a comparison of contents never notices a
    // journal left where none may be.
    static bool NoHotJournal(const QString& dbFile);

private:
    QTemporaryDir m_dir;
    QString m_dbFile;
    ado::Connection m_conn;
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_zgn;
};
