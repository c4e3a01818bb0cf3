#pragma once

#include "platform/ado/Connection.h"

#include <QString>
#include <QVariantMap>

// A class exchange file as a program version wrote it, for the import assistant's tests:
//   OldExchangeFile f(stick + "Kalmora-Klassendaten.qmd", "6.0");
//   f.Insert("tbKlas", {{"Klassen_ID", 7}, {"Klassenbezeichnung", "3b"}, ...});
// "7.2" is today's layout as the program makes it. The earlier versions keep every table in
// today's columns but in another order, except: "5.0" and "6.0" have no grade averages
// (tbKlaGesNos), and their class table lacks the grade alignment, the paper format and the subject
// combination flag, their report data of class levels 1-2 the A4 heights and the learning height,
// that of class levels 3-4 the grades 19 and 20 and the A4 height; "7.0" and "7.1" lack the grade
// alignment in the class table. Any other version text is written into the version table of a file
// in today's layout.
class OldExchangeFile {
public:
    OldExchangeFile(const QString& fileName, const QString& version);

    ado::Connection& Conn() { return m_conn; }
    // Adds a row by column name; the columns that this version's table lacks are left out.
    void Insert(const QString& table, const QVariantMap& row);
    bool HasColumn(const QString& table, const QString& column);
    // Closes the file, so that it can be copied as a finished one.
    void Close() { m_conn.Close(); }

    // Makes the database at the connection (an exchange file, a standards file, a text bank) one as
    // the program's earlier versions wrote it: without the program's mark (application id 0) and
    // with the stamp of its last change, which they wrote as any number but 0, here a positive one.
    static void AsEarlierVersion(ado::Connection& conn, qint32 stamp = 20132014);

private:
    QStringList columnsOf(const QString& table);

    ado::Connection m_conn;
};
