#pragma once

#include <algorithm>
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// Makes the test process (run by the administrator) a member of group, beside the groups it has, so
// that a folder of that group counts as shared with this account. False when it cannot (not root).
inline bool JoinGroup(gid_t group)
{
    const int count = ::getgroups(0, nullptr);
    if (count < 0)
        return false;
    std::vector<gid_t> groups(size_t(count) + 1);
    const int got = ::getgroups(count, groups.data());
    if (got < 0)
        return false;
    groups.resize(size_t(got));
    if (std::find(groups.cbegin(), groups.cend(), group) != groups.cend())
        return true;
    groups.push_back(group);
    return ::setgroups(groups.size(), groups.data()) == 0;
}
