#pragma once

#include "model/clsUser.h"
#include "platform/base/Collection.h"

#include <memory>

// All program users, read once from the database, keyed by UserID in the order read.
class clsUsers {
public:
    void Init(std::shared_ptr<clsDBUsers> robjDbUsers);
    // Reads every user. A record lacking an element, or a second one with the same UserID, stops
    // the read (reported); the users read before it stay.
    void OpenFromDB();

    // By position from 1; none (and reported) outside the list.
    clsUser* Item(int index);
    // By UserID; none (and reported) when there is no such user.
    clsUser* Item(const QString& userID);
    int Count() const { return m_users.Count(); }

    // The user "Standard" and the service user "orvandis", compared exactly; none when missing.
    clsUser* GetDefaultUser();
    clsUser* GetCompanyUser();

    auto begin() { return m_users.begin(); }
    auto end() { return m_users.end(); }

private:
    clsUser* byBez(const QString& bez, const QString& proc);

    std::shared_ptr<clsDBUsers> m_dbUsers;
    Collection<std::shared_ptr<clsUser>> m_users;
};
