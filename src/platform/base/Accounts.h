#pragma once

#include <QString>
#include <sys/types.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// The accounts of this computer as the program names and judges them: a colleague's entry is said
// with her account's name, and a folder of a group is shared with this account when the group is one
// of its own.
namespace Accounts {

// The name of an account; where the computer knows no name for it (an account of a share's server, a
// container's account without an entry of its own), its number.
QString NameOf(uid_t uid);

// The name of a group; where the computer knows no name for it, its number.
QString GroupNameOf(gid_t gid);

// Whether this account belongs to the group: its own or one of its supplementary groups.
bool IsOwnGroup(gid_t group);

#ifdef Q_OS_UNIX
// Whether the mode of another account's file gives this account reading (and, with write, writing
// too), read from the mode bits alone as the system reads them: the group's bits for a member of the
// file's group, the others' bits for anyone else. The administrator, who may read and write every
// file, takes another account's file for its own no more than a teacher does.
bool ModeGrants(const struct stat& st, bool write);
#endif

} // namespace Accounts
