#pragma once

#include <QDomDocument>
#include <QString>
#include <memory>

class clsDBUsers;

// One program user (tbUser): "Standard", whose password protects the start, or the maker's
// service user "orvandis". A read user holds no password, only whether it has one (HasKennwort);
// a password set here is checked and stored by the library as a hash.
class clsUser {
public:
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool v) { m_isDirty = v; }
    bool IsInDB() const { return m_isInDB; }
    void setIsInDB(bool v) { m_isInDB = v; }

    void Init(std::shared_ptr<clsDBUsers> robjDbUsers);

    // The password typed for this user since it was read; empty when none was set here.
    QString UserKennwort() const { return m_userKennwort; }
    // Sets a new password (empty: protection off); the next Sync stores it.
    void setUserKennwort(const QString& v);
    QString Bez() const { return m_bez; }
    void setBez(const QString& v);
    QString UserID() const { return m_userID; }
    void setUserID(const QString& v);

    // Whether the user has a password in the database (or has been given one here).
    bool HasKennwort() const { return m_hasKennwort; }
    void setHasKennwort(bool v) { m_hasKennwort = v; }
    // Whether the typed text is the user's stored password (letter case counts).
    bool CheckKennwort(const QString& vstrKennwort) const;

    // Writes a changed user that exists in the database; a failure is reported and leaves it dirty.
    void Sync();

private:
    QDomDocument GetXMLData() const;

    std::shared_ptr<clsDBUsers> m_dbUsers;
    QString m_userID;
    QString m_bez;
    QString m_userKennwort;
    bool m_isKennwortSet = false;
    bool m_hasKennwort = false;
    bool m_isInDB = false;
    bool m_isDirty = false;
};
