/*
 * Wraps one database connection, which ConnectDB opens and the queries and statements then share
 * until CloseDB. Each operation catches whatever is thrown and raises it again through basMain
 * with its own name in the source. ReRaiseCtrlError does not return, so no path leaves a function
 * without a result.
 */
#include "importassistant/clsZgnDB.h"

#include "importassistant/basMain.h"
#include "platform/base/KalmoError.h"

#include <QRegularExpression>

namespace {
const QString Module = QStringLiteral("clsZgnDB");
}

bool clsZgnDB::ConnectDB(const QString& vstrDB, const QString& vstrSysDB, const QString& vstrUser,
                         const QString& vstrPwd, const QString& vstrDbPwd)
{
    Q_UNUSED(vstrSysDB);
    Q_UNUSED(vstrUser);
    Q_UNUSED(vstrPwd);
    Q_UNUSED(vstrDbPwd);
    try {
        // Starts from a fresh connection object, so a second ConnectDB does not open on the one
        // used before.
        mobjConn = ado::Connection();
        mobjConn.Open(vstrDB);
        return true;
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, QStringLiteral("ConnectDB"));
    }
}

void clsZgnDB::CloseDB()
{
    try {
        // If Close throws, the line below is skipped and the member keeps the old connection.
        mobjConn.Close();
        mobjConn = ado::Connection();
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, QStringLiteral("CloseDB"));
    }
}

ado::Recordset clsZgnDB::GetTabRecs(const QString& vstrTabName, bool vblnIsReadOnly)
{
    try {
        // The name stands in the statement, so it must be a plain name of the layout's kind.
        static const QRegularExpression plain(QStringLiteral("^tb[A-Za-z0-9_]+$"));
        // A table name cannot be a bound parameter. "tbAbc_1" passes; "tbAbc x" fails on the
        // space. The refusal is caught below and so carries this operation's name as well.
        if (!plain.match(vstrTabName).hasMatch())
            throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Ungültiger Tabellenname."));
        return mobjConn.OpenRecordset(QStringLiteral("SELECT * FROM ") + vstrTabName, {},
                                      vblnIsReadOnly ? ado::CursorType::ForwardOnly : ado::CursorType::Keyset,
                                      vblnIsReadOnly ? ado::LockType::ReadOnly : ado::LockType::Optimistic);
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, QStringLiteral("GetTabRecs"));
    }
}

ado::Recordset clsZgnDB::GetRecsBySQL(const QString& vstrSQL, bool vblnIsReadOnly, const QVariantList& params)
{
    try {
        // The statement is passed on unchecked, unlike the name in GetTabRecs, so values belong in
        // params and not in the text.
        return mobjConn.OpenRecordset(vstrSQL, params,
                                      vblnIsReadOnly ? ado::CursorType::ForwardOnly : ado::CursorType::Keyset,
                                      vblnIsReadOnly ? ado::LockType::ReadOnly : ado::LockType::Optimistic);
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, QStringLiteral("GetRecsBySQL"));
    }
}

bool clsZgnDB::ExecuteSQL(const QString& vstrSQL, const QVariantList& params)
{
    try {
        mobjConn.Execute(vstrSQL, params);
        return true;
    } catch (...) {
        basMain::ReRaiseCtrlError(Module, QStringLiteral("ExecuteSQL"));
    }
}
