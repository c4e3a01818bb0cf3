#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QString>
#include <QVariantList>

// The assistant's own access to one database file, for converting exchange files of earlier
// versions without the database library. Every operation reports its failure to its caller with
// the module label "clsZgnDB"; none answers false. The connection goes with the object.
class clsZgnDB {
public:
    // Opens the file for reading and writing; a missing file or one that is no database is a
    // failure. SQLite files have no accounts and no password: the workgroup file, the account and
    // both passwords are kept in the interface and protect nothing.
    bool ConnectDB(const QString& vstrDB, const QString& vstrSysDB, const QString& vstrUser,
                   const QString& vstrPwd, const QString& vstrDbPwd);
    void CloseDB();

    // All rows of one of the layout's tables (a name that is no plain table name is refused).
    ado::Recordset GetTabRecs(const QString& vstrTabName, bool vblnIsReadOnly);
    // The rows of a statement; values go as bound parameters.
    ado::Recordset GetRecsBySQL(const QString& vstrSQL, bool vblnIsReadOnly, const QVariantList& params = {});
    // Runs a statement that returns no rows.
    bool ExecuteSQL(const QString& vstrSQL, const QVariantList& params = {});

    // The open connection, for attaching the source file and holding the conversion's transaction.
    ado::Connection Connection() const { return mobjConn; }

private:
    ado::Connection mobjConn;
};
