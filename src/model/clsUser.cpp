/*
 * Holds one user's changes until Sync sends them to the user library as a single XML record. The
 * setters mark the user as changed even when the value is the same, and Sync writes only a user
 * that is both in the database and changed. Init must come first: without the library
 * CheckKennwort throws to its caller, while Sync catches and reports the error itself.
 */
#include "model/clsUser.h"

#include "core/CritErrorHandler.h"
#include "dblib/clsDBUsers.h"
#include "platform/base/KalmoError.h"

namespace {
const QString Module = QStringLiteral("cUser");
}

void clsUser::Init(std::shared_ptr<clsDBUsers> robjDbUsers)
{
    m_dbUsers = std::move(robjDbUsers);
}

void clsUser::setUserKennwort(const QString& v)
{
    m_userKennwort = v;
    // An empty m_userKennwort can mean "nothing typed" or "remove the password"; this flag tells
    // the two apart.
    m_isKennwortSet = true;
    m_isDirty = true;
}

void clsUser::setBez(const QString& v)
{
    m_bez = v;
    m_isDirty = true;
}

void clsUser::setUserID(const QString& v)
{
    m_userID = v;
    m_isDirty = true;
}

bool clsUser::CheckKennwort(const QString& vstrKennwort) const
{
    if (!m_dbUsers)
        throw KalmoError(KalmoError::ObjectNotSet, QStringLiteral("Die Benutzer sind nicht eingerichtet."),
                         Module);
    // A UserID that is not a number is passed on as 0.
    return m_dbUsers->CheckKennwort(m_userID.toInt(), vstrKennwort);
}

void clsUser::Sync()
{
    try {
        if (!m_isInDB || !m_isDirty)
            return;
        if (!m_dbUsers)
            throw KalmoError(KalmoError::ObjectNotSet,
                             QStringLiteral("Die Benutzer sind nicht eingerichtet."), Module);
        m_dbUsers->Update(GetXMLData());
        // Reached only when Update did not throw, so after a failure both flags stay set and the
        // next Sync sends the same password again. Storing an empty password turns HasKennwort to
        // false; a mere rename leaves it alone.
        if (m_isKennwortSet)
            m_hasKennwort = !m_userKennwort.isEmpty();
        m_isKennwortSet = false;
        m_isDirty = false;
    } catch (...) {
        CritErrorHandler::ShowCritError(Module, QStringLiteral("Sync"));
    }
}

QDomDocument clsUser::GetXMLData() const
{
    QDomDocument doc;
    QDomElement rec = doc.createElement(QStringLiteral("Rec"));
    doc.appendChild(rec);
    const auto add = [&](const QString& name, const QString& value) {
        QDomElement e = doc.createElement(name);
        e.appendChild(doc.createTextNode(value));
        rec.appendChild(e);
    };
    add(QStringLiteral("UserID"), m_userID);
    add(QStringLiteral("Bez"), m_bez);
    add(QStringLiteral("UserKennwort"), m_userKennwort);
    // Only a password set here replaces the stored one; a rename keeps it.
    add(QStringLiteral("KennwortNeu"), m_isKennwortSet ? QStringLiteral("255") : QStringLiteral("0"));
    return doc;
}
