/*
 * Guards one shared database connection with an open flag and the name of the file last opened.
 * Init must come before OpenDB, which otherwise reports an error and answers false.
 */
#include "textbank/clsDBTextData.h"

#include "app/AppFolders.h"
#include "app/CritErrorHandler.h"
#include "dblib/clsDBTxtData.h"

namespace {
const QString Module = QStringLiteral("cTextData");
}

clsDBTextData::clsDBTextData() = default;

clsDBTextData::~clsDBTextData()
{
    // An exception leaving a destructor would end the program, so a failed close is only reported.
    try {
        if (m_isDBOpen && m_db)
            m_db->CloseDB();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Class_Terminate"));
    }
}

void clsDBTextData::Init(std::shared_ptr<clsDBTxtData> robjDBTxtData, const QString& vDBPwd,
                         const QString& vDBsDir)
{
    m_db = std::move(robjDBTxtData);
    m_pwd = vDBPwd;
    m_dir = vDBsDir;
}

bool clsDBTextData::OpenDB(const QString& vDBFileName)
{
    try {
        if (!m_db)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Die Textdatenbank ist nicht eingerichtet."), Module);
        m_db->ConnectDB(AppFolders::WithTrailingSeparator(m_dir) + vDBFileName, m_pwd);
        // Reached only when ConnectDB did not throw, so flag and name change together on success.
        m_isDBOpen = true;
        m_currentDBFile = vDBFileName;
        return true;
    } catch (...) {
        m_isDBOpen = false;
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenDBConnection"));
        return false;
    }
}

void clsDBTextData::CloseDB()
{
    // Cleared first, so the facade counts as closed even when the library's close throws, and the
    // destructor does not try again.
    m_isDBOpen = false;
    if (m_db)
        m_db->CloseDB();
}
