/*
 * Reads the users from the library into a list keyed by UserID and looks them up by position, ID
 * or Bez. Init must come before OpenFromDB, which otherwise reports the missing library and adds
 * nothing. The lookups hand out plain pointers to objects the list owns, so callers must not
 * delete them and must check for null.
 */
#include "model/clsUsers.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBUsers.h"
#include "platform/base/KalmoError.h"

namespace {

const QString Module = QStringLiteral("cUsers");

// Only a missing element throws; one that is present but empty gives an empty text.
QString childText(const QDomElement& rec, const QString& name)
{
    const QDomElement e = rec.firstChildElement(name);
    if (e.isNull())
        throw KalmoError(KalmoError::InvalidCall,
                         QStringLiteral("Dem Benutzerdatensatz fehlt der Wert „%1“.").arg(name), Module);
    return e.text();
}

} // namespace

void clsUsers::Init(std::shared_ptr<clsDBUsers> robjDbUsers)
{
    m_dbUsers = std::move(robjDbUsers);
}

void clsUsers::OpenFromDB()
{
    try {
        if (!m_dbUsers)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Die Benutzer sind nicht eingerichtet."), Module);
        const QDomDocument doc = m_dbUsers->GetAll();
        // Takes each child element as a user whatever its name, so one without UserID or Bez ends
        // the read through childText.
        for (QDomElement rec = doc.documentElement().firstChildElement(); !rec.isNull();
             rec = rec.nextSiblingElement()) {
            auto user = std::make_shared<clsUser>();
            user->Init(m_dbUsers);
            user->setUserID(childText(rec, QStringLiteral("UserID")));
            user->setBez(childText(rec, QStringLiteral("Bez")));
            // Read without childText because this element may be missing. Missing, empty and "0"
            // all mean no password; another text, such as "255", means there is one.
            const QDomElement has = rec.firstChildElement(QStringLiteral("HasKennwort"));
            user->setHasKennwort(!has.isNull() && has.text() != QLatin1String("0") && !has.text().isEmpty());
            user->setIsInDB(true);
            // Must come after setUserID and setBez, which mark the user as changed; otherwise the
            // next Sync would write back a user nobody edited.
            user->setIsDirty(false);
            m_users.Add(user, user->UserID());
        }
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("OpenFromDB"));
    }
}

clsUser* clsUsers::Item(int index)
{
    try {
        return m_users.Item(index).get();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}

// The argument type picks the lookup: Item(3) is the third user in the list, Item("3") the user
// whose UserID is 3.
clsUser* clsUsers::Item(const QString& userID)
{
    try {
        return m_users.Item(userID).get();
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Item"));
        return nullptr;
    }
}

// A Bez that is not found gives null without a report. proc is the name of the public method, so
// that a failure is reported under the call the program made.
clsUser* clsUsers::byBez(const QString& bez, const QString& proc)
{
    try {
        // Exact comparison: the database's own collation would ignore letter case.
        for (const auto& user : m_users)
            if (user->Bez() == bez)
                return user.get();
        return nullptr;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, proc);
        return nullptr;
    }
}

clsUser* clsUsers::GetDefaultUser()
{
    return byBez(QStringLiteral("Standard"), QStringLiteral("GetDefaultUser"));
}

clsUser* clsUsers::GetCompanyUser()
{
    return byBez(QStringLiteral("orvandis"), QStringLiteral("GetCompanyUser"));
}
