/*
 * Reads, renames and authenticates the program users over a connection that Init must have handed
 * in first. GetAll gives out records that tell only whether a password is set, Update takes such a
 * record back, and CheckKennwort compares typed text with the stored hash. HashKennwort makes the
 * form that Update stores and CheckKennwort reads, so the two must stay in step.
 */
#include "dblib/clsDBUsers.h"

#include "dblib/basDBProcs.h"
#include "platform/base/KalmoError.h"
#include "platform/base/Vb.h"

#include <sodium.h>

namespace {

const QString Module = QStringLiteral("cDBUser");

// Runs before each hash and each check. sodium_init answers 1 when the library is already set up,
// so only a negative answer counts as a failure and repeated calls do no harm.
void ensureSodium()
{
    if (sodium_init() < 0)
        throw KalmoError(KalmoError::InvalidCall, QStringLiteral("Die Kennwortprüfung ist nicht verfügbar."));
}

} // namespace

void clsDBUsers::Init(ado::Connection robjDBConn)
{
    m_conn = std::move(robjDBConn);
}

QDomDocument clsDBUsers::GetAll()
{
    try {
        ado::Recordset rs = basDBProcs::OpenRsForwardReadOnly(
            m_conn,
            QStringLiteral("SELECT UserID, Bez, '' AS UserKennwort, "
                           "CASE WHEN ifnull(UserKennwort, '') = '' THEN 0 ELSE 255 END AS HasKennwort "
                           "FROM tbUser ORDER BY UserID"));
        QDomDocument doc = basDBProcs::ConvertRsToXMLDoc(rs);
        rs.Close();
        return doc;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("GetAll"));
    }
}

bool clsDBUsers::Update(const QDomDocument& robjUser)
{
    try {
        const QString bez = basDBProcs::RecText(robjUser, QStringLiteral("Bez"));
        const qint32 id = basDBProcs::RecLng(robjUser, QStringLiteral("UserID"));
        // A record read through GetAll carries no password: written back unchanged (a rename), it
        // must keep the stored one. Only a record that says its password was typed changes it.
        const QDomElement typed = robjUser.documentElement().firstChildElement(QStringLiteral("KennwortNeu"));
        if (!typed.isNull() && Vb::CBool(typed.text())) {
            const QString kennwort = basDBProcs::RecText(robjUser, QStringLiteral("UserKennwort"));
            m_conn.Execute(QStringLiteral("UPDATE tbUser SET Bez = ?, UserKennwort = ? WHERE UserID = ?"),
                           {bez, HashKennwort(kennwort), id});
        } else {
            m_conn.Execute(QStringLiteral("UPDATE tbUser SET Bez = ? WHERE UserID = ?"), {bez, id});
        }
        return true;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("Update"));
    }
}

bool clsDBUsers::CheckKennwort(qint32 vlngUserID, const QString& vstrKennwort)
{
    try {
        const QString stored =
            m_conn
                .ExecuteScalar(QStringLiteral("SELECT UserKennwort FROM tbUser WHERE UserID = ?"),
                               {vlngUserID})
                .toString();
        // The empty text stands for "no password", and an unknown UserID gives no text either;
        // both end here before the hash is looked at.
        if (stored.isEmpty())
            return false;
        ensureSodium();
        const QByteArray typed = vstrKennwort.toUtf8();
        const QByteArray hash = stored.toLatin1();
        // The stored string carries its own salt and cost settings, so stored hashes still verify
        // after the limits in HashKennwort are changed. The answer 0 means a match.
        return crypto_pwhash_str_verify(hash.constData(), typed.constData(), typed.size()) == 0;
    } catch (...) {
        basDBProcs::ReRaiseError(Module, QStringLiteral("CheckKennwort"));
    }
}

QString clsDBUsers::HashKennwort(const QString& kennwort)
{
    // An empty password must stay empty instead of becoming a hash of nothing, because GetAll and
    // CheckKennwort recognise a user without password by the empty text.
    if (kennwort.isEmpty())
        return QString();
    ensureSodium();
    const QByteArray plain = kennwort.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw KalmoError(KalmoError::OutOfMemory,
                         QStringLiteral("Nicht genügend Speicher für das Kennwort."));
    // The library ends the string in the buffer with a zero byte, so no length is needed here.
    return QString::fromLatin1(out);
}
