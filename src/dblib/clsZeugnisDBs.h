#pragma once

#include <QString>
#include <memory>

namespace OVXKalmoDBDll72 {
class clsDBZgnData;
}
class clsDBTxtData;

// The library's entry object: hands out the one report-card interface and the one text interface
// of the run, and compacts databases.
class clsZeugnisDBs {
public:
    clsZeugnisDBs();
    ~clsZeugnisDBs();

    std::shared_ptr<clsDBTxtData> TxtData();
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> ZgnData();
    void Init(const QString& vstrSysDB, const QString& vstrUser, const QString& vstrUserPwd);
    // Writes a compacted copy of vstrDB to the new file vstrDestDB (which must not exist, or be
    // empty: made ready with the mode the copy keeps); the source stays as it was. Replacing the source by
    // the copy is the caller's.
    void CompactDB(const QString& vstrDB, const QString& vstrDbPwd, const QString& vstrDestDB);
    // Opens vstrDB for writing and closes it again: SQLite rolls back what a write broken off
    // part-way (a killed program) left unfinished in it, and removes the journal it applied.
    void RollBackUnfinished(const QString& vstrDB);

private:
    QString m_sysDB;
    QString m_user;
    QString m_userPwd;
    std::shared_ptr<clsDBTxtData> m_txtData;
    std::shared_ptr<OVXKalmoDBDll72::clsDBZgnData> m_zgnData;
};
