#pragma once

#include "dblib/basDBProcs.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QString>
#include <memory>

class clsDBSchues;
class clsDBUsers;
class clsDBKlas;
class clsDBKlasDefs;
class clsDBKlaGesNos;
class clsDBKlaFas;
class clsDBKlaFasDefs;
class clsDBFas;

// The library's report-card interface: one connection to one report-card or exchange database, the
// table objects on it (made on first use, made anew after a reconnect) and raw recordsets over SQL.
class clsDBZgnData {
public:
    clsDBZgnData();
    ~clsDBZgnData();

    // Keeps the workgroup file, account and password. SQLite files have no accounts: the values are
    // kept for the interface and protect nothing.
    void Init(const QString& vstrSysDB, const QString& vstrUser, const QString& vstrUserPwd);

    std::shared_ptr<clsDBFas> Fas();
    std::shared_ptr<clsDBKlaFasDefs> KlaFasDefs();
    std::shared_ptr<clsDBKlaFas> KlaFas();
    std::shared_ptr<clsDBKlaGesNos> KlaGesNos();
    std::shared_ptr<clsDBKlasDefs> KlasDefs();
    std::shared_ptr<clsDBKlas> Klas();
    std::shared_ptr<clsDBUsers> Users();
    std::shared_ptr<clsDBSchues> Schues();

    // Opens a report-card database. A missing file, a file that is no database, or a database
    // without the version table of the report-card layout is a failure.
    bool ConnectDB(const QString& vstrDB, const QString& vstrDbPwd);
    // Closes the connection and lets the table objects go; never fails.
    bool CloseDB() noexcept;

    // Rows of a statement from the caller; values go as bound parameters.
    ado::Recordset GetRSetReadForwardOnly(const QString& vstrSQL, const QVariantList& params = {});
    // An updatable recordset over one table; it stays attached to the connection.
    ado::Recordset GetRSetDynamic(const QString& vstrSQL, const QVariantList& params = {});

    // The open connection, for the library's own table and exchange code.
    ado::Connection Connection() const { return m_conn; }

private:
    template <class T> std::shared_ptr<T> table(std::shared_ptr<T>& slot);

    ado::Connection m_conn;
    QString m_sysDB;
    QString m_user;
    QString m_userPwd;
    std::shared_ptr<clsDBSchues> m_schues;
    std::shared_ptr<clsDBUsers> m_users;
    std::shared_ptr<clsDBKlas> m_klas;
    std::shared_ptr<clsDBKlasDefs> m_klasDefs;
    std::shared_ptr<clsDBKlaGesNos> m_klaGesNos;
    std::shared_ptr<clsDBKlaFas> m_klaFas;
    std::shared_ptr<clsDBKlaFasDefs> m_klaFasDefs;
    std::shared_ptr<clsDBFas> m_fas;
};
