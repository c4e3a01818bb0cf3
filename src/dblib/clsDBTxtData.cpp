#include "dblib/clsDBTxtData.h"

void clsDBTxtData::Init(const QString& vstrSysDB, const QString& vstrUser, const QString& vstrUserPwd)
{
    m_sysDB = vstrSysDB;
    m_user = vstrUser;
    m_userPwd = vstrUserPwd;
}
