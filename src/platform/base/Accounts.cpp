/*
 * Turns account and group numbers into names through the system's databases, and judges from group
 * membership and mode bits what this account may do with another account's file.
 */
#include "platform/base/Accounts.h"

#include <algorithm>
#include <vector>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace Accounts {

QString NameOf(uid_t uid)
{
#ifdef Q_OS_UNIX
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // An unknown account is no error: the call returns 0 and leaves found null.
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
#endif
    return QString::number(uid);
}

QString GroupNameOf(gid_t gid)
{
#ifdef Q_OS_UNIX
    struct group entry {};
    struct group* found = nullptr;
    // A group's entry lists its members: a large one needs more room than an account's.
    std::vector<char> buffer(1 << 16);
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name)
        return QString::fromLocal8Bit(found->gr_name);
#endif
    return QString::number(gid);
}

bool IsOwnGroup(gid_t group)
{
#ifdef Q_OS_UNIX
    // The system's list of supplementary groups may leave out the effective group.
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    // A failed second call gives -1, which must not reach the iterator arithmetic.
    return got > 0 && std::find(groups.cbegin(), groups.cbegin() + got, group) != groups.cbegin() + got;
#else
    Q_UNUSED(group);
    return false;
#endif
}

#ifdef Q_OS_UNIX
bool ModeGrants(const struct stat& st, bool write)
{
    const mode_t need = write ? 06 : 04;
    // A member is judged by the group's bits alone, even where the others' bits grant more. Mode
    // 0640 shifted gives 064: reading (04) passes, writing (06) does not.
    if (IsOwnGroup(st.st_gid))
        return ((st.st_mode >> 3) & need) == need;
    return (st.st_mode & need) == need;
}
#endif

} // namespace Accounts
