#pragma once

#include <QString>
#include <memory>

class clsDBTxtData;

// The program's facade on the text-proposal databases ("*.qmt" in the text folder): it keeps the
// library's text interface and opens one database of the folder at a time.
class clsDBTextData {
public:
    clsDBTextData();
    // Closes an open database.
    ~clsDBTextData();
    clsDBTextData(const clsDBTextData&) = delete;
    clsDBTextData& operator=(const clsDBTextData&) = delete;

    // Keeps the library interface, the database password and the text folder; opens nothing.
    void Init(std::shared_ptr<clsDBTxtData> robjDBTxtData, const QString& vDBPwd, const QString& vDBsDir);

    // Opens the text folder's file vDBFileName (name with extension). A failure is reported and
    // answers false; the facade then stays closed.
    bool OpenDB(const QString& vDBFileName);
    // Closes the open database; a failure reaches the caller.
    void CloseDB();
    bool IsDBOpen() const { return m_isDBOpen; }
    // The file name (with extension, without folder) of the open database.
    QString CurrentDBFile() const { return m_currentDBFile; }

    // The library's text interface, for the windows that read and write proposals.
    std::shared_ptr<clsDBTxtData> TxtDB() const { return m_db; }

private:
    std::shared_ptr<clsDBTxtData> m_db;
    QString m_pwd;
    QString m_dir;
    QString m_currentDBFile;
    bool m_isDBOpen = false;
};
