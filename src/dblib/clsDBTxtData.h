#pragma once

#include "platform/ado/Connection.h"

#include <QString>

// The library's text interface on one text-proposal database.
class clsDBTxtData {
public:
    void Init(const QString& vstrSysDB, const QString& vstrUser, const QString& vstrUserPwd);

private:
    QString m_sysDB;
    QString m_user;
    QString m_userPwd;
    ado::Connection m_conn;
};
