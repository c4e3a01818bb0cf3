#pragma once

#include "platform/ado/Connection.h"

#include <QDomDocument>

// The program users (tbUser). Passwords are kept as salted hashes: no read hands one out, and a
// typed password is checked here.
class clsDBUsers {
public:
    void Init(ado::Connection robjDBConn);

    // Every user: UserID, Bez, UserKennwort (always the empty text) and HasKennwort ("255" when the
    // user has a password, else "0").
    QDomDocument GetAll();
    // Writes Bez of the user with UserID, and its password only when the element KennwortNeu says
    // true: then UserKennwort is the password as typed (empty switches the password off). Without
    // it the stored password stays, so a record read through GetAll can be written back. True once
    // the statement has run.
    bool Update(const QDomDocument& robjUser);
    // True when the typed text is the password of that user; false for a user without password.
    bool CheckKennwort(qint32 vlngUserID, const QString& vstrKennwort);

    // The stored form of a password: the empty text for none, else an Argon2id hash.
    static QString HashKennwort(const QString& kennwort);

private:
    ado::Connection m_conn;
};
